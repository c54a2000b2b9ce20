// The settings dialog that "/c" opens: what it shows for what is stored,
// what its OK writes, and that closing it any other way writes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"

namespace pokona::e2e {
namespace {

// For the dialog to follow an input or repaint.
constexpr DWORD kReactMs = 5000;

// The tabs in the order the tab control lists them. ShowTab, CurrentTab and ClickTab all use these
// indexes.
enum TabIndex { kBackgroundTab = 0, kFishTab = 1, kClockTab = 2, kSoundTab = 3 };

// The font of the labels on the fish tab.
const TextFont kTabFont{L"ＭＳ Ｐゴシック", 9};

// The settings dialog's controls, found by their captions. Two option
// buttons read "単色": the background's (on the first tab) stands above the
// fish look's. The scroll bars, from the top: sound (alone on its tab),
// then fish count, size and speed.
struct SettingsDialog {
    // Finds every control by its class and caption. A control that is not found stays null, and
    // Complete reports whether all of them were found.
    explicit SettingsDialog(HWND dialog) : window(dialog) {
        tabs = Control(dialog, L"SysTabControl32", L"");
        // The two 単色 buttons are told apart by their order, the upper one being the background's,
        // as the struct comment describes. Any count other than two leaves both null, so Complete
        // fails.
        const std::vector<HWND> plains = Controls(dialog, L"Button", L"単色");
        if (plains.size() == 2) {
            plain = plains[0];
            singleColour = plains[1];
        }
        picture = FindButton(dialog, L"絵");
        asItWas = FindButton(dialog, L"そのまま");
        choosePicture = FindButton(dialog, L"絵の選択");
        chooseColour = FindButton(dialog, L"色の選択");
        left = FindButton(dialog, L"左へ");
        right = FindButton(dialog, L"右へ");
        bothWays = FindButton(dialog, L"左右両方へ");
        roaming = FindButton(dialog, L"回遊");
        colourful = FindButton(dialog, L"カラフル");
        clockOn = FindButton(dialog, L"する");
        clockOff = FindButton(dialog, L"しない");
        clockFormat = FindButton(dialog, L"時計形式の選択...");
        clockFont = FindButton(dialog, L"時計ﾌｫﾝﾄの選択...");
        ok = FindButton(dialog, L"OK");
        help = FindButton(dialog, L"ﾍﾙﾌﾟ");
        about = FindButton(dialog, L"About...");
        // The four scroll bars are mapped by their order from the top, with sound first. Any other
        // count leaves all four null rather than mixing them up.
        const std::vector<HWND> bars = Controls(dialog, L"ScrollBar");
        if (bars.size() == 4) {
            sound = bars[0];
            count = bars[1];
            size = bars[2];
            speed = bars[3];
        }
    }
    // Each test asserts this before it touches a control, so that no helper is ever handed a null
    // handle.
    bool Complete() const {
        for (HWND control :
             {tabs,    plain,        picture,   asItWas, choosePicture, chooseColour, left,      right, bothWays,
              roaming, singleColour, colourful, clockOn, clockOff,      clockFormat,  clockFont, count, size,
              speed,   sound,        ok,        help,    about})
            if (!control) return false;
        return true;
    }

