#include "win32/dialogs/tab_strip_view.h"

#include <commctrl.h>

#include <algorithm>

#include "win32/dialogs/dialog_view.h"
#include "win32/dialogs/offscreen_paint.h"
#include "win32/system/text.h"

namespace pokona {

void TabStripView::Create(RECT place) {
    place_ = place;
    MakeWindow(WC_TABCONTROLW, WS_TABSTOP | TCS_FIXEDWIDTH, 0, L"");
    if (!window_) return;
    int i = 0;
    for (const std::string& tab : tabs_.Tabs()) {
        std::wstring text = Widen(tab);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(window_, TCM_INSERTITEMW, static_cast<WPARAM>(i++), reinterpret_cast<LPARAM>(&item));
    }
}

void TabStripView::Refresh() {
    if (!window_) return;
    if (static_cast<int>(SendMessageW(window_, TCM_GETCURSEL, 0, 0)) != tabs_.Current())
        SendMessageW(window_, TCM_SETCURSEL, static_cast<WPARAM>(tabs_.Current()), 0);
    // Another tab in front: its labels are painted afresh.
    if (shownTab_ != tabs_.Current()) {
        shownTab_ = tabs_.Current();
        InvalidateRect(window_, nullptr, FALSE);
    }
}

void TabStripView::Notify(const NMHDR& header) {
    if (header.code != static_cast<UINT>(TCN_SELCHANGE)) return;
    tabs_.SetCurrent(static_cast<int>(SendMessageW(window_, TCM_GETCURSEL, 0, 0)));
    view_.Forwarded();
}

void TabStripView::Turn(int step) {
    const int count = static_cast<int>(tabs_.Tabs().size());
    if (count > 0) tabs_.SetCurrent(((tabs_.Current() + step) % count + count) % count);
}

HBRUSH TabStripView::GroundFor(const DialogControl& control, HDC dc) const {
    if (!ground_) return nullptr;
    SetBrushOrgEx(dc, -(control.Place().left - place_.left), -(control.Place().top - place_.top), nullptr);
    return ground_.Get();
}

void TabStripView::MakeGround() {
    ground_.Reset();
    pattern_.Reset();
    if (!window_) return;
    // Tabs share the strip's width evenly, in one row.
    const int count = std::max<int>(1, static_cast<int>(tabs_.Tabs().size()));
    const int width = (place_.right - place_.left - view_.Pixels(60)) / count;
    SendMessageW(window_, TCM_SETITEMSIZE, 0, MAKELPARAM(width, view_.Pixels(300)));
    RECT client;
    GetClientRect(window_, &client);
    if (client.right <= 0 || client.bottom <= 0) return;
    {
        const ScopedWindowDc screen(window_);
        const ScopedMemoryDc memory(screen);
        pattern_.Reset(CreateCompatibleBitmap(screen, client.right, client.bottom));
        const ScopedSelection selected(memory, pattern_.Get());
        FillRect(memory, &client, view_.Ground());
        SendMessageW(window_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT | PRF_ERASEBKGND);
    }
    ground_.Reset(CreatePatternBrush(pattern_.Get()));
}

LRESULT TabStripView::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
        // The body with the labels of the tab in front.
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        PaintOffScreen(dc, paint.rcPaint, [&](HDC memory) {
            RECT client;
            GetClientRect(window_, &client);
            FillRect(memory, &client, view_.Ground());
            Default(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
            // The labels are placed in the dialog's client area.
            OffsetViewportOrgEx(memory, -place_.left, -place_.top, nullptr);
            view_.PaintPage(memory, tabs_.Current());
        });
        EndPaint(window_, &paint);
        return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace pokona
