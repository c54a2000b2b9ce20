#include "win32/dialog_control.h"

#include <commctrl.h>

#include "win32/button_views.h"
#include "win32/dialog_view.h"
#include "win32/list_views.h"
#include "win32/painted_views.h"
#include "win32/scroll_bar_view.h"
#include "win32/tab_strip_view.h"
#include "win32/timer_view.h"

namespace pokona {

bool IsOn(const ControlLayout& layout, unsigned style) { return (layout.style & style) != 0; }

void DialogControl::LayOut(RECT place) {
    place_ = place;
    if (!window_) return;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(view_.FontFor(layout_.font)), FALSE);
    MoveWindow(window_, place_.left, place_.top, place_.right - place_.left, WindowHeight(), TRUE);
}

std::optional<RECT> DialogControl::Box() const {
    if (!window_) return std::nullopt;
    return place_;
}

void DialogControl::MakeWindow(const wchar_t* windowClass, DWORD style, DWORD exStyle, const std::wstring& caption) {
    if (IsOn(layout_, kInvisible)) return;
    // The font must be known before the control asks for its rows' height.
    HFONT font = view_.FontFor(layout_.font);
    window_ = CreateWindowExW(exStyle, windowClass, caption.c_str(), WS_CHILD | WS_CLIPSIBLINGS | style, place_.left,
                              place_.top, place_.right - place_.left, WindowHeight(), view_.Window(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), view_.Instance(), nullptr);
    if (!window_) return;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowSubclass(window_, WindowProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT DialogControl::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(window_, message, wParam, lParam);
}

LRESULT CALLBACK DialogControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR control) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, WindowProc, id);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    return reinterpret_cast<DialogControl*>(control)->Message(message, wParam, lParam);
}

std::unique_ptr<DialogControl> MakeControl(DialogView& view, const ControlLayout& layout, const ControlRef& state,
                                           int id) {
    auto bound = [&]<class T>(T* fallback) -> T* {
        auto* found = std::get_if<T*>(&state);
        return found ? *found : fallback;
    };
    switch (layout.kind) {
        case ControlKind::Label:
            if (auto* look = std::get_if<StyledLabel*>(&state))
                return std::make_unique<StyledLabelView>(view, layout, id, **look);
            return std::make_unique<LabelView>(view, layout, id, bound(static_cast<Label*>(nullptr)));
        case ControlKind::PushButton:
            return std::make_unique<PushButtonView>(view, layout, id, bound(static_cast<Button*>(nullptr)));
        case ControlKind::CheckBox:
            return std::make_unique<CheckBoxView>(view, layout, id, bound(static_cast<CheckBox*>(nullptr)));
        case ControlKind::OptionButton:
            if (auto* option = std::get_if<OptionRef>(&state); option && option->group)
                return std::make_unique<OptionButtonView>(view, layout, id, *option);
            break;
        case ControlKind::GroupFrame: return std::make_unique<GroupFrameView>(view, layout, id);
        case ControlKind::HScrollBar:
            if (auto* bar = std::get_if<ScrollBar*>(&state)) return std::make_unique<ScrollBarView>(view, layout, id, **bar);
            break;
        case ControlKind::ListBox:
            if (auto* list = std::get_if<ListControl*>(&state))
                return std::make_unique<ListBoxView>(view, layout, id, **list);
            break;
        case ControlKind::DriveList:
            if (auto* list = std::get_if<ListControl*>(&state))
                return std::make_unique<DriveListView>(view, layout, id, **list);
            break;
        case ControlKind::FileList:
            if (auto* list = std::get_if<FileList*>(&state))
                return std::make_unique<FileListView>(view, layout, id, **list);
            break;
        case ControlKind::DirectoryList:
            if (auto* folders = std::get_if<DirectoryList*>(&state))
                return std::make_unique<FolderListView>(view, layout, id, **folders);
            break;
        case ControlKind::TabContainer:
            if (auto* tabs = std::get_if<TabControl*>(&state))
                return std::make_unique<TabStripView>(view, layout, id, **tabs);
            break;
        case ControlKind::StretchedPicture:
            if (auto* picture = std::get_if<ImageBox*>(&state))
                return std::make_unique<StretchedPictureView>(view, layout, id, **picture);
            break;
        case ControlKind::Timer:
            if (auto* timer = std::get_if<Timer*>(&state)) return std::make_unique<TimerView>(view, layout, id, **timer);
            break;
        case ControlKind::PictureHolder:
            // It only measures, in the model: nothing to show.
            break;
    }
    return std::make_unique<DialogControl>(view, layout, id);
}

}  // namespace pokona
