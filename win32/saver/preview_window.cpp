#include "win32/saver/preview_window.h"

#include <algorithm>
#include <utility>

#include "saver/preview_scale.h"
#include "win32/saver/screen_capture.h"
#include "win32/system/display.h"
#include "win32/system/message_pump.h"
#include "win32/system/window_procedure.h"

namespace pokona {

namespace {
constexpr wchar_t kWindowClass[] = L"PokonaPreviewWindow";
// The picture worker's message: its WPARAM is the request's number.
constexpr UINT kPictureDecoded = WM_APP + 1;
}  // namespace

PreviewWindow::PreviewWindow(HINSTANCE instance, HWND parent, SettingsStore& settings, RandomSource& random,
                             Clock& clock)
    : ThreadDpiAwarenessOf(parent),
      SceneSurface(instance, settings, random, clock, *this, SceneDriver::Sound::Off),
      parent_(parent),
      primary_(DisplayMonitors().front()) {
    RECT client{};
    GetClientRect(parent_, &client);
    width_ = std::max<int>(client.right - client.left, 1);
    height_ = std::max<int>(client.bottom - client.top, 1);
}

bool PreviewWindow::CanHold(HWND window) {
    return window && window != GetDesktopWindow() && window != GetShellWindow();
}

PreviewWindow::~PreviewWindow() {
    // The worker posts nothing to a window that goes; a decode under way is
    // given up and its thread joined when the worker goes.
    pictures_.TellWindow(nullptr, 0);
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

// The area asked for is the stage, the preview area: the primary monitor is
// shrunk into its size.
Image PreviewWindow::CaptureScreen(const Rect& area) {
    return CaptureScreenPixels(primary_, area.Width(), area.Height());
}

bool PreviewWindow::RequestPicture(const std::string& path, PixelSize shown) {
    pictures_.Decode(path, shown);
    return true;
}

void PreviewWindow::CreatePreviewWindow() {
    // The class keeps a DC of its own for presenting.
    if (!RegisterOwnedWindowClass<PreviewWindow>(Instance(), kWindowClass, CS_OWNDC, nullptr)) return;
    // Hidden until its first frame is drawn.
    window_ = CreateWindowExW(0, kWindowClass, L"ポコナスクリーンセーバー", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, width_,
                              height_, parent_, nullptr, Instance(), this);
    if (!window_) return;
    PresentIn(window_);
    // A picture decoded before the window was there is told of now.
    pictures_.TellWindow(window_, kPictureDecoded);
}

void PreviewWindow::LetEventsRun() {
    if (LetPendingMessagesRun()) closed_ = true;
}

// The parent may go without our window hearing of it (its process ended), so
// both are looked at before every frame.
bool PreviewWindow::Ended() const { return closed_ || !IsWindow(parent_) || !IsWindow(window_); }

void PreviewWindow::Run() {
    Host().SetUp(PreviewScale(width_, primary_.Width()));
    if (!Host().DrawFirstFrame()) return;
    CreatePreviewWindow();
    if (!window_) return;
    ShowWindow(window_, SW_SHOWNA);
    UpdateWindow(window_);
    Host().Shown();
    RunPasses([this] { return Ended(); }, [this] { LetEventsRun(); });
}

// Input is left to the window's default handling: it never ends the preview.
LRESULT PreviewWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            PaintWindow(window);
            return 0;
        case kPictureDecoded:
            if (auto picture = pictures_.Take(wParam)) Host().PictureReady(std::move(*picture));
            return 0;
        case WM_DESTROY:  // the parent went, or a close request (WM_CLOSE destroys the window)
            if (window == window_) {
                closed_ = true;
                pictures_.TellWindow(nullptr, 0);
            }
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace pokona
