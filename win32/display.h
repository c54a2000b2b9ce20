// The one place that asks Windows about monitors: where each one lies and
// the dots per inch it has. The core turns these into stages and twips.
#pragma once

#include <windows.h>

#include <vector>

#include "saver/display.h"

namespace pokona {

// Every monitor's rectangle in virtual-screen pixels, the primary first, the
// others in the order Windows lists them. Never empty: without a list, the
// primary screen's metrics stand for it.
std::vector<Rect> DisplayMonitors();

// The raw dots per inch of a monitor as Windows reports it to this
// per-monitor aware program; kDefaultDpi when it cannot tell.
int MonitorDpi(HMONITOR monitor);

// The raw dots per inch of the monitor that (most of) a window is on.
int WindowDpi(HWND window);

// The raw dots per inch of the primary monitor.
int PrimaryMonitorDpi();

// Puts the calling thread into the DPI awareness of a window, of any process,
// for as long as it lives, and back into its own after that. A window whose
// awareness differs from its parent's cannot be made as its child, so a
// thread that makes one inside another program's window (the Control
// Panel's preview) takes that window's awareness first, and everything it
// reads of sizes and dots per inch is in that window's terms. Where Windows
// has no awareness per thread (before Windows 10 1607), it does nothing.
class ThreadDpiAwarenessOf {
public:
    explicit ThreadDpiAwarenessOf(HWND window);
    ~ThreadDpiAwarenessOf();
    ThreadDpiAwarenessOf(const ThreadDpiAwarenessOf&) = delete;
    ThreadDpiAwarenessOf& operator=(const ThreadDpiAwarenessOf&) = delete;

private:
    using SetThreadContext = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
    SetThreadContext setThreadContext_ = nullptr;
    DPI_AWARENESS_CONTEXT previous_ = nullptr;
};

}  // namespace pokona
