// The frame rate and the time a pass takes, as the lines shown over the
// scene say them: passes counted over a second, their time averaged, and a
// rest between passes never counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saver/pass_rate.h"

namespace pokona {
namespace {

using Lines = std::vector<std::string>;

// passes passes at hz a second, each taking passSeconds, from start on.
void Passes(PassRate& rate, double start, double hz, int passes, double passSeconds) {
    for (int i = 0; i < passes; ++i) {
        const double begun = start + i / hz;
        rate.Passed(begun, begun + passSeconds);
    }
}

TEST(PassRate, CountsTheLastWholeSecondsPassesAndTheirAverageTime) {
    struct Case {
        const char* name;
        double hz;
        int passes;
        double passSeconds;
        Lines lines;
    };
    const Case cases[] = {
        {"less than a second: nothing yet", 60, 60, 0.0004, {}},
        {"a second at 60 Hz", 60, 61, 0.0004, {"FPS: 60.0", "Pass: 0.40 ms"}},
        {"a second and a half at 24 Hz: the first second's", 24, 37, 0.0125, {"FPS: 24.0", "Pass: 12.5 ms"}},
        {"passes slower than their rate: 40 a second of 25 ms", 40, 41, 0.025, {"FPS: 40.0", "Pass: 25.0 ms"}},
        {"two seconds at 30 Hz, the second one's", 30, 61, 0.002, {"FPS: 30.0", "Pass: 2.0 ms"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassRate rate;
        Passes(rate, 100.0, c.hz, c.passes, c.passSeconds);
        EXPECT_EQ(rate.Lines(), c.lines);
    }
}

TEST(PassRate, ARestIsNotCountedAndTheLinesStayUntilASecondAfterIt) {
    PassRate rate;
    Passes(rate, 0.0, 60, 61, 0.0015);
    ASSERT_EQ(rate.Lines(), (Lines{"FPS: 60.0", "Pass: 1.5 ms"}));
    rate.Stopped();
    // Ten seconds later, at 20 a second: until a second of them is over the
    // last lines stay; then they are the new second's alone.
    Passes(rate, 11.0, 20, 20, 0.003);
    EXPECT_EQ(rate.Lines(), (Lines{"FPS: 60.0", "Pass: 1.5 ms"}));
    Passes(rate, 12.0, 20, 1, 0.003);
    EXPECT_EQ(rate.Lines(), (Lines{"FPS: 20.0", "Pass: 3.0 ms"}));
}

}  // namespace
}  // namespace pokona
