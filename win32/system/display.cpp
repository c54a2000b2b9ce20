#include "win32/system/display.h"

#include <shellscalingapi.h>

namespace pokona {

std::vector<Rect> DisplayMonitors() {
    std::vector<Rect> monitors;
    auto collect = [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        auto* list = reinterpret_cast<std::vector<Rect>*>(data);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (!GetMonitorInfoW(monitor, &info)) return TRUE;
        const RECT& r = info.rcMonitor;
        const Rect rect{r.left, r.top, r.right, r.bottom};
        if (info.dwFlags & MONITORINFOF_PRIMARY)
            list->insert(list->begin(), rect);
        else
            list->push_back(rect);
        return TRUE;
    };
    EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.empty()) monitors.push_back(RectOfSize(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    return monitors;
}

namespace {
MonitorAreas AreasOf(HMONITOR monitor) {
    MonitorAreas areas{monitor, {}, {}};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor && GetMonitorInfoW(monitor, &info)) {
        areas.whole = Rect{info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
        areas.work = Rect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    } else {
        areas.whole = RectOfSize(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        areas.work = areas.whole;
    }
    return areas;
}
}  // namespace

MonitorAreas MonitorOfWindow(HWND window) { return AreasOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); }

MonitorAreas MonitorOfCursor() {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    return AreasOf(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST));
}

int MonitorDpi(HMONITOR monitor) {
    UINT dpiX = 0, dpiY = 0;
    if (!monitor || FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0) return kDefaultDpi;
    return static_cast<int>(dpiX);
}

int WindowDpi(HWND window) { return MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); }

int PrimaryMonitorDpi() { return MonitorDpi(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)); }

namespace {
template <typename Function>
Function User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}
}  // namespace

SIZE OuterSizeAt(HWND window, SIZE client, int dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    RECT rect{0, 0, client.cx, client.cy};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    if (const auto adjust = User32Function<AdjustForDpi>("AdjustWindowRectExForDpi"))
        adjust(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

DialogDpiBehaviour DialogDpiBehaviour::OfPlatform() {
    return DialogDpiBehaviour(User32Function<SetDialogBehaviour>("SetDialogDpiChangeBehavior"),
                              User32Function<SetControlBehaviour>("SetDialogControlDpiChangeBehavior"));
}

void DialogDpiBehaviour::LeaveToView(HWND dialog) const {
    if (setDialog_) setDialog_(dialog, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
}

void DialogDpiBehaviour::LeaveControlToView(HWND control) const {
    constexpr auto kOwnLayout =
        static_cast<DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS>(DCDC_DISABLE_FONT_UPDATE | DCDC_DISABLE_RELAYOUT);
    if (setControl_) setControl_(control, kOwnLayout, kOwnLayout);
}

ThreadDpiAwarenessOf::ThreadDpiAwarenessOf(HWND window) {
    using WindowContext = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    const auto windowContext = User32Function<WindowContext>("GetWindowDpiAwarenessContext");
    setThreadContext_ = User32Function<SetThreadContext>("SetThreadDpiAwarenessContext");
    if (!windowContext || !setThreadContext_) return;
    if (DPI_AWARENESS_CONTEXT context = windowContext(window)) previous_ = setThreadContext_(context);
}

ThreadDpiAwarenessOf::~ThreadDpiAwarenessOf() {
    if (previous_) setThreadContext_(previous_);
}

}  // namespace pokona
