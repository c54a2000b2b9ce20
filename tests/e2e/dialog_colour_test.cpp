// The background colour chooser that the settings dialog's "色の選択" opens:
// it shows the stored colour, and its OK stores the chosen one at once,
// whatever becomes of the settings dialog afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"

namespace pokona::e2e {
namespace {

constexpr wchar_t kColourTitle[] = L"色を選んでください";
constexpr DWORD kReactMs = 5000;

const std::vector<std::wstring> kColourNames{L"黒",       L"紺",     L"緑",   L"暗い水色", L"茶色", L"紫",
                                             L"暗い黄色", L"銀色",   L"灰色", L"青",       L"黄緑", L"水色",
                                             L"赤",       L"ピンク", L"黄色", L"白"};

struct ColourCase {
    const char* name;
    Settings stored;
    int shownRow;
    std::function<void(HWND list)> choose;
    std::function<void(HWND chooser)> close;
    std::optional<std::wstring> written;  // HAIKEIQBCOLOR afterwards; nullopt: never stored
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class DialogColourChooser : public ::testing::TestWithParam<ColourCase> {};

TEST_P(DialogColourChooser, OpensOnTheStoredRowAndOkStoresTheChosenRowAtOnce) {
    const ColourCase& c = GetParam();
    SaverProcess saver;
    HWND settings = StartSettingsDialog(saver, c.stored);
    ASSERT_NE(settings, nullptr);
    HWND button = FindButton(settings, L"色の選択");
    ASSERT_TRUE(Enabled(button));
    HWND chooser = OpenWith(saver, button, kColourTitle);
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(Enabled(settings)) << "the settings dialog takes no input while the chooser is open";

    HWND list = Control(chooser, L"ListBox", L"");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListRows(list), kColourNames);
    EXPECT_EQ(ListSelection(list), c.shownRow);
    if (c.choose) c.choose(list);
    c.close(chooser);
    ASSERT_TRUE(WaitUntil([&] { return DialogGone(saver, kColourTitle) && Enabled(settings); }, kReactMs))
        << "the chooser did not close, or the settings dialog did not take input again";

    // Stored at once, while the settings dialog is still open, and kept
    // when that dialog is closed with its close box.
    std::map<std::wstring, std::wstring> expected(c.stored.begin(), c.stored.end());
    if (c.written) expected[L"HAIKEIQBCOLOR"] = *c.written;
    EXPECT_EQ(StoredSettings(saver), expected);
    PostMessageW(settings, WM_CLOSE, 0, 0);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs));
    EXPECT_EQ(StoredSettings(saver), expected);
}

void ClickOk(HWND chooser) { ClickOn(FindButton(chooser, L"OK")); }

INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogColourChooser,
    ::testing::Values(
        ColourCase{"NothingStoredShowsBlueAndOkWritesIt", {}, 9, nullptr, ClickOk, L"9"},
        ColourCase{"ClickOnRedThenOk", {}, 9, [](HWND list) { ClickListRow(list, 12); }, ClickOk, L"12"},
        // Silver comes before grey.
        ColourCase{"StoredSilverThenDownToGreyAndEnter",
                   {{L"HAIKEIQBCOLOR", L"7"}},
                   7,
                   [](HWND list) {
                       ClickListRow(list, 7);
                       PressKey(VK_DOWN);
                   },
                   [](HWND) { PressKey(VK_RETURN); },
                   L"8"},
        ColourCase{"StoredTextAfterItsLeadingDigitIsIgnored", {{L"HAIKEIQBCOLOR", L"3xyz"}}, 3, nullptr, ClickOk, L"3"},
        ColourCase{"CloseBoxAfterChoosingWritesNothing",
                   {{L"HAIKEIQBCOLOR", L"12"}},
                   12,
                   [](HWND list) { ClickListRow(list, 4); },
                   [](HWND chooser) { PostMessageW(chooser, WM_CLOSE, 0, 0); },
                   L"12"},
        ColourCase{"CloseBoxWithNothingStoredLeavesNoFile",
                   {},
                   9,
                   [](HWND list) { ClickListRow(list, 0); },
                   [](HWND chooser) { PostMessageW(chooser, WM_CLOSE, 0, 0); },
                   std::nullopt}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pokona::e2e
