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

}  // namespace pokona
