#include "win32/saver/saver_window.h"

#include <mmsystem.h>
#include <wtsapi32.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "win32/saver/screen_capture.h"
#include "win32/system/display.h"
#include "win32/system/message_box.h"
#include "win32/system/message_pump.h"
#include "win32/system/picture_file.h"
#include "win32/system/text.h"
#include "win32/system/window_procedure.h"

namespace pokona {

namespace {
constexpr wchar_t kWindowClass[] = L"PokonaSaverWindow";
// Posted to itself after a display change, so that the changes of one
// docking, which come one after another, set the scene up once.
constexpr UINT kMonitorsChanged = WM_APP + 1;
}  // namespace

SaverWindow::SaverWindow(HINSTANCE instance, SettingsStore& settings, RandomSource& random, Clock& clock,
                         MessageSink& messages)
    : SceneSurface(instance, settings, random, clock, *this, SceneDriver::Sound::On), setUpMessages_(messages) {}

std::vector<Rect> SaverWindow::Monitors() { return DisplayMonitors(); }

Image SaverWindow::CaptureScreen(const Rect& area) { return CaptureScreenPixels(area, area.Width(), area.Height()); }

void SaverWindow::ShowMessage(const std::string& text) {
    if (window_) {
        ShowMessageOver(window_, text);
        return;
    }
    // During set-up there is no window to stand over. The input that closes
    // this box, its release included, is meant for the box.
    if (setUpInput_) setUpInput_->MessageOpen(true);
    setUpMessages_.ShowMessage(text);
    if (setUpInput_) setUpInput_->MessageOpen(false);
}

bool SaverWindow::CreateSaverWindow() {
    // The class keeps a DC of its own for presenting.
    if (!RegisterOwnedWindowClass<SaverWindow>(Instance(), kWindowClass, CS_OWNDC,
                                               static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))))
        return false;

    // The window covers the stage: every monitor's rectangle of the virtual screen.
    const SaverStage& stage = Host().Scene().Stage();
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kWindowClass, L"ポコナスクリーンセーバー", WS_POPUP,
                              stage.StageLeftPx, stage.StageTopPx, stage.ScreenWidthPx, stage.ScreenHeightPx, nullptr,
                              nullptr, Instance(), this);
    if (!window_) return false;
    PresentIn(window_);
    // Windows tells the window when the console's display and the session's
    // display go off and on (each at once with its state now), and when the
    // session is locked, switched away from or disconnected and when it comes
    // back; without these (older systems) the saver never rests.
    consoleDisplay_ =
        RegisterPowerSettingNotification(window_, &GUID_CONSOLE_DISPLAY_STATE, DEVICE_NOTIFY_WINDOW_HANDLE);
    sessionDisplay_ =
        RegisterPowerSettingNotification(window_, &GUID_SESSION_DISPLAY_STATUS, DEVICE_NOTIFY_WINDOW_HANDLE);
    sessionWatched_ = WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION);
    return true;
}

// The saver ends only through its own input, so a WM_QUIT is let go.
void SaverWindow::LetEventsRun() { LetPendingMessagesRun(); }

[[noreturn]] void SaverWindow::EndSaver(UINT exitCode) {
    // What was registered for the window is given back before it goes.
    if (consoleDisplay_) UnregisterPowerSettingNotification(consoleDisplay_);
    if (sessionDisplay_) UnregisterPowerSettingNotification(sessionDisplay_);
    if (sessionWatched_) WTSUnRegisterSessionNotification(window_);
    ShowCursor(TRUE);
    ExitProcess(exitCode);
}

void SaverWindow::MonitorsChanged() {
    DisplayChanged();
    Host().SetUp();
    // An image of the new screen's size first, so that the window, once
    // moved, is painted from it.
    if (!Host().DrawFirstFrame()) EndSaver(kSaverCannotShowExitCode);
    const SaverStage& stage = Host().Scene().Stage();
    SetWindowPos(window_, HWND_TOPMOST, stage.StageLeftPx, stage.StageTopPx, stage.ScreenWidthPx,
                 stage.ScreenHeightPx, SWP_NOACTIVATE);
    Host().Shown();
}

bool SaverWindow::Prepare() {
    // A key or button pressed while the scene is set up ends the saver as
    // soon as its window exists, before it is shown.
    setUpInput_.emplace();
    Host().SetUp();
    if (!CreateSaverWindow()) {
        setUpInput_.reset();
        return false;
    }
    if (setUpInput_->Pressed()) EndSaver();
    if (!Host().DrawFirstFrame()) {
        DestroyWindow(window_);
        window_ = nullptr;
        setUpInput_.reset();
        return false;
    }
    // Shown where it was placed: maximising would shrink it to one monitor.
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    // From here on the window hears the input itself.
    setUpInput_->Stop();
    const bool pressed = setUpInput_->Pressed();
    presses_ = setUpInput_->Presses();
    setUpInput_.reset();
    if (pressed) EndSaver();
    ShowCursor(FALSE);
    Host().Shown();
    return true;
}

