// The saver window: a borderless topmost window over every monitor that shows
// the scene (SceneSurface) and ends the saver on input, when another program
// takes the foreground, or when the system asks it to close. It hears the
// display's state and the system's sleep for the scene's rest.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "saver/form1.h"
#include "win32/saver/scene_surface.h"
#include "win32/saver/set_up_input_watch.h"

namespace pokona {

// The exit code of a saver that could not make its window or its image.
inline constexpr UINT kSaverCannotShowExitCode = 1;

class SaverWindow final : public MessageSink, public SceneSurface {
public:
    // messages shows the boxes raised before the window exists (during scene
    // set-up); later ones stand over the window (ShowMessageOver).
    SaverWindow(HINSTANCE instance, SettingsStore& settings, RandomSource& random, Clock& clock, MessageSink& messages);

    // Scene set-up, the first frame while hidden, the window shown, the cursor
    // hidden, the clock's look applied, then the loop. Ends only through
    // EndSaver, or at once with kSaverCannotShowExitCode when the window or
    // its image cannot be made.
    [[noreturn]] void Run();

    // The steps before the loop; the pass-rate benchmark times the passes
    // after them. False when the window or its image cannot be made: nothing
    // has been shown or drawn then.
    bool Prepare();
    void LetEventsRun();
    // The saver's loop after Prepare, until ended() (Run's never is).
    void RunUntil(const std::function<bool()>& ended);

    // SaverPlatform: every monitor, and the screen as it is.
    std::vector<Rect> Monitors() override;
    Image CaptureScreen(const Rect& area) override;

    HWND Window() const { return window_; }

    // MessageSink: the saver's own messages.
    void ShowMessage(const std::string& text) override;

    // The window's messages (OwnedWindowProc).
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    [[noreturn]] void EndSaver(UINT exitCode = 0);
    // A monitor plugged in or taken away, a resolution or a DPI changed:
    // the window covers the new virtual screen and the scene is set up
    // again on it (pictures per monitor, the clock on the primary, the desk
    // as it was kept where its monitors still are), everything redrawn.
    void MonitorsChanged();
    bool CreateSaverWindow();
    // The display's state and the system's sleep (WM_POWERBROADCAST), and
    // the session's lock and connection (WM_WTSSESSION_CHANGE), for the rest.
    void PowerChanged(WPARAM event, const POWERBROADCAST_SETTING* setting);
    void SessionChanged(WPARAM event);
    // A key or button down in the window: ends the saver when it is a press.
    void InputDown(WPARAM code, bool wasDown);
    // A window of this thread: the saver's own message boxes.
    static bool OwnWindow(HWND window);

    MessageSink& setUpMessages_;
    // Keys and buttons while the scene is set up, before the window exists.
    std::optional<SetUpInputWatch> setUpInput_;
    // The same rule in the window, from what the watch saw.
    SaverPresses presses_;
    HWND window_ = nullptr;
    HPOWERNOTIFY consoleDisplay_ = nullptr;
    HPOWERNOTIFY sessionDisplay_ = nullptr;
    bool sessionWatched_ = false;
    // A burst of display changes sets the scene up once, after the last.
    bool monitorsChangePending_ = false;
};

}  // namespace pokona
