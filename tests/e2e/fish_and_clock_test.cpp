// The sunfish and the clock on the real screen.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"
#include "tests/e2e/screen_check.h"

namespace pokona::e2e {
namespace {

// The default fish is the grey colouring: black, grey and silver (and white),
// so over the blue background its pixels are the ones whose blue is not 255.
// The clock is white over blue; where its edges are smoothed, red and green
// rise together and blue stays 255.
bool IsFishTone(std::uint32_t p) { return Blue(p) != 255; }
bool IsClockOrBackground(std::uint32_t p) { return Blue(p) == 255 && Red(p) == Green(p); }
bool IsGrey(std::uint32_t p) { return Red(p) == Green(p) && Green(p) == Blue(p); }

// Where the date and time lines may lie: they start at (20, 20).
const Box kClockArea{14, 20, 639, 259};
// Where their white must be.
const Box kClockCore{20, 20, 300, 150};

bool HasEarlierSettings() {
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    return testing::Exists(std::wstring(windows) + L"\\CONTROL.INI");
}

TEST(Scene, DefaultsShowOneGreyFishThatSwimsOverBlueAndTheClock) {
    ASSERT_FALSE(HasEarlierSettings()) << "the Windows directory of this prefix holds a CONTROL.INI";
    SaverProcess saver;  // no settings file at all
    HWND window = StartSaver(saver, {});
    ASSERT_NE(window, nullptr);

    Screenshot first;
    Box fish;
    ASSERT_TRUE(WaitUntil(
        [&] {
            first = CaptureScreen();
            fish = BoxOf(first, IsFishTone);
            return !fish.Empty() && CountIn(first, kClockCore, kWhite) > 100;
        },
        kStartTimeoutMs))
        << "fish " << Describe(fish) << ", white in the clock area " << CountIn(first, kClockCore, kWhite);

    // One fish of 30 x 37 pixels, in its own tones only, over pure blue. The
    // clock may cover part of it, and at the bottom edge its lowest rows are
    // cut off.
    if (!fish.Overlaps(kClockArea) && fish.bottom < first.height - 1) {
        EXPECT_EQ(fish.Width(), 30) << Describe(fish);
        EXPECT_EQ(fish.Height(), 37) << Describe(fish);
    } else {
        EXPECT_LE(fish.Width(), 30) << Describe(fish);
        EXPECT_LE(fish.Height(), 37) << Describe(fish);
    }
    const Mismatches wrong = FindMismatches(first, [&](int x, int y, std::uint32_t p) {
        if (fish.Contains(x, y)) return IsClockOrBackground(p) || IsGrey(p);
        if (kClockArea.Contains(x, y)) return IsClockOrBackground(p);
        return p == kBlue;
    });
    EXPECT_EQ(wrong.count, 0) << "first:" << wrong.first << "; fish " << Describe(fish);

    // It swims: a later screenshot shows it elsewhere.
    Box later;
    EXPECT_TRUE(WaitUntil(
        [&] {
            later = BoxOf(CaptureScreen(), IsFishTone);
            return !later.Empty() && later != fish;
        },
        5000))
        << "the fish stayed at " << Describe(fish);
    EndWithKey(saver);
}

struct ClockCase {
    const char* name;
    Settings settings;
    int lines;  // printed lines: date and time, time only, none
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class Clock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Clock, PrintsItsLinesInWhiteFromTwentyTwentyOverTheBackground) {
    const ClockCase& c = GetParam();
    Settings settings{{L"KAZU", L"-1"}};
    settings.insert(settings.end(), c.settings.begin(), c.settings.end());
    SaverProcess saver;
    HWND window = StartSaver(saver, settings);
    ASSERT_NE(window, nullptr);

    Screenshot shot;
    if (c.lines > 0) {
        EXPECT_TRUE(WaitUntil(
            [&] {
                shot = CaptureScreen();
                return CountIn(shot, kClockCore, kWhite) > 100;
            },
            kStartTimeoutMs))
            << "no white text at (20..300, 20..150)";
    } else {
        Sleep(1500);  // many frames, each of which would print the clock
        shot = CaptureScreen();
    }

    const Box ink = BoxOf(shot, [](std::uint32_t p) { return p != kBlue; });
    const Mismatches wrong = FindMismatches(shot, [](int x, int y, std::uint32_t p) {
        return p == kBlue || (kClockArea.Contains(x, y) && IsClockOrBackground(p));
    });
    EXPECT_EQ(wrong.count, 0) << "first:" << wrong.first << "; text " << Describe(ink);
    switch (c.lines) {
        case 0: EXPECT_TRUE(ink.Empty()) << Describe(ink); break;
        case 1: EXPECT_LT(ink.Height(), 75) << "one line of 50-point text: " << Describe(ink); break;
        default: EXPECT_GT(ink.Height(), 90) << "two lines of 50-point text: " << Describe(ink); break;
    }
    EndWithKey(saver);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, Clock,
    ::testing::Values(ClockCase{"DateAndTime", {}, 2},
                      ClockCase{"TimeOnly", {{L"HIDUKEHYOUJI", L"1"}}, 1},
                      ClockCase{"Hidden", {{L"TOKEIWOHYOUJISURUKA", L"1"}}, 0},
                      ClockCase{"HiddenByAFraction", {{L"TOKEIWOHYOUJISURUKA", L"0.4"}}, 0}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pokona::e2e
