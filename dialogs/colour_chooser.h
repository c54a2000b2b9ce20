// FormColorBox, the background colour chooser: the sixteen palette colours by
// name; OK stores the chosen row under HAIKEIQBCOLOR at once.
#pragma once

#include <span>

#include "dialogs/dialog_model.h"

namespace pokona {

class FormColorBox final : public DialogModel {
public:
    static constexpr DialogId kId = DialogId::FormColorBox;

    explicit FormColorBox(Application& app);

    DialogId Id() const override { return kId; }
    const WindowLayout& WindowTable() const override;
    std::span<const ControlLayout> ControlTable() const override;

    void Load() override;
    // OK (Command1, or Enter): writes the selected row, then closes.
    void Ok();

    ListControl List1;  // row n is colour n
    Button Command1;    // "OK"
};

}  // namespace pokona
