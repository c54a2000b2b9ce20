#include "win32/saver_window.h"

#include <dwmapi.h>
#include <mmsystem.h>

#include <algorithm>
#include <cmath>

#include "win32/display.h"
#include "win32/platform.h"
#include "win32/resource.h"
#include "win32/text.h"

namespace pokona {

namespace {
constexpr wchar_t kWindowClass[] = L"PokonaSaverWindow";

LONGLONG Ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// Reads a bitmap's pixels as 32-bit top-down 0x00RRGGBB.
Image PixelsOf(HDC dc, HBITMAP bitmap, int width, int height) {
    Image image(width, height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), image.Data(), &info, DIB_RGB_COLORS);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.At(x, y) &= 0x00FFFFFF;
    return image;
}
}  // namespace

SaverWindow::SaverWindow(HINSTANCE instance, SettingsStore& settings, RandomSource& random, Clock& clock,
                         MessageSink& messages)
    : instance_(instance), clock_(clock), form_(settings, random, clock, messages, *this), dpi_(PrimaryMonitorDpi()) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    frequency_ = frequency.QuadPart;
}

std::vector<ScreenRect> SaverWindow::Monitors() { return DisplayMonitors(); }
int SaverWindow::Dpi() { return dpi_; }

std::optional<Image> SaverWindow::LoadPicture(const std::string& path) {
    return DecodePictureFile(Widen(path), kMaxPicturePixels);
}

