#include "dialogs/clock_font_dialog.h"

#include <vector>

#include "core/clock_text.h"
#include "dialogs/application.h"
#include "dialogs/clock_format_dialog.h"
#include "settings/palette.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {

constexpr WindowLayout kWindow{
    .caption = "時計ﾌｫﾝﾄの選択",
    .width = 6240,
    .height = 3180,
    .font = kMsGothic9,
    .border = WindowBorder::FixedDialog,
};

constexpr FontSpec kPreviewFont{"System", 13.5, true, true};
constexpr Rgb kPreviewColour{0, 0, 255};
constexpr SettingReader kDialog = SettingReader::Dialog;

// White, the colour key's default row.
int DefaultColourRow() { return DefaultNumber(keys::TOKEISHOKU, kDialog); }

}  // namespace

FontDialog::FontDialog(Application& app)
    : DialogModel(app, kWindow),
      lblFontDemo("12:34:56", std::string(kPreviewFont.name), kPreviewFont.points, true, true, kPreviewColour),
      Timer1(100) {
    lstMatchFonts.onClick = [this] { FontListClick(); };
    lstMatchFonts.onDoubleClick = [this] { FontListClick(); };
    List1.onClick = [this] { ColourListClick(); };
    Check1.onClick = [this] { ApplyFontStyle(); };
    Check2.onClick = [this] { ApplyFontStyle(); };
    cmdOK.onClick = [this] { Ok(); };
    Timer1.onTick = [this] { UpdatePreview(); };

    // The check boxes and OK lie on top of the preview's right part.
    SetControlTable({
        {"lstMatchFonts", lstMatchFonts, "", 240, 240, 3615, 1290},  // fonts
        {"List1", List1, "", 4080, 240, 1935, 1290},                 // clock colour
        {"Check1", Check1, "太字", 3360, 1920, 855, 270},
        {"Check2", Check2, "斜体", 3360, 2280, 855, 270},
        {"cmdOK", cmdOK, "OK", 4560, 2280, 1455, 495, "", -1, kMsGothic9, kDefaultButton},
        {"lblFontDemo", lblFontDemo, "12:34:56", 360, 1920, 5775, 1230, "", -1, kPreviewFont, kTransparent},
        {"Timer1", Timer1, "", 0, 0, 0, 0},  // refreshes the preview
    });
}

void FontDialog::Load() {
    SettingsStore& settings = app_.Settings();
    CentreOnScreen();
    FillColourList(List1);
    UpdatePreview();
    FillFontList();
    // A colour that is no palette index, or a check box value other than 0,
    // 1 and grey 2 (hand-edited), gives the key's default by its rule.
    const ColourIndex colour = ReadInt16Setting(settings, keys::TOKEISHOKU, kDialog);
    Check1.SetValue(ReadInt16Setting(settings, keys::TOKEIBOLD, kDialog));
    Check2.SetValue(ReadInt16Setting(settings, keys::TOKEIITALIC, kDialog));
    List1.Select(colour);
    lblFontDemo.colour = PaletteColour(static_cast<ColourIndex>(List1.Selected().value_or(DefaultColourRow())));
    ApplyFontStyle();
}

void FontDialog::FillFontList() {
    storedFont_ = ReadTextSetting(app_.Settings(), keys::TOKEIFONT, kDialog);
    FontCatalog& fonts = app_.Platform().fonts;
    EventPump& events = app_.Platform().events;
    std::vector<std::string> working;
    int count = fonts.ScreenFontCount();
    for (int i = 0; i < count; ++i) {
        events.LetPendingEventsRun();
        std::string name = fonts.ScreenFontName(i);
        if (name.empty() || name.front() != '@') working.push_back(std::move(name));
    }
    // Each occurrence of the stored name is selected in turn; the last one
    // stays selected. Empty names get no row.
    for (auto& name : working) {
        if (name.empty()) continue;
        bool stored = name == storedFont_;
        lstMatchFonts.AddRow(std::move(name));
        if (stored) lstMatchFonts.Select(static_cast<int>(lstMatchFonts.Rows().size()) - 1);
    }
}

void FontDialog::UpdatePreview() {
    FormClockConfig& clockConfig = app_.Dialog<FormClockConfig>();
    std::string text =
        FormatClockText(app_.Platform().clock, clockConfig.SelectedClockMode(), clockConfig.SelectedHideSeconds());
    if (text != lblFontDemo.caption) lblFontDemo.caption = std::move(text);
}

void FontDialog::ApplyFontStyle() {
    lblFontDemo.bold = Check1.Value() != 0;
    lblFontDemo.italic = Check2.Value() != 0;
}

void FontDialog::FontListClick() {
    if (!lstMatchFonts.Selected()) return;
    app_.ChosenFontRow = static_cast<std::int16_t>(*lstMatchFonts.Selected());
    lblFontDemo.fontName = lstMatchFonts.SelectedText();
    lblFontDemo.points = kPickedFontPoints;
}

void FontDialog::ColourListClick() {
    if (auto row = List1.Selected()) lblFontDemo.colour = PaletteColour(static_cast<ColourIndex>(*row));
}

void FontDialog::Ok() {
    const auto& fonts = lstMatchFonts.Rows();
    int chosen = app_.ChosenFontRow;
    // With no font row at ChosenFontRow (no fonts listed) the stored name is
    // written back unchanged.
    std::string font =
        chosen >= 0 && chosen < static_cast<int>(fonts.size()) ? fonts[static_cast<std::size_t>(chosen)] : storedFont_;
    const bool saved = app_.Save({
        {keys::TOKEISHOKU, List1.Selected().value_or(DefaultColourRow())},
        {keys::TOKEIFONT, font},
        {keys::TOKEIBOLD, Check1.Value()},
        {keys::TOKEIITALIC, Check2.Value()},
    });
    if (!saved) return;
    Timer1.SetEnabled(false);
    Close();
}

void FontDialog::CloseBox() {
    Timer1.SetEnabled(false);
    Close();
}

}  // namespace pokona
