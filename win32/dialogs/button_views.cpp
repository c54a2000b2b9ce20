#include "win32/dialogs/button_views.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "win32/dialogs/dialog_view.h"
#include "win32/system/gdi_text.h"

namespace pokona {

// ------------------------------------------------------------ push button

void PushButtonView::Create(RECT place) {
    place_ = place;
    MakeWindow(L"BUTTON", WS_TABSTOP | (IsOn(layout_, kDefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0,
               DisplayText(layout_.caption));
}

void PushButtonView::Refresh() {
    if (window_ && (IsWindowEnabled(window_) != FALSE) != button_.Enabled()) EnableWindow(window_, button_.Enabled());
}

void PushButtonView::Command(int code) {
    if (code == BN_CLICKED) button_.Click();
}

// -------------------------------------------------------------- check box

void CheckBoxView::Create(RECT place) {
    place_ = place;
    MakeWindow(L"BUTTON", WS_TABSTOP | BS_3STATE, 0, DisplayText(layout_.caption));
}

void CheckBoxView::Refresh() {
    if (!window_) return;
    int state = BST_UNCHECKED;
    if (box_.Value() == 1) state = BST_CHECKED;
    if (box_.Value() == 2) state = BST_INDETERMINATE;
    if (static_cast<int>(SendMessageW(window_, BM_GETCHECK, 0, 0)) != state)
        SendMessageW(window_, BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

void CheckBoxView::Command(int code) {
    if (code == BN_CLICKED) box_.Click();
}

// ---------------------------------------------------------- option button

void OptionButtonView::Create(RECT place) {
    place_ = place;
    MakeWindow(L"BUTTON", BS_RADIOBUTTON, 0, DisplayText(layout_.caption));
    if (window_) SendMessageW(window_, BM_SETDONTCLICK, TRUE, 0);
}

void OptionButtonView::Refresh() {
    if (!window_) return;
    const int state = Checked() ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<int>(SendMessageW(window_, BM_GETCHECK, 0, 0)) != state)
        SendMessageW(window_, BM_SETCHECK, static_cast<WPARAM>(state), 0);
    bool stop = Checked();
    if (!option_.group->Selected()) {
        const std::vector<OptionButtonView*> group = view_.OptionsOf(option_.group);
        stop = !group.empty() && group.front() == this;
    }
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    if (((style & WS_TABSTOP) != 0) != stop)
        SetWindowLongPtrW(window_, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

void OptionButtonView::Command(int code) {
    // A click the button reports on its own (as Windows does when an
    // unchecked one gets the focus) chooses nothing.
    if (code == BN_CLICKED && pressing_) option_.group->Select(option_.index);
}

LRESULT OptionButtonView::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONUP:
        case WM_KEYUP:
        case BM_CLICK: {
            // A press that ends here (mouse button or space released, or a
            // click asked for) is the user's.
            const bool outer = pressing_;
            pressing_ = true;
            const LRESULT result = Default(message, wParam, lParam);
            pressing_ = outer;
            return result;
        }
        case WM_GETDLGCODE:
            return Default(message, wParam, lParam) | DLGC_WANTARROWS;
        case WM_KEYDOWN:
            if (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN) {
                Move(wParam == VK_LEFT || wParam == VK_UP ? -1 : 1);
                return 0;
            }
            break;
    }
    return Default(message, wParam, lParam);
}

void OptionButtonView::Move(int step) {
    // The group's options in screen order: top to bottom, left to right.
    std::vector<OptionButtonView*> group = view_.OptionsOf(option_.group);
    std::erase_if(group, [](const OptionButtonView* option) {
        return !option->window_ || !IsWindowVisible(option->window_);
    });
    std::stable_sort(group.begin(), group.end(), [](const OptionButtonView* a, const OptionButtonView* b) {
        return a->place_.top != b->place_.top ? a->place_.top < b->place_.top : a->place_.left < b->place_.left;
    });
    auto at = std::find(group.begin(), group.end(), this);
    if (at == group.end()) return;
    const int count = static_cast<int>(group.size());
    OptionButtonView& next = *group[static_cast<std::size_t>(((at - group.begin()) + step + count) % count)];
    // The same handling as a click on it.
    next.option_.group->Select(next.option_.index);
    view_.Forwarded();
    view_.Focus(next.window_);
}

// ------------------------------------------------------------ group frame

void GroupFrameView::Create(RECT place) {
    place_ = place;
    MakeWindow(L"BUTTON", BS_GROUPBOX, 0, DisplayText(layout_.caption));
}

LRESULT GroupFrameView::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        RECT client;
        GetClientRect(window_, &client);
        FillRect(dc, &client, view_.GroundFor(*this, dc));
        Default(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        EndPaint(window_, &paint);
        return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace pokona