void SaverWindow::Run() {
    // Without its window or its image (too little memory for the screen's
    // pixels, say) the saver ends at once, having drawn nothing, and says so
    // by its exit code.
    if (!Prepare()) ExitProcess(kSaverCannotShowExitCode);
    // The saver ends only from its window's messages.
    RunUntil([] { return false; });
    ExitProcess(0);
}

void SaverWindow::RunUntil(const std::function<bool()>& ended) {
    RunPasses(ended, [this] { LetEventsRun(); });
}

bool SaverWindow::OwnWindow(HWND window) {
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

void SaverWindow::PowerChanged(WPARAM event, const POWERBROADCAST_SETTING* setting) {
    DisplayRest& rest = Host().Rest();
    switch (event) {
        case PBT_POWERSETTINGCHANGE: {
            if (!setting || setting->DataLength < sizeof(DWORD)) break;
            DWORD state = 0;  // 0 off, 1 on, 2 dimmed (still seen)
            std::memcpy(&state, setting->Data, sizeof state);
            if (IsEqualGUID(setting->PowerSetting, GUID_CONSOLE_DISPLAY_STATE))
                rest.Set(DisplayRest::Reason::DisplayOff, state == 0);
            else if (IsEqualGUID(setting->PowerSetting, GUID_SESSION_DISPLAY_STATUS))
                rest.Set(DisplayRest::Reason::SessionDisplayOff, state == 0);
            break;
        }
        case PBT_APMSUSPEND: rest.Suspended(true); break;
        case PBT_APMRESUMESUSPEND:
        case PBT_APMRESUMEAUTOMATIC: rest.Suspended(false); break;
        default: break;
    }
}

void SaverWindow::SessionChanged(WPARAM event) {
    DisplayRest& rest = Host().Rest();
    switch (event) {
        case WTS_SESSION_LOCK: rest.Set(DisplayRest::Reason::SessionLocked, true); break;
        case WTS_SESSION_UNLOCK: rest.Set(DisplayRest::Reason::SessionLocked, false); break;
        // Another user took the console (fast user switching), or the remote
        // viewer went; and back.
        case WTS_CONSOLE_DISCONNECT:
        case WTS_REMOTE_DISCONNECT: rest.Set(DisplayRest::Reason::SessionAway, true); break;
        case WTS_CONSOLE_CONNECT:
        case WTS_REMOTE_CONNECT: rest.Set(DisplayRest::Reason::SessionAway, false); break;
        default: break;
    }
}

void SaverWindow::InputDown(WPARAM code, bool wasDown) {
    presses_.Down(static_cast<int>(code), wasDown);
    if (presses_.Pressed()) EndSaver();
}

LRESULT SaverWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Until CreateWindowExW has returned, the window has only the defaults.
    if (window != window_) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        // Bit 30 of a key message is the key's state before it: set on the
        // auto-repeats of a key held down, that of a key held since before
        // the saver started included.
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:  // Alt and F10 arrive here
            InputDown(wParam, (lParam & (LPARAM{1} << 30)) != 0);
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            presses_.Up(static_cast<int>(wParam));
            return 0;
        case WM_LBUTTONDOWN: InputDown(VK_LBUTTON, false); return 0;
        case WM_RBUTTONDOWN: InputDown(VK_RBUTTON, false); return 0;
        case WM_MBUTTONDOWN: InputDown(VK_MBUTTON, false); return 0;
        case WM_XBUTTONDOWN: InputDown(GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? VK_XBUTTON1 : VK_XBUTTON2, false); return TRUE;
        case WM_CLOSE:  // a request from the system to close ends the saver too
            EndSaver();
        // Another program took the foreground: the keys typed next would go
        // to it unseen, so the saver ends as on input. Its own message boxes
        // (3002, 3003) take the foreground from it without ending it.
        case WM_ACTIVATEAPP:
            if (!wParam) EndSaver();
            return DefWindowProcW(window_, message, wParam, lParam);
        case WM_ACTIVATE:  // the default handling gives the window the keyboard focus
            if (LOWORD(wParam) == WA_INACTIVE && !OwnWindow(reinterpret_cast<HWND>(lParam))) EndSaver();
            return DefWindowProcW(window_, message, wParam, lParam);
        case WM_POWERBROADCAST:
            PowerChanged(wParam, reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam));
            return TRUE;
        case WM_WTSSESSION_CHANGE: SessionChanged(wParam); return 0;
        case WM_DISPLAYCHANGE:
        case WM_DPICHANGED:
            if (!monitorsChangePending_) monitorsChangePending_ = PostMessageW(window_, kMonitorsChanged, 0, 0);
            return 0;
        case kMonitorsChanged:
            monitorsChangePending_ = false;
            MonitorsChanged();
            return 0;
        case WM_SYSCOMMAND:
            // A running saver refuses to start a saver again, and a close
            // from the window menu, as Windows' own saver procedure does.
            if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_CLOSE) return FALSE;
            return DefWindowProcW(window_, message, wParam, lParam);
        case WM_MOUSEMOVE: {
            const double x = static_cast<short>(LOWORD(lParam));
            const double y = static_cast<short>(HIWORD(lParam));
            if (Host().Scene().PointerMoveEnds(x, y)) EndSaver();
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PaintWindow(window_);
            return 0;
        }
        default: return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace pokona
