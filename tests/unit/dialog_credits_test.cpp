#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dialogs/credits_screen.h"
#include "fakes.h"

namespace pokona {
namespace {

using testing::DialogWorld;

LocalTime AtSeconds(double seconds) {
    LocalTime t;
    int whole = static_cast<int>(std::floor(seconds));
    t.hour = whole / 3600;
    t.minute = whole / 60 % 60;
    t.second = whole % 60;
    t.millisecond = static_cast<int>(std::lround((seconds - whole) * 1000));
    return t;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    EXPECT_EQ(line, "") << "text after the last carriage return";
    return lines;
}

TEST(DialogCreditsText, SixLinesEachEndingInACarriageReturnAlone) {
    std::string text = CreditsText();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "ポコナスクリーンセーバー Version 1.81");
    EXPECT_FALSE(lines[1].empty());
    EXPECT_FALSE(lines[2].empty());
    EXPECT_EQ(lines[3], "ポコナスクリーンセーバーはフリーソフトです");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "ポコナユーザーのみんなに感謝の気持ちを込めて・・・");
}

TEST(DialogCreditsActivate, CentresTheMeasuredTextBlockInBlackOnce) {
    DialogWorld w;
    Form3& screen = w.app.Dialog<Form3>();
    EXPECT_FALSE(screen.Label1.visible);
    EXPECT_EQ(screen.Window().width, 28800);
    EXPECT_EQ(screen.Window().height, 16200);

    screen.Activate();
    EXPECT_EQ(screen.Label1.caption, CreditsText());
    EXPECT_EQ(w.text.measured, (std::vector<std::string>{CreditsText()}));
    EXPECT_EQ(screen.Label1.left, 28800 / 2 - 6000 / 2);
    EXPECT_EQ(screen.Label1.top, 16200 / 2 - 2000 / 2);
    EXPECT_EQ(screen.Label1.colour, (Rgb{0, 0, 0}));
    EXPECT_TRUE(screen.Label1.visible);

    screen.TimerTick();
    screen.Activate();  // activated again within the same showing: no reset
    EXPECT_EQ(screen.Label1.colour, (Rgb{8, 8, 8}));
}

TEST(DialogCreditsFade, RisesToWhiteHoldsFallsToBlackAndClosesEveryShowing) {
    DialogWorld w;
    std::vector<int> levels;
    std::vector<int> greys;
    w.presenter.scripts[DialogIdOf<Form3>] = [&](DialogModel& dialog) {
        auto& screen = static_cast<Form3&>(dialog);
        screen.Activate();
        for (int tick = 0; tick < 200 && !screen.Closed(); ++tick) {
            screen.Timer1.Tick();
            screen.CloseBox();  // no key, click or close request ends it early
            levels.push_back(screen.FadeLevel);
            greys.push_back(screen.Label1.colour.r);
        }
        EXPECT_TRUE(screen.Closed());
        EXPECT_EQ(screen.FadeStep, 0);
        EXPECT_FALSE(screen.Timer1.Enabled());
    };
    std::vector<int> expectedLevels;
    std::vector<int> expectedGreys;
    for (int level = 8; level <= 256; level += 8) expectedLevels.push_back(level);
    for (int level = 248; level >= 0; level -= 8) expectedLevels.push_back(level);
    for (int level : expectedLevels) expectedGreys.push_back(level > 255 ? 255 : level);

    for (int showing = 0; showing < 2; ++showing) {
        levels.clear();
        greys.clear();
        w.clock.readings = {AtSeconds(43200), AtSeconds(43201.5)};
        w.app.ShowModal(DialogIdOf<Form3>);
        EXPECT_EQ(levels, expectedLevels) << "showing " << showing;
        EXPECT_EQ(greys, expectedGreys) << "showing " << showing;
        EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<Form3>));
    }
}

TEST(DialogCreditsDelay, WaitsUntilMoreThanTheSecondsHavePassedAlsoAcrossMidnight) {
    struct Case {
        const char* name;
        std::vector<double> readings;  // start, then the readings until the one that ends it
    };
    const Case cases[] = {
        {"across midnight", {86399.5, 86399.9, 0.2, 0.6}},
        {"exactly one second is not enough", {10.0, 10.5, 11.0, 11.0625}},
        {"plain", {43200.0, 43200.75, 43201.25}},
    };
    for (const auto& c : cases) {
        DialogWorld w;
        Form3& screen = w.app.Dialog<Form3>();
        w.clock.readings.clear();
        for (double s : c.readings) w.clock.readings.push_back(AtSeconds(s));
        // Two readings that must not be taken.
        w.clock.readings.push_back(AtSeconds(c.readings.front() + 100));
        w.clock.readings.push_back(AtSeconds(c.readings.front() + 200));
        screen.Delay(1);
        EXPECT_EQ(w.clock.readings.size(), 2u) << c.name;
    }
}

}  // namespace
}  // namespace pokona
