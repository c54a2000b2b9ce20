// What every dialog model has in common: its window facts, its table of
// controls, a way to find a control by name, its load steps, and its
// closing.
//
// A view drives a model like this:
//   1. create the window from WindowTable() and one control per row of
//      ControlTable(), each of the kind its row's state tells, with the
//      row's caption, place and font;
//   2. show each row's state and forward the user's actions to it (a plain
//      label or a frame has none);
//   3. after each forwarded action, timer tick or close-box click, redraw
//      from the state, and end the window once Closed() is true.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/dialog_controls.h"

namespace pokona {

class Application;
class SettingsStore;

// A dialog's place in the program's list of dialogs (see application.h).
enum class DialogId : std::size_t {};

class DialogModel {
public:
    // The window facts come from its window table.
    DialogModel(Application& app, const WindowLayout& window);
    virtual ~DialogModel() = default;
    DialogModel(const DialogModel&) = delete;
    DialogModel& operator=(const DialogModel&) = delete;

    DialogId Id() const { return id_; }
    const WindowLayout& WindowTable() const { return windowTable_; }
    std::span<const ControlLayout> ControlTable() const { return controls_; }

    // The load steps, run once per loading by the owner of the windows.
    virtual void Load() = 0;

    // The window's close box (or Alt+F4): the close handling, no writes.
    virtual void CloseBox() { Close(); }
    // The window became the program's active window.
    virtual void Activate() {}
    // The help key (F1), or the window system's help request: what the
    // settings dialog's help button does.
    virtual void HelpKey();

    bool Closed() const { return closed_; }
    const WindowState& Window() const { return window_; }

    // The row of the control of that name; nullptr when there is none.
    const ControlLayout* Find(std::string_view name) const;

protected:
    // The control table, set once by the model's constructor.
    void SetControlTable(std::vector<ControlLayout> controls) { controls_ = std::move(controls); }
    void Close() { closed_ = true; }
    // The load steps' centring: top, then left, from the screen's size.
    void CentreOnScreen();

    Application& app_;
    WindowState window_;

private:
    // The owner of the windows gives a dialog its place in its list.
    friend class Application;

    const WindowLayout& windowTable_;
    std::vector<ControlLayout> controls_;
    DialogId id_{};
    bool closed_ = false;
};

}  // namespace pokona
