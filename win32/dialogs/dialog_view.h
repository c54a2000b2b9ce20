// The window of one dialog model: made from the model's window and control
// tables, it forwards every notification of its controls to the model's
// state and redraws from that state.
//
// The window is a dialog box (class "#32770") made from an empty template;
// its controls are made from ControlTable() at the window's dots per inch
// (twips x DPI / 1440 = pixels), and laid out again at a new DPI by the view
// alone (Windows' own re-layout of dialogs is switched off), one small
// object per row of the class for its kind (see dialog_control.h), all
// windows children of the dialog itself:
// - a control on a tab of the tab container or inside a group frame is
//   placed by adding its parents' places; the tab container lies at the
//   bottom of the z-order and the frames just above it, and the controls of
//   the tab in front are the only ones shown;
// - labels, option buttons, check boxes and frames are drawn on the colour
//   of what lies beneath them (the window, or the tab container's body);
// - labels and the stretched picture have no window: the window or the tab
//   container's body paints them, beneath the controls;
// - the invisible measuring holder has no window, a timer is a window timer.
// The view routes the window's messages to its controls and answers the
// dialog-wide keys (F1 and the keys that turn the tabs) and the window
// system's help request (WM_HELP), which never goes on to the owner.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_model.h"
#include "saver/display.h"
#include "win32/dialogs/dialog_control.h"
#include "win32/system/display.h"
#include "win32/system/scoped_handles.h"

namespace pokona {

class OptionButtonView;
class TabStripView;

// Where a dialog is shown. Every dialog of the program is centred (by its
// load steps, or by the window system when it is first shown); in a desk of
// several monitors the view tells on which one, and it always lies inside
// that monitor's work area as far as its size allows.
enum class DialogPlacement {
    // Over the owner, another program's window (the Control Panel's, from
    // "/c:<handle>"): centred over the owner's rectangle on the owner's
    // monitor, as Windows places a dialog over its owner.
    OverOwner,
    // Over one of the program's own dialogs: centred on the monitor that
    // dialog is on, as the load centres it on the screen.
    OnOwnersMonitor,
    // Without an owner: centred on the monitor that holds the cursor, as
    // Windows places a dialog that has none.
    OnCursorsMonitor,
};

// What a view asks of the one that owns all the dialog windows.
class DialogViewHost {
public:
    virtual ~DialogViewHost() = default;
    // A notification was forwarded to a model: a handler may have changed
    // any dialog's state, so every window redraws.
    virtual void AfterEvent() = 0;
};

class DialogView {
public:
    // Creates the window and its controls, hidden, with its timers running;
    // Windows' own re-layout on a DPI change is switched off through dpi.
    DialogView(HINSTANCE instance, DialogModel& model, DialogViewHost& host, HWND owner,
               const DialogDpiBehaviour& dpi);
    ~DialogView();
    DialogView(const DialogView&) = delete;
    DialogView& operator=(const DialogView&) = delete;

    DialogModel& Model() const { return model_; }
    HWND Window() const { return window_; }
    // The window of a control of the table (nullptr for one without a window).
    HWND ControlWindow(std::string_view name) const;

    // Brings every control in line with the model's state.
    void Refresh();
    // Lays the window out at the DPI of the monitor it is placed on, places
    // it there and shows it, owned by owner.
    void Show(HWND owner, DialogPlacement placement);
    void Hide();
    // The keys a dialog answers before its controls do: F1 (help), and
    // Ctrl+Tab, Ctrl+PageDown (next tab), Ctrl+Shift+Tab, Ctrl+PageUp
    // (previous tab). True when the message has been handled.
    bool TranslateKey(const MSG& message);

    // ------------------------------------------------ for its controls
    HINSTANCE Instance() const { return instance_; }
    int Dpi() const { return dpi_; }
    int Pixels(int twips) const { return PixelsFromTwips(twips, dpi_); }
    // The font of a table row at the window's dots per inch, kept while the
    // window lives.
    HFONT FontFor(const FontSpec& font);
    // The window's colour, and the ground beneath a control (the tab
    // container's body for one on a tab).
    HBRUSH Ground() const { return ground_; }
    HBRUSH GroundFor(const DialogControl& control, HDC dc);
    // A notification went to the model: every dialog redraws.
    void Forwarded();
    // Part of a painted control's box (client pixels) is to be drawn again.
    void InvalidatePainted(const DialogControl& control, RECT place);
    // Paints the painted controls of a tab, in the dialog's coordinates.
    void PaintPage(HDC dc, int tab);
    // The option buttons of a group, in table order.
    std::vector<OptionButtonView*> OptionsOf(const OptionGroup* group) const;
    // Gives a control the focus as the dialog manager does.
    void Focus(HWND control);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls();
    void LayOut(int dpi);
    RECT PlaceOf(const ControlLayout& layout) const { return PlaceOf(layout, dpi_); }
    RECT PlaceOf(const ControlLayout& layout, int dpi) const;
    SIZE OuterSize() const { return OuterSize(dpi_); }
    // The window's outer size as the layout gives it at dpi.
    SIZE OuterSize(int dpi) const;
    void DpiChanged(int dpi, const RECT& suggested);
    int CurrentTab() const;
    void Paint();
    bool IsUncheckedOption(HWND window) const;
    void TurnTab(int step);

    DialogControl* ControlById(int id) const;
    DialogControl* ControlByWindow(HWND window) const;

    HINSTANCE instance_;
    DialogModel& model_;
    DialogViewHost& host_;
    DialogDpiBehaviour dpiBehaviour_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    std::vector<std::unique_ptr<DialogControl>> controls_;
    struct Font {
        std::string name;
        double points;
        bool bold;
        bool italic;
        ScopedGdiObject<HFONT> handle;
    };
    std::vector<Font> fonts_;
    ScopedGdiObject<HBRUSH> ownGround_;  // the table's colour, when it has one
    HBRUSH ground_ = nullptr;            // the window's colour
    TabStripView* tabs_ = nullptr;
};

}  // namespace pokona
