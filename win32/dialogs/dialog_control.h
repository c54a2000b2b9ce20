// One control of a dialog window as the view shows it: the base of the small
// classes, one per kind of control, that make their window from a row of the
// model's control table, bring it in line with the model's state, forward the
// user's actions to that state, and paint where they paint.
//
// The kinds live in files named for what they hold: button_views (push
// buttons, check boxes, option buttons, group frames), list_views (text
// lists, the drive, file and folder lists), scroll_bar_view, tab_strip_view,
// painted_views (labels and the stretched picture, which the surface beneath
// them paints) and timer_view.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "dialogs/dialog_model.h"

namespace pokona {

class DialogView;

// The message that a control's picture worker posts to the dialog window,
// its WPARAM the request's number; the dialog hands it to every control.
constexpr UINT kPictureDecoded = WM_APP + 1;

bool IsOn(const ControlLayout& layout, unsigned style);

class DialogControl {
public:
    DialogControl(DialogView& view, const ControlLayout& layout, int id) : view_(view), layout_(layout), id_(id) {}
    virtual ~DialogControl() = default;
    DialogControl(const DialogControl&) = delete;
    DialogControl& operator=(const DialogControl&) = delete;

    const ControlLayout& Layout() const { return layout_; }
    // The control's identifier among the dialog's children (and its timer's).
    int Id() const { return id_; }
    // Its window; nullptr for a control that has none.
    HWND Window() const { return window_; }
    // Pixels in the dialog's client area.
    const RECT& Place() const { return place_; }
    bool StandsOnTab() const { return layout_.tab >= 0; }

    // Takes its place and makes its window, where it has one.
    virtual void Create(RECT place) { place_ = place; }
    // The view's dots per inch changed: the new place, font and size.
    virtual void LayOut(RECT place);
    // Brings what it shows in line with the model's state.
    virtual void Refresh() {}
    // What its window tells the dialog: a command notification, a scroll
    // request, a common control's notification, the timer of its identifier.
    virtual void Command(int /*code*/) {}
    virtual void Scroll(int /*request*/) {}
    virtual void Notify(const NMHDR& /*header*/) {}
    virtual void Tick() {}
    // A picture worker's message (kPictureDecoded) came to the dialog, with
    // its request's number.
    virtual void PictureDecoded(WPARAM /*number*/) {}
    // Drawn by the surface it stands on (labels, pictures), in the dialog's
    // client coordinates.
    virtual void Paint(HDC /*dc*/) {}
    // The rows of an owner-drawn list.
    virtual void Measure(MEASUREITEMSTRUCT& /*item*/) {}
    virtual void Draw(const DRAWITEMSTRUCT& /*item*/) {}
    // The box the window's size must leave room for when the control stands
    // at place at dpi (its own place at the view's DPI, or where a new DPI
    // would put it); nothing for a control whose box may run past the edge
    // (a label without a border).
    virtual std::optional<RECT> Box(RECT place, int dpi) const;

protected:
    // Makes its window, a child of the dialog, whose messages come to
    // Message(); nothing for a control that is never shown.
    void MakeWindow(const wchar_t* windowClass, DWORD style, DWORD exStyle, const std::wstring& caption);
    // The height of its window (a drop-down list's open height).
    virtual int WindowHeight() const { return place_.bottom - place_.top; }
    // The messages of its own window, where its kind handles some itself.
    virtual LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) { return Default(message, wParam, lParam); }
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

    DialogView& view_;
    const ControlLayout& layout_;
    const int id_;
    HWND window_ = nullptr;
    RECT place_{};

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR control);
};

// The control of a table row, of the class for the kind its state tells.
std::unique_ptr<DialogControl> MakeControl(DialogView& view, const ControlLayout& layout, int id);

}  // namespace pokona
