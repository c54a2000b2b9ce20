// The saver on a desk with two monitors of different sizes side by side
// (scripts/test.sh runs these on a nested X display with two heads, at 144
// dots per inch): every monitor covered, a picture on each, the desktop
// captured over both, the clock at the primary's corner in the primary's
// DPI, and input on either monitor ending the saver; the settings dialog on
// the monitor of its owner, or of the cursor.
#include <gtest/gtest.h>

#include <shellscalingapi.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "saver/display.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/preview_host.h"

namespace pokona::e2e {
namespace {

class TwoMonitors : public ::testing::Test {
protected:
    void SetUp() override {
        // Physical pixels, as the saver (per-monitor aware) sees them.
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        monitors = MonitorRects();
        if (monitors.size() < 2) GTEST_SKIP() << "needs a display with two monitors, as scripts/test.sh sets up";
        UINT dpiX = 0, dpiY = 0;
        GetDpiForMonitor(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), MDT_EFFECTIVE_DPI, &dpiX, &dpiY);
        primaryDpi = static_cast<int>(dpiX);
    }

    // Checks expected on every pixel that a monitor shows (in coordinates of
    // the virtual screen); the rest of the bounding box is not judged. Waits
    // until it holds, then looks once more a little later.
    ::testing::AssertionResult MonitorsBecome(const std::function<bool(int, int, std::uint32_t)>& expected) {
        auto wrong = [&] {
            const Screenshot shot = CaptureScreen();
            return FindMismatches(shot, [&](int x, int y, std::uint32_t pixel) {
                const int sx = x + shot.left, sy = y + shot.top;
                for (const RECT& m : monitors)
                    if (sx >= m.left && sx < m.right && sy >= m.top && sy < m.bottom) return expected(sx, sy, pixel);
                return true;
            });
        };
        WaitUntil([&] { return wrong().count == 0; }, kStartTimeoutMs);
        Sleep(500);
        const Mismatches result = wrong();
        if (result.count == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.count << " pixels are wrong, first:" << result.first;
    }

    // The box, in virtual-screen pixels, of what the monitors show that is
    // not the blue background.
    Box InkOnMonitors(const Screenshot& shot) const {
        Box box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const RECT& m : monitors)
            for (int y = m.top; y < m.bottom; ++y)
                for (int x = m.left; x < m.right; ++x)
                    if (shot.At(x - shot.left, y - shot.top) != kBlue) {
                        box.left = std::min(box.left, x);
                        box.right = std::max(box.right, x);
                        box.top = std::min(box.top, y);
                        box.bottom = std::max(box.bottom, y);
                    }
        return box.right < box.left ? Box{} : box;
    }

