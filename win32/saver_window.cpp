#include "win32/saver_window.h"

#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "win32/display.h"
#include "win32/message_pump.h"
#include "win32/picture_file.h"
#include "win32/platform.h"
#include "win32/screen_capture.h"
#include "win32/text.h"

namespace pokona {

namespace {
constexpr wchar_t kWindowClass[] = L"PokonaSaverWindow";
}  // namespace

SaverWindow::SaverWindow(HINSTANCE instance, SettingsStore& settings, RandomSource& random, Clock& clock,
                         MessageSink& messages)
    : instance_(instance), clock_(clock), setUpMessages_(messages), form_(settings, random, clock, *this, *this), dpi_(PrimaryMonitorDpi()) {}

std::vector<Rect> SaverWindow::Monitors() { return DisplayMonitors(); }
int SaverWindow::Dpi() { return dpi_; }

std::optional<DecodedPicture> SaverWindow::LoadPicture(const std::string& path, PixelSize shown) {
    return DecodePictureFile(Widen(path), shown);
}

Image SaverWindow::CaptureScreen(const Rect& area) { return CaptureScreenPixels(area, area.Width(), area.Height()); }

Image SaverWindow::LoadArt(int index) { return LoadArtResource(instance_, index); }

int SaverWindow::PrintLine(int xPx, int yPx, const std::string& text) {
    return PrintClockLine(imageDc_, xPx, yPx, text);
}

Rect SaverWindow::LineBox(int xPx, int yPx, const std::string& text) { return ClockLineBox(imageDc_, xPx, yPx, text); }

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
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kWindowClass;
    // A class left registered by an earlier saver window of this process serves.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    // The window covers the stage: every monitor's rectangle of the virtual screen.
    const SaverStage& stage = form_.Stage();
    const int width = stage.ScreenWidthPx, height = stage.ScreenHeightPx;
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kWindowClass, L"ポコナスクリーンセーバー", WS_POPUP,
                              stage.StageLeftPx, stage.StageTopPx, width, height, nullptr, nullptr, instance_, this);
    if (!window_) return false;
    if (!surface_.Create(width, height)) {
        DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    windowDc_ = GetDC(window_);
    imageDc_ = surface_.Dc();
    image_ = surface_.View();
    // Windows tells the window when the display goes off and on (at once
    // with its state now); without this (older systems) the saver never rests.
    RegisterPowerSettingNotification(window_, &GUID_CONSOLE_DISPLAY_STATE, DEVICE_NOTIFY_WINDOW_HANDLE);
    return true;
}

void SaverWindow::ApplyClockAppearance() {
    ClockAppearance look = form_.ReadClockAppearance();
    clockFont_ = CreateClockFont(look, dpi_);
    ApplyClockLook(imageDc_, clockFont_, look);
}

// Presents what the pass changed, rectangle by rectangle (the whole image
// when that is cheaper).
// The window keeps its own DC (CS_OWNDC), so presenting asks for none.
void SaverWindow::Present() {
    const std::vector<Rect>& rects = form_.ChangedRects();
    if (rects.empty()) return;
    GdiFlush();
    PresentRects(windowDc_, imageDc_, rects);
}

void SaverWindow::PresentAll() {
    GdiFlush();
    BitBlt(windowDc_, 0, 0, image_.width, image_.height, imageDc_, 0, 0, SRCCOPY);
}

// Presenting waits for the next pass's refresh; input still wakes the loop
// at once. Returns false when the wait ended with the queue empty, so the
// pass need not look at it again.
bool SaverWindow::WaitForNextPass() {
    return pacer_.WaitForNextPass([this] { LetEventsRun(); });
}

void SaverWindow::WaitForMessages() {
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    LetEventsRun();
}

// The saver ends only through its own input, so a WM_QUIT is let go.
void SaverWindow::LetEventsRun() { LetPendingMessagesRun(); }

[[noreturn]] void SaverWindow::EndSaver() {
    ShowCursor(TRUE);
    ExitProcess(0);
}

bool SaverWindow::Prepare() {
    // A key or button pressed while the scene is set up ends the saver as
    // soon as its window exists, before it is shown.
    setUpInput_.emplace();
    form_.InitScene();
    if (!CreateSaverWindow()) {
        setUpInput_.reset();
        return false;
    }
    if (setUpInput_->Pressed()) EndSaver();
    form_.DrawFrame(image_);
    // Shown where it was placed: maximising would shrink it to one monitor.
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    // From here on the window hears the input itself.
    setUpInput_->Stop();
    const bool pressed = setUpInput_->Pressed();
    setUpInput_.reset();
    if (pressed) EndSaver();
    ShowCursor(FALSE);
    ApplyClockAppearance();
    return true;
}

void SaverWindow::Pass() {
    if (auto sound = form_.SoundChance()) PlaySoundFile(*sound, SND_ASYNC);
    form_.DrawFrame(image_);
    form_.DrawClock(*this);
    Present();
}

bool SaverWindow::PassUnlessResting() {
    if (rest_.Resting()) return false;
    if (rest_.TakeWake()) form_.RedrawAll();
    Pass();
    return true;
}

void SaverWindow::Run() {
    // Without its window or its image (too little memory for the screen's
    // pixels, say) the saver ends at once, having drawn nothing, and says so
    // by its exit code.
    if (!Prepare()) ExitProcess(kSaverCannotShowExitCode);
    for (;;) {
        if (!PassUnlessResting()) {
            WaitForMessages();
            continue;
        }
        // Under Wine each look at an empty queue is a trip to the server;
        // one that the wait has just made is not repeated.
        if (WaitForNextPass()) LetEventsRun();
    }
}

bool SaverWindow::OwnWindow(HWND window) {
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

void SaverWindow::PowerChanged(WPARAM event, const POWERBROADCAST_SETTING* setting) {
    switch (event) {
        case PBT_POWERSETTINGCHANGE:
            if (setting && IsEqualGUID(setting->PowerSetting, GUID_CONSOLE_DISPLAY_STATE) &&
                setting->DataLength >= sizeof(DWORD)) {
                DWORD state = 0;
                std::memcpy(&state, setting->Data, sizeof state);
                rest_.DisplayOn(state != 0);  // 0 off, 1 on, 2 dimmed (still seen)
            }
            break;
        case PBT_APMSUSPEND:
            rest_.Suspended(true);
            break;
        case PBT_APMRESUMESUSPEND:
        case PBT_APMRESUMEAUTOMATIC:
            rest_.Suspended(false);
            break;
        default:
            break;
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
        case WM_MOUSEMOVE: {
            const double x = static_cast<double>(static_cast<short>(LOWORD(lParam))) * form_.Stage().TwipsPerPixelX;
            const double y = static_cast<double>(static_cast<short>(HIWORD(lParam))) * form_.Stage().TwipsPerPixelY;
            if (form_.MouseMoveEnds(x, y)) EndSaver();
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            // The image is complete, so the invalid part is shown from it at
            // once; the next pass draws and presents everything afresh.
            PaintFromImage(window_, imageDc_);
            form_.RedrawAll();
            return 0;
        }
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace pokona
