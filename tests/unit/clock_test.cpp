/*
 * Checks the clock text and the clock overlay. FormatClockText, PadTwo, FormatDateLine and
 * PreviousDay are tested as plain functions on a FixedClock or a LocalTime. The overlay tests
 * build a SaverRig from setting values and load them through the test seam or InitScene.
 * Form1::DrawClock then prints into a RecordedLines, and the test compares the recorded lines,
 * their positions and any messages shown. The switches are read on the first DrawClock and kept,
 * while each InitScene reads the dial and the text size again.
 */
#include <gtest/gtest.h>

#include "core/clock_text.h"
#include "saver_fixture.h"

namespace pokona {
namespace {

using testing::At;
using testing::FixedClock;
using testing::RecordedLines;  // 60-pixel lines, 10 pixels a character
using testing::SaverRig;
using Seam = testing::Form1TestSeam;

TEST(ClockText, TimeLineOnEveryDial) {
    struct Case {
        int hour, minute, second;
        const char* dial0;
        const char* dial2;
        const char* dial3;
        const char* dial4;
    };
    // Dial 0 prints the hour as read. Dial 2 uses AM and PM, with hour 0 as 12 and 13 as 1. Dial 3
    // adds 24 to hours below 6 and dial 4 to hours below 5, so 5:30 reads 29:30 on dial 3 but 5:30
    // on dial 4.
    const Case cases[] = {
        {0, 5, 7, "0:05:07", "AM 12:05:07", "24:05:07", "24:05:07"},
        {4, 59, 59, "4:59:59", "AM 4:59:59", "28:59:59", "28:59:59"},
        {5, 30, 0, "5:30:00", "AM 5:30:00", "29:30:00", "5:30:00"},
        {12, 0, 0, "12:00:00", "PM 12:00:00", "12:00:00", "12:00:00"},
        {13, 5, 7, "13:05:07", "PM 1:05:07", "13:05:07", "13:05:07"},
    };
    for (const Case& c : cases) {
        FixedClock clock(At(2001, 10, 18, 4, c.hour, c.minute, c.second));
        const std::pair<int, const char*> dials[] = {{0, c.dial0}, {2, c.dial2}, {3, c.dial3}, {4, c.dial4}};
        for (auto [dial, text] : dials) {
            SCOPED_TRACE(::testing::Message() << c.hour << ":" << c.minute << " dial " << dial);
            // Styles 0 and 2 give the full line, and style 1 drops the last three characters, the
            // colon and the seconds, so "AM 12:05:07" becomes "AM 12:05".
            EXPECT_EQ(FormatClockText(clock, static_cast<std::int16_t>(dial), 0), text);
            EXPECT_EQ(FormatClockText(clock, static_cast<std::int16_t>(dial), 2), text);
            std::string short_text = text;
            short_text.resize(short_text.size() - 3);
            EXPECT_EQ(FormatClockText(clock, static_cast<std::int16_t>(dial), 1), short_text);
        }
        // Dials without a format, here 1, 5, 7 and -1, give an empty line in every case.
        for (int dial : {1, 5, 7, -1}) EXPECT_EQ(FormatClockText(clock, static_cast<std::int16_t>(dial), 0), "");
    }
}

TEST(ClockText, LongDialsReadHourMinuteAndSecondSeparately) {
    FixedClock clock;
    // The clock ticks over between readings: each part comes from its own.
    clock.readings = {At(2001, 1, 1, 1, 4, 59, 59), At(2001, 1, 1, 1, 5, 0, 0), At(2001, 1, 1, 1, 5, 0, 1)};
    // Hour 4 from the first reading becomes 28 on dial 3, with minute 00 from the second reading
    // and second 01 from the third. The result, "28:00:01", is a time no single reading shows.
    EXPECT_EQ(FormatClockText(clock, 3, 0), "28:00:01");
    EXPECT_EQ(clock.count, 3);
}

TEST(ClockText, PadTwoAndTheDateLine) {
    EXPECT_EQ(PadTwo(0), "00");
    EXPECT_EQ(PadTwo(7), "07");
    EXPECT_EQ(PadTwo(59), "59");
    // PadTwo keeps only the last two digits, so 123 gives "23".
    EXPECT_EQ(PadTwo(123), "23");
    const LocalTime day = At(2001, 10, 18, 4, 10, 0, 0);
    // Weekday style 0 names the day in Japanese and style 1 in abbreviated English; style 2 gives
    // no date line at all.
    EXPECT_EQ(FormatDateLine(day, 0), "10/18 (木)");
    EXPECT_EQ(FormatDateLine(day, 1), "10/18 (Thu)");
    EXPECT_EQ(FormatDateLine(day, 2), "");
}

TEST(ClockText, PreviousDayAcrossMonthAndYearEnds) {
    struct Case {
        LocalTime day;
        const char* japanese;
    };
    // The cases step back across a 28-day February, a leap-year February 29, the end of a year and
    // the end of a 30-day month.
    const Case cases[] = {
        {At(2001, 3, 1, 4, 2, 0, 0), "2/28 (水)"},
        {At(2004, 3, 1, 1, 2, 0, 0), "2/29 (日)"},
        {At(2001, 1, 1, 1, 4, 30, 0), "12/31 (日)"},
        {At(2001, 5, 1, 2, 4, 30, 0), "4/30 (月)"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateLine(PreviousDay(c.day), 0), c.japanese);
    // Stepping back from January 1 also lowers the year.
    EXPECT_EQ(PreviousDay(At(2001, 1, 1, 1, 0, 0, 0)).year, 2000);
}

TEST(ClockOverlay, DateAndTimeLinesByDialAndWeekdayStyle) {
    struct Case {
        const char* dial;
        const char* weekday;
        LocalTime now;
        std::vector<RecordedLines::Line> lines;
    };
    const Case cases[] = {
        {"0", "0", At(2001, 10, 18, 4, 10, 0, 0), {{20, 20, "10/18 (木)"}, {20, 80, "10:00:00"}}},
        {"0", "1", At(2001, 10, 18, 4, 10, 0, 0), {{20, 20, "10/18 (Thu)"}, {20, 80, "10:00:00"}}},
        {"3", "0", At(2001, 3, 1, 4, 2, 0, 0), {{20, 20, "2/28 (水)"}, {20, 80, "26:00:00"}}},
        {"4", "0", At(2001, 1, 1, 1, 4, 30, 0), {{20, 20, "12/31 (日)"}, {20, 80, "28:30:00"}}},
        {"4", "0", At(2001, 5, 2, 3, 5, 30, 0), {{20, 20, "5/2 (水)"}, {20, 80, "5:30:00"}}},
        {"3", "0", At(2001, 5, 2, 3, 5, 30, 0), {{20, 20, "5/1 (火)"}, {20, 80, "29:30:00"}}},
        {"1", "0", At(2001, 5, 2, 3, 5, 30, 0), {{20, 20, "5/2 (水)"}, {20, 80, ""}}},
        {"2", "1", At(2001, 5, 2, 3, 17, 30, 0), {{20, 20, "5/2 (Wed)"}, {20, 80, "PM 5:30:00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dial " << c.dial << " weekday " << c.weekday << " hour " << c.now.hour);
        SaverRig rig{{"TOKEI", c.dial}, {"YOUBIHYOUJI", c.weekday}};
        Seam::LoadSaverSettings(rig.form);
        rig.clock.Set(c.now);
        RecordedLines printer;
        rig.form.DrawClock(printer);
        EXPECT_EQ(printer.lines, c.lines);
        EXPECT_TRUE(rig.messages.shown.empty());
    }
}

TEST(ClockOverlay, SwitchesAreReadOnceAndComparedUnrounded) {
    SaverRig rig{{"TOKEIWOHYOUJISURUKA", "0.4"}, {"YOUBIHYOUJI", "5"}};
    Seam::LoadSaverSettings(rig.form);
    // Clearing the reads made while loading leaves only those of the two DrawClock calls below.
    rig.settings.reads.clear();
    RecordedLines printer;
    rig.form.DrawClock(printer);
    rig.form.DrawClock(printer);
    EXPECT_TRUE(printer.lines.empty());  // 0.4 is not 0: hidden
    EXPECT_TRUE(rig.messages.shown.empty());  // and the weekday is never looked at
    // Across both frames each switch is read once, and the weekday setting is not read, since the
    // hidden clock prints nothing.
    EXPECT_EQ(rig.settings.reads, (std::vector<std::string>{"HIDUKEHYOUJI", "TOKEIWOHYOUJISURUKA"}));
}

// As the Linux program does for a new window size: the set-up's clock keys
// are read afresh, and the switches stay as the first clock read them.
TEST(ClockOverlay, ASecondSetUpReadsTheDialAndSizeAgainAndKeepsTheSwitches) {
    SaverRig rig{{"KAZU", "-1"}, {"TOKEI", "2"}, {"HIDUKEHYOUJI", "1"}};
    rig.form.InitScene();
    RecordedLines printer;
    rig.form.DrawClock(printer);
    EXPECT_EQ(printer.lines, (std::vector<RecordedLines::Line>{{20, 20, "AM 10:00:00"}}));

    // These values would show the date and hide the clock, yet the next frame still prints only
    // the time line, because the switches stay as first read. TOKEI 0 and MOJIOOKISA 80 do take
    // effect.
    rig.settings.values = {{"KAZU", "-1"}, {"TOKEI", "0"}, {"MOJIOOKISA", "80"}, {"TOKEIWOHYOUJISURUKA", "1"}};
    rig.form.InitScene();
    EXPECT_DOUBLE_EQ(rig.form.ReadClockAppearance().points, 80);
    printer.lines.clear();
    rig.form.DrawClock(printer);
    EXPECT_EQ(printer.lines, (std::vector<RecordedLines::Line>{{20, 20, "10:00:00"}}));
}

TEST(ClockOverlay, DateHiddenLeavesTheTimeAtTheTop) {
    SaverRig rig{{"HIDUKEHYOUJI", "1"}, {"BYOUHYOUJI", "1"}};
    Seam::LoadSaverSettings(rig.form);
    RecordedLines printer;
    rig.form.DrawClock(printer);
    EXPECT_EQ(printer.lines, (std::vector<RecordedLines::Line>{{20, 20, "10:00"}}));
}

TEST(ClockOverlay, TwentyPixelsFromThePrimaryMonitorsCorner) {
    struct Case {
        std::vector<Rect> monitors;
        int dpi;
        int x, y;  // the first line's pixel on the stage
    };
    // Lines start 20 pixels from the primary monitor's top-left corner, on a stage whose origin is
    // the top-left of all monitors. A monitor 800 pixels to the left moves x to 820 and one 300
    // pixels above moves y to 320, and the DPI does not scale the 20.
    const Case cases[] = {
        {{{0, 0, 1024, 768}}, 96, 20, 20},
        {{{0, 0, 1024, 768}}, 144, 20, 20},
        {{{0, 0, 1024, 768}, RectOfSize(1024, 0, 800, 600)}, 96, 20, 20},
        {{{0, 0, 1024, 768}, RectOfSize(-800, 100, 800, 600)}, 96, 820, 20},
        {{{0, 0, 1024, 768}, RectOfSize(0, -300, 800, 300)}, 144, 20, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.monitors.size() << " monitors, dpi " << c.dpi);
        SaverRig rig{{"KAZU", "-1"}};
        rig.platform.monitors = c.monitors;
        rig.platform.dpi = c.dpi;
        rig.form.InitScene();
        RecordedLines printer;
        rig.form.DrawClock(printer);
        ASSERT_EQ(printer.lines.size(), 2u);
        EXPECT_EQ(printer.lines[0].x, c.x);
        EXPECT_EQ(printer.lines[0].y, c.y);
        EXPECT_EQ(printer.lines[1].x, c.x);
        EXPECT_EQ(printer.lines[1].y, c.y + 60);
    }
}

TEST(ClockOverlay, UnknownWeekdayStyleShowsItsMessageOnceAndNoDateLineInAnyFrame) {
    SaverRig rig{{"YOUBIHYOUJI", "2"}};
    Seam::LoadSaverSettings(rig.form);
    RecordedLines printer;
    for (int frame = 0; frame < 3; ++frame) rig.form.DrawClock(printer);
    // The bad style is reported once, with its value in brackets after the message code, although
    // three frames draw the clock.
    EXPECT_EQ(rig.messages.shown, (std::vector<std::string>{std::string(BugMessage) + "3003/20011018 [2]"}));
    // Whenever a frame prints the clock, the first included, it prints only
    // the time line, at the top.
    ASSERT_FALSE(printer.lines.empty());
    for (const auto& line : printer.lines) EXPECT_EQ(line, (RecordedLines::Line{20, 20, "10:00:00"}));
}

TEST(ClockOverlay, ColourAndWeekdayMessagesEachShownOncePerRun) {
    SaverRig rig{{"KAZU", "3"}, {"MANBOUSUGATA", "2"}, {"YOUBIHYOUJI", "-1"}, {"DERUICHI", "0"}};
    rig.form.InitScene();
    RecordedLines printer;
    for (int frame = 0; frame < 2; ++frame) {
        Seam::MakeManboColor(rig.form);
        rig.form.DrawClock(printer);
    }
    // MANBOUSUGATA 2 and YOUBIHYOUJI -1 each give a single message over two frames. The colour
    // message comes first because MakeManboColor runs before DrawClock in each frame.
    EXPECT_EQ(rig.messages.shown, (std::vector<std::string>{std::string(BugMessage) + "3002/20011011 [2]",
                                                            std::string(BugMessage) + "3003/20011018 [-1]"}));
}

TEST(ClockOverlay, TwoHourReadingsForTheDayOffsetThenTheDate) {
    SaverRig rig{{"TOKEI", "4"}};
    Seam::LoadSaverSettings(rig.form);
    // First reading 5:59 (not below 6 for dial 3 anyway), second 4:59 is below 5.
    rig.clock.readings = {At(2001, 5, 2, 3, 5, 59, 0), At(2001, 5, 2, 3, 4, 59, 0), At(2001, 5, 2, 3, 4, 59, 0)};
    RecordedLines printer;
    rig.form.DrawClock(printer);
    // The date still steps back to 5/1, so the day offset follows the later reading of 4:59, not
    // the first reading of 5:59.
    EXPECT_EQ(printer.lines[0].text, "5/1 (火)");
}

TEST(ClockOverlay, AppearanceFromTheSettings) {
    struct Case {
        const char* colour;
        const char* bold;
        Rgb expected;
        bool isBold;
    };
    // Colour values out of range, 16 and 99999, give white. A nonzero bold value is bold, while
    // one that is not a number, "x", is not.
    const Case cases[] = {{"7.5", "2", {128, 128, 128}, true},
                          {"6.5", "0", {128, 128, 0}, false},
                          {"16", "x", {255, 255, 255}, false},
                          {"99999", "1", {255, 255, 255}, true}};
    for (const Case& c : cases) {
        SaverRig rig{{"TOKEISHOKU", c.colour}, {"TOKEIBOLD", c.bold}, {"TOKEIFONT", "IPAGothic"}};
        ClockAppearance look = rig.form.ReadClockAppearance();
        EXPECT_EQ(look.colour, c.expected) << c.colour;
        EXPECT_EQ(look.bold, c.isBold) << c.bold;
        EXPECT_TRUE(look.italic);
        EXPECT_EQ(look.font, "IPAGothic");
    }
    SaverRig defaults;
    // Without TOKEIFONT the font falls back to a fixed default name.
    EXPECT_EQ(defaults.form.ReadClockAppearance().font, "ＭＳ 明朝");
}

}  // namespace
}  // namespace pokona
