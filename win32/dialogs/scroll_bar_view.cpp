#include "win32/dialogs/scroll_bar_view.h"

#include "win32/dialogs/dialog_view.h"

namespace pokona {

void ScrollBarView::Create(RECT place) {
    place_ = place;
    MakeWindow(L"SCROLLBAR", WS_TABSTOP | SBS_HORZ, 0, L"");
}

void ScrollBarView::Refresh() {
    if (!window_) return;
    SCROLLINFO shown{};
    shown.cbSize = sizeof shown;
    shown.fMask = SIF_RANGE | SIF_POS;
    GetScrollInfo(window_, SB_CTL, &shown);
    if (shown.nMin == bar_.Min() && shown.nMax == bar_.Max() && shown.nPos == bar_.Value()) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    info.nMin = bar_.Min();
    info.nMax = bar_.Max();
    info.nPos = bar_.Value();
    SetScrollInfo(window_, SB_CTL, &info, TRUE);
}

void ScrollBarView::Scroll(int request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    switch (request) {
        case SB_LINELEFT: bar_.LineLeft(); break;
        case SB_LINERIGHT: bar_.LineRight(); break;
        case SB_PAGELEFT: bar_.PageLeft(); break;
        case SB_PAGERIGHT: bar_.PageRight(); break;
        case SB_LEFT: bar_.SetValue(bar_.Min()); break;
        case SB_RIGHT: bar_.SetValue(bar_.Max()); break;
        case SB_THUMBTRACK:
            GetScrollInfo(window_, SB_CTL, &info);
            bar_.ThumbTrack(info.nTrackPos);
            break;
        case SB_THUMBPOSITION:
            GetScrollInfo(window_, SB_CTL, &info);
            bar_.ThumbPosition(info.nTrackPos);
            break;
        default: return;
    }
    view_.Forwarded();
}

LRESULT ScrollBarView::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) return Default(message, wParam, lParam) | DLGC_WANTCHARS;
    if (message == WM_CHAR) {
        bar_.KeyPress();
        view_.Forwarded();
        return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace pokona
