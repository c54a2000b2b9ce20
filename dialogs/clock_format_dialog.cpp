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
constexpr auto L = ControlKind::Label;
constexpr auto O = ControlKind::OptionButton;
constexpr auto F = ControlKind::GroupFrame;

constexpr std::array kControls{
    ControlLayout{"Label8", L, "小さい", 240, 240, 855, 255, "", -1, kMsGothic9, kTransparent},
    ControlLayout{"Label7", L, "時計の文字サイズ", 1560, 240, 2055, 255, "", -1, kMsGothic9, kTransparent},
    ControlLayout{"Label9", L, "大きい", 3495, 240, 1200, 255, "", -1, kMsGothic9, kTransparent | kRightAligned},
    ControlLayout{"HScroll3", ControlKind::HScrollBar, "", 240, 480, 4575, 270},
    ControlLayout{"Frame3", F, "時計表示形式", 240, 840, 4575, 735},
    ControlLayout{"Option5", O, "24時間", 240, 360, 975, 270, "Frame3"},
    ControlLayout{"Option8", O, "12時間", 1320, 360, 975, 270, "Frame3"},
    ControlLayout{"Option9", O, "30時間", 2400, 360, 975, 270, "Frame3"},
    ControlLayout{"Option2", O, "29時間", 3480, 360, 975, 270, "Frame3"},
    ControlLayout{"Frame4", F, "時計の秒", 240, 1800, 2895, 615, "", -1, kMsGothic975},
    ControlLayout{"Option4(0)", O, "表示する", 240, 240, 1215, 270, "Frame4"},
    ControlLayout{"Option4(1)", O, "表示しない", 1440, 240, 1215, 270, "Frame4"},
    ControlLayout{"Frame1", F, "日付", 240, 2520, 2895, 615},
    ControlLayout{"Option1(0)", O, "表示する", 240, 240, 1215, 270, "Frame1"},
    ControlLayout{"Option1(1)", O, "表示しない", 1440, 240, 1215, 270, "Frame1"},
    ControlLayout{"Frame2", F, "曜日", 240, 3240, 2895, 615},
    ControlLayout{"Option3(0)", O, "日本語表記", 240, 240, 1215, 270, "Frame2"},
    ControlLayout{"Option3(1)", O, "英語表記", 1440, 240, 1215, 270, "Frame2"},
    ControlLayout{"Command1", ControlKind::PushButton, "OK", 1920, 4080, 1455, 495},
};

constexpr std::array<std::int16_t, 4> kDialOfButton{0, 2, 3, 4};

constexpr SettingReader kDialog = SettingReader::Dialog;

}  // namespace

FormClockConfig::FormClockConfig(Application& app)
    : DialogModel(app), HScroll3(keys::MOJIOOKISA.min, keys::MOJIOOKISA.max, 1, 20, 8), ClockFormat(4, kOption5), Option4(2), Option1(2), Option3(2) {
    InitWindow();
    Command1.onClick = [this] { Ok(); };
    Bind("HScroll3", &HScroll3);
    Bind("Option5", OptionRef{&ClockFormat, kOption5});
    Bind("Option8", OptionRef{&ClockFormat, kOption8});
    Bind("Option9", OptionRef{&ClockFormat, kOption9});
    Bind("Option2", OptionRef{&ClockFormat, kOption2});
    Bind("Option4(0)", OptionRef{&Option4, 0});
    Bind("Option4(1)", OptionRef{&Option4, 1});
    Bind("Option1(0)", OptionRef{&Option1, 0});
    Bind("Option1(1)", OptionRef{&Option1, 1});
    Bind("Option3(0)", OptionRef{&Option3, 0});
    Bind("Option3(1)", OptionRef{&Option3, 1});
    Bind("Command1", &Command1);
}

const WindowLayout& FormClockConfig::WindowTable() const { return kWindow; }

std::span<const ControlLayout> FormClockConfig::ControlTable() const { return kControls; }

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
    SettingsStore& settings = app_.Settings();
    settings.WriteSetting(keys::TOKEI, SelectedClockMode());
    settings.WriteSetting(keys::MOJIOOKISA, HScroll3.Value());
    settings.WriteSetting(keys::BYOUHYOUJI, Option4.Selected().value_or(0));
    settings.WriteSetting(keys::HIDUKEHYOUJI, Option1.Selected().value_or(0));
    settings.WriteSetting(keys::YOUBIHYOUJI, Option3.Selected().value_or(0));
    Close();
}

}  // namespace pokona