    std::vector<RECT> monitors;
    int primaryDpi = 96;
};

TEST_F(TwoMonitors, TheSaverCoversTheWholeVirtualScreenWithTheBackground) {
    SaverProcess saver;
    HWND window = StartSaver(saver, BareBackground());
    ASSERT_NE(window, nullptr);
    RECT rect{};
    GetWindowRect(window, &rect);
    const RECT all = VirtualScreen();
    EXPECT_TRUE(EqualRect(&rect, &all)) << rect.left << "," << rect.top << " to " << rect.right << "," << rect.bottom;
    for (const RECT& m : monitors)
        EXPECT_EQ(WindowFromPoint(POINT{m.right - 1, m.bottom - 1}), window) << "monitor at " << m.left;
    EXPECT_TRUE(MonitorsBecome([](int, int, std::uint32_t pixel) { return pixel == kBlue; }));
    EndWithKey(saver);
}

TEST_F(TwoMonitors, TheClockIsAtThePrimarysCornerInThePrimarysDpi) {
    SaverProcess saver;
    HWND window = StartSaver(saver, {{L"KAZU", L"-1"}});
    ASSERT_NE(window, nullptr);
    const RECT& primary = monitors.front();
    const int em = FontPixelHeight(50, primaryDpi);
    Box ink;
    EXPECT_TRUE(WaitUntil(
        [&] {
            // Once the frame is up (the screen before it is not blue), the
            // date and the time, both complete.
            ink = InkOnMonitors(CaptureScreen());
            return !ink.Empty() && ink.Height() > em * 3 / 2 && ink.bottom < primary.top + 20 + 3 * em &&
                   ink.right < primary.right;
        },
        kStartTimeoutMs))
        << Describe(ink);
    // Two lines of 50-point text at the primary's DPI, from 20 pixels right
    // of and below its corner (italic strokes may lean a little left of it).
    EXPECT_GE(ink.left, primary.left + 14) << Describe(ink);
    EXPECT_LT(ink.left, primary.left + 20 + em / 4) << Describe(ink);
    EXPECT_GE(ink.top, primary.top + 20) << Describe(ink);
    EXPECT_LT(ink.top, primary.top + 20 + em / 2) << Describe(ink);
    EXPECT_LT(ink.bottom, primary.top + 20 + 3 * em) << Describe(ink);
    EXPECT_LT(ink.right, primary.right) << Describe(ink);
    EndWithKey(saver);
}

// The test picture's quadrants: red, lime / white, magenta, each monitor
// showing the whole picture with its black margin at its own right and
// bottom edges.
TEST_F(TwoMonitors, APictureIsStretchedOntoEachMonitor) {
    SaverProcess saver;
    const std::wstring path = testing::WindowsPathOf(std::string(POKONA_TEST_PICTURES) + "/quadrants-640x480.bmp");
    HWND window = StartSaver(saver, BareBackground({{L"HAIKEI", L"4"}, {L"FILEMEI", path}}));
    ASSERT_NE(window, nullptr);
    constexpr int kW = 640, kH = 480, kSourceW = kW + 2, kSourceH = kH + 2;
    // The source pixels [first, last] that a monitor pixel at offset p of d can show.
    auto span = [](int p, int s, int d) {
        const long long first = static_cast<long long>(p) * s / d;
        const long long last = (static_cast<long long>(p + 1) * s + d - 1) / d - 1;
        return std::pair<int, int>(static_cast<int>(first), static_cast<int>(std::max(first, last)));
    };
    EXPECT_TRUE(MonitorsBecome([&](int x, int y, std::uint32_t pixel) {
        const RECT* on = nullptr;
        for (const RECT& m : monitors)
            if (x >= m.left && x < m.right && y >= m.top && y < m.bottom) on = &m;
        const int w = on->right - on->left, h = on->bottom - on->top;
        const auto [x0, x1] = span(x - on->left, kSourceW, w);
        const auto [y0, y1] = span(y - on->top, kSourceH, h);
        if (x0 >= kW || y0 >= kH) return pixel == kBlack;          // the margin
        if (x1 >= kW || y1 >= kH) return true;                     // the picture's edge
        if ((x0 < kW / 2) != (x1 < kW / 2) || (y0 < kH / 2) != (y1 < kH / 2)) return true;  // between quadrants
        const bool right = x0 >= kW / 2, lower = y0 >= kH / 2;
        return pixel == (lower ? (right ? 0xFF00FFu : kWhite) : (right ? 0x00FF00u : 0xFF0000u));
    }));
    EndWithKey(saver);
}

TEST_F(TwoMonitors, TheDesktopIsCapturedOverBothMonitors) {
    PatternWindow pattern;
    ASSERT_TRUE(pattern.WaitUntilShown(kStartTimeoutMs)) << "the pattern never reached the screen";
    SaverProcess saver;
    HWND window = StartSaver(saver, BareBackground({{L"HAIKEI", L"5"}}));
    ASSERT_NE(window, nullptr);
    const RECT all = VirtualScreen();
    EXPECT_TRUE(MonitorsBecome(
        [&](int x, int y, std::uint32_t pixel) { return pixel == PatternAsKept(x - all.left, y - all.top); }));
    EndWithKey(saver);
}

TEST_F(TwoMonitors, AMouseMoveOnTheSecondMonitorEndsTheSaver) {
    const RECT& second = monitors[1];
    const int x = (second.left + second.right) / 2, y = (second.top + second.bottom) / 2;
    MoveMouseTo(x, y);
    ASSERT_TRUE(WaitUntil([&] { return CursorPosition().x == x && CursorPosition().y == y; }, 2000))
        << "the pointer did not reach the second monitor";
    SaverProcess saver;
    HWND window = StartSaver(saver, BareBackground());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(saver.WaitForExit(1000)) << "the window's appearance under the pointer ended the saver";
    MoveMouseTo(x + 5, y);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs)) << "a move on the second monitor did not end the saver";
    EXPECT_EQ(saver.ExitCode(), 0u);
}

