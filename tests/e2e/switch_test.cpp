// The command line: what each switch does, the program's messages, and the
// refusal to run beside another instance.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"

namespace pokona::e2e {
namespace {

struct MessageCase {
    const char* name;
    std::wstring commandTail;  // what follows the program's quoted name
    std::wstring text;
};
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class SwitchMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(SwitchMessage, ShowsItsTextWithOnlyOkAndEndsWhenClosed) {
    const MessageCase& c = GetParam();
    SaverProcess saver;
    ASSERT_TRUE(saver.Start(c.commandTail));
    HWND box = saver.WaitForWindow(kDialogClass, kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << "no message box appeared";

    const MessageBoxContents contents = ReadMessageBox(box);
    EXPECT_EQ(contents.title, kTitle);
    EXPECT_EQ(contents.text, c.text);
    EXPECT_EQ(contents.buttonIds, std::vector<int>{IDOK});
    EXPECT_EQ(contents.buttonTexts, std::vector<std::wstring>{L"OK"});
    EXPECT_FALSE(contents.hasIcon);
    EXPECT_EQ(saver.Windows(), std::vector<HWND>{box}) << "the box is the only window; the saver does not run";
    Sleep(300);
    EXPECT_TRUE(saver.Running()) << "the program waits until the box is closed";

    ClickWindow(GetDlgItem(box, IDOK));
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs)) << "the program did not end after OK";
    EXPECT_EQ(saver.ExitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchMessage,
    ::testing::Values(MessageCase{"PasswordSmall", L" /a", kPasswordMessage},
                      MessageCase{"PasswordCapital", L" /A", kPasswordMessage},
                      MessageCase{"PasswordWithWindowNumber", L" /a 1234", kPasswordMessage},
                      MessageCase{"UnknownSlashX", L" /x", kBugMessage + L"3001 [/x]"},
                      MessageCase{"UnknownLongerSwitchTakesTwoCharacters", L"   /xyz", kBugMessage + L"3001 [/x]"},
                      MessageCase{"UnknownWithoutSlash", L" s", kBugMessage + L"3001 [s]"},
                      MessageCase{"TabIsNotTrimmed", L"\t/s", kBugMessage + L"3001 [\t/]"},
                      MessageCase{"JapaneseCharacters", L" ポコナ", kBugMessage + L"3001 [ポコ]"}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// Watches a start that must end by itself, without the saver window and
// without a message. The settings dialog, where one opens, is closed as a
// user would close it.
void ExpectEndsWithoutSaverOrMessage(SaverProcess& saver) {
    bool sawSaver = false, sawMessage = false;
    const bool ended = WaitUntil(
        [&] {
            for (HWND window : saver.Windows()) {
                if (ClassOf(window) == kSaverClass) sawSaver = true;
                if (ClassOf(window) == kDialogClass) {
                    if (TextOf(window) == kTitle) sawMessage = true;
                    else PostMessageW(window, WM_CLOSE, 0, 0);
                }
            }
            return !saver.Running();
        },
        kStartTimeoutMs);
    EXPECT_TRUE(ended) << "the program did not end";
    EXPECT_FALSE(sawSaver);
    EXPECT_FALSE(sawMessage);
    EXPECT_EQ(saver.ExitCode(), 0u);
}

struct EndCase {
    const char* name;
    std::wstring commandTail;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class SwitchWithoutSaver : public ::testing::TestWithParam<EndCase> {};

TEST_P(SwitchWithoutSaver, EndsWithoutSaverOrMessage) {
    SaverProcess saver;
    ASSERT_TRUE(saver.Start(GetParam().commandTail));
    ExpectEndsWithoutSaverOrMessage(saver);
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchWithoutSaver,
                         ::testing::Values(EndCase{"PreviewSmall", L" /p"}, EndCase{"PreviewCapital", L" /P"},
                                           EndCase{"PreviewWithWindowNumber", L" /p 1234"},
                                           EndCase{"PreviewWithNoWindowOfThatNumber", L" /p 12345"},
                                           EndCase{"PreviewWithColonAndNoWindow", L" /p:12345"},
                                           EndCase{"SettingsSmall", L" /c"}, EndCase{"SettingsCapital", L" /C"},
                                           EndCase{"SettingsWithWindowNumber", L" /c:1234"},
                                           EndCase{"SettingsWithSpaceAndWindowNumber", L" /c 1234"},
                                           EndCase{"NoSwitch", L""}, EndCase{"SpacesOnly", L"   "}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The desktop and the shell's window cannot hold a preview: a child over the
// whole screen there would take every click and could be ended by nothing.
// "/p" with either ends at once, as with no window.
TEST(Switches, PreviewWithTheDesktopOrTheShellWindowEndsAtOnce) {
    std::vector<std::pair<const char*, HWND>> windows{{"desktop", GetDesktopWindow()}};
    if (HWND shell = GetShellWindow()) windows.emplace_back("shell", shell);
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        SaverProcess saver;
        ASSERT_TRUE(saver.Start(L" /p " + std::to_wstring(reinterpret_cast<std::uintptr_t>(window))));
        bool sawPreview = false;
        EXPECT_TRUE(WaitUntil(
            [&] {
                sawPreview = sawPreview || FindWindowExW(window, nullptr, L"PokonaPreviewWindow", nullptr) != nullptr;
                return !saver.Running();
            },
            kExitTimeoutMs))
            << "the preview ran";
        EXPECT_FALSE(sawPreview);
        EXPECT_EQ(saver.ExitCode(), 0u);
    }
}

TEST(Switches, PreviewDrawsNothing) {
    const Screenshot before = CaptureScreen();
    SaverProcess saver;
    ASSERT_TRUE(saver.Start(L" /p"));
    ASSERT_TRUE(WaitUntil([&] { return !saver.Windows().empty() || !saver.Running(); }, kStartTimeoutMs));
    EXPECT_TRUE(saver.Windows().empty());
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs));
    EXPECT_TRUE(CaptureScreen().pixels == before.pixels) << "the screen changed";
}

TEST(Switches, CapitalSAfterLeadingSpacesRunsTheSaver) {
    SaverProcess saver;
    HWND window = StartSaver(saver, BareBackground(), L"  /S");
    ASSERT_NE(window, nullptr);
    EndWithKey(saver);
    EXPECT_EQ(saver.ExitCode(), 0u);
}

TEST(SecondInstance, EndsAtOnceAndSilentlyWhileTheSaverRuns) {
    SaverProcess first;
    HWND window = StartSaver(first, BareBackground());
    ASSERT_NE(window, nullptr);

    for (const wchar_t* tail : {L" /s", L" /a", L" /x", L" /c", L" /p"}) {
        SCOPED_TRACE(std::wstring(L"second start with") + tail);
        SaverProcess second;
        ASSERT_TRUE(second.Start(tail));
        ExpectEndsWithoutSaverOrMessage(second);
    }

    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(IsWindowVisible(window));
    EndWithKey(first);
    EXPECT_EQ(first.ExitCode(), 0u);
}

}  // namespace
}  // namespace pokona::e2e
