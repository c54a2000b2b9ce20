// The scene's pass, written once for every program that shows the scene:
// what a pass does and in what order (the sound chance, the frame, the clock
// over it, the changed rectangles presented). The scene host
// (saver/scene_host.h) holds the driver and says when it runs.
#pragma once

#include <vector>

#include "core/rect.h"
#include "saver/form1.h"
#include "saver/front_end.h"
#include "saver/pass_rate.h"

namespace pokona {

class SceneDriver {
public:
    // Whether the scene has sound: the saver has; the preview, which is never
    // heard, has not, and never draws the sound chance either.
    enum class Sound { On, Off };

    SceneDriver(SettingsStore& settings, RandomSource& random, Clock& clock, MessageSink& messages,
                SaverPlatform& platform, ClockPrinter& printer, SceneOutput& output);

    // The scene: its stage and its input rules.
    Form1& Scene() { return form_; }
    const Form1& Scene() const { return form_; }

    // Sets the scene up (settings, stage, background, fish), with sound or
    // without it.
    void SetUp(Sound sound) {
        sound_ = sound;
        form_.InitScene();
    }
    // The first frame, drawn into the output's image; its clock and
    // presenting come with the first pass.
    void DrawFirstFrame() { form_.DrawFrame(output_.WindowImage()); }
    // One pass, in this order: the sound chance, the frame, the clock over
    // it (and the frame rate, when it is shown), and the rectangles that
    // changed presented.
    void Pass();
    // The frame rate's lines printed over every pass from now on by printer
    // (nullptr: not shown).
    void ShowPassRate(ClockPrinter* printer, const PassRate* rate) {
        ratePrinter_ = printer;
        rate_ = rate;
    }
    // The next frame draws and presents everything.
    void RedrawAll() { form_.RedrawAll(); }
    // What the last pass changed and presented.
    const std::vector<Rect>& ChangedRects() { return form_.ChangedRects(); }

private:
    ClockPrinter& printer_;
    SceneOutput& output_;
    ClockPrinter* ratePrinter_ = nullptr;
    const PassRate* rate_ = nullptr;
    Sound sound_ = Sound::Off;
    Form1 form_;
};

}  // namespace pokona