    // window is the dialog itself and is always set. Every other handle stays null until the
    // constructor finds it.
    HWND window, tabs = nullptr;
    HWND plain = nullptr, picture = nullptr, asItWas = nullptr, choosePicture = nullptr, chooseColour = nullptr;
    HWND left = nullptr, right = nullptr, bothWays = nullptr, roaming = nullptr;
    HWND singleColour = nullptr, colourful = nullptr;
    HWND clockOn = nullptr, clockOff = nullptr, clockFormat = nullptr, clockFont = nullptr;
    HWND count = nullptr, size = nullptr, speed = nullptr, sound = nullptr;
    HWND ok = nullptr, help = nullptr, about = nullptr;
};

// What the dialog shows: the selected option of each group and the enabled
// state of the buttons that follow them.
struct Shown {
    // Pointers to members name which button of each group should be checked, so one Shown can be
    // compared against any SettingsDialog.
    HWND SettingsDialog::*background;
    // Whether 絵の選択 is expected to be enabled. The next field says the same for 色の選択.
    bool choosePicture;
    bool chooseColour;
    HWND SettingsDialog::*direction;
    HWND SettingsDialog::*look;
    HWND SettingsDialog::*clock;
    // Expected scroll positions. count is the fish count minus one, so 0 shows one fish and -1
    // shows none.
    int count, size, speed, sound;
};

// Compares each option group, the buttons those groups enable, and the four scroll positions with
// s. It uses EXPECT, so one mismatch does not stop the other checks.
void ExpectShows(const SettingsDialog& d, const Shown& s) {
    // Within a group, only the selected member may be checked and every other must be unchecked.
    // The caption names the button in any failure.
    auto expectGroup = [&](std::initializer_list<std::pair<HWND SettingsDialog::*, const char*>> group,
                           HWND SettingsDialog::*selected) {
        for (const auto& [member, caption] : group) EXPECT_EQ(Checked(d.*member), member == selected) << caption;
    };
    expectGroup(
        {{&SettingsDialog::plain, "単色"}, {&SettingsDialog::picture, "絵"}, {&SettingsDialog::asItWas, "そのまま"}},
        s.background);
    EXPECT_EQ(Enabled(d.choosePicture), s.choosePicture) << "絵の選択";
    EXPECT_EQ(Enabled(d.chooseColour), s.chooseColour) << "色の選択";
    expectGroup({{&SettingsDialog::left, "左へ"},
                 {&SettingsDialog::right, "右へ"},
                 {&SettingsDialog::bothWays, "左右両方へ"},
                 {&SettingsDialog::roaming, "回遊"}},
                s.direction);
    // The caption has "(look)" added to tell it apart from the background's 単色 in failure output.
    expectGroup({{&SettingsDialog::singleColour, "単色 (look)"}, {&SettingsDialog::colourful, "カラフル"}}, s.look);
    expectGroup({{&SettingsDialog::clockOn, "する"}, {&SettingsDialog::clockOff, "しない"}}, s.clock);
    // The clock format and clock font buttons are expected to be enabled only when する is chosen.
    const bool clockButtons = s.clock == &SettingsDialog::clockOn;
    EXPECT_EQ(Enabled(d.clockFormat), clockButtons) << "時計形式の選択...";
    EXPECT_EQ(Enabled(d.clockFont), clockButtons) << "時計ﾌｫﾝﾄの選択...";
    EXPECT_EQ(ScrollPosition(d.count), s.count) << "fish count minus one";
    EXPECT_EQ(ScrollPosition(d.size), s.size) << "fish size";
    EXPECT_EQ(ScrollPosition(d.speed), s.speed) << "swimming speed";
    EXPECT_EQ(ScrollPosition(d.sound), s.sound) << "sound";
}

::testing::AssertionResult ShowTab(const SettingsDialog& d, int tab, HWND controlOnIt) {
    // A tab counts as shown only once the tab control reports it and a control of that page is
    // visible. The page swap can lag behind the tab change.
    ClickTab(d.tabs, tab);
    if (WaitUntil([&] { return CurrentTab(d.tabs) == tab && IsWindowVisible(controlOnIt); }, kReactMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tab " << tab << " did not come to the front";
}

// Brings the fish tab to the front with a click and reads the label above
// the fish-count scroll bar, which must say fish followed by "匹".
::testing::AssertionResult CountLabelShows(const SettingsDialog& d, int fish) {
    // Passes ShowTab's failure on unchanged.
    if (auto shown = ShowTab(d, kFishTab, d.count); !shown) return shown;
    RECT tab{}, bar{};
    GetWindowRect(d.tabs, &tab);
    GetWindowRect(d.count, &bar);
    // The label's box, on the tab, ending where the scroll bar begins.
    const RECT label{tab.left + Pixels(3855), tab.top + Pixels(1980), tab.left + Pixels(5055),
                     std::min<LONG>(tab.top + Pixels(2235), bar.top)};
    // The neighbouring counts are candidates too, so a label that is off by one is reported as the
    // wrong number rather than as unreadable.
    const std::vector<std::wstring> candidates{std::to_wstring(fish - 1) + L"匹", std::to_wstring(fish) + L"匹",
                                               std::to_wstring(fish + 1) + L"匹"};
    std::string account;
    if (WaitForControlText(label, candidates, 1, kTabFont, kReactMs, &account)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the count label does not show " << fish << "匹: " << account;
}

::testing::AssertionResult EndsAfterOk(SaverProcess& saver, const SettingsDialog& d) {
    // Succeeds only if the program ends after the OK click, within the exit timeout and with exit
    // code 0.
    ClickOn(d.ok);
    if (!saver.WaitForExit(kExitTimeoutMs)) return ::testing::AssertionFailure() << "the program did not end after OK";
    if (saver.ExitCode() != 0) return ::testing::AssertionFailure() << "exit code " << saver.ExitCode();
    return ::testing::AssertionSuccess();
}

TEST(DialogSettings, WithNothingStoredOpensOnTheBackgroundTabWithTheDefaultsAndOkWritesThem) {
    SaverProcess saver;
    HWND window = StartSettingsDialog(saver, {});
    ASSERT_NE(window, nullptr);
    SettingsDialog d(window);
    ASSERT_TRUE(d.Complete());

    // The four page captions, in tab order.
    EXPECT_EQ(TabTexts(d.tabs), (std::vector<std::wstring>{L"背景", L"マンボウ", L"時計・日付", L"サウンド"}));
    EXPECT_EQ(CurrentTab(d.tabs), kBackgroundTab);
    EXPECT_TRUE(IsWindowVisible(d.plain) && IsWindowVisible(d.chooseColour)) << "the background tab's controls show";
    EXPECT_FALSE(IsWindowVisible(d.right) || IsWindowVisible(d.count) || IsWindowVisible(d.clockOn) ||
                 IsWindowVisible(d.sound))
        << "the other tabs' controls are hidden";
    // The defaults: plain background with 色の選択 enabled, right direction, single colour, clock on,
    // count 0 (one fish), size 30, speed 100 and sound 0.
    ExpectShows(d, Shown{&SettingsDialog::plain, false, true, &SettingsDialog::right, &SettingsDialog::singleColour,
                         &SettingsDialog::clockOn, 0, 30, 100, 0});
    EXPECT_TRUE(CountLabelShows(d, 1));
    // Checked before OK to show that opening and reading the dialog write nothing.
    EXPECT_TRUE(StoredSettings(saver).empty()) << "nothing is written before OK";

    ASSERT_TRUE(EndsAfterOk(saver, d));
    EXPECT_EQ(StoredSettings(saver), kDefaultsWritten);
    EXPECT_TRUE(SettingsFileIsUtf16(saver)) << "OK made a file in the ANSI code page";
}

// OK on a settings file that the file system refuses (its read-only
// attribute, the file in the ANSI code page or in UTF-16LE) says so in the
// program's message box, naming the file, and the dialog stays open with the
// choices as they were; the file keeps every byte. Once the file can be
// written again, the same OK saves the choices and ends the program.
TEST(DialogSettings, OkOnAReadOnlyFileSaysSoAndKeepsTheDialogOpenWithTheChoices) {
    // The same steps run twice: once on a file in the ANSI code page and once on a UTF-16LE file
    // made before the dialog opens.
    for (const bool utf16 : {false, true}) {
        SCOPED_TRACE(utf16 ? "UTF-16LE file" : "ANSI file");
        SaverProcess saver;
        // The file must be made UTF-16LE before the dialog starts. The assertion after the start
        // confirms that storing the settings kept that encoding.
        if (utf16) MakeUtf16SettingsFile(saver);
        HWND window = StartSettingsDialog(saver, {{L"HAIKEI", L"4"}, {L"KAZU", L"5"}});
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(SettingsFileIsUtf16(saver), utf16);
        const std::wstring file = saver.AppData() + L"\\Pokona\\CONTROL.INI";
        // Read-only is set only after the dialog is open. The bytes are taken afterwards, so the
        // later comparison covers the whole file.
        ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
        const std::string before = SettingsFileBytes(saver);
        SettingsDialog d(window);
        ASSERT_TRUE(d.Complete());
        ASSERT_TRUE(ShowTab(d, kFishTab, d.count));
        // One arrow click moves the count from the stored 5 to 6. This is the change that must
        // survive the failed save.
        ClickScrollBar(d.count, ScrollPart::RightArrow);
        ASSERT_TRUE(WaitUntil([&] { return ScrollPosition(d.count) == 6; }, kReactMs));

        ClickOn(d.ok);
        // The program's message box carries the program's own title, kTitle.
        HWND box = WaitForDialog(saver, kTitle, kReactMs);
        ASSERT_NE(box, nullptr) << "no message came";
        const MessageBoxContents contents = ReadMessageBox(box);
        EXPECT_TRUE(contents.text.starts_with(kSaveFailedMessage)) << contents.text;
        EXPECT_NE(contents.text.find(file), std::wstring::npos) << "the message does not name the file";
        // The message offers only an OK button, which is clicked to dismiss it.
        EXPECT_EQ(contents.buttonIds, (std::vector<int>{IDOK}));
        const std::vector<HWND> buttons = Controls(box, L"Button");
        ASSERT_EQ(buttons.size(), 1u);
        ClickOn(buttons[0]);
        // Waits for the message box to go before checking the dialog, which then gets input again.
        ASSERT_TRUE(WaitUntil([&] { return DialogGone(saver, kTitle); }, kReactMs)) << "the message stays";

        EXPECT_TRUE(saver.Running()) << "the program ended";
        EXPECT_TRUE(IsWindowVisible(window)) << "the dialog closed";
        EXPECT_EQ(ScrollPosition(d.count), 6) << "the choice was lost";
        EXPECT_TRUE(Checked(d.picture));
        // A failed save leaves the file byte for byte as it was.
        EXPECT_EQ(SettingsFileBytes(saver), before) << "the read-only file was changed";

        ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL));
        // The dialog is disabled while the message box is up, and must be enabled again before OK
        // can be clicked.
        ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(window); }, kReactMs)) << "the dialog stays disabled";
        ASSERT_TRUE(EndsAfterOk(saver, d));
        // KAZU 6 shows that the change made before the failed save was kept and is saved by the
        // second OK.
        EXPECT_EQ(StoredSettings(saver), With(kDefaultsWritten, {{L"HAIKEI", L"4"}, {L"KAZU", L"6"}}));
    }
}

