#include "win32/scene_surface.h"

#include <dwmapi.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "saver/display.h"
#include "win32/resource.h"
#include "win32/text.h"

namespace pokona {

namespace {
LONGLONG Ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
}  // namespace

DibImage::~DibImage() {
    if (dc_) {
        SelectObject(dc_, oldBitmap_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
}

void DibImage::Create(int width, int height) {
    BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    view_ = {static_cast<std::uint32_t*>(bits), width, height, width};
    // The window is black until the first frame is drawn into its image.
    std::fill(view_.pixels, view_.pixels + static_cast<std::size_t>(width) * height, 0u);
}

Image BitmapPixels(HDC dc, HBITMAP bitmap, int width, int height) {
    Image image(width, height);
    BITMAPINFO info = TopDown32(width, height);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), image.Data(), &info, DIB_RGB_COLORS);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.At(x, y) &= 0x00FFFFFF;
    return image;
}

Image LoadArtResource(HINSTANCE instance, int index) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDB_ART_FIRST + index), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return Image(195, 236);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    HDC screen = GetDC(nullptr);
    Image image = BitmapPixels(screen, bitmap, info.bmWidth, std::abs(info.bmHeight));
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    return image;
}

HFONT CreateClockFont(const ClockAppearance& look, int dpi) {
    LOGFONTW font{};
    font.lfHeight = -FontPixelHeight(look.points, dpi);
    font.lfWeight = look.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = look.italic ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = ANTIALIASED_QUALITY;
    // A font that is not installed: the platform maps the name to the
    // nearest installed face.
    std::wstring name = Widen(look.font);
    lstrcpynW(font.lfFaceName, name.c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&font);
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

RefreshPacer::RefreshPacer() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    frequency_ = frequency.QuadPart;
}

// Waiting for the refresh lets the fish swim at the pace they were drawn for
// instead of as fast as the machine can loop.
bool RefreshPacer::WaitForNextRefresh(const std::function<void()>& letEventsRun) {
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
        if (!queueEmpty) letEventsRun();
        if (waitMs == 0) break;
        now = Ticks();
    }
    return !queueEmpty;
}

}  // namespace pokona
