// The Control Panel's preview ("/p <handle>"): the saver's scene in miniature
// (SceneSurface) in a child window that covers the given window's client
// area. It plays no sound, leaves the cursor alone, ignores input (the
// Control Panel owns the mouse and keys) and never shows a message; it ends
// when its parent window is destroyed or when it is asked to close. Its
// background picture is decoded meanwhile on a thread of its own.
#pragma once

#include <windows.h>

#include "saver/form1.h"
#include "win32/saver/scene_surface.h"
#include "win32/system/display.h"
#include "win32/system/picture_worker.h"

namespace pokona {

namespace preview_detail {
// Where the saver would show a message (3002, 3003), the preview goes on as
// the saver does once the message has been closed.
class NoMessages : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};
}  // namespace preview_detail

// The parent's DPI awareness is taken first of all (the first base), so that
// the parent's area, the monitors and the dots per inch are all read in the
// parent's terms.
class PreviewWindow final : private ThreadDpiAwarenessOf, private preview_detail::NoMessages, public SceneSurface {
public:
    PreviewWindow(HINSTANCE instance, HWND parent, SettingsStore& settings, RandomSource& random, Clock& clock);
    ~PreviewWindow() override;

    // Whether a window given after "/p" can hold the preview: the desktop
    // window and the shell's window cannot (a screen-sized child there could
    // be ended by nothing), and "/p" with either is "/p" without a window.
    static bool CanHold(HWND window);

    // Scene set-up, the window, then frames paced at the display's refresh
    // until the preview ends; returns then.
    void Run();

    // SaverPlatform: the stage is the preview area, one monitor, and the
    // primary monitor as it is is shrunk into it.
    std::vector<Rect> Monitors() override { return {Rect{0, 0, width_, height_}}; }
    Image CaptureScreen(const Rect& area) override;
    // The picture is decoded on a thread of its own, so that the Control
    // Panel's window answers meanwhile: the scene starts with the plain
    // colour and shows the picture once it is ready.
    bool RequestPicture(const std::string& path, PixelSize shown) override;

    // The window's messages (OwnedWindowProc).
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void CreatePreviewWindow();
    void LetEventsRun();
    bool Ended() const;

    HWND parent_;
    HWND window_ = nullptr;
    Rect primary_;  // the screen that the preview shows in proportion
    int width_ = 1;
    int height_ = 1;
    bool closed_ = false;
    PictureWorker pictures_;
};

}  // namespace pokona