// One stored setup, with what the dialog shows for it, what the count label reads, and what OK
// writes.
struct StoredCase {
    const char* name;
    Settings stored;
    Shown shown;
    int fish;  // what the count label says
    Stored written;
};
// Lets gtest print a case by its name.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class DialogSettingsStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(DialogSettingsStored, ShowsThemAndOkWritesWhatIsShown) {
    const StoredCase& c = GetParam();
    SaverProcess saver;
    HWND window = StartSettingsDialog(saver, c.stored);
    ASSERT_NE(window, nullptr);
    SettingsDialog d(window);
    ASSERT_TRUE(d.Complete());
    ExpectShows(d, c.shown);
    EXPECT_TRUE(CountLabelShows(d, c.fish));
    ASSERT_TRUE(EndsAfterOk(saver, d));
    EXPECT_EQ(StoredSettings(saver), c.written);
    // The stored file was made in the ANSI code page; OK turned it into
    // UTF-16LE with every value kept.
    EXPECT_TRUE(SettingsFileIsUtf16(saver));
}

// Settings that OK writes back as they were stored, with the defaults for
// any key not stored.
const Settings kPictureTwoFish{{L"HAIKEI", L"4"},
                               {L"KAZU", L"1"},
                               {L"OOKISA", L"55"},
                               {L"SOUND", L"7"},
                               {L"SWIMSPEED", L"250"},
                               {L"DERUICHI", L"3"},
                               {L"TOKEIWOHYOUJISURUKA", L"1"},
                               {L"MANBOUSUGATA", L"1"},
                               {L"FILEMEI", L"D:\\海\\マンボウ.jpg"}};
