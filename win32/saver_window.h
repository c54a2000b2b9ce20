// The saver window: a borderless topmost window over every monitor with an
// off-screen image (a 32-bit top-down DIB section) that every frame is drawn
// into; the parts that the pass changed are then presented.
#pragma once

#include <windows.h>

#include <optional>

#include "saver/form1.h"
#include "saver/pacing.h"
#include "win32/scene_surface.h"
#include "win32/set_up_input_watch.h"

namespace pokona {

// The exit code of a saver that could not make its window or its image.
inline constexpr UINT kSaverCannotShowExitCode = 1;

class SaverWindow final : public SaverPlatform, public ClockPrinter, public MessageSink {
public:
    // messages shows the boxes raised before the window exists (during scene
    // set-up); later ones stand over the window (ShowMessageOver).
    SaverWindow(HINSTANCE instance, SettingsStore& settings, RandomSource& random, Clock& clock, MessageSink& messages);

    // Scene set-up, the first frame while hidden, the window shown, the cursor
    // hidden, the clock's look applied, then the loop. Ends only through
    // EndSaver, or at once with kSaverCannotShowExitCode when the window or
    // its image cannot be made.
    [[noreturn]] void Run();

    // The steps before the loop, and one pass of it without its wait for the
    // display (sound chance, frame, clock, present); the pass-rate benchmark
    // times these. Prepare is false when the window or its image cannot be
    // made: nothing has been shown or drawn then.
    bool Prepare();
    void Pass();
    // The loop's pass: none while nobody can see the saver (the display is
    // off or the system sleeps), and everything drawn and presented on the
    // first pass after that. True when a pass was drawn.
    bool PassUnlessResting();
    void Present();
    // The whole image, as a bare present for the benchmark to compare with.
    void PresentAll();
    void LetEventsRun();

    // SaverPlatform
    std::vector<Rect> Monitors() override;
    int Dpi() override;
    std::optional<DecodedPicture> LoadPicture(const std::string& path, PixelSize shown) override;
    Image CaptureScreen(const Rect& area) override;
    Image LoadArt(int index) override;

    // ClockPrinter
    int PrintLine(int xPx, int yPx, const std::string& text) override;
    Rect LineBox(int xPx, int yPx, const std::string& text) override;

    HWND Window() const { return window_; }
    // The window's off-screen image, as the last pass left it.
    ImageView WindowImage() const { return image_; }
    // What the last pass changed and presented.
    const std::vector<Rect>& ChangedRects() { return form_.ChangedRects(); }
    // The window as a repaint request leaves it: the next pass draws and
    // presents everything.
    void RedrawAll() { form_.RedrawAll(); }

    // MessageSink: the saver's own messages.
    void ShowMessage(const std::string& text) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    [[noreturn]] void EndSaver();
    bool CreateSaverWindow();
    void ApplyClockAppearance();
    bool WaitForNextPass();
    // While resting: a wait that ends on any message, input among them.
    void WaitForMessages();
    void PowerChanged(WPARAM event, const POWERBROADCAST_SETTING* setting);
    // A window of this thread: the saver's own message boxes.
    static bool OwnWindow(HWND window);

    HINSTANCE instance_;
    Clock& clock_;
    MessageSink& setUpMessages_;
    // Keys and buttons while the scene is set up, before the window exists.
    std::optional<SetUpInputWatch> setUpInput_;
    Form1 form_;
    HWND window_ = nullptr;
    HDC windowDc_ = nullptr;  // the window's own DC
    DibImage surface_;
    HDC imageDc_ = nullptr;  // surface_'s DC and pixels
    ImageView image_;
    HFONT clockFont_ = nullptr;
    int dpi_;  // the primary monitor's, for the stage and the clock font
    RefreshPacer pacer_;
    DisplayRest rest_;
};

}  // namespace pokona
