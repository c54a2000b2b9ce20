// A timer of a dialog: a window timer of the dialog, under the control's
// identifier, running while the model's timer is enabled.
#pragma once

#include "win32/dialogs/dialog_control.h"

namespace pokona {

class TimerView final : public DialogControl {
public:
    TimerView(DialogView& view, const ControlLayout& layout, int id, Timer& timer)
        : DialogControl(view, layout, id), timer_(timer) {}
    void Refresh() override;
    void Tick() override;

private:
    Timer& timer_;
    bool running_ = false;
};

}  // namespace pokona
