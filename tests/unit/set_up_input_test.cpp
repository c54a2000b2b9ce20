// Which input during the saver's set-up ends it: presses only.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "saver/set_up_input.h"

namespace pokona {
namespace {

constexpr int kEnter = 13;
constexpr int kSpace = 32;
constexpr int kLeftButton = 1;

struct InputCase {
    const char* name;
    std::bitset<SetUpPresses::kCodes> downAtStart;
    std::function<void(SetUpPresses&)> events;
    bool ends;
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

std::bitset<SetUpPresses::kCodes> Down(int code) {
    std::bitset<SetUpPresses::kCodes> codes;
    codes.set(code);
    return codes;
}

class SetUpInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(SetUpInput, OnlyAPressEndsTheSaver) {
    const InputCase& c = GetParam();
    SetUpPresses presses(c.downAtStart);
    c.events(presses);
    EXPECT_EQ(presses.Pressed(), c.ends);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetUpInput,
    ::testing::Values(
        InputCase{"NoInput", {}, [](SetUpPresses&) {}, false},
        InputCase{"KeyPress", {}, [](SetUpPresses& p) { p.Down(kSpace); }, true},
        InputCase{"KeyPressAndRelease", {}, [](SetUpPresses& p) { p.Down(kSpace); p.Up(kSpace); }, true},
        InputCase{"ButtonPress", {}, [](SetUpPresses& p) { p.Down(kLeftButton); }, true},
        InputCase{"ReleaseOfAKeyHeldAtTheStart", Down(kEnter), [](SetUpPresses& p) { p.Up(kEnter); }, false},
        InputCase{"ReleaseOfAButtonHeldAtTheStart", Down(kLeftButton), [](SetUpPresses& p) { p.Up(kLeftButton); },
                  false},
        InputCase{"ReleaseOfAnUnseenPress", {}, [](SetUpPresses& p) { p.Up(kLeftButton); }, false},
        InputCase{"RepeatsOfAKeyHeldAtTheStart", Down(kEnter),
                  [](SetUpPresses& p) { p.Down(kEnter); p.Down(kEnter); p.Up(kEnter); }, false},
        InputCase{"HeldKeyLetGoAndPressedAgain", Down(kEnter), [](SetUpPresses& p) { p.Up(kEnter); p.Down(kEnter); },
                  true},
        InputCase{"AnotherKeyWhileOneIsHeld", Down(kEnter), [](SetUpPresses& p) { p.Down(kSpace); }, true},
        InputCase{"EnterThatClosesAMessageAndItsRelease", {},
                  [](SetUpPresses& p) {
                      p.MessageOpen(true);
                      p.Down(kEnter);
                      p.MessageOpen(false);
                      p.Down(kEnter);  // still held: a repeat
                      p.Up(kEnter);
                  },
                  false},
        InputCase{"ClickThatClosesAMessage", {},
                  [](SetUpPresses& p) {
                      p.MessageOpen(true);
                      p.Down(kLeftButton);
                      p.Up(kLeftButton);
                      p.MessageOpen(false);
                  },
                  false},
        InputCase{"PressAfterTheMessageClosed", {},
                  [](SetUpPresses& p) {
                      p.MessageOpen(true);
                      p.Down(kEnter);
                      p.Up(kEnter);
                      p.MessageOpen(false);
                      p.Down(kSpace);
                  },
                  true},
        InputCase{"CodesOutsideTheRangeAreNoInput", {}, [](SetUpPresses& p) { p.Down(-1); p.Down(256); }, false}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pokona