// Values at the ends of their ranges, which show unchanged on the scroll bars and are written back
// as stored.
const Settings kScreenAsItWasAtTheEnds{{L"HAIKEI", L"5"},     {L"KAZU", L"-1"},     {L"OOKISA", L"400"},
                                       {L"SOUND", L"20"},     {L"SWIMSPEED", L"1"}, {L"DERUICHI", L"1"},
                                       {L"TOKEIWOHYOUJISURUKA", L"0"}};
// The expected file after OK: kDefaultsWritten with the stored values put over it.
Stored WrittenBack(const Settings& stored) { return With(kDefaultsWritten, Stored(stored.begin(), stored.end())); }

// The count label reads the stored KAZU plus one: KAZU 1 reads 2, and KAZU -1 reads 0.
INSTANTIATE_TEST_SUITE_P(Dialog, DialogSettingsStored,
                         ::testing::Values(
                             // KAZU 1 is the scroll bar's own first value: the label is right
                             // although setting it changes nothing.
                             StoredCase{"PictureTwoFishRoamingColourfulNoClock", kPictureTwoFish,
                                        Shown{&SettingsDialog::picture, true, false, &SettingsDialog::roaming,
                                              &SettingsDialog::colourful, &SettingsDialog::clockOff, 1, 55, 250, 7},
                                        2, WrittenBack(kPictureTwoFish)},
                             // The fixed colours of older versions show as the plain colour and
                             // are stored as it.
                             StoredCase{"OldFixedColourModeBecomesThePlainColour",
                                        {{L"HAIKEI", L"2"}, {L"DERUICHI", L"2"}},
                                        Shown{&SettingsDialog::plain, false, true, &SettingsDialog::left,
                                              &SettingsDialog::singleColour, &SettingsDialog::clockOn, 0, 30, 100, 0},
                                        1,
                                        With(kDefaultsWritten, {{L"DERUICHI", L"2"}})},
                             StoredCase{"ScreenAsItWasNoFishAtTheEnds", kScreenAsItWasAtTheEnds,
                                        Shown{&SettingsDialog::asItWas, false, false, &SettingsDialog::bothWays,
                                              &SettingsDialog::singleColour, &SettingsDialog::clockOn, -1, 400, 1, 20},
                                        0, WrittenBack(kScreenAsItWasAtTheEnds)}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// Every change is made with the mouse, each step waiting for the dialog to follow, since clicks
// are handled asynchronously.
TEST(DialogSettings, ChangesMadeWithTheControlsAreWrittenByOk) {
    SaverProcess saver;
    HWND window = StartSettingsDialog(saver, {});
    ASSERT_NE(window, nullptr);
    SettingsDialog d(window);
    ASSERT_TRUE(d.Complete());

    // Each background option enables exactly the button that belongs to it.
    ClickOn(d.picture);
    // 絵 enables only 絵の選択; そのまま below enables neither choose button.
    EXPECT_TRUE(WaitUntil([&] { return Checked(d.picture) && Enabled(d.choosePicture) && !Enabled(d.chooseColour); },
                          kReactMs));
    EXPECT_FALSE(Checked(d.plain));
    ClickOn(d.asItWas);
    EXPECT_TRUE(WaitUntil(
        [&] {
            return Checked(d.asItWas) && !Checked(d.picture) && !Enabled(d.choosePicture) && !Enabled(d.chooseColour);
        },
        kReactMs));

    ASSERT_TRUE(ShowTab(d, kFishTab, d.count));
    ClickScrollBar(d.count, ScrollPart::RightArrow);
    // Two right-arrow clicks take the count from 0 to 1 and then to 2, so the label reads 3匹.
    ASSERT_TRUE(WaitUntil([&] { return ScrollPosition(d.count) == 1; }, kReactMs));
    ClickScrollBar(d.count, ScrollPart::RightArrow);
    ASSERT_TRUE(WaitUntil([&] { return ScrollPosition(d.count) == 2; }, kReactMs));
    EXPECT_TRUE(CountLabelShows(d, 3));
    // A click on the track moves by a large step, taking the size from the default 30 to 80.
    ClickScrollBar(d.size, ScrollPart::TrackNearRight);  // a large step: 50
    EXPECT_TRUE(WaitUntil([&] { return ScrollPosition(d.size) == 80; }, kReactMs)) << ScrollPosition(d.size);
    ClickScrollBar(d.speed, ScrollPart::LeftArrow);
    // One left-arrow click takes the speed from the default 100 to 99.
    EXPECT_TRUE(WaitUntil([&] { return ScrollPosition(d.speed) == 99; }, kReactMs)) << ScrollPosition(d.speed);
    ClickOn(d.bothWays);
    EXPECT_TRUE(WaitUntil([&] { return Checked(d.bothWays) && !Checked(d.right); }, kReactMs));
    ClickOn(d.colourful);
    EXPECT_TRUE(WaitUntil([&] { return Checked(d.colourful) && !Checked(d.singleColour); }, kReactMs));

    ASSERT_TRUE(ShowTab(d, kClockTab, d.clockOff));
    ClickOn(d.clockOff);
    EXPECT_TRUE(
        WaitUntil([&] { return Checked(d.clockOff) && !Enabled(d.clockFormat) && !Enabled(d.clockFont); }, kReactMs));

    ASSERT_TRUE(ShowTab(d, kSoundTab, d.sound));
    ClickScrollBar(d.sound, ScrollPart::RightArrow);
    EXPECT_TRUE(WaitUntil([&] { return ScrollPosition(d.sound) == 1; }, kReactMs));

    EXPECT_TRUE(StoredSettings(saver).empty()) << "nothing is written before OK";
    ASSERT_TRUE(EndsAfterOk(saver, d));
    // HAIKEI 5 stands for そのまま, DERUICHI 1 for both ways, MANBOUSUGATA 1 for colourful and
    // TOKEIWOHYOUJISURUKA 1 for no clock, as the stored cases above show.
    EXPECT_EQ(StoredSettings(saver), With(kDefaultsWritten, {{L"HAIKEI", L"5"},
                                                             {L"KAZU", L"2"},
                                                             {L"OOKISA", L"80"},
                                                             {L"SOUND", L"1"},
                                                             {L"DERUICHI", L"1"},
                                                             {L"SWIMSPEED", L"99"},
                                                             {L"TOKEIWOHYOUJISURUKA", L"1"},
                                                             {L"MANBOUSUGATA", L"1"}}));
}

// Sends four keyboard events in one call: Alt down, F4 down, F4 up, Alt up. The input goes to the
// window in front.
void PressAltF4() {
    INPUT keys[4]{};
    for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_MENU;
    keys[1].ki.wVk = VK_F4;
    keys[2].ki.wVk = VK_F4;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_MENU;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    // Each event carries the scan code of its virtual key as well as the key itself.
    for (INPUT& key : keys) key.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key.ki.wVk, MAPVK_VK_TO_VSC));
    SendInput(4, keys, sizeof(INPUT));
}

