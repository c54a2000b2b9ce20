// The button controls of a dialog: push buttons, check boxes, option
// buttons and the group frames that hold option buttons.
#pragma once

#include "win32/dialogs/dialog_control.h"

namespace pokona {

class PushButtonView final : public DialogControl {
public:
    PushButtonView(DialogView& view, const ControlLayout& layout, int id, Button& button)
        : DialogControl(view, layout, id), button_(button) {}
    void Create(RECT place) override;
    void Refresh() override;
    void Command(int code) override;

private:
    Button& button_;
};

// Three states: unchecked, checked, grey.
class CheckBoxView final : public DialogControl {
public:
    CheckBoxView(DialogView& view, const ControlLayout& layout, int id, CheckBox& box)
        : DialogControl(view, layout, id), box_(box) {}
    void Create(RECT place) override;
    void Refresh() override;
    void Command(int code) override;

private:
    CheckBox& box_;
};

// One button of an option group. The group's one tab stop stands on its
// checked option (on its first while none is checked) and moves with the
// choice, as the dialog manager does for its own groups. Only the user's
// press on the button chooses it: never the focus (Windows clicks an
// unchecked option that receives the focus unless told not to); the arrow
// keys move the choice through the group in screen order, as a click would.
class OptionButtonView final : public DialogControl {
public:
    OptionButtonView(DialogView& view, const ControlLayout& layout, int id, OptionButton option)
        : DialogControl(view, layout, id), option_(option) {}
    void Create(RECT place) override;
    void Refresh() override;
    void Command(int code) override;

    const OptionGroup* Group() const { return option_.group; }
    bool Checked() const { return option_.group->IsSelected(option_.index); }

private:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Chooses the option step places on in the group (wrapping) and gives it
    // the focus.
    void Move(int step);

    OptionButton option_;
    bool pressing_ = false;  // the user's press on it is ending
};

// A frame draws its whole box on the ground beneath it, then its line and
// caption, so that nothing of another tab shows through it.
class GroupFrameView final : public DialogControl {
public:
    using DialogControl::DialogControl;
    void Create(RECT place) override;

private:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace pokona
