// The saver while the display changes size under it (a monitor plugged in or
// taken away, a resolution changed), run in a Wine virtual desktop, whose
// size a program can change (build/win/wine-run-desktop): the window covers
// the new screen and the scene is drawn over all of it, and the desk as it
// was is kept where the screen was before, the plain colour elsewhere.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"
#include "tests/e2e/screen_check.h"

namespace pokona::e2e {
namespace {

constexpr std::uint32_t kRed = 0xFF0000;  // palette colour 12

// A display mode of the given size, if the display offers one.
std::optional<DEVMODEW> ModeOfSize(int width, int height) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode); ++i)
        if (static_cast<int>(mode.dmPelsWidth) == width && static_cast<int>(mode.dmPelsHeight) == height)
            return mode;
    return std::nullopt;
}

// The display at a size for the test, and back at its own size after it.
class DisplaySize {
public:
    DisplaySize() {
        own_.dmSize = sizeof own_;
        EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &own_);
    }
    ~DisplaySize() { ChangeDisplaySettingsExW(nullptr, &own_, nullptr, CDS_FULLSCREEN, nullptr); }
    DisplaySize(const DisplaySize&) = delete;
    DisplaySize& operator=(const DisplaySize&) = delete;

    int OwnWidth() const { return static_cast<int>(own_.dmPelsWidth); }
    int OwnHeight() const { return static_cast<int>(own_.dmPelsHeight); }
    static bool Set(DEVMODEW mode) {
        return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, CDS_FULLSCREEN, nullptr) == DISP_CHANGE_SUCCESSFUL;
    }

private:
    DEVMODEW own_{};
};

struct ChangeCase {
    const char* name;
    Settings settings;
    bool showDesk;  // a pattern on the screen before the saver starts
    // What the screen shows at (x, y) at the display's own size, after it
    // was smallW x smallH for a while.
    std::function<bool(int x, int y, std::uint32_t pixel, int smallW, int smallH)> afterGrowing;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class DisplayChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DisplayChange, TheWindowCoversTheNewScreenAndTheSceneIsSetUpOnIt) {
    const ChangeCase& c = GetParam();
    DisplaySize display;
    const int smallW = 800, smallH = 600;
    const std::optional<DEVMODEW> small = ModeOfSize(smallW, smallH);
    const std::optional<DEVMODEW> own = ModeOfSize(display.OwnWidth(), display.OwnHeight());
    if (!small || !own || display.OwnWidth() <= smallW)
        GTEST_SKIP() << "needs a display larger than 800 x 600 whose size can change, as build/win/wine-run-desktop "
                        "gives";

    std::optional<PatternWindow> pattern;
    if (c.showDesk) {
        pattern.emplace();
        ASSERT_TRUE(pattern->WaitUntilShown(kStartTimeoutMs)) << "the pattern never reached the screen";
    }
    SaverProcess saver;
    HWND window = StartSaver(saver, c.settings);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(CoversTheScreen(window));

    // Smaller: the window shrinks to the new screen, which shows the scene.
    ASSERT_TRUE(DisplaySize::Set(*small));
    ASSERT_EQ(ScreenWidth(), smallW);
    EXPECT_TRUE(WaitUntil([&] { return CoversTheScreen(window); }, kStartTimeoutMs)) << CoversTheScreen(window);
    EXPECT_TRUE(ScreenBecomes([&](int x, int y, std::uint32_t pixel) { return c.afterGrowing(x, y, pixel, 0, 0); }));

    // Larger again: the window covers all of it, the new part included.
    ASSERT_TRUE(DisplaySize::Set(*own));
    EXPECT_TRUE(WaitUntil([&] { return CoversTheScreen(window); }, kStartTimeoutMs)) << CoversTheScreen(window);
    EXPECT_TRUE(ScreenBecomes(
        [&](int x, int y, std::uint32_t pixel) { return c.afterGrowing(x, y, pixel, smallW, smallH); }));

    EXPECT_TRUE(saver.Running()) << "a display change ended the saver";
    EXPECT_EQ(saver.Windows(), std::vector<HWND>{window});
    EndWithKey(saver);
}

INSTANTIATE_TEST_SUITE_P(
    Saver, DisplayChange,
    ::testing::Values(
        ChangeCase{"PlainColour", BareBackground({{L"HAIKEI", L"6"}, {L"HAIKEIQBCOLOR", L"12"}}), false,
                   [](int, int, std::uint32_t pixel, int, int) { return pixel == kRed; }},
        // The desk that was on the small screen stays; the part the screen
        // gained shows the plain colour, since what the desk showed there
        // was never seen.
        ChangeCase{"DeskAsItWas", BareBackground({{L"HAIKEI", L"5"}, {L"HAIKEIQBCOLOR", L"12"}}), true,
                   [](int x, int y, std::uint32_t pixel, int smallW, int smallH) {
                       const bool gained = smallW > 0 && (x >= smallW || y >= smallH);
                       return pixel == (gained ? kRed : PatternAsKept(x, y));
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pokona::e2e
