// The Control Panel's preview ("/p <handle>"): the saver's scene in miniature
// in a child window that covers the given window's client area. It plays no
// sound, leaves the cursor alone, ignores input (the Control Panel owns the
// mouse and keys) and never shows a message; it ends when its parent window
// is destroyed or when it is asked to close.
#pragma once

#include <windows.h>

#include "saver/form1.h"
#include "win32/display.h"
#include "win32/scene_surface.h"

namespace pokona {

class PreviewWindow final : public SaverPlatform, public ClockPrinter {
public:
    PreviewWindow(HINSTANCE instance, HWND parent, SettingsStore& settings, RandomSource& random, Clock& clock);
    ~PreviewWindow() override;
    PreviewWindow(const PreviewWindow&) = delete;
    PreviewWindow& operator=(const PreviewWindow&) = delete;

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
    int Dpi() override { return dpi_; }
    std::optional<DecodedPicture> LoadPicture(const std::string& path, PixelSize shown) override;
    Image CaptureScreen(const Rect& area) override;
    Image LoadArt(int index) override;

    // ClockPrinter
    int PrintLine(int xPx, int yPx, const std::string& text) override;
    Rect LineBox(int xPx, int yPx, const std::string& text) override;

private:
    // Where the saver would show a message (3002, 3003), the preview goes on
    // as the saver does once the message has been closed.
    class NoMessages final : public MessageSink {
    public:
        void ShowMessage(const std::string&) override {}
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreatePreviewWindow();
    void Present();
    void LetEventsRun();
    bool Ended() const;

    // Taken first, so that the parent's area, the monitors and the dots per
    // inch below are all read in the parent's terms.
    ThreadDpiAwarenessOf parentAwareness_;
    HINSTANCE instance_;
    HWND parent_;
    NoMessages messages_;
    Form1 form_;
    HWND window_ = nullptr;
    DibImage surface_;
    HFONT clockFont_ = nullptr;
    RefreshPacer pacer_;
    Rect primary_;  // the screen that the preview shows in proportion
    int width_ = 1;
    int height_ = 1;
    int dpi_;  // the primary monitor's, for the stage and the clock font
    bool closed_ = false;
};

}  // namespace pokona
