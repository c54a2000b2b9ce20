// Which input ends the saver, during its set-up and in its window: presses only.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "saver/saver_presses.h"

namespace pokona {
namespace {

constexpr int kEnter = 13;
constexpr int kSpace = 32;
constexpr int kLeftButton = 1;

struct InputCase {
    const char* name;
    std::bitset<SaverPresses::kCodes> downAtStart;
    std::function<void(SaverPresses&)> events;
    bool ends;
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

std::bitset<SaverPresses::kCodes> Down(int code) {
    std::bitset<SaverPresses::kCodes> codes;
    codes.set(code);
    return codes;
}

class SaverInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(SaverInput, OnlyAPressEndsTheSaver) {
    const InputCase& c = GetParam();
    SaverPresses presses(c.downAtStart);
    c.events(presses);
    EXPECT_EQ(presses.Pressed(), c.ends);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaverInput,
    ::testing::Values(
        InputCase{"NoInput", {}, [](SaverPresses&) {}, false},
        InputCase{"KeyPress", {}, [](SaverPresses& p) { p.Down(kSpace); }, true},
        InputCase{"KeyPressAndRelease", {}, [](SaverPresses& p) { p.Down(kSpace); p.Up(kSpace); }, true},
        InputCase{"ButtonPress", {}, [](SaverPresses& p) { p.Down(kLeftButton); }, true},
        InputCase{"ReleaseOfAKeyHeldAtTheStart", Down(kEnter), [](SaverPresses& p) { p.Up(kEnter); }, false},
        InputCase{"ReleaseOfAButtonHeldAtTheStart", Down(kLeftButton), [](SaverPresses& p) { p.Up(kLeftButton); },
                  false},
        InputCase{"ReleaseOfAnUnseenPress", {}, [](SaverPresses& p) { p.Up(kLeftButton); }, false},
        InputCase{"RepeatsOfAKeyHeldAtTheStart", Down(kEnter),
                  [](SaverPresses& p) { p.Down(kEnter); p.Down(kEnter); p.Up(kEnter); }, false},
        InputCase{"HeldKeyLetGoAndPressedAgain", Down(kEnter), [](SaverPresses& p) { p.Up(kEnter); p.Down(kEnter); },
                  true},
        InputCase{"AnotherKeyWhileOneIsHeld", Down(kEnter), [](SaverPresses& p) { p.Down(kSpace); }, true},
        InputCase{"EnterThatClosesAMessageAndItsRelease", {},
                  [](SaverPresses& p) {
                      p.MessageOpen(true);
                      p.Down(kEnter);
                      p.MessageOpen(false);
                      p.Down(kEnter);  // still held: a repeat
                      p.Up(kEnter);
                  },
                  false},
        InputCase{"ClickThatClosesAMessage", {},
                  [](SaverPresses& p) {
                      p.MessageOpen(true);
                      p.Down(kLeftButton);
                      p.Up(kLeftButton);
                      p.MessageOpen(false);
                  },
                  false},
        InputCase{"PressAfterTheMessageClosed", {},
                  [](SaverPresses& p) {
                      p.MessageOpen(true);
                      p.Down(kEnter);
                      p.Up(kEnter);
                      p.MessageOpen(false);
                      p.Down(kSpace);
                  },
                  true},
        InputCase{"CodesOutsideTheRangeAreNoInput", {},
                  [](SaverPresses& p) { p.Down(-1); p.Down(256); p.Down(-1, false); }, false},
        // In the window, whose key messages say whether the key was down.
        InputCase{"WindowRepeatsOfAKeyHeldSinceBeforeTheStart", Down(kEnter),
                  [](SaverPresses& p) { for (int repeat = 0; repeat < 20; ++repeat) p.Down(kEnter, true); }, false},
        InputCase{"WindowRepeatOfAKeyWhoseDownTheWatchMissed", {}, [](SaverPresses& p) { p.Down(kEnter, true); },
                  false},
        InputCase{"WindowPressOfAKeyWhoseReleaseTheWatchMissed", Down(kEnter),
                  [](SaverPresses& p) { p.Down(kEnter, false); }, true},
        InputCase{"WindowPressOfAnotherKeyWhileOneIsHeld", Down(kEnter),
                  [](SaverPresses& p) { p.Down(kEnter, true); p.Down(kSpace, false); }, true}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pokona
