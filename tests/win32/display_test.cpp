// The display adapter against the platform's own answers.
#include <gtest/gtest.h>

#include <windows.h>

#include "win32/system/display.h"

namespace pokona {
namespace {

TEST(Display, MonitorsArePrimaryFirstAndSpanTheVirtualScreen) {
    const std::vector<Rect> monitors = DisplayMonitors();
    ASSERT_EQ(monitors.size(), static_cast<std::size_t>(GetSystemMetrics(SM_CMONITORS)));
    const Rect& primary = monitors.front();
    EXPECT_EQ(primary.left, 0);  // the primary's corner is the origin of the virtual screen's coordinates
    EXPECT_EQ(primary.top, 0);
    EXPECT_EQ(primary.Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(primary.Height(), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(BoundingBox(monitors),
              RectOfSize(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                         GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)));
}

TEST(Display, AWindowsDpiIsThatOfItsMonitor) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 10, 10, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const int dpi = WindowDpi(window);
    EXPECT_EQ(dpi, MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)));
    EXPECT_EQ(dpi, PrimaryMonitorDpi());  // the window lies on the primary
    EXPECT_EQ(dpi, static_cast<int>(GetDpiForWindow(window)));
    EXPECT_EQ(MonitorDpi(nullptr), kDefaultDpi);
    DestroyWindow(window);
}

}  // namespace
}  // namespace pokona
