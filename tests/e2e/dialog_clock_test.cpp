// The clock format dialog and the clock font dialog that the settings
// dialog's clock tab opens: what they show for what is stored, the font
// dialog's live preview of the clock, what their own OK writes, and the
// saver's clock in the look chosen there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"
#include "tests/e2e/screen_check.h"

namespace pokona::e2e {
namespace {

constexpr wchar_t kFormatTitle[] = L"時計形式の選択";
constexpr wchar_t kFontTitle[] = L"時計ﾌｫﾝﾄの選択";
constexpr DWORD kReactMs = 5000;
constexpr int kClockTab = 2;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr int kRedRow = 12;

const std::vector<std::wstring> kColourNames{L"黒",       L"紺",     L"緑",   L"暗い水色", L"茶色", L"紫",
                                             L"暗い黄色", L"銀色",   L"灰色", L"青",       L"黄緑", L"水色",
                                             L"赤",       L"ピンク", L"黄色", L"白"};

// Opens a dialog with a button on the settings dialog's clock tab.
HWND OpenFromClockTab(const SaverProcess& saver, HWND settings, const std::wstring& button, const wchar_t* title) {
    ClickTab(Control(settings, L"SysTabControl32", L""), kClockTab);
    HWND opener = FindButton(settings, button);
    if (!opener || !WaitUntil([&] { return IsWindowVisible(opener); }, kReactMs)) {
        ADD_FAILURE() << "the clock tab did not come to the front";
        return nullptr;
    }
    return OpenWith(saver, opener, title);
}

::testing::AssertionResult ClosesBackToSettings(const SaverProcess& saver, const wchar_t* title, HWND settings) {
    if (WaitUntil([&] { return DialogGone(saver, title) && Enabled(settings); }, kReactMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the dialog did not close, or the settings dialog did not take input again";
}

// ------------------------------------------------------------ clock format

// The format dialog's option buttons; "表示する" and "表示しない" stand
// twice, the seconds' pair above the date's.
struct FormatDialog {
    explicit FormatDialog(HWND dialog) : window(dialog) {
        for (const wchar_t* caption : {L"24時間", L"12時間", L"30時間", L"29時間", L"日本語表記", L"英語表記"})
            options[caption] = FindButton(dialog, caption);
        const std::vector<HWND> shown = Controls(dialog, L"Button", L"表示する");
        const std::vector<HWND> hidden = Controls(dialog, L"Button", L"表示しない");
        if (shown.size() == 2 && hidden.size() == 2) {
            options[L"秒:表示する"] = shown[0];
            options[L"日付:表示する"] = shown[1];
            options[L"秒:表示しない"] = hidden[0];
            options[L"日付:表示しない"] = hidden[1];
        }
        size = Control(dialog, L"ScrollBar", L"");
        ok = FindButton(dialog, L"OK");
    }
    bool Complete() const {
        if (options.size() != 10 || !size || !ok) return false;
        for (const auto& [caption, button] : options)
            if (!button) return false;
        return true;
    }
    std::vector<std::wstring> CheckedOptions() const {
        std::vector<std::wstring> checked;
        for (const auto& [caption, button] : options)
            if (Checked(button)) checked.push_back(caption);
        return checked;
    }

    HWND window;
    std::map<std::wstring, HWND> options;
    HWND size = nullptr, ok = nullptr;
};

struct FormatCase {
    const char* name;
    Settings stored;
    std::vector<std::wstring> shown;  // the checked options, by caption
    int size;
    std::vector<std::wstring> clicks;  // options clicked
    int sizeArrowClicks;               // on the right arrow
    bool ok;                           // else the close box
    Stored written;                    // the five keys afterwards
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class DialogClockFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DialogClockFormat, ShowsTheStoredFormatAndItsOkWritesAllFiveKeysAtOnce) {
    const FormatCase& c = GetParam();
    SaverProcess saver;
    HWND settings = StartSettingsDialog(saver, c.stored);
    ASSERT_NE(settings, nullptr);
    HWND window = OpenFromClockTab(saver, settings, L"時計形式の選択...", kFormatTitle);
    ASSERT_NE(window, nullptr);
    FormatDialog d(window);
    ASSERT_TRUE(d.Complete());
    EXPECT_FALSE(Enabled(settings)) << "the settings dialog takes no input while the format dialog is open";

    std::vector<std::wstring> shown = c.shown;
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(d.CheckedOptions(), shown);
    EXPECT_EQ(ScrollPosition(d.size), c.size);

    for (const std::wstring& caption : c.clicks) {
        ClickOn(d.options.at(caption));
        EXPECT_TRUE(WaitUntil([&] { return Checked(d.options.at(caption)); }, kReactMs))
            << "clicked " << ::testing::PrintToString(caption);
    }
    for (int i = 0; i < c.sizeArrowClicks; ++i) {
        ClickScrollBar(d.size, ScrollPart::RightArrow);
        EXPECT_TRUE(WaitUntil([&] { return ScrollPosition(d.size) == c.size + i + 1; }, kReactMs));
    }
    if (c.ok)
        ClickOn(d.ok);
    else
        PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(ClosesBackToSettings(saver, kFormatTitle, settings));

    // Written at once, and kept when the settings dialog is then closed
    // with its close box.
    EXPECT_EQ(StoredSettings(saver), c.written);
    PostMessageW(settings, WM_CLOSE, 0, 0);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs));
    EXPECT_EQ(StoredSettings(saver), c.written);
}

const Stored kFormatDefaults{
    {L"TOKEI", L"0"}, {L"MOJIOOKISA", L"50"}, {L"BYOUHYOUJI", L"0"}, {L"HIDUKEHYOUJI", L"0"}, {L"YOUBIHYOUJI", L"0"}};

const std::vector<std::wstring> kDefaultOptions{L"24時間", L"秒:表示する", L"日付:表示する", L"日本語表記"};

INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogClockFormat,
    ::testing::Values(
        FormatCase{"NothingStoredThenTwelveHour",
                   {},
                   kDefaultOptions,
                   50,
                   {L"12時間"},
                   0,
                   true,
                   With(kFormatDefaults, {{L"TOKEI", L"2"}})},
        FormatCase{"StoredValuesThenChanges",
                   {{L"TOKEI", L"3"},
                    {L"MOJIOOKISA", L"120"},
                    {L"BYOUHYOUJI", L"1"},
                    {L"HIDUKEHYOUJI", L"1"},
                    {L"YOUBIHYOUJI", L"1"}},
                   {L"30時間", L"秒:表示しない", L"日付:表示しない", L"英語表記"},
                   120,
                   {L"29時間", L"秒:表示する", L"日本語表記"},
                   2,
                   true,
                   {{L"TOKEI", L"4"},
                    {L"MOJIOOKISA", L"122"},
                    {L"BYOUHYOUJI", L"0"},
                    {L"HIDUKEHYOUJI", L"1"},
                    {L"YOUBIHYOUJI", L"0"}}},
        // 1 has no button: "24時間" stays selected, and OK writes 0.
        FormatCase{
            "StoredOneShowsTwentyFourHours", {{L"TOKEI", L"1"}}, kDefaultOptions, 50, {}, 0, true, kFormatDefaults},
        FormatCase{"CloseBoxAfterChangesWritesNothing",
                   {{L"TOKEI", L"2"}},
                   {L"12時間", L"秒:表示する", L"日付:表示する", L"日本語表記"},
                   50,
                   {L"30時間", L"日付:表示しない"},
                   1,
                   false,
                   {{L"TOKEI", L"2"}}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ clock font

// The clock texts that the current time gives, for each second from a few
// seconds ago to one second ahead: mode 0 ("h:mm:ss") or 2
// ("AM/PM h:mm:ss"), with the seconds dropped when hidden.
std::vector<std::wstring> RecentClockTexts(int mode, bool hideSeconds) {
    std::vector<std::wstring> texts;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks;
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    for (int offset = -3; offset <= 1; ++offset) {
        ULARGE_INTEGER at = ticks;
        at.QuadPart += static_cast<ULONGLONG>(static_cast<LONGLONG>(offset) * 10000000LL);
        FILETIME utc{at.LowPart, at.HighPart}, local;
        SYSTEMTIME t;
        FileTimeToLocalFileTime(&utc, &local);
        FileTimeToSystemTime(&local, &t);
        int hour = t.wHour;
        std::wstring prefix;
        if (mode == 2) {
            prefix = hour < 12 ? L"AM " : L"PM ";
            hour = hour % 12 == 0 ? 12 : hour % 12;
        }
        wchar_t text[32];
        if (hideSeconds)
            swprintf(text, 32, L"%ls%d:%02d", prefix.c_str(), hour, t.wMinute);
        else
            swprintf(text, 32, L"%ls%d:%02d:%02d", prefix.c_str(), hour, t.wMinute, t.wSecond);
        if (texts.empty() || texts.back() != text) texts.push_back(text);
    }
    return texts;
}

// The font dialog's controls: the font list left of the colour list.
struct FontDialog {
    explicit FontDialog(HWND dialog) : window(dialog) {
        const std::vector<HWND> lists = Controls(dialog, L"ListBox");
        if (lists.size() == 2) {
            fonts = lists[0];
            colours = lists[1];
        }
        bold = FindButton(dialog, L"太字");
        italic = FindButton(dialog, L"斜体");
        ok = FindButton(dialog, L"OK");
    }
    bool Complete() const { return fonts && colours && bold && italic && ok; }

    // The preview below the lists, left of the check boxes that lie over
    // its right part.
    RECT Preview() const {
        RECT client = ClientOnScreen(window), list{}, box{};
        GetWindowRect(fonts, &list);
        GetWindowRect(bold, &box);
        return RECT{client.left, list.bottom + 1, box.left, client.bottom};
    }

    // The preview shows one of texts in font and red; which one, or -1.
    int PreviewShows(const std::vector<std::wstring>& texts, const TextFont& font, std::string* account) const {
        return TextShown(CaptureScreen(), Preview(), texts, font, kRed, account);
    }

    HWND window;
    HWND fonts = nullptr, colours = nullptr, bold = nullptr, italic = nullptr, ok = nullptr;
};

const std::wstring kDefaultFont = L"ＭＳ 明朝";

// Waits until the preview shows the current clock text in the given look.
::testing::AssertionResult PreviewShowsTheTime(const FontDialog& d, int mode, bool hideSeconds, const TextFont& font,
                                               std::wstring* shownText = nullptr) {
    std::string account;
    std::vector<std::wstring> texts;
    int shown = -1;
    WaitUntil(
        [&] {
            texts = RecentClockTexts(mode, hideSeconds);
            shown = d.PreviewShows(texts, font, &account);
            return shown >= 0;
        },
        kReactMs);
    if (shown < 0) return ::testing::AssertionFailure() << "no current clock text in the preview: " << account;
    if (shownText) *shownText = texts[static_cast<std::size_t>(shown)];
    return ::testing::AssertionSuccess();
}

struct PreviewCase {
    const char* name;
    Settings stored;
    int mode;
    bool hideSeconds;
};
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class DialogClockPreview : public ::testing::TestWithParam<PreviewCase> {};

// The font dialog reads the format from the format dialog, loaded unseen
// with the stored settings.
TEST_P(DialogClockPreview, ShowsTheCurrentTimeInTheStoredFormat) {
    const PreviewCase& c = GetParam();
    SaverProcess saver;
    HWND settings = StartSettingsDialog(saver, c.stored);
    ASSERT_NE(settings, nullptr);
    HWND window = OpenFromClockTab(saver, settings, L"時計ﾌｫﾝﾄの選択...", kFontTitle);
    ASSERT_NE(window, nullptr);
    FontDialog d(window);
    ASSERT_TRUE(d.Complete());
    EXPECT_TRUE(DialogGone(saver, kFormatTitle)) << "the format dialog stays unseen";

    // White text hardly shows on the dialog's ground: red does.
    ClickListRow(d.colours, kRedRow);
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(d.colours) == kRedRow; }, kReactMs));
    const TextFont font{kDefaultFont, 30, true, true};
    std::wstring first;
    ASSERT_TRUE(PreviewShowsTheTime(d, c.mode, c.hideSeconds, font, &first));
    if (!c.hideSeconds) {
        // It follows the clock.
        std::wstring later = first;
        EXPECT_TRUE(WaitUntil(
            [&] {
                std::string account;
                const std::vector<std::wstring> texts = RecentClockTexts(c.mode, c.hideSeconds);
                const int shown = d.PreviewShows(texts, font, &account);
                if (shown >= 0) later = texts[static_cast<std::size_t>(shown)];
                return later != first;
            },
            3000))
            << "the preview kept showing the same time";
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(ClosesBackToSettings(saver, kFontTitle, settings));
    EXPECT_EQ(StoredSettings(saver), Stored(c.stored.begin(), c.stored.end())) << "the close box writes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogClockPreview,
    ::testing::Values(PreviewCase{"NothingStored", {}, 0, false},
                      PreviewCase{"TwelveHoursWithoutSeconds", {{L"TOKEI", L"2"}, {L"BYOUHYOUJI", L"1"}}, 2, true},
                      PreviewCase{"TwelveHours", {{L"TOKEI", L"2"}}, 2, false}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

// Where the saver prints the date and the time: from (20, 20).
const Box kClockArea{14, 20, 639, 259};

TEST(DialogClock, ChoicesInBothDialogsAreWrittenShowInThePreviewAndInTheSaver) {
    SaverProcess saver;
    HWND settings = StartSettingsDialog(saver, {});
    ASSERT_NE(settings, nullptr);

    // The format: 12 hours without seconds.
    HWND window = OpenFromClockTab(saver, settings, L"時計形式の選択...", kFormatTitle);
    ASSERT_NE(window, nullptr);
    FormatDialog format(window);
    ASSERT_TRUE(format.Complete());
    ClickOn(format.options.at(L"12時間"));
    ClickOn(format.options.at(L"秒:表示しない"));
    ASSERT_TRUE(
        WaitUntil([&] { return Checked(format.options.at(L"12時間")) && Checked(format.options.at(L"秒:表示しない")); },
                  kReactMs));
    ClickOn(format.ok);
    ASSERT_TRUE(ClosesBackToSettings(saver, kFormatTitle, settings));
    EXPECT_EQ(StoredSettings(saver), With(kFormatDefaults, {{L"TOKEI", L"2"}, {L"BYOUHYOUJI", L"1"}}));

    // The font dialog with nothing of its own stored: white, "ＭＳ 明朝",
    // bold and italic; no vertical-writing fonts in the list.
    window = OpenFromClockTab(saver, settings, L"時計ﾌｫﾝﾄの選択...", kFontTitle);
    ASSERT_NE(window, nullptr);
    FontDialog d(window);
    ASSERT_TRUE(d.Complete());
    EXPECT_EQ(ListRows(d.colours), kColourNames);
    EXPECT_EQ(ListSelection(d.colours), 15);
    EXPECT_TRUE(Checked(d.bold));
    EXPECT_TRUE(Checked(d.italic));
    const std::vector<std::wstring> fonts = ListRows(d.fonts);
    for (const std::wstring& name : fonts) EXPECT_NE(name.substr(0, 1), L"@");
    const int selected = ListSelection(d.fonts);
    ASSERT_GE(selected, 0) << "the stored font is not selected";
    EXPECT_EQ(fonts[static_cast<std::size_t>(selected)], kDefaultFont);

    // Red, as the saver will show it; then regular weight; then another
    // font, which the preview shows at 30 points.
    ClickListRow(d.colours, kRedRow);
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(d.colours) == kRedRow; }, kReactMs));
    EXPECT_TRUE(PreviewShowsTheTime(d, 2, true, TextFont{kDefaultFont, 30, true, true})) << "bold italic";
    ClickOn(d.bold);
    ASSERT_TRUE(WaitUntil([&] { return !Checked(d.bold); }, kReactMs));
    EXPECT_TRUE(PreviewShowsTheTime(d, 2, true, TextFont{kDefaultFont, 30, false, true})) << "italic only";
    int picked = -1;
    for (std::size_t i = 0; i < fonts.size() && picked < 0; ++i)
        if (fonts[i] == L"ＭＳ ゴシック") picked = static_cast<int>(i);
    ASSERT_GE(picked, 0) << "no ＭＳ ゴシック among the fonts";
    ClickListRow(d.fonts, picked);
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(d.fonts) == picked; }, kReactMs));
    EXPECT_TRUE(PreviewShowsTheTime(d, 2, true, TextFont{fonts[static_cast<std::size_t>(picked)], 30, false, true}))
        << "the picked font";

    ClickOn(d.ok);
    ASSERT_TRUE(ClosesBackToSettings(saver, kFontTitle, settings));
    const Stored written = With(kFormatDefaults, {{L"TOKEI", L"2"},
                                                  {L"BYOUHYOUJI", L"1"},
                                                  {L"TOKEISHOKU", L"12"},
                                                  {L"TOKEIFONT", fonts[static_cast<std::size_t>(picked)]},
                                                  {L"TOKEIBOLD", L"0"},
                                                  {L"TOKEIITALIC", L"1"}});
    EXPECT_EQ(StoredSettings(saver), written);
    PostMessageW(settings, WM_CLOSE, 0, 0);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs));
    ASSERT_EQ(StoredSettings(saver), written);

    // The saver, without fish, prints the clock in red over the blue
    // background, where the white of the default would otherwise be.
    Settings saverSettings(written.begin(), written.end());
    saverSettings.emplace_back(L"KAZU", L"-1");
    SaverProcess screen;
    ASSERT_NE(StartSaver(screen, saverSettings), nullptr);
    Screenshot shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = CaptureScreen();
            return CountIn(shot, kClockArea, kRed) > 100;
        },
        kStartTimeoutMs))
        << "no red text in the clock area";
    EXPECT_EQ(CountIn(shot, kClockArea, kWhite), 0);
    const Mismatches wrong = FindMismatches(shot, [](int x, int y, std::uint32_t p) {
        // Smoothed edges mix red into the blue: green stays 0.
        return p == kBlue || (kClockArea.Contains(x, y) && Green(p) == 0);
    });
    EXPECT_EQ(wrong.count, 0) << "first:" << wrong.first;
    EndWithKey(screen);
}

}  // namespace
}  // namespace pokona::e2e
