// The pass pacing over displays of every common refresh rate, and the rest
// while nobody can see the saver.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "saver/pacing.h"

namespace pokona {
namespace {

struct PanelCase {
    double hertz;
    double passesPerSecond;  // expected
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.hertz << " Hz"; }

class PassesOnAPanel : public ::testing::TestWithParam<PanelCase> {};

// Ten seconds of refreshes from a clock that reads each one up to a tenth of
// a millisecond off, as a real wait does.
TEST_P(PassesOnAPanel, AtMostSixtyASecondAndOnePerRefreshBelow) {
    const PanelCase c = GetParam();
    PassPacer pacer(c.hertz);
    const int refreshes = static_cast<int>(std::lround(10 * c.hertz));
    int passes = 0;
    double lastPass = -1;
    double shortestGap = 1;
    for (int k = 0; k < refreshes; ++k) {
        const double jitter = ((k * 7919) % 21 - 10) * 1e-5;
        const double now = 1000.0 + k / c.hertz + jitter;
        if (!pacer.PassAt(now)) continue;
        ++passes;
        if (lastPass >= 0) shortestGap = std::min(shortestGap, now - lastPass);
        lastPass = now;
    }
    EXPECT_NEAR(passes / 10.0, c.passesPerSecond, c.passesPerSecond * 0.05);
    // Never two passes on neighbouring refreshes of a fast panel's burst.
    EXPECT_GT(shortestGap, 0.5 / kPassesPerSecond);
}

// A wait on the rhythm sleeps until the next refresh that has a pass: it
// wakes once a pass, on a refresh, whatever the panel's rate.
TEST_P(PassesOnAPanel, AWaitOnTheRefreshRhythmWakesOnlyForAPass) {
    const PanelCase c = GetParam();
    PassPacer pacer(c.hertz);
    RefreshRhythm rhythm(pacer.RefreshInterval());
    const double start = 1000.0;
    double now = start;
    int wakes = 0;
    int passes = 0;
    for (int k = 0; now < start + 10; ++k) {
        const double refresh = rhythm.NextPass(now, pacer);
        const double beats = (refresh - start) * c.hertz;
        EXPECT_NEAR(beats, std::round(beats), 1e-6) << "a wake between refreshes";
        now = refresh + ((k * 7919) % 11) * 1e-5;  // a wait wakes a little late
        ++wakes;
        passes += pacer.PassAt(now);
    }
    EXPECT_EQ(wakes, passes);
    EXPECT_NEAR(passes / 10.0, c.passesPerSecond, c.passesPerSecond * 0.05);
}

INSTANTIATE_TEST_SUITE_P(Panels, PassesOnAPanel,
                         ::testing::Values(PanelCase{60, 60}, PanelCase{75, 60}, PanelCase{120, 60}, PanelCase{144, 60},
                                           PanelCase{165, 60}, PanelCase{240, 60}, PanelCase{59.94, 59.94},
                                           PanelCase{50, 50}, PanelCase{30, 30}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) {
                             return std::to_string(static_cast<int>(info.param.hertz * 100)) + "CentiHz";
                         });

TEST(PassPacer, ADisplayThatReportsNoRateCountsAsSixtyHertz) {
    EXPECT_DOUBLE_EQ(PassPacer(0).RefreshInterval(), 1.0 / 60);
    EXPECT_DOUBLE_EQ(PassPacer(1).RefreshInterval(), 1.0 / 60);
    EXPECT_DOUBLE_EQ(PassPacer(144).RefreshInterval(), 1.0 / 144);
}

TEST(PassPacer, AfterAStallTheScheduleStartsAfreshWithoutABurst) {
    PassPacer pacer(240);
    for (int k = 0; k < 240; ++k) pacer.PassAt(k / 240.0);
    // Two seconds without a refresh (a long pass, or a rest), then refreshes
    // again: a tenth of a second holds six passes, as ever.
    int passes = 0;
    for (int k = 0; k < 24; ++k) passes += pacer.PassAt(3.0 + k / 240.0);
    EXPECT_EQ(passes, 6);
}

TEST(DisplayRest, NoPassWhileTheDisplayIsOffOrTheSystemSleepsThenEverythingOnce) {
    DisplayRest rest;
    EXPECT_FALSE(rest.Resting());
    EXPECT_FALSE(rest.TakeWake());

    rest.DisplayOn(true);  // the state as it is when the saver starts
    EXPECT_FALSE(rest.Resting());
    EXPECT_FALSE(rest.TakeWake()) << "no rest had ended";

    rest.DisplayOn(false);
    EXPECT_TRUE(rest.Resting());
    rest.DisplayOn(false);
    EXPECT_TRUE(rest.Resting());
    rest.DisplayOn(true);
    EXPECT_FALSE(rest.Resting());
    EXPECT_TRUE(rest.TakeWake());
    EXPECT_FALSE(rest.TakeWake()) << "the redraw is asked for once";

    // Asleep with the display off: waking alone leaves it resting until the
    // display comes back.
    rest.DisplayOn(false);
    rest.Suspended(true);
    rest.Suspended(false);
    EXPECT_TRUE(rest.Resting());
    EXPECT_FALSE(rest.TakeWake());
    rest.DisplayOn(true);
    EXPECT_TRUE(rest.TakeWake());

    rest.Suspended(true);
    EXPECT_TRUE(rest.Resting());
    rest.Suspended(false);
    EXPECT_FALSE(rest.Resting());
    EXPECT_TRUE(rest.TakeWake());
}

TEST(DisplayRest, EachReasonRestsOnItsOwnAndTheLastToEndWakes) {
    using Reason = DisplayRest::Reason;
    const Reason reasons[] = {Reason::DisplayOff, Reason::SessionDisplayOff, Reason::Suspended, Reason::SessionLocked,
                              Reason::SessionAway};
    for (const Reason reason : reasons) {
        SCOPED_TRACE(static_cast<int>(reason));
        DisplayRest rest;
        rest.Set(reason, true);
        EXPECT_TRUE(rest.Resting());
        rest.Set(reason, false);
        EXPECT_FALSE(rest.Resting());
        EXPECT_TRUE(rest.TakeWake());
        for (const Reason other : reasons) {
            if (other == reason) continue;
            // A locked session whose display goes off, say: unlocking alone
            // leaves it resting until the display comes back.
            rest.Set(reason, true);
            rest.Set(other, true);
            rest.Set(reason, false);
            EXPECT_TRUE(rest.Resting()) << static_cast<int>(other) << " still holds";
            EXPECT_FALSE(rest.TakeWake());
            rest.Set(other, false);
            EXPECT_TRUE(rest.TakeWake());
        }
    }
}

}  // namespace
}  // namespace pokona

namespace pokona {
namespace {

TEST(RefreshRhythm, KeepsItsBeatAndStartsAfreshWhenItFellBehind) {
    RefreshRhythm rhythm(0.010);
    struct Step {
        double askedAt;
        double next;
    };
    const Step steps[] = {
        {100.000, 100.010},  // the first beat is one interval on
        {100.004, 100.020},  // asked early: the beat holds
        {100.021, 100.030},  // asked a little late: still the beat
        {100.055, 100.055},  // more than a refresh behind: afresh from now
        {100.056, 100.065},
    };
    for (const Step& s : steps) EXPECT_NEAR(rhythm.Next(s.askedAt), s.next, 1e-9) << s.askedAt;
}

}  // namespace
}  // namespace pokona
