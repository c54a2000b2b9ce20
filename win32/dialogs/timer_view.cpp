#include "win32/dialogs/timer_view.h"

#include "win32/dialogs/dialog_view.h"

namespace pokona {

void TimerView::Refresh() {
    if (timer_.Enabled() == running_) return;
    if (timer_.Enabled())
        SetTimer(view_.Window(), static_cast<UINT_PTR>(id_), static_cast<UINT>(timer_.Interval()), nullptr);
    else
        KillTimer(view_.Window(), static_cast<UINT_PTR>(id_));
    running_ = timer_.Enabled();
}

void TimerView::Tick() {
    timer_.Tick();
    view_.Forwarded();
}

}  // namespace pokona
