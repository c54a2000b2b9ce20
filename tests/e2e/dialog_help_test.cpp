// Help from the settings dialog: no help file comes with the program, so
// "ﾍﾙﾌﾟ" opens the program's own help window, which lives as long as the
// settings dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"

namespace pokona::e2e {
namespace {

// Upper bound for each wait on the program to react. Every WaitUntil below gives up after this
// long.
constexpr DWORD kReactMs = 5000;

// The longest text of a window's children.
std::wstring LongestChildText(HWND window) {
    // Looks through the edit, static and both rich-edit classes, since the help text could sit in
    // any of them. Only strictly longer text replaces the one kept, so a tie keeps the first
    // found. A window with none of these children gives an empty string.
    std::wstring longest;
    for (const wchar_t* kind : {L"Edit", L"Static", L"RichEdit20W", L"RICHEDIT50W"})
        for (HWND child : Controls(window, kind))
            if (std::wstring text = TextOf(child); text.size() > longest.size()) longest = text;
    return longest;
}

// All windows of the saver process except the settings dialog, so whatever is left is a window the
// dialog opened. The erase-remove drops every copy of the settings handle, not just the first.
std::vector<HWND> OtherWindows(const SaverProcess& saver, HWND settings) {
    std::vector<HWND> others = saver.Windows();
    others.erase(std::remove(others.begin(), others.end(), settings), others.end());
    return others;
}

// One way of ending the settings dialog, together with whether that way writes the settings.
struct HelpCase {
    const char* name;
    std::function<void(HWND settings)> close;
    bool writes;  // the settings
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class DialogHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(DialogHelp, OpensTheProgramsOwnHelpWindowUntilTheSettingsDialogCloses) {
    std::wstring folder = ProgramPath();
    // Keeps the folder with its trailing backslash. For "C:\x\pokona.scr" the find gives the index
    // of the last backslash, and resizing to one past it leaves "C:\x\".
    folder.resize(folder.find_last_of(L'\\') + 1);
    ASSERT_FALSE(testing::Exists(folder + L"ポコナ.hlp"))
        << "a help file lies beside the program";

    SaverProcess saver;
    HWND settings = StartSettingsDialog(saver, {});
    ASSERT_NE(settings, nullptr);
    // With no other window at the start, any window counted after the click can only come from
    // that click.
    ASSERT_TRUE(OtherWindows(saver, settings).empty());

    ClickOn(FindButton(settings, L"ﾍﾙﾌﾟ"));
    std::vector<HWND> others;
    // The predicate assigns the list as it tests it, so the last list seen is still in others
    // after the wait.
    ASSERT_TRUE(WaitUntil([&] { return !(others = OtherWindows(saver, settings)).empty(); }, kReactMs))
        << "no help window appeared";
    ASSERT_EQ(others.size(), 1u);
    HWND help = others.front();
    EXPECT_FALSE(TextOf(help).empty()) << "the help window has a title";
    EXPECT_GT(LongestChildText(help).size(), 50u) << "the help window shows a text";
    EXPECT_TRUE(Enabled(settings)) << "help does not block the settings dialog";

    // Asked again, it is the same window. The help window may cover the
    // settings dialog's buttons, so they are pressed as a click would.
    PostMessageW(FindButton(settings, L"ﾍﾙﾌﾟ"), BM_CLICK, 0, 0);
    // A posted BM_CLICK returns at once. The pause gives the program time to act on it before the
    // window list is read again.
    Sleep(500);
    // Exactly one other window with the same handle shows that the second request reused the help
    // window and did not open another.
    EXPECT_EQ(OtherWindows(saver, settings), std::vector<HWND>{help});
    EXPECT_TRUE(IsWindowVisible(help));

    // The dialog is closed with the help window still open, so this also checks that the help
    // window does not keep the program running.
    GetParam().close(settings);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs)) << "the program did not end";
    EXPECT_EQ(saver.ExitCode(), 0u);
    // OK stores nine settings; the close box stores none.
    EXPECT_EQ(StoredSettings(saver).size(), GetParam().writes ? 9u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogHelp,
    ::testing::Values(HelpCase{"Ok", [](HWND settings) { PostMessageW(FindButton(settings, L"OK"), BM_CLICK, 0, 0); },
                               true},
                      HelpCase{"CloseBox", [](HWND settings) { PostMessageW(settings, WM_CLOSE, 0, 0); }, false}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

TEST(DialogHelpKey, F1OpensTheHelpWindowAsTheHelpButtonDoes) {
    SaverProcess saver;
    HWND settings = StartSettingsDialog(saver, {});
    ASSERT_NE(settings, nullptr);
    // F1 goes in as keyboard input, which reaches the window in front, so the dialog must be in
    // front first.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == settings; }, kReactMs)) << "the dialog is not in front";
    PressKey(VK_F1);
    std::vector<HWND> others;
    ASSERT_TRUE(WaitUntil([&] { return !(others = OtherWindows(saver, settings)).empty(); }, kReactMs))
        << "no help window appeared";
    EXPECT_GT(LongestChildText(others.front()).size(), 50u) << "the help window shows a text";
    // Closing the dialog with its close box ends the program even with the help window open, and
    // stores nothing.
    PostMessageW(settings, WM_CLOSE, 0, 0);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs)) << "the program did not end";
    EXPECT_TRUE(StoredSettings(saver).empty());
}

}  // namespace
}  // namespace pokona::e2e
