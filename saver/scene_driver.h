// The scene's pass, written once for every program that shows the scene: the
// saver window, the Control Panel's preview, and any other front end. The
// driver owns the scene (Form1) and the rest rule and says what a pass does
// and in what order; a front end supplies its platform (SaverPlatform), its
// clock printing (ClockPrinter) and its output (SceneOutput), and keeps to
// itself only what differs: its window, its input policy, its messages and
// its wait between passes (paced by PassPacer).
#pragma once

#include <string>
#include <vector>

#include "core/image.h"
#include "core/rect.h"
#include "saver/form1.h"
#include "saver/pacing.h"

namespace pokona {

// Where the scene goes: the window's off-screen image, the window itself,
// and the loudspeaker.
class SceneOutput {
public:
    virtual ~SceneOutput() = default;
    // The off-screen image every frame is drawn into, as large as the stage.
    virtual ImageView WindowImage() = 0;
    // Shows these rectangles of the image in the window.
    virtual void Present(const std::vector<Rect>& rects) = 0;
    // Plays a wave sound without waiting for it to end.
    virtual void PlayWave(const std::string& name) = 0;
};

class SceneDriver {
public:
    // Whether the scene has sound: the saver has; the preview, which is never
    // heard, has not, and never draws the sound chance either.
    enum class Sound { On, Off };

    SceneDriver(SettingsStore& settings, RandomSource& random, Clock& clock, MessageSink& messages,
                SaverPlatform& platform, ClockPrinter& printer, SceneOutput& output, Sound sound);

    // The scene: its stage and its input rules, for the front end's window.
    Form1& Scene() { return form_; }
    const Form1& Scene() const { return form_; }

    // Sets the scene up (settings, stage, background, fish), before the
    // front end makes its window.
    void SetUp();
    // The first frame, drawn into the image before the window is shown; its
    // clock and presenting come with the first pass.
    void DrawFirstFrame();
    // One pass, in this order: the sound chance, the frame, the clock over
    // it, and the rectangles that changed presented.
    void Pass();
    // The pass of the loop: none while nobody can see the scene, and
    // everything drawn and presented on the first pass after a rest. True
    // when a pass was drawn.
    bool PassUnlessResting();
    // The display's state and the system's sleep, as the front end hears them.
    DisplayRest& Rest() { return rest_; }
    // The window was painted from the image (or must be): the next pass
    // draws and presents everything.
    void RedrawAll() { form_.RedrawAll(); }
    // What the last pass changed and presented.
    const std::vector<Rect>& ChangedRects() { return form_.ChangedRects(); }

private:
    ClockPrinter& printer_;
    SceneOutput& output_;
    Sound sound_;
    Form1 form_;
    DisplayRest rest_;
};

}  // namespace pokona
