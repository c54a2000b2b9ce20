/*
 * Form2 models the settings dialog. The constructor lays out its four tabs of controls and wires
 * each control's event to a member. Load reads every key through the dialog reader into those
 * controls. The option buttons enable or disable the buttons that open the sub-dialogs. OK writes
 * all keys in one Save and closes only when that Save succeeds. app_.PendingPictureFile is shared
 * with the picture chooser: Load seeds it from FILEMEI, the chooser may replace it, and OK stores
 * whatever it then holds.
 */
#include "dialogs/settings_dialog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/file_path.h"
#include "core/messages.h"
#include "dialogs/application.h"
#include "settings/background_mode.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"
#include "version.h"

namespace pokona {

namespace {

constexpr WindowLayout kWindow{
    .caption = "ポコナスクリーンセーバーの設定",
    .width = 9300,
    .height = 5610,
    .font = kMsGothic9,
    .border = WindowBorder::FixedDialog,
    .showInTaskbar = true,
};

// The mode each background option ("単色", "絵", "そのまま") stores in HAIKEI.
constexpr std::array<BackgroundMode, 3> kBackgroundModeOfOption{BackgroundMode::PlainColour, BackgroundMode::Picture,
                                                                BackgroundMode::ScreenAsItWas};

// The background option that shows a number read from HAIKEI, compared
// exactly: a fraction or a number beyond the modes has none. The fixed
// colours, which no option stores, show as "単色".
std::optional<int> BackgroundOptionOf(double mode) {
    // The test is written negated so that a NaN fails it as well, since every comparison with NaN
    // is false. A fraction such as 1.5 also fails, because it differs from its floor of 1.
    if (!(mode >= ModeNumber(BackgroundMode::FixedBlue) && mode <= ModeNumber(BackgroundMode::PlainColour)) ||
        mode != std::floor(mode))
        return std::nullopt;
    // A whole number inside the range is looked up among the three stored modes. For example,
    // Picture's number gives index 1 ("絵"). A fixed colour matches none of them and falls to index
    // 0.
    const auto option = std::ranges::find(kBackgroundModeOfOption, static_cast<BackgroundMode>(static_cast<int>(mode)));
    return option == kBackgroundModeOfOption.end() ? 0 : static_cast<int>(option - kBackgroundModeOfOption.begin());
}

// This is the reader passed to every setting read in Load.
constexpr SettingReader kDialog = SettingReader::Dialog;

}  // namespace

// The help file lies in the program's own folder.
std::string HelpFilePath(const std::string& programFolder) { return JoinFolderAndFile(programFolder, kHelpFileName); }

Form2::Form2(Application& app)
    : DialogModel(app, kWindow),
      SSTab1({"背景", "マンボウ", "時計・日付", "サウンド"}),
      Option1(3, 0),
      Command3(false),
      Command6(false),
      Option3(4),
      Option2(2),
      Label2("1匹"),
      HScroll1(keys::KAZU.min, keys::KAZU.max, 1, 50, 1),
      HScroll2(keys::OOKISA.min, keys::OOKISA.max, 5, 50, 30),
      HScroll5(keys::SWIMSPEED.min, keys::SWIMSPEED.max, 1, 50, 100),
      Option5(2, 0),
      HScroll4(keys::SOUND.min, keys::SOUND.max, 1, 1, 0),
      Label3("Version") {
    // The option groups hand their handlers the index of the button that was clicked.
    Option1.onClick = [this](int index) { Option1Click(index); };
    Option5.onClick = [this](int index) { Option5Click(index); };
    // The fish count caption is refreshed on a change, a scroll and a key press, so it follows the
    // bar however it is moved.
    HScroll1.onChange = [this] { CountLabelRule(); };
    HScroll1.onScroll = [this] { CountLabelRule(); };
    HScroll1.onKeyPress = [this] { CountLabelRule(); };
    Command1.onClick = [this] { Ok(); };
    Command5.onClick = [this] { Help(); };
    // The sub-dialogs take nothing back here but PendingPictureFile, which
    // OK reads; no control is refreshed when one closes.
    Command3.onClick = [this] { app_.ShowModal(DialogIdOf<FormPicView>); };
    Command6.onClick = [this] { app_.ShowModal(DialogIdOf<FormColorBox>); };
    Command7.onClick = [this] { app_.ShowModal(DialogIdOf<FormClockConfig>); };
    Command8.onClick = [this] { app_.ShowModal(DialogIdOf<FontDialog>); };
    Command4.onClick = [this] { app_.ShowModal(DialogIdOf<Form3>); };

    // Tab "背景" uses the window font, the other tabs "ＭＳ Ｐゴシック".
    SetControlTable({
        {"SSTab1", SSTab1, "", 240, 240, 8685, 4095, "", -1, kMsGothic9},  // the four tabs
        // Tab "背景".
        {"Frame1", kFrame, "背景は", 360, 600, 3255, 735, "SSTab1", 0, kMsGothic9},
        {"Option1(0)", Option1[0], "単色", 240, 360, 975, 270, "Frame1", 0, kMsGothic9},
        {"Option1(1)", Option1[1], "絵", 1200, 360, 855, 270, "Frame1", 0, kMsGothic9},
        {"Option1(2)", Option1[2], "そのまま", 2040, 360, 1095, 270, "Frame1", 0, kMsGothic9},
        {"Command3", Command3, "絵の選択", 3960, 840, 1335, 495, "SSTab1", 0, kMsGothic9},
        {"Command6", Command6, "色の選択", 5520, 840, 1335, 495, "SSTab1", 0, kMsGothic9},
        // Tab "マンボウ"; the direction options stand left to right as 2, 0, 1, 3.
        {"Frame2", kFrame, "マンボウの泳ぐ向きは", 360, 480, 4215, 735, "SSTab1", 1, kMsPGothic9},
        {"Option3(2)", Option3[2], "左へ", 360, 360, 735, 270, "Frame2", 1, kMsPGothic9},
        {"Option3(0)", Option3[0], "右へ", 1080, 360, 855, 270, "Frame2", 1, kMsPGothic9},
        {"Option3(1)", Option3[1], "左右両方へ", 1920, 360, 1215, 270, "Frame2", 1, kMsPGothic9},
        {"Option3(3)", Option3[3], "回遊", 3240, 360, 855, 270, "Frame2", 1, kMsPGothic9},
        {"Frame4", kFrame, "マンボウの姿", 360, 1320, 4215, 615, "SSTab1", 1, kMsPGothic9},
        {"Option2(0)", Option2[0], "単色", 240, 240, 975, 270, "Frame4", 1, kMsPGothic9},
        {"Option2(1)", Option2[1], "カラフル", 1320, 240, 1095, 270, "Frame4", 1, kMsPGothic9},
        {"Label1", kLabel, "マンボウの数", 2040, 1980, 1695, 255, "SSTab1", 1, kMsPGothic9, kTransparent},
        {"Label2", Label2, "1匹", 3855, 1980, 1200, 255, "SSTab1", 1, kMsPGothic9, kTransparent | kRightAligned},
        {"HScroll1", HScroll1, "", 600, 2220, 4575, 270, "SSTab1", 1, kMsPGothic9},  // fish count
        {"Label4", kLabel, "小さい", 600, 2580, 1455, 255, "SSTab1", 1, kMsPGothic9, kTransparent},
        {"Label6", kLabel, "マンボウの大きさ", 1920, 2580, 2175, 255, "SSTab1", 1, kMsPGothic9, kTransparent},
        {"Label5", kLabel, "大きい", 3855, 2580, 1200, 255, "SSTab1", 1, kMsPGothic9, kTransparent | kRightAligned},
        {"HScroll2", HScroll2, "", 600, 2820, 4575, 270, "SSTab1", 1, kMsPGothic9},  // fish size
        {"Label15", kLabel, "遅い", 600, 3180, 1455, 255, "SSTab1", 1, kMsPGothic9, kTransparent},
        {"Label13", kLabel, "マンボウの泳ぐスピード", 1920, 3180, 2175, 255, "SSTab1", 1, kMsPGothic9, kTransparent},
        {"Label14", kLabel, "速い", 3855, 3180, 1200, 255, "SSTab1", 1, kMsPGothic9, kTransparent | kRightAligned},
        {"HScroll5", HScroll5, "", 600, 3420, 4575, 270, "SSTab1", 1, kMsPGothic9},  // swimming speed
        // Tab "時計・日付".
        {"Frame3", kFrame, "時計の表示は", 360, 600, 2535, 735, "SSTab1", 2, kMsPGothic9},
        {"Option5(0)", Option5[0], "する", 240, 360, 975, 270, "Frame3", 2, kMsPGothic9},
        {"Option5(1)", Option5[1], "しない", 1320, 360, 975, 270, "Frame3", 2, kMsPGothic9},
        {"Command7", Command7, "時計形式の選択...", 3120, 840, 1815, 495, "SSTab1", 2, kMsPGothic9},
        {"Command8", Command8, "時計ﾌｫﾝﾄの選択...", 5040, 840, 1815, 495, "SSTab1", 2, kMsPGothic9},
        // Tab "サウンド".
        {"Label12", kLabel, "鳴らない", 480, 1080, 1095, 255, "SSTab1", 3, kMsPGothic9, kTransparent},
        {"Label10", kLabel, "サウンド", 2040, 1080, 1815, 255, "SSTab1", 3, kMsPGothic9, kTransparent},
        {"Label11", kLabel, "頻繁に鳴る", 3735, 1080, 1200, 255, "SSTab1", 3, kMsPGothic9, kTransparent | kRightAligned},
        {"HScroll4", HScroll4, "", 480, 1320, 4575, 270, "SSTab1", 3, kMsPGothic9},  // sound chance
        // Below the tabs, in window coordinates.
        {"Command1", Command1, "OK", 480, 4560, 1335, 435, "", -1, kMsGothic9, kDefaultButton},
        {"Command5", Command5, "ﾍﾙﾌﾟ", 2160, 4560, 1335, 495, "", -1, kMsGothic9},
        {"Command4", Command4, "About...", 3840, 4560, 1335, 495, "", -1, kMsGothic9},
        {"Label3", Label3, "Version", 5520, 4680, 3375, 735, "", -1, kMsGothic9, kTransparent},
    });
}

// The path is kept on the application so that CloseHandling later quits the same help file.
void Form2::SetHelpFilePath() { app_.HelpFile = HelpFilePath(app_.Platform().program.ProgramFolder()); }

void Form2::Load() {
    SettingsStore& settings = app_.Settings();

    // This is done first, so the help path is in place before anything else in Load runs.
    SetHelpFilePath();
    // The version caption uses "\r" to separate its lines.
    Label3.SetCaption(std::string("ポコナスクリーンセーバー \rVersion ") + std::to_string(POKONA_VERSION_MAJOR) + "." +
                      std::to_string(POKONA_VERSION_MINOR) + "\r");
    CentreOnScreen();
    // Seeding the pending file means OK writes back the stored picture unchanged when the chooser
    // is never used or is cancelled.
    app_.PendingPictureFile = ReadTextSetting(settings, keys::FILEMEI, kDialog);

    // The selection is cleared first, so an unusable HAIKEI leaves no background option selected.
    // Ok then turns that empty selection into a removal of the key.
    Option1.ClearSelection();
    if (const std::optional<int> option = BackgroundOptionOf(ReadNumberSetting(settings, keys::HAIKEI, kDialog))) {
        Option1.Select(*option);
    } else {
        // The message is shown only when HAIKEI has no option, and the dialog stays usable
        // afterwards.
        app_.Platform().messages.ShowMessage(std::string(BugMessage) + "0003");
    }

    // Each key's rule holds a hand-edited number to its scroll bar's range,
    // or gives the key's default for an option without a button.
    HScroll1.SetValue(ReadInt16Setting(settings, keys::KAZU, kDialog));
    // The slider holds the fish count less one, so the caption must be recomputed from it.
    CountLabelRule();
    HScroll2.SetValue(ReadInt16Setting(settings, keys::OOKISA, kDialog));
    HScroll4.SetValue(ReadInt16Setting(settings, keys::SOUND, kDialog));
    HScroll5.SetValue(ReadInt16Setting(settings, keys::SWIMSPEED, kDialog));
    // DERUICHI selects by button index, not by on-screen position: 0 is "右へ" even though it is
    // drawn second.
    Option3.Select(ReadInt16Setting(settings, keys::DERUICHI, kDialog));
    int clock = ReadInt16Setting(settings, keys::TOKEIWOHYOUJISURUKA, kDialog);
    Option5.Select(clock);
    // The handler is called directly so the clock's two sub-dialog buttons match the stored value.
    // For example, 1 ("しない") disables both.
    Option5Click(clock);
    Option2.Select(ReadInt16Setting(settings, keys::MANBOUSUGATA, kDialog));
}

// The slider's value is one less than the fish shown. A value of 0 captions "1匹" and a value of 4
// captions "5匹".
void Form2::CountLabelRule() { Label2.SetCaption(std::to_string(HScroll1.Value() + 1) + "匹"); }

// Only "単色" (0) enables the colour button and only "絵" (1) enables the picture button. "そのまま" (2)
// disables both.
void Form2::Option1Click(int index) {
    Command6.SetEnabled(index == 0);
    Command3.SetEnabled(index == 1);
}

// The clock format and font buttons are usable only while "する" (0) is selected.
void Form2::Option5Click(int index) {
    Command7.SetEnabled(index == 0);
    Command8.SetEnabled(index == 0);
}

void Form2::Ok() {
    // With no background option selected (after the "0003" message) there is
    // no mode to store: the key is removed, so every reader uses its default.
    const std::optional<int> option = Option1.Selected();
    // All keys go in a single Save. A group with no selection is written as its first button, 0.
    // FILEMEI takes the pending path, whichever dialog set it last.
    const bool saved = app_.Save({
        option ? SettingWrite(keys::HAIKEI, ModeNumber(kBackgroundModeOfOption[static_cast<std::size_t>(*option)]))
               : SettingWrite::Removal(keys::HAIKEI),
        {keys::KAZU, HScroll1.Value()},
        {keys::OOKISA, HScroll2.Value()},
        {keys::SOUND, HScroll4.Value()},
        {keys::DERUICHI, Option3.Selected().value_or(0)},
        {keys::SWIMSPEED, HScroll5.Value()},
        {keys::TOKEIWOHYOUJISURUKA, Option5.Selected().value_or(0)},
        {keys::MANBOUSUGATA, Option2.Selected().value_or(0)},
        {keys::FILEMEI, app_.PendingPictureFile},
    });
    // When the Save fails, the dialog stays open with the user's choices intact.
    if (saved) CloseHandling();
}

// The window's close box shares the close path with OK but saves nothing.
void Form2::CloseBox() { CloseHandling(); }

void Form2::CloseHandling() {
    // The help viewer opened for this program's help file is told to quit before the window
    // closes.
    app_.Platform().help.Quit(app_.HelpFile);
    Close();
}

// Help shows the file recorded by SetHelpFilePath.
void Form2::Help() { app_.ShowHelp(); }

}  // namespace pokona