// The screen's device context spans the whole virtual screen, every monitor.
Image SaverWindow::CaptureScreen(const ScreenRect& area) {
    const int width = area.width, height = area.height;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
    SelectObject(memory, old);
    Image image = PixelsOf(memory, bitmap, width, height);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

Image SaverWindow::LoadArt(int index) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(instance_, MAKEINTRESOURCEW(IDB_ART_FIRST + index), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return Image(195, 236);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    HDC screen = GetDC(nullptr);
    Image image = PixelsOf(screen, bitmap, info.bmWidth, std::abs(info.bmHeight));
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    return image;
}

int SaverWindow::PrintLine(int xPx, int yPx, const std::string& text) {
    std::wstring wide = Widen(text);
    if (!wide.empty()) TextOutW(imageDc_, xPx, yPx, wide.c_str(), static_cast<int>(wide.size()));
    TEXTMETRICW metrics{};
    GetTextMetricsW(imageDc_, &metrics);
    return metrics.tmHeight;
}

// Every pixel that TextOutW may paint for the line: its advance box, plus
// room for italic and antialiased glyphs that reach beyond it on either side.
Rect SaverWindow::LineBox(int xPx, int yPx, const std::string& text) {
    std::wstring wide = Widen(text);
    if (wide.empty()) return {};
    SIZE extent{};
    GetTextExtentPoint32W(imageDc_, wide.c_str(), static_cast<int>(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(imageDc_, &metrics);
    const int height = std::max<int>(metrics.tmHeight, extent.cy);
    const int slack = height / 4 + metrics.tmOverhang + 2;
    return {xPx - slack, yPx - 2, xPx + extent.cx + height / 2 + slack, yPx + height + 2};
}

void SaverWindow::CreateSaverWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);

    // The window covers the stage: every monitor's rectangle of the virtual screen.
    const int width = form_.ScreenWidthPx, height = form_.ScreenHeightPx;
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kWindowClass, L"ポコナスクリーンセーバー", WS_POPUP,
                              form_.StageLeftPx, form_.StageTopPx, width, height, nullptr, nullptr, instance_, this);
    windowDc_ = GetDC(window_);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    imageDc_ = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    imageBitmap_ = CreateDIBSection(imageDc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(imageDc_, imageBitmap_);
    image_ = {static_cast<std::uint32_t*>(bits), width, height, width};
    // The window is black until the first frame is drawn into its image.
    std::fill(image_.pixels, image_.pixels + static_cast<std::size_t>(width) * height, 0u);
}

void SaverWindow::ApplyClockAppearance() {
    ClockAppearance look = form_.ReadClockAppearance();
    LOGFONTW font{};
    font.lfHeight = -FontPixelHeight(look.points, dpi_);
    font.lfWeight = look.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = look.italic ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = ANTIALIASED_QUALITY;
    // A font that is not installed: the platform maps the name to the
    // nearest installed face.
    std::wstring name = Widen(look.font);
    lstrcpynW(font.lfFaceName, name.c_str(), LF_FACESIZE);
    clockFont_ = CreateFontIndirectW(&font);
    SelectObject(imageDc_, clockFont_);
    SetTextColor(imageDc_, RGB(look.colour.r, look.colour.g, look.colour.b));
    SetBkMode(imageDc_, TRANSPARENT);
    SetTextAlign(imageDc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
}

// Presents what the pass changed, rectangle by rectangle (the whole image
// when that is cheaper).
// The window keeps its own DC (CS_OWNDC), so presenting asks for none.
void SaverWindow::Present() {
    const std::vector<Rect>& rects = form_.ChangedRects();
    if (rects.empty()) return;
    GdiFlush();
    for (const Rect& r : rects)
        BitBlt(windowDc_, r.left, r.top, r.right - r.left, r.bottom - r.top, imageDc_, r.left, r.top, SRCCOPY);
}

void SaverWindow::PresentAll() {
    GdiFlush();
    BitBlt(windowDc_, 0, 0, image_.width, image_.height, imageDc_, 0, 0, SRCCOPY);
}

// Presenting waits for the display's next refresh, so that the fish swim at
// the pace they were drawn for instead of as fast as the machine can loop.
// DwmFlush is used where composition is on and the call really waits;
// otherwise the rest of one refresh interval is waited for, while input
// still wakes the loop at once. Returns false when the wait ended with the
// queue empty, so the pass need not look at it again.
bool SaverWindow::WaitForNextRefresh() {
    if (dwmWaits_) {
        BOOL composition = FALSE;
        const LONGLONG before = Ticks();
        if (SUCCEEDED(DwmIsCompositionEnabled(&composition)) && composition && SUCCEEDED(DwmFlush()) &&
            (Ticks() - before) * 1000 >= frequency_) {
            return true;
        }
        dwmWaits_ = false;
    }
    if (nextRefresh_ == 0) {
        HDC screen = GetDC(nullptr);
        int hertz = GetDeviceCaps(screen, VREFRESH);
        ReleaseDC(nullptr, screen);
        if (hertz <= 1) hertz = 60;
        refreshInterval_ = frequency_ / hertz;
        nextRefresh_ = Ticks();
    }
    nextRefresh_ += refreshInterval_;
    LONGLONG now = Ticks();
    if (now > nextRefresh_ + refreshInterval_) nextRefresh_ = now;  // fell behind: start the rhythm afresh
    bool queueEmpty = false;
    while (now < nextRefresh_) {
        DWORD waitMs = static_cast<DWORD>((nextRefresh_ - now) * 1000 / frequency_);
        queueEmpty = MsgWaitForMultipleObjectsEx(0, nullptr, waitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT;
        if (!queueEmpty) LetEventsRun();
        if (waitMs == 0) break;
        now = Ticks();
    }
    return !queueEmpty;
}

void SaverWindow::LetEventsRun() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

[[noreturn]] void SaverWindow::EndSaver() {
    ShowCursor(TRUE);
    ExitProcess(0);
}

void SaverWindow::Prepare() {
    form_.InitScene();
    CreateSaverWindow();
    form_.DrawFrame(image_);
    // Shown where it was placed: maximising would shrink it to one monitor.
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    ShowCursor(FALSE);
    ApplyClockAppearance();
}

void SaverWindow::Pass() {
    if (auto sound = form_.SoundChance()) PlaySoundFile(*sound, SND_ASYNC);
    form_.DrawFrame(image_);
    form_.DrawClock(*this);
    Present();
}

void SaverWindow::Run() {
    Prepare();
    for (;;) {
        Pass();
        // Under Wine each look at an empty queue is a trip to the server;
        // one that the wait has just made is not repeated.
        if (WaitForNextRefresh()) LetEventsRun();
    }
}

LRESULT CALLBACK SaverWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<SaverWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->window_ == window) return self->HandleMessage(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT SaverWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:  // Alt and F10 arrive here
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
        case WM_CLOSE:  // a request from the system to close ends the saver too
            EndSaver();
        case WM_MOUSEMOVE: {
            const double x = static_cast<double>(static_cast<short>(LOWORD(lParam))) * form_.TwipsPerPixelX;
            const double y = static_cast<double>(static_cast<short>(HIWORD(lParam))) * form_.TwipsPerPixelY;
            if (form_.MouseMoveEnds(x, y)) EndSaver();
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            // The image is complete, so the invalid part is shown from it at
            // once; the next pass draws and presents everything afresh.
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window_, &paint);
            const RECT& r = paint.rcPaint;
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, imageDc_, r.left, r.top, SRCCOPY);
            EndPaint(window_, &paint);
            form_.RedrawAll();
            return 0;
        }
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace pokona
