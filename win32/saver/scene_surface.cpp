#include "win32/saver/scene_surface.h"

#include <dwmapi.h>
#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/clock_text.h"
#include "saver/display.h"
#include "win32/resource.h"
#include "win32/system/display.h"
#include "win32/system/gdi_text.h"
#include "win32/system/picture_file.h"
#include "win32/system/sound.h"
#include "win32/system/text.h"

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
    const ScopedGdiObject<HBITMAP> owned(bitmap);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    const ScopedWindowDc screen(nullptr);
    return BitmapPixels(screen, bitmap, info.bmWidth, std::abs(info.bmHeight));
}

HFONT CreateClockFont(const ClockAppearance& look, int dpi) {
    return CreatePointFont(look.font, look.points, look.bold, look.italic, dpi, ANTIALIASED_QUALITY);
}

void ApplyClockLook(HDC dc, const ClockAppearance& look) {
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
    return ClockLineBox(xPx, yPx, extent.cx, height, metrics.tmOverhang);
}

namespace {
// The primary display's refresh rate as it reports it; 0 when it reports none.
int ReportedRefreshHz() { return GetDeviceCaps(ScopedWindowDc(nullptr), VREFRESH); }
}  // namespace

RefreshPacer::RefreshPacer() : passes_(ReportedRefreshHz()), rhythm_(passes_.RefreshInterval()) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    frequency_ = frequency.QuadPart;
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
    double now = Seconds(Ticks());
    const double nextRefresh = rhythm_.NextPass(now, passes_);
    bool queueEmpty = false;
    while (now < nextRefresh) {
        DWORD waitMs = static_cast<DWORD>((nextRefresh - now) * 1000);
        queueEmpty = MsgWaitForMultipleObjectsEx(0, nullptr, waitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT;
        if (!queueEmpty) letEventsRun();
        if (waitMs == 0) break;
        now = Seconds(Ticks());
    }
    return !queueEmpty;
}

SceneSurface::SceneSurface(HINSTANCE instance, SettingsStore& settings, RandomSource& random, Clock& clock,
                           MessageSink& messages, SceneDriver::Sound sound)
    : instance_(instance),
      dpi_(PrimaryMonitorDpi()),
      driver_(settings, random, clock, messages, *this, *this, *this, sound) {}

std::optional<DecodedPicture> SceneSurface::LoadPicture(const std::string& path, PixelSize shown) {
    return DecodePictureFile(Widen(path), shown);
}

Image SceneSurface::LoadArt(int index) { return LoadArtResource(instance_, index); }

int SceneSurface::PrintLine(int xPx, int yPx, const std::string& text) {
    return PrintClockLine(surface_.Dc(), xPx, yPx, text);
}

Rect SceneSurface::LineBox(int xPx, int yPx, const std::string& text) {
    return ClockLineBox(surface_.Dc(), xPx, yPx, text);
}

void SceneSurface::Present(const std::vector<Rect>& rects) {
    if (!windowDc_) return;
    GdiFlush();
    PresentRects(windowDc_, surface_.Dc(), rects);
}

void SceneSurface::PresentAll() {
    if (!windowDc_) return;
    GdiFlush();
    BitBlt(windowDc_, 0, 0, image_.width, image_.height, surface_.Dc(), 0, 0, SRCCOPY);
}

void SceneSurface::PlayWave(const std::string& name) { PlaySoundFile(name, SND_ASYNC); }

bool SceneSurface::CreateImage(int width, int height) {
    if (!surface_.Create(width, height)) return false;
    image_ = surface_.View();
    return true;
}

void SceneSurface::PresentIn(HWND window) { windowDc_ = GetDC(window); }

void SceneSurface::ApplyClockAppearance() {
    const ClockAppearance look = driver_.Scene().ReadClockAppearance();
    clockFontInImage_ = ScopedSelection();
    clockFont_.Reset(CreateClockFont(look, dpi_));
    clockFontInImage_ = ScopedSelection(surface_.Dc(), clockFont_.Get());
    ApplyClockLook(surface_.Dc(), look);
}

void SceneSurface::PaintWindow(HWND window) {
    PaintFromImage(window, surface_.Dc());
    driver_.RedrawAll();
}

}  // namespace pokona
