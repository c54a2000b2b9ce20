// FontDialog, the clock font dialog: the clock's font, bold, italic and
// colour, with a live preview of the clock text in the format that the clock
// format dialog's buttons give; OK writes the four keys at once.
#pragma once

#include <string>

#include "dialogs/dialog_model.h"

namespace pokona {

class FontDialog final : public DialogModel {
public:
    static constexpr double kPickedFontPoints = 30;

    explicit FontDialog(Application& app);

    void Load() override;
    void CloseBox() override;

    // Fills lstMatchFonts with the screen fonts in the platform's order,
    // leaving out the vertical-writing "@" names, and selects the stored font.
    // Pending events run before each font is taken.
    void FillFontList();
    // The preview's text: the clock text in the clock format dialog's dial
    // and seconds choice, set only when it differs from the caption.
    void UpdatePreview();
    // Bold and italic of the preview from the two check boxes.
    void ApplyFontStyle();
    // A font row was picked (click or double click).
    void FontListClick();
    // A colour row was picked.
    void ColourListClick();
    // OK (cmdOK, or Enter): the four writes, saved as one, then closes;
    // a save that fails leaves the dialog open.
    void Ok();

    ListControl lstMatchFonts;
    ListControl List1;         // row n is colour n
    CheckBox Check1;           // "太字"
    CheckBox Check2;           // "斜体"
    Button cmdOK;              // "OK"
    StyledLabel lblFontDemo;   // the preview
    Timer Timer1;              // 100 ms: UpdatePreview

private:
    std::string storedFont_;
};

}  // namespace pokona
