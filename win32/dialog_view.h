// The window of one dialog model: made from the model's window and control
// tables, it forwards every notification of its controls to the model's
// state and redraws from that state.
//
// The window is a dialog box (class "#32770") made from an empty template;
// its controls are created from ControlTable() at the window's dots per
// inch (twips x DPI / 1440 = pixels), all as children of the window itself:
// - a control on a tab of the tab container or inside a group frame is
//   placed by adding its parents' places; the tab container lies at the
//   bottom of the z-order and the frames just above it, and the controls of
//   the tab in front are the only ones shown;
// - labels, option buttons, check boxes and frames are drawn on the colour
//   of what lies beneath them (the window, or the tab container's body);
// - labels whose look changes at run time (StyledLabel) and image views are
//   painted by the window itself, beneath the controls;
// - the invisible measuring holder has no window, a timer is a window timer.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_model.h"
#include "saver/image.h"

namespace pokona {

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
    // Creates the window and its controls, hidden, with its timers running.
    DialogView(HINSTANCE instance, DialogModel& model, DialogViewHost& host, HWND owner);
    ~DialogView();
    DialogView(const DialogView&) = delete;
    DialogView& operator=(const DialogView&) = delete;

    DialogModel& Model() const { return model_; }
    HWND Window() const { return window_; }
    // The window of a control of the table (nullptr for one without a window).
    HWND ControlWindow(std::string_view name) const;

    // Brings every control in line with the model's state.
    void Refresh();
    // Places the window as the model's window facts say and shows it,
    // owned by owner.
    void Show(HWND owner);
    void Hide();
    // The keys a dialog answers before its controls do: F1 (help), and
    // Ctrl+Tab, Ctrl+PageDown (next tab), Ctrl+Shift+Tab, Ctrl+PageUp
    // (previous tab). True when the message has been handled.
    bool TranslateKey(const MSG& message);

private:
    struct Control;

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR index,
                                        DWORD_PTR view);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls();
    void CreateControl(Control& control);
    void LayOut(int dpi);
    RECT PlaceOf(const ControlLayout& layout) const;
    SIZE OuterSize() const;
    HFONT FontFor(const FontSpec& font);
    void MakeTabBrush();
    HBRUSH GroundFor(HWND child, HDC dc);
    int CurrentTab() const;

    Control* ControlById(int id);
    Control* ControlByWindow(HWND window);
    void Command(Control& control, int code);
    void Scroll(Control& control, int request);
    void Forwarded();
    bool IsUncheckedOption(HWND window);
    void TurnTab(int step);
    void MoveOption(Control& control, int step);

    void RefreshControl(Control& control, int currentTab);
    void RefreshList(Control& control, const ListControl& list);
    void ListCommand(Control& control, ListControl& list, int code);
    void RefreshPainted(Control& control);
    void InvalidatePainted(const Control& control, RECT place);
    void Paint();
    void PaintTab(HWND tab);
    void PaintControl(HDC dc, Control& control);
    void PaintLabel(HDC dc, const Control& control, const std::string& caption);
    void MeasureFolderRow(MEASUREITEMSTRUCT& item);
    void DrawFolderRow(const DRAWITEMSTRUCT& item);
    LRESULT FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Control& control);

    int Pixels(int twips) const { return MulDiv(twips, dpi_, 1440); }

    HINSTANCE instance_;
    DialogModel& model_;
    DialogViewHost& host_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    std::vector<Control> controls_;
    struct Font {
        std::string name;
        double points;
        bool bold;
        bool italic;
        HFONT handle;
    };
    std::vector<Font> fonts_;
    HBRUSH ground_ = nullptr;      // the window's colour
    bool ownsGround_ = false;
    HBRUSH tabGround_ = nullptr;   // the tab container's body, as a pattern
    HBITMAP tabPattern_ = nullptr;
    Control* tabs_ = nullptr;
    int shownTab_ = -1;
    HWND pressing_ = nullptr;  // the option button the user is pressing
};

}  // namespace pokona
