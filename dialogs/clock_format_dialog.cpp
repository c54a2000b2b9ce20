#include "dialogs/clock_format_dialog.h"

#include <array>

#include "dialogs/application.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {

constexpr WindowLayout kWindow{
    .caption = "時計形式の選択",
    .width = 5100,
    .height = 4800,
    .font = kMsGothic9,
    .border = WindowBorder::FixedDialog,
    .centreWhenShown = true,
};

constexpr FontSpec kMsGothic975{"ＭＳ ゴシック", 9.75};
constexpr std::array<std::int16_t, 4> kDialOfButton{0, 2, 3, 4};

constexpr SettingReader kDialog = SettingReader::Dialog;

}  // namespace

FormClockConfig::FormClockConfig(Application& app)
    : DialogModel(app, kWindow),
      HScroll3(keys::MOJIOOKISA.min, keys::MOJIOOKISA.max, 1, 20, 8),
      ClockFormat(4, kOption5),
      Option4(2),
      Option1(2),
      Option3(2) {
    Command1.onClick = [this] { Ok(); };
    SetControlTable({
        {"Label8", kLabel, "小さい", 240, 240, 855, 255, "", -1, kMsGothic9, kTransparent},
        {"Label7", kLabel, "時計の文字サイズ", 1560, 240, 2055, 255, "", -1, kMsGothic9, kTransparent},
        {"Label9", kLabel, "大きい", 3495, 240, 1200, 255, "", -1, kMsGothic9, kTransparent | kRightAligned},
        {"HScroll3", HScroll3, "", 240, 480, 4575, 270},  // clock text size
        {"Frame3", kFrame, "時計表示形式", 240, 840, 4575, 735},
        {"Option5", ClockFormat[kOption5], "24時間", 240, 360, 975, 270, "Frame3"},
        {"Option8", ClockFormat[kOption8], "12時間", 1320, 360, 975, 270, "Frame3"},
        {"Option9", ClockFormat[kOption9], "30時間", 2400, 360, 975, 270, "Frame3"},
        {"Option2", ClockFormat[kOption2], "29時間", 3480, 360, 975, 270, "Frame3"},
        {"Frame4", kFrame, "時計の秒", 240, 1800, 2895, 615, "", -1, kMsGothic975},
        {"Option4(0)", Option4[0], "表示する", 240, 240, 1215, 270, "Frame4"},
        {"Option4(1)", Option4[1], "表示しない", 1440, 240, 1215, 270, "Frame4"},
        {"Frame1", kFrame, "日付", 240, 2520, 2895, 615},
        {"Option1(0)", Option1[0], "表示する", 240, 240, 1215, 270, "Frame1"},
        {"Option1(1)", Option1[1], "表示しない", 1440, 240, 1215, 270, "Frame1"},
        {"Frame2", kFrame, "曜日", 240, 3240, 2895, 615},
        {"Option3(0)", Option3[0], "日本語表記", 240, 240, 1215, 270, "Frame2"},
        {"Option3(1)", Option3[1], "英語表記", 1440, 240, 1215, 270, "Frame2"},
        {"Command1", Command1, "OK", 1920, 4080, 1455, 495},
    });
}

void FormClockConfig::Load() {
    SettingsStore& settings = app_.Settings();
    // The dial is compared exactly; a number without a button (1, 2.5, ...)
    // leaves "24時間" selected.
    double dial = ReadNumberSetting(settings, keys::TOKEI, kDialog);
    for (std::size_t i = 0; i < kDialOfButton.size(); ++i) {
        if (dial == kDialOfButton[i]) ClockFormat.Select(static_cast<int>(i));
    }
    // Each key's rule holds a hand-edited size to the scroll bar's range, or
    // gives the key's default for an option without a button.
    HScroll3.SetValue(ReadInt16Setting(settings, keys::MOJIOOKISA, kDialog));
    Option4.Select(ReadInt16Setting(settings, keys::BYOUHYOUJI, kDialog));
    Option1.Select(ReadInt16Setting(settings, keys::HIDUKEHYOUJI, kDialog));
    Option3.Select(ReadInt16Setting(settings, keys::YOUBIHYOUJI, kDialog));
}

std::int16_t FormClockConfig::SelectedClockMode() const {
    for (int i = 0; i < ClockFormat.Count(); ++i) {
        if (ClockFormat.IsSelected(i)) return kDialOfButton[static_cast<std::size_t>(i)];
    }
    return 0;
}

std::int16_t FormClockConfig::SelectedHideSeconds() const {
    return static_cast<std::int16_t>(Option4.Selected().value_or(0));
}

void FormClockConfig::Ok() {
    const bool saved = app_.Save({
        {keys::TOKEI, SelectedClockMode()},
        {keys::MOJIOOKISA, HScroll3.Value()},
        {keys::BYOUHYOUJI, Option4.Selected().value_or(0)},
        {keys::HIDUKEHYOUJI, Option1.Selected().value_or(0)},
        {keys::YOUBIHYOUJI, Option3.Selected().value_or(0)},
    });
    if (saved) Close();
}

}  // namespace pokona
