// FormColorBox, the background colour chooser: the sixteen palette colours by
// name; OK stores the chosen row under HAIKEIQBCOLOR at once.
#pragma once


#include "dialogs/dialog_model.h"

namespace pokona {

class FormColorBox final : public DialogModel {
public:

    explicit FormColorBox(Application& app);

    void Load() override;
    // OK (Command1, or Enter): writes the selected row, then closes; a
    // save that fails leaves the dialog open.
    void Ok();

    ListControl List1;  // row n is colour n
    Button Command1;    // "OK"
};

}  // namespace pokona
