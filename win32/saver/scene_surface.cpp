#include "win32/saver/scene_surface.h"

#include <dwmapi.h>
#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "win32/resource.h"
#include "win32/system/display.h"
#include "win32/system/picture_file.h"
#include "win32/system/scoped_handles.h"
#include "win32/system/sound.h"
#include "win32/system/text.h"

// The flag of Windows 10 1803 and later; this SDK's headers do not name it.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace pokona {

namespace {
LONGLONG Ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

LONGLONG TicksPerSecond() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

// The primary display's refresh rate as it reports it; 0 when it reports none.
int ReportedRefreshHz() { return GetDeviceCaps(ScopedWindowDc(nullptr), VREFRESH); }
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

SceneSurface::SceneSurface(HINSTANCE instance, SettingsStore& settings, RandomSource& random, Clock& clock,
                           MessageSink& messages, SceneDriver::Sound sound)
    : instance_(instance), dpi_(PrimaryMonitorDpi()), frequency_(TicksPerSecond()),
      host_(settings, random, clock, messages, {*this, *this, clock_}, sound, ReportedRefreshHz()) {
    // Since Windows 10 2004 a process's timer resolution is its own: without
    // a finer timer a wait ends on the 15.6 ms tick, and passes land 15.6 and
    // 31 ms apart.
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (!timer_) periodRaised_ = timeBeginPeriod(1) == TIMERR_NOERROR;
}

SceneSurface::~SceneSurface() {
    if (timer_) CloseHandle(timer_);
    if (periodRaised_) timeEndPeriod(1);
}

std::optional<DecodedPicture> SceneSurface::LoadPicture(const std::string& path, PixelSize shown) {
    return DecodePictureFile(Widen(path), shown);
}

Image SceneSurface::LoadArt(int index) { return LoadArtResource(instance_, index); }

bool SceneSurface::MakeImage(int width, int height) {
    clock_.LeaveImage();
    return surface_.Create(width, height);
}

void SceneSurface::Present(const std::vector<Rect>& rects) {
    if (!windowDc_) return;
    GdiFlush();
    PresentRects(windowDc_, surface_.Dc(), rects);
    ++presents_;
}

void SceneSurface::PresentAll() {
    if (!windowDc_) return;
    GdiFlush();
    const ImageView& image = surface_.View();
    BitBlt(windowDc_, 0, 0, image.width, image.height, surface_.Dc(), 0, 0, SRCCOPY);
}

void SceneSurface::PlayWave(const std::string& name) { PlaySoundFile(name, SND_ASYNC); }

void SceneSurface::DisplayChanged() {
    dpi_ = PrimaryMonitorDpi();
    host_.RefreshRateChanged(ReportedRefreshHz());
}

void SceneSurface::PresentIn(HWND window) { windowDc_ = GetDC(window); }

void SceneSurface::PaintWindow(HWND window) {
    PaintFromImage(window, surface_.Dc());
    host_.RedrawAll();
}

double SceneSurface::Now() const { return static_cast<double>(Ticks()) / static_cast<double>(frequency_); }

bool SceneSurface::WaitForDwmRefresh() {
    // Without composition, or with a flush that fails, DWM waited no time.
    BOOL composition = FALSE;
    const double before = Now();
    const bool flushed = SUCCEEDED(DwmIsCompositionEnabled(&composition)) && composition && SUCCEEDED(DwmFlush());
    return compositor_.Waited(flushed ? Now() - before : 0.0);
}

void SceneSurface::SleepUntil(double seconds, const std::function<void()>& letEventsRun) {
    for (double now = Now(); now < seconds; now = Now()) {
        if (timer_) {
            // Relative, in 100-nanosecond units.
            LARGE_INTEGER due;
            due.QuadPart = -std::max<LONGLONG>(static_cast<LONGLONG>((seconds - now) * 1e7), 1);
            if (SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) {
                if (MsgWaitForMultipleObjectsEx(1, &timer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
                    WAIT_OBJECT_0 + 1)
                    letEventsRun();
                continue;
            }
        }
        const DWORD waitMs = static_cast<DWORD>((seconds - now) * 1000);
        if (MsgWaitForMultipleObjectsEx(0, nullptr, waitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT)
            letEventsRun();
        if (waitMs == 0) break;
    }
}

// Waiting for the refresh lets the fish swim at the pace they were drawn for
// instead of as fast as the machine can loop; the host's pacing keeps that
// pace on panels faster than 60 Hz.
void SceneSurface::RunPasses(const std::function<bool()>& ended, const std::function<void()>& letEventsRun) {
    while (!ended()) {
        if (host_.Resting()) {
            // Any message ends the wait: input, or the rest's end.
            MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            letEventsRun();
            continue;
        }
        if (compositor_.UseCompositor() && WaitForDwmRefresh()) {
            host_.StepAtRefresh(Now());
            letEventsRun();
            continue;
        }
        // On the timer: until the host's time, and the pass due then at
        // once, not after one more wait for the compositor.
        if (const std::optional<double> next = host_.Step(Now())) {
            compositor_.TimerPass();
            SleepUntil(*next, letEventsRun);
            if (!ended()) host_.Step(Now());
        }
    }
}

}  // namespace pokona
