#include "win32/display.h"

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
