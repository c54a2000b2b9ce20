// The credits screen that the settings dialog's "About..." shows: black over
// the whole screen, with text in its centre that fades in from black to
// white and out again; no key or click ends it or opens anything over it,
// and it closes by itself a little over seven seconds after it opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"
#include "tests/e2e/screen_check.h"
#include "win32/system/message_pump.h"
#include "win32/system/text.h"

namespace pokona::e2e {
namespace {

bool IsGrey(std::uint32_t p) { return Red(p) == Green(p) && Green(p) == Blue(p); }

// The screen's state at one moment while the credits are shown.
struct Sample {
    ULONGLONG ms = 0;  // since the screen appeared
    int level = 0;     // the brightest grey of the text: held by a stroke's worth of pixels
    Box text;          // where any grey but black is
    long notGrey = 0;  // pixels whose red, green and blue differ
};

Sample Look(ULONGLONG ms) {
    // The desktop window below is this thread's: what the program sends it
    // is answered here, so that the program never waits for it.
    LetPendingMessagesRun();
    const Screenshot shot = CaptureScreen();
    Sample sample;
    sample.ms = ms;
    sample.text = BoxOf(shot, [](std::uint32_t p) { return p != kBlack && IsGrey(p); });
    long count[256] = {};
    for (std::uint32_t p : shot.pixels) {
        if (IsGrey(p))
            ++count[Red(p)];
        else
            ++sample.notGrey;
    }
    for (int level = 255; level > 0 && sample.level == 0; --level)
        if (count[level] >= 8) sample.level = level;
    return sample;
}

std::string Describe(const std::vector<Sample>& samples) {
    std::ostringstream out;
    for (const Sample& s : samples) out << " " << s.ms << "ms:" << s.level;
    return out.str();
}

HWND FullScreenWindow(const SaverProcess& saver) {
    for (HWND window : saver.Windows()) {
        RECT r{};
        GetWindowRect(window, &r);
        if (r.left <= 0 && r.top <= 0 && r.right >= ScreenWidth() && r.bottom >= ScreenHeight()) return window;
    }
    return nullptr;
}

TEST(DialogCredits, FadeCentredTextInAndOutOverBlackIgnoreInputAndCloseByThemselves) {
    // A coloured desktop, so that any part of the screen that the credits
    // leave uncovered shows.
    PatternWindow desktop;
    ASSERT_TRUE(desktop.WaitUntilShown(5000));
    SaverProcess saver;
    HWND settings = StartSettingsDialog(saver, {});
    ASSERT_NE(settings, nullptr);
    const std::string before = SettingsFileBytes(saver);

    ClickOn(FindButton(settings, L"About..."));
    HWND credits = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (credits = FullScreenWindow(saver)) != nullptr; }, 5000))
        << "no window over the whole screen appeared";
    const ULONGLONG shown = GetTickCount64();
    auto elapsed = [&] { return GetTickCount64() - shown; };
    // What was on the screen before goes with the screen's first painting.
    EXPECT_TRUE(WaitUntil([&] { return Look(elapsed()).level < 128; }, 2000)) << "the screen did not turn dark";

    // Watch until it closes, pressing keys (the help key among them) and
    // clicking on the way; no other window of the program opens meanwhile.
    std::vector<Sample> samples;
    bool pressedKeys = false, clicked = false, closed = false;
    HWND opened = nullptr;
    while (elapsed() < 15000) {
        if (!IsWindow(credits) || !IsWindowVisible(credits)) {
            closed = true;
            break;
        }
        for (HWND window : saver.Windows())
            if (window != credits && window != settings && !opened) opened = window;
        samples.push_back(Look(elapsed()));
        if (!pressedKeys && elapsed() > 1500) {
            for (int key : {VK_ESCAPE, VK_RETURN, VK_SPACE, int{'A'}, VK_F1}) PressKey(static_cast<WORD>(key));
            pressedKeys = true;
        }
        if (!clicked && elapsed() > 2500) {
            ClickAt(ScreenWidth() / 2, ScreenHeight() / 2);
            PressMouseButton(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
            clicked = true;
        }
        Sleep(50);
    }
    const ULONGLONG closedAt = elapsed();
    ASSERT_TRUE(closed) << "still open after 15 s";
    EXPECT_EQ(opened, nullptr) << "a key opened a window over the credits: \"" << Narrow(TextOf(opened)) << "\"";
    EXPECT_GE(closedAt, 4000u) << "it closed early, after input";
    ASSERT_FALSE(samples.empty());
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](const Sample& s) { return s.ms >= 4000; }))
        << "not seen open at 4 s";

    // Black and grey only over the whole screen; from dark to white and
    // back to dark, never brighter again once it darkens.
    const auto coloured = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.notGrey > 0; });
    if (coloured != samples.end())
        ADD_FAILURE() << coloured->notGrey << " pixels of other colours at " << coloured->ms << " ms";
    const auto peak = std::max_element(samples.begin(), samples.end(),
                                       [](const Sample& a, const Sample& b) { return a.level < b.level; });
    EXPECT_GE(peak->level, 248) << Describe(samples);
    EXPECT_LT(samples.front().level, 128) << "it starts dark:" << Describe(samples);
    EXPECT_LT(samples.back().level, 128) << "it ends dark:" << Describe(samples);
    for (auto s = samples.begin() + 1; s < samples.end(); ++s) {
        if (s <= peak)
            EXPECT_GE(s->level + 8, (s - 1)->level)
                << "darker while rising at " << s->ms << " ms:" << Describe(samples);
        else
            EXPECT_LE(s->level, (s - 1)->level + 8)
                << "brighter while falling at " << s->ms << " ms:" << Describe(samples);
    }

    // The text block at its brightest: several lines, centred as a whole
    // (measured where nothing else shows).
    const Box& text = peak->text;
    ASSERT_FALSE(text.Empty());
    ASSERT_EQ(peak->notGrey, 0) << "the screen is not covered at the brightest moment";
    EXPECT_GT(text.Height(), 80) << Describe(text);
    EXPECT_NEAR((text.left + text.right) / 2.0, ScreenWidth() / 2.0, 24) << Describe(text);
    EXPECT_NEAR((text.top + text.bottom) / 2.0, ScreenHeight() / 2.0, 24) << Describe(text);

    // The settings dialog is back, in front; nothing was written.
    EXPECT_TRUE(saver.Running());
    EXPECT_TRUE(WaitUntil([&] { return Enabled(settings) && GetForegroundWindow() == settings; }, 5000))
        << "the settings dialog did not come back";
    EXPECT_EQ(SettingsFileBytes(saver), before);
    PostMessageW(settings, WM_CLOSE, 0, 0);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs));
}

}  // namespace
}  // namespace pokona::e2e
