// Form2, the settings dialog: the saver's main settings on four tabs, loaded
// when it opens and written by its OK; its buttons open the sub-dialogs.
#pragma once

#include <string>

#include "dialogs/dialog_model.h"

namespace pokona {

inline constexpr char kHelpFileName[] = "ポコナ.hlp";

// The help file path for the program's folder: exactly one "\" between the
// folder and "ポコナ.hlp" (a drive's root already ends with one).
std::string HelpFilePath(const std::string& programFolder);

class Form2 final : public DialogModel {
public:

    explicit Form2(Application& app);

    void Load() override;
    // Closing by the close box: the close handling only, nothing written.
    void CloseBox() override;

    // Sets the application's help file path from the program's folder.
    void SetHelpFilePath();
    // Label2 shows the fish count: HScroll1's value plus one, then "匹".
    void CountLabelRule();
    // The background option handling: which sub-dialog button is enabled.
    void Option1Click(int index);
    // The clock option handling: both clock buttons follow "する".
    void Option5Click(int index);
    // OK (Command1): the nine writes in order, saved as one, then the close
    // handling; a save that fails leaves the dialog open.
    void Ok();
    // The help button (Command5): the help file at its contents.
    void Help();

    // Tab container.
    TabControl SSTab1;
    // Tab "背景".
    OptionGroup Option1;  // 0 "単色" (6), 1 "絵" (4), 2 "そのまま" (5)
    Button Command3;      // "絵の選択": the picture chooser
    Button Command6;      // "色の選択": the colour chooser
    // Tab "マンボウ".
    OptionGroup Option3;  // direction: 0 right, 1 both ways, 2 left, 3 roaming
    OptionGroup Option2;  // look: 0 single colour, 1 colourful
    Label Label2;         // the count label
    ScrollBar HScroll1;   // fish count minus one
    ScrollBar HScroll2;   // fish width
    ScrollBar HScroll5;   // swimming speed
    // Tab "時計・日付".
    OptionGroup Option5;  // clock: 0 "する", 1 "しない"
    Button Command7;      // "時計形式の選択...": the clock format dialog
    Button Command8;      // "時計ﾌｫﾝﾄの選択...": the clock font dialog
    // Tab "サウンド".
    ScrollBar HScroll4;   // sound frequency
    // Below the tabs.
    Button Command1;      // "OK"
    Button Command5;      // "ﾍﾙﾌﾟ"
    Button Command4;      // "About...": the credits screen
    Label Label3;         // the version text

private:
    void CloseHandling();
};

}  // namespace pokona