struct CloseCase {
    const char* name;
    // Whether settings are stored before the dialog opens. Without them there is no settings file
    // at the start.
    bool withFile;
    std::function<void(HWND)> close;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class DialogSettingsClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(DialogSettingsClose, AfterChangesWritesNothingAndEnds) {
    const CloseCase& c = GetParam();
    SaverProcess saver;
    // With a file, the count starts at the stored 5, so one arrow click gives 6; without one it
    // goes from 0 to 1.
    HWND window = StartSettingsDialog(saver, c.withFile ? Settings{{L"HAIKEI", L"4"}, {L"KAZU", L"5"}} : Settings{});
    ASSERT_NE(window, nullptr);
    // The file's bytes before any change. Whichever way the dialog is closed, it must leave them
    // as they were.
    const std::string before = SettingsFileBytes(saver);
    SettingsDialog d(window);
    ASSERT_TRUE(d.Complete());
    ClickOn(d.asItWas);
    ASSERT_TRUE(WaitUntil([&] { return Checked(d.asItWas); }, kReactMs));
    ASSERT_TRUE(ShowTab(d, kFishTab, d.count));
    ClickScrollBar(d.count, ScrollPart::RightArrow);
    ASSERT_TRUE(WaitUntil([&] { return ScrollPosition(d.count) == (c.withFile ? 6 : 1); }, kReactMs));

    // Alt+F4 reaches only the window in front, so every way of closing waits for the dialog to be
    // in front.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, kReactMs)) << "the dialog is not in front";
    c.close(window);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs)) << "the program did not end";
    EXPECT_EQ(saver.ExitCode(), 0u);
    EXPECT_EQ(SettingsFileBytes(saver), before);
    // Without stored settings, closing must not even create the settings folder.
    if (!c.withFile) {
        EXPECT_FALSE(testing::Exists(saver.AppData() + L"\\Pokona"))
            << "no settings folder is made";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogSettingsClose,
    ::testing::Values(CloseCase{"CloseMessage", true, [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); }},
                      CloseCase{"SystemMenuClose", true, [](HWND w) { PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
                      CloseCase{"AltF4", true, [](HWND) { PressAltF4(); }},
                      CloseCase{"CloseMessageWithoutAFile", false, [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); }}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST(DialogSettings, EscapeDoesNothingAndEnterPressesOk) {
    SaverProcess saver;
    HWND window = StartSettingsDialog(saver, {{L"KAZU", L"3"}});
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, kReactMs)) << "the dialog is not in front";

    // Escape neither ends the program nor closes the dialog, and the stored KAZU stays the only
    // setting.
    PressKey(VK_ESCAPE);
    Sleep(500);
    EXPECT_TRUE(saver.Running());
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(StoredSettings(saver), (Stored{{L"KAZU", L"3"}}));

    PressKey(VK_RETURN);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs)) << "Enter did not press OK";
    // Enter acts as OK, writing the defaults together with the stored KAZU 3.
    EXPECT_EQ(StoredSettings(saver), With(kDefaultsWritten, {{L"KAZU", L"3"}}));
}

