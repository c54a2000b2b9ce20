#include "win32/dialogs/dialog_control.h"

#include <commctrl.h>

#include <utility>
#include <variant>

#include "win32/dialogs/button_views.h"
#include "win32/dialogs/dialog_view.h"
#include "win32/dialogs/list_views.h"
#include "win32/dialogs/painted_views.h"
#include "win32/dialogs/scroll_bar_view.h"
#include "win32/dialogs/tab_strip_view.h"
#include "win32/dialogs/timer_view.h"

namespace pokona {

bool IsOn(const ControlLayout& layout, unsigned style) { return (layout.style & style) != 0; }

void DialogControl::LayOut(RECT place) {
    place_ = place;
    if (!window_) return;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(view_.FontFor(layout_.font)), FALSE);
    MoveWindow(window_, place_.left, place_.top, place_.right - place_.left, WindowHeight(), TRUE);
}

std::optional<RECT> DialogControl::Box(RECT place, int /*dpi*/) const {
    if (!window_) return std::nullopt;
    return place;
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

namespace {

// The class of view for each kind of state.
struct ViewMaker {
    DialogView& view;
    const ControlLayout& layout;
    int id;

    template <class View, class... State>
    std::unique_ptr<DialogControl> Make(State&&... state) const {
        return std::make_unique<View>(view, layout, id, std::forward<State>(state)...);
    }
    auto operator()(PlainLabel) const { return Make<LabelView>(nullptr); }
    auto operator()(GroupFrame) const { return Make<GroupFrameView>(); }
    auto operator()(Label* label) const { return Make<LabelView>(label); }
    auto operator()(StyledLabel* label) const { return Make<StyledLabelView>(*label); }
    auto operator()(Button* button) const { return Make<PushButtonView>(*button); }
    auto operator()(CheckBox* box) const { return Make<CheckBoxView>(*box); }
    auto operator()(OptionButton option) const { return Make<OptionButtonView>(option); }
    auto operator()(ScrollBar* bar) const { return Make<ScrollBarView>(*bar); }
    auto operator()(ListControl* list) const { return Make<ListBoxView>(*list); }
    auto operator()(DriveList* list) const { return Make<DriveListView>(*list); }
    auto operator()(FileList* files) const { return Make<FileListView>(*files); }
    auto operator()(DirectoryList* folders) const { return Make<FolderListView>(*folders); }
    auto operator()(TabControl* tabs) const { return Make<TabStripView>(*tabs); }
    auto operator()(ImageBox* picture) const { return Make<StretchedPictureView>(*picture); }
    auto operator()(Timer* timer) const { return Make<TimerView>(*timer); }
    // It only measures, in the model: nothing to show.
    auto operator()(PictureHolder*) const { return Make<DialogControl>(); }
};

}  // namespace

std::unique_ptr<DialogControl> MakeControl(DialogView& view, const ControlLayout& layout, int id) {
    return std::visit(ViewMaker{view, layout, id}, layout.state);
}

}  // namespace pokona
