#include "win32/preview_window.h"

#include <algorithm>

#include "saver/preview_scale.h"
#include "win32/display.h"
#include "win32/message_pump.h"
#include "win32/picture_file.h"
#include "win32/platform.h"
#include "win32/screen_capture.h"
#include "win32/text.h"

namespace pokona {

namespace {
constexpr wchar_t kWindowClass[] = L"PokonaPreviewWindow";
}  // namespace

PreviewWindow::PreviewWindow(HINSTANCE instance, HWND parent, SettingsStore& settings, RandomSource& random,
                             Clock& clock)
    : parentAwareness_(parent),
      instance_(instance),
      parent_(parent),
      form_(settings, random, clock, messages_, *this),
      primary_(DisplayMonitors().front()),
      dpi_(PrimaryMonitorDpi()) {
    RECT client{};
    GetClientRect(parent_, &client);
    width_ = std::max<int>(client.right - client.left, 1);
    height_ = std::max<int>(client.bottom - client.top, 1);
}

bool PreviewWindow::CanHold(HWND window) {
    return window && window != GetDesktopWindow() && window != GetShellWindow();
}

PreviewWindow::~PreviewWindow() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    if (clockFont_) DeleteObject(clockFont_);
}

std::optional<DecodedPicture> PreviewWindow::LoadPicture(const std::string& path, PixelSize shown) {
    return DecodePictureFile(Widen(path), shown);
}

// The area asked for is the stage, the preview area: the primary monitor is
// shrunk into its size.
Image PreviewWindow::CaptureScreen(const Rect& area) {
    return CaptureScreenPixels(primary_, area.Width(), area.Height());
}

Image PreviewWindow::LoadArt(int index) { return LoadArtResource(instance_, index); }

int PreviewWindow::PrintLine(int xPx, int yPx, const std::string& text) {
    return PrintClockLine(surface_.Dc(), xPx, yPx, text);
}

Rect PreviewWindow::LineBox(int xPx, int yPx, const std::string& text) {
    return ClockLineBox(surface_.Dc(), xPx, yPx, text);
}

void PreviewWindow::CreatePreviewWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    if (!surface_.Create(width_, height_)) return;
    // Hidden until its first frame is drawn.
    window_ = CreateWindowExW(0, kWindowClass, L"ポコナスクリーンセーバー", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, width_,
                              height_, parent_, nullptr, instance_, this);
}

// Presents what the pass changed, as the saver window does.
void PreviewWindow::Present() {
    GdiFlush();
    HDC dc = GetDC(window_);
    PresentRects(dc, surface_.Dc(), form_.ChangedRects());
    ReleaseDC(window_, dc);
}

void PreviewWindow::LetEventsRun() {
    if (LetPendingMessagesRun()) closed_ = true;
}

// The parent may go without our window hearing of it (its process ended), so
// both are looked at before every frame.
bool PreviewWindow::Ended() const { return closed_ || !IsWindow(parent_) || !IsWindow(window_); }

void PreviewWindow::Run() {
    form_.SetSceneScale(PreviewScale(width_, primary_.Width()));
    form_.InitScene();
    CreatePreviewWindow();
    if (!window_) return;
    form_.DrawFrame(surface_.View());
    ShowWindow(window_, SW_SHOWNA);
    UpdateWindow(window_);
    ClockAppearance look = form_.ReadClockAppearance();
    clockFont_ = CreateClockFont(look, dpi_);
    ApplyClockLook(surface_.Dc(), clockFont_, look);

    while (!Ended()) {
        form_.DrawFrame(surface_.View());
        form_.DrawClock(*this);
        Present();
        if (pacer_.WaitForNextPass([this] { LetEventsRun(); })) LetEventsRun();
    }
}

LRESULT CALLBACK PreviewWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<PreviewWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && (self->window_ == window || !self->window_)) {
        if (!self->window_) self->window_ = window;
        return self->HandleMessage(message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Input is left to the window's default handling: it never ends the preview.
LRESULT PreviewWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            // The invalid part is shown from the complete image at once; the
            // next pass draws and presents everything afresh.
            PaintFromImage(window_, surface_.Dc());
            form_.RedrawAll();
            return 0;
        }
        case WM_DESTROY:  // the parent went, or a close request (WM_CLOSE destroys the window)
            closed_ = true;
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace pokona
