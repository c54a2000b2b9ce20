// What every dialog model has in common: its window facts, its table of
// controls, a way to find a control's state by name, its load steps, and its
// closing.
//
// A view drives a model like this:
//   1. create the window from WindowTable() and one control per row of
//      ControlTable(), each with its row's kind, caption, place and font;
//   2. for each row, Find(row.name) gives the state to show and to forward
//      the user's actions to (an empty reference for a control that never
//      changes, such as a plain label or a frame);
//   3. after each forwarded action, timer tick or close-box click, redraw
//      from the state, and end the window once Closed() is true.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "dialogs/dialog_controls.h"

namespace pokona {

class Application;
class SettingsStore;

enum class DialogId { Form2, FormColorBox, FormPicView, FormClockConfig, FontDialog, Form3 };

// One button of an option group.
struct OptionRef {
    OptionGroup* group = nullptr;
    int index = 0;
};

using ControlRef = std::variant<std::monostate, Label*, Button*, CheckBox*, OptionRef, ScrollBar*, ListControl*,
                                FileList*, DirectoryList*, ImageBox*, PictureHolder*, TabControl*, StyledLabel*,
                                Timer*>;

class DialogModel {
public:
    explicit DialogModel(Application& app) : app_(app) {}
    virtual ~DialogModel() = default;
    DialogModel(const DialogModel&) = delete;
    DialogModel& operator=(const DialogModel&) = delete;

    virtual DialogId Id() const = 0;
    virtual const WindowLayout& WindowTable() const = 0;
    virtual std::span<const ControlLayout> ControlTable() const = 0;

    // The load steps, run once per loading by the owner of the windows.
    virtual void Load() = 0;

    // The window's close box (or Alt+F4): the close handling, no writes.
    virtual void CloseBox() { Close(); }
    // The window became the program's active window.
    virtual void Activate() {}
    // The help key (F1): what the settings dialog's help button does.
    void HelpKey();

    bool Closed() const { return closed_; }
    const WindowState& Window() const { return window_; }

    // The state of the control named in the control table.
    ControlRef Find(std::string_view name) const;

protected:
    void Bind(std::string_view name, ControlRef control) { bindings_.emplace_back(name, control); }
    void Close() { closed_ = true; }
    // Window facts from the window table.
    void InitWindow();
    // The load steps' centring: top, then left, from the screen's size.
    void CentreOnScreen();

    Application& app_;
    WindowState window_;

private:
    std::vector<std::pair<std::string_view, ControlRef>> bindings_;
    bool closed_ = false;
};

}  // namespace pokona
