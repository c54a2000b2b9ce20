#include "win32/scene_surface.h"

#include <dwmapi.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "saver/display.h"
#include "win32/gdi_text.h"
#include "win32/resource.h"
#include "win32/text.h"

namespace pokona {

namespace {
LONGLONG Ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}
}  // namespace

void PresentRects(HDC window, HDC image, const std::vector<Rect>& rects) {
    for (const Rect& r : rects)
        BitBlt(window, r.left, r.top, r.right - r.left, r.bottom - r.top, image, r.left, r.top, SRCCOPY);
}

void PaintFromImage(HWND window, HDC image) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const RECT& r = paint.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, image, r.left, r.top, SRCCOPY);
    EndPaint(window, &paint);
}

Image LoadArtResource(HINSTANCE instance, int index) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDB_ART_FIRST + index), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return Image(kArtWidth, kArtHeight);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    HDC screen = GetDC(nullptr);
    Image image = BitmapPixels(screen, bitmap, info.bmWidth, std::abs(info.bmHeight));
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    return image;
}

HFONT CreateClockFont(const ClockAppearance& look, int dpi) {
    return CreatePointFont(look.font, look.points, look.bold, look.italic, dpi, ANTIALIASED_QUALITY);
}

void ApplyClockLook(HDC dc, HFONT font, const ClockAppearance& look) {
    SelectObject(dc, font);
    SetTextColor(dc, RGB(look.colour.r, look.colour.g, look.colour.b));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
}

int PrintClockLine(HDC dc, int xPx, int yPx, const std::string& text) {
    std::wstring wide = Widen(text);
    if (!wide.empty()) TextOutW(dc, xPx, yPx, wide.c_str(), static_cast<int>(wide.size()));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

Rect ClockLineBox(HDC dc, int xPx, int yPx, const std::string& text) {
    std::wstring wide = Widen(text);
    if (wide.empty()) return {};
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int height = std::max<int>(metrics.tmHeight, extent.cy);
    const int slack = height / 4 + metrics.tmOverhang + 2;
    return {xPx - slack, yPx - 2, xPx + extent.cx + height / 2 + slack, yPx + height + 2};
}

namespace {
// The primary display's refresh rate as it reports it; 0 when it reports none.
int ReportedRefreshHz() {
    HDC screen = GetDC(nullptr);
    const int hertz = GetDeviceCaps(screen, VREFRESH);
    ReleaseDC(nullptr, screen);
    return hertz;
}
}  // namespace

RefreshPacer::RefreshPacer() : passes_(ReportedRefreshHz()) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    frequency_ = frequency.QuadPart;
    refreshInterval_ = std::max<LONGLONG>(static_cast<LONGLONG>(passes_.RefreshInterval() * frequency_), 1);
}

// Waiting for the refresh lets the fish swim at the pace they were drawn for
// instead of as fast as the machine can loop; the pacer's thinning keeps
// that pace on panels faster than 60 Hz.
bool RefreshPacer::WaitForNextPass(const std::function<void()>& letEventsRun) {
    for (;;) {
        const bool queueMayHold = WaitForRefresh(letEventsRun);
        if (passes_.PassAt(Seconds(Ticks()))) return queueMayHold;
        if (queueMayHold) letEventsRun();
    }
}

bool RefreshPacer::WaitForRefresh(const std::function<void()>& letEventsRun) {
    if (dwmWaits_) {
        BOOL composition = FALSE;
        const LONGLONG before = Ticks();
        if (SUCCEEDED(DwmIsCompositionEnabled(&composition)) && composition && SUCCEEDED(DwmFlush()) &&
            (Ticks() - before) * 1000 >= frequency_) {
            return true;
        }
        dwmWaits_ = false;
    }
    if (nextRefresh_ == 0) nextRefresh_ = Ticks();
    nextRefresh_ += refreshInterval_;
    LONGLONG now = Ticks();
    if (now > nextRefresh_ + refreshInterval_) nextRefresh_ = now;  // fell behind: start the rhythm afresh
    bool queueEmpty = false;
    while (now < nextRefresh_) {
        DWORD waitMs = static_cast<DWORD>((nextRefresh_ - now) * 1000 / frequency_);
        queueEmpty = MsgWaitForMultipleObjectsEx(0, nullptr, waitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT;
        if (!queueEmpty) letEventsRun();
        if (waitMs == 0) break;
        now = Ticks();
    }
    return !queueEmpty;
}

}  // namespace pokona
