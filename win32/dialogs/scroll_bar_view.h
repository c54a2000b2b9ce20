// A horizontal scroll bar of a dialog.
#pragma once

#include "win32/dialogs/dialog_control.h"

namespace pokona {

// Its arrows, track and thumb move the model's value; a key that gives a
// character, while it has the focus, is its key press.
class ScrollBarView final : public DialogControl {
public:
    ScrollBarView(DialogView& view, const ControlLayout& layout, int id, ScrollBar& bar)
        : DialogControl(view, layout, id), bar_(bar) {}
    void Create(RECT place) override;
    void Refresh() override;
    void Scroll(int request) override;

private:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;
    ScrollBar& bar_;
};

}  // namespace pokona
