// A change of DPI as Windows makes it for a per-monitor aware window that
// reaches a monitor of another DPI; Wine 8 never makes one, so the Win32
// tests of the dialogs and of the help guide make it themselves.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

namespace pokona::testing {

// A window's outer size.
inline SIZE WindowSize(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Asks the window for its size at dpi (WM_GETDPISCALEDSIZE), then tells it
// that its DPI is now dpi (WM_DPICHANGED, with that size where it is), and
// checks that it answered, and took exactly the size it answered: larger by
// more than a third at half as many dots again as startDpi, and startSize
// again back at startDpi.
inline void ExpectDpiChangeTakesItsAnswer(HWND window, int dpi, int startDpi, SIZE startSize) {
    SIZE answer = WindowSize(window);
    ASSERT_TRUE(SendMessageW(window, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(dpi), reinterpret_cast<LPARAM>(&answer)))
        << "no size answered";
    if (dpi == startDpi) {
        EXPECT_EQ(answer.cx, startSize.cx) << "not the same size back";
        EXPECT_EQ(answer.cy, startSize.cy) << "not the same size back";
    } else {
        EXPECT_GT(answer.cx, startSize.cx * 4 / 3);
        EXPECT_GT(answer.cy, startSize.cy * 4 / 3);
    }
    RECT suggested;
    GetWindowRect(window, &suggested);
    suggested.right = suggested.left + answer.cx;
    suggested.bottom = suggested.top + answer.cy;
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    const SIZE after = WindowSize(window);
    EXPECT_EQ(after.cx, answer.cx);
    EXPECT_EQ(after.cy, answer.cy);
}

}  // namespace pokona::testing