// At the monitor's DPI (144 in scripts/test.sh) the settings dialog is laid
// out larger, and on every page each control lies inside the window.
TEST_F(TwoMonitors, TheSettingsDialogIsLaidOutAtItsMonitorsDpiWithNothingCutOff) {
    SaverProcess process;
    HWND dialog = StartSettingsDialog(process, {});
    ASSERT_NE(dialog, nullptr);
    RECT outer{};
    GetWindowRect(dialog, &outer);
    EXPECT_GE(outer.right - outer.left, PixelsFromTwips(9300, primaryDpi)) << "the table's 9300 twips";
    const RECT client = ClientOnScreen(dialog);
    const std::vector<HWND> tabs = Controls(dialog, L"SysTabControl32");
    ASSERT_EQ(tabs.size(), 1u);
    for (int page = 0; page < 4; ++page) {
        ClickTab(tabs.front(), page);
        ASSERT_TRUE(WaitUntil([&] { return CurrentTab(tabs.front()) == page; }, 5000));
        Sleep(200);
        struct Check {
            RECT client;
            int page;
        } check{client, page};
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM data) -> BOOL {
                const auto& c = *reinterpret_cast<const Check*>(data);
                if (!IsWindowVisible(child)) return TRUE;
                RECT box{};
                GetWindowRect(child, &box);
                EXPECT_TRUE(box.left >= c.client.left && box.top >= c.client.top && box.right <= c.client.right &&
                            box.bottom <= c.client.bottom)
                    << "page " << c.page << ": a " << std::string(ClassOf(child).begin(), ClassOf(child).end())
                    << " at " << box.left << "," << box.top << " to " << box.right << "," << box.bottom;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&check));
    }
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(process.WaitForExit(kExitTimeoutMs));
}

struct PlacementCase {
    const char* name;
    // "/c:<handle>" with a window of the driver's on the second monitor and
    // the cursor on the primary; otherwise "/c" with the cursor on the second.
    bool owned;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class TwoMonitorsSettingsDialog : public TwoMonitors, public ::testing::WithParamInterface<PlacementCase> {};

// An owned dialog opens over its owner, wherever the cursor is; one without
// an owner opens on the monitor that holds the cursor. Either way it lies on
// the second monitor, centred over the owner or the monitor's work area as
// far as that work area allows.
TEST_P(TwoMonitorsSettingsDialog, OpensOnTheMonitorOfItsOwnerOrOfTheCursor) {
    const PlacementCase& c = GetParam();
    const RECT& second = monitors[1];
    const RECT& primary = monitors[0];
    const POINT cursor = c.owned ? POINT{primary.left + 100, primary.top + 100}
                                 : POINT{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
    MoveMouseTo(cursor.x, cursor.y);
    ASSERT_TRUE(WaitUntil([&] { return CursorPosition().x == cursor.x && CursorPosition().y == cursor.y; }, 2000));

    // The owner's messages run while the test waits (PumpUntil): the dialog
    // disables it.
    std::unique_ptr<testing::PreviewHost> owner;
    SaverProcess process;
    if (c.owned) {
        owner = std::make_unique<testing::PreviewHost>(RGB(0, 128, 0));
        MoveWindow(owner->Window(), second.left + 250, second.top + 150, 300, 220, TRUE);
        const auto handle = reinterpret_cast<std::uintptr_t>(owner->Window());
        ASSERT_TRUE(process.Start(L" /c:" + std::to_wstring(handle)));
    } else {
        ASSERT_TRUE(process.Start(L" /c"));
    }
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (HWND window : process.Windows())
                if (ClassOf(window) == kDialogClass && TextOf(window) == kSettingsTitle) dialog = window;
            return dialog != nullptr;
        },
        kStartTimeoutMs))
        << "no settings dialog appeared";

    RECT rect{};
    GetWindowRect(dialog, &rect);
    MONITORINFO on{};
    on.cbSize = sizeof on;
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &on);
    EXPECT_TRUE(EqualRect(&on.rcMonitor, &second))
        << "opened on the monitor at " << on.rcMonitor.left << "," << on.rcMonitor.top;
    RECT over = on.rcWork;
    if (owner) GetWindowRect(owner->Window(), &over);
    const Rect expected = CentredOver(Rect{over.left, over.top, over.right, over.bottom}, rect.right - rect.left,
                                      rect.bottom - rect.top,
                                      Rect{on.rcWork.left, on.rcWork.top, on.rcWork.right, on.rcWork.bottom});
    EXPECT_EQ(rect.left, expected.left);
    EXPECT_EQ(rect.top, expected.top);

    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !process.Running(); }, kExitTimeoutMs));
}

INSTANTIATE_TEST_SUITE_P(Placements, TwoMonitorsSettingsDialog,
                         ::testing::Values(PlacementCase{"OverItsOwner", true},
                                           PlacementCase{"WhereTheCursorIs", false}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pokona::e2e
