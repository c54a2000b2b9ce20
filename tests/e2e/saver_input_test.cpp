// The saver window over the screen and the input that ends it.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"

namespace pokona::e2e {
namespace {

TEST(SaverWindow, CoversTheWholeScreenOnTopWithoutFrameAndHidesTheCursor) {
    SaverProcess saver;  // no settings file: the defaults
    HWND window = StartSaver(saver, {});
    ASSERT_NE(window, nullptr);

    EXPECT_TRUE(CoversTheScreen(window));
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU));
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(WindowFromPoint(POINT{ScreenWidth() / 2, ScreenHeight() / 2}), window);

    // The cursor state that the platform reports for the window in front;
    // the saver hides the cursor right after it has come to the front.
    EXPECT_TRUE(WaitUntil(
        [] {
            CURSORINFO cursor{};
            cursor.cbSize = sizeof cursor;
            return GetCursorInfo(&cursor) && !(cursor.flags & CURSOR_SHOWING);
        },
        5000))
        << "the cursor is shown over the saver";

    EndWithKey(saver);
    EXPECT_EQ(saver.ExitCode(), 0u);
}

// The window that appears under the pointer gets a mouse-move event at the
// pointer's position before the user has moved at all (the platform sends
// one whenever the window under the pointer changes). That first event only
// records the position, however far it is from (0, 0); the next event at
// another pixel, even the neighbouring one, ends the saver.
TEST(SaverWindow, FirstMouseMoveOnlyRecordsThePointerAndAMoveByOnePixelEnds) {
    MoveMouseTo(300, 200);
    ASSERT_TRUE(WaitUntil([] { return CursorPosition().x == 300 && CursorPosition().y == 200; }, 2000));
    SaverProcess saver;
    HWND window = StartSaver(saver, BareBackground());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(saver.WaitForExit(1000)) << "the mouse-move event of the window's appearance ended the saver";

    MoveMouseTo(301, 200);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs)) << "a move to another pixel did not end the saver";
    EXPECT_EQ(saver.ExitCode(), 0u);
}

// Keys typed after another program has come to the front would go to it
// unseen, so the saver ends as on input. The other program here is this
// driver, bringing a window of its own to the front.
TEST(SaverWindow, EndsWhenAnotherProgramTakesTheForeground) {
    SaverProcess saver;
    HWND window = StartSaver(saver, BareBackground());
    ASSERT_NE(window, nullptr);
    Sleep(500);
    ASSERT_TRUE(saver.Running());
    HWND other = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE, 100, 100, 300,
                                 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    EXPECT_TRUE(saver.WaitForExit(3000)) << "the saver kept running behind another program";
    EXPECT_EQ(saver.ExitCode(), 0u);
    DestroyWindow(other);
}

struct InputCase {
    const char* name;
    void (*send)(HWND window);
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class SaverEnds : public ::testing::TestWithParam<InputCase> {};

TEST_P(SaverEnds, OnInputWithExitCodeZero) {
    SaverProcess saver;
    HWND window = StartSaver(saver, BareBackground());
    ASSERT_NE(window, nullptr);
    Sleep(300);
    ASSERT_TRUE(saver.Running());
    GetParam().send(window);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs)) << "the saver did not end";
    EXPECT_EQ(saver.ExitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Input, SaverEnds,
    ::testing::Values(InputCase{"LetterKey", [](HWND) { PressKey('A'); }},
                      InputCase{"ShiftAlone", [](HWND) { PressKey(VK_SHIFT); }},
                      InputCase{"AltAlone", [](HWND) { PressKey(VK_MENU); }},
                      InputCase{"FunctionKeyTen", [](HWND) { PressKey(VK_F10); }},
                      InputCase{"LeftButton", [](HWND) { PressMouseButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }},
                      InputCase{"RightButton",
                                [](HWND) { PressMouseButton(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP); }},
                      InputCase{"MiddleButton",
                                [](HWND) { PressMouseButton(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP); }},
                      InputCase{"CloseRequest", [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); }}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pokona::e2e
