#include "dialogs/colour_chooser.h"

#include "dialogs/application.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {

constexpr WindowLayout kWindow{
    .caption = "色を選んでください",
    .width = 4215,
    .height = 1845,
    .font = kMsGothic9,
    .border = WindowBorder::FixedDialog,
};

}  // namespace

FormColorBox::FormColorBox(Application& app) : DialogModel(app, kWindow) {
    Command1.onClick = [this] { Ok(); };
    SetControlTable({
        {"List1", List1, "", 120, 120, 1935, 1290},  // plain background colour
        {"Command1", Command1, "OK", 2520, 120, 1455, 495, "", -1, kMsGothic9, kDefaultButton},
    });
}

void FormColorBox::Load() {
    CentreOnScreen();
    FillColourList(List1);
    // A stored index that is no colour (hand-edited) selects the default row.
    List1.Select(ReadInt16Setting(app_.Settings(), keys::HAIKEIQBCOLOR, SettingReader::Dialog));
}

void FormColorBox::Ok() {
    const int row = List1.Selected().value_or(DefaultNumber(keys::HAIKEIQBCOLOR, SettingReader::Dialog));
    if (app_.Save({{keys::HAIKEIQBCOLOR, row}})) Close();
}

}  // namespace pokona