// The keyboard alone, without changing anything: every control of every
// page gets the focus (Tab), the pages turn with Ctrl+Tab, Ctrl+PageDown,
// Ctrl+Shift+Tab and Ctrl+PageUp, and Enter presses OK. Every choice stored
// comes back as it was.
TEST(DialogSettings, TabbingThroughEveryPageAndEnterStoreTheChoicesAsTheyWere) {
    // Every key is stored with a value that is not its default, so a choice lost while tabbing
    // would show in the final comparison.
    const Stored stored{{L"HAIKEI", L"4"},         {L"KAZU", L"5"},
                        {L"OOKISA", L"40"},        {L"SOUND", L"2"},
                        {L"DERUICHI", L"2"},       {L"SWIMSPEED", L"120"},
                        {L"TOKEIWOHYOUJISURUKA", L"1"}, {L"MANBOUSUGATA", L"1"},
                        {L"FILEMEI", L"C:\\花見.bmp"}};
    SaverProcess saver;
    HWND window = StartSettingsDialog(saver, Settings(stored.begin(), stored.end()));
    ASSERT_NE(window, nullptr);
    SettingsDialog d(window);
    ASSERT_TRUE(d.Complete());
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, kReactMs)) << "the dialog is not in front";

    // Ten Tab presses on each page move the focus from control to control. Changing nothing is
    // proved by the checks of what is shown and stored at the end.
    auto tabThroughPage = [&] {
        for (int i = 0; i < 10; ++i) PressKey(VK_TAB);
    };
    // Presses the keys together, then waits until the tab control reports the page and a control
    // of it is visible.
    auto turnsTo = [&](std::initializer_list<WORD> keys, int tab, HWND shown) {
        PressKeys(keys);
        return WaitUntil([&] { return CurrentTab(d.tabs) == tab && IsWindowVisible(shown); }, kReactMs);
    };
    tabThroughPage();
    ASSERT_TRUE(turnsTo({VK_CONTROL, VK_TAB}, kFishTab, d.count)) << "Ctrl+Tab shows the fish page";
    tabThroughPage();
    ASSERT_TRUE(turnsTo({VK_CONTROL, VK_NEXT}, kClockTab, d.clockOn));
    tabThroughPage();
    ASSERT_TRUE(turnsTo({VK_CONTROL, VK_TAB}, kSoundTab, d.sound));
    tabThroughPage();
    // Ctrl+PageDown on the last page wraps round to the first.
    ASSERT_TRUE(turnsTo({VK_CONTROL, VK_NEXT}, kBackgroundTab, d.plain)) << "past the last page: the first";
    // Ctrl+Shift+Tab on the first page wraps round to the last.
    ASSERT_TRUE(turnsTo({VK_CONTROL, VK_SHIFT, VK_TAB}, kSoundTab, d.sound)) << "before the first page: the last";
    ASSERT_TRUE(turnsTo({VK_CONTROL, VK_PRIOR}, kClockTab, d.clockOn));
    ASSERT_TRUE(turnsTo({VK_CONTROL, VK_NEXT}, kSoundTab, d.sound));
    ASSERT_TRUE(turnsTo({VK_CONTROL, VK_TAB}, kBackgroundTab, d.plain));
    // The stored values as shown: HAIKEI 4 as 絵, DERUICHI 2 as left, MANBOUSUGATA 1 as colourful,
    // TOKEIWOHYOUJISURUKA 1 as no clock, KAZU 5 as position 5.
    ExpectShows(d, Shown{&SettingsDialog::picture, true, false, &SettingsDialog::left, &SettingsDialog::colourful,
                         &SettingsDialog::clockOff, 5, 40, 120, 2});

    PressKey(VK_RETURN);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs)) << "Enter did not press OK";
    // The settings after Enter must equal the stored ones, FILEMEI included.
    EXPECT_EQ(StoredSettings(saver), stored);
}

TEST(DialogSettings, ArrowKeyMovesTheCheckedDirectionToTheNextOne) {
    SaverProcess saver;
    HWND window = StartSettingsDialog(saver, {{L"DERUICHI", L"0"}});
    ASSERT_NE(window, nullptr);
    SettingsDialog d(window);
    ASSERT_TRUE(d.Complete());
    ASSERT_TRUE(ShowTab(d, kFishTab, d.right));
    // The click also gives 右へ the focus, so the arrow key that follows acts on the direction
    // group.
    ClickOn(d.right);
    ASSERT_TRUE(Checked(d.right));
    // The right arrow moves the check from 右へ to the next button, 左右両方へ.
    PressKey(VK_RIGHT);
    EXPECT_TRUE(WaitUntil([&] { return Checked(d.bothWays) && !Checked(d.right); }, kReactMs));
    PressKey(VK_RETURN);
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs)) << "Enter did not press OK";
    // DERUICHI 1 stands for both ways, replacing the stored 0 for right.
    EXPECT_EQ(StoredSettings(saver), With(kDefaultsWritten, {{L"DERUICHI", L"1"}}));
}

}  // namespace
}  // namespace pokona::e2e
