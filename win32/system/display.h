// The one place that asks Windows about monitors: where each one lies and
// the dots per inch it has. The core turns these into stages and twips.
#pragma once

#include <windows.h>

#include <vector>

#include "saver/display.h"

namespace pokona {

// Every monitor's rectangle in virtual-screen pixels, the primary first, the
// others in the order Windows lists them. Never empty: without a list, the
// primary screen's metrics stand for it.
std::vector<Rect> DisplayMonitors();

// A monitor with its whole rectangle and its work area (the rectangle less
// the taskbar and other docked bars), in virtual-screen pixels.
struct MonitorAreas {
    HMONITOR monitor = nullptr;
    Rect whole;
    Rect work;
};
// The monitor that most of a window is on (the nearest one to a window on
// none).
MonitorAreas MonitorOfWindow(HWND window);
// The monitor that holds the cursor.
MonitorAreas MonitorOfCursor();

// The raw dots per inch of a monitor as Windows reports it to this
// per-monitor aware program; kDefaultDpi when it cannot tell.
int MonitorDpi(HMONITOR monitor);

// The raw dots per inch of the monitor that (most of) a window is on.
int WindowDpi(HWND window);

// The raw dots per inch of the primary monitor.
int PrimaryMonitorDpi();

// A window's outer size for a client area of the given size at dpi, with the
// window's own styles: its frame and caption as Windows draws them at that
// DPI (before Windows 10 1607, which has no such question, at the system's).
SIZE OuterSizeAt(HWND window, SIZE client, int dpi);

// Windows 10 1703 and later lay a dialog out again by themselves when it
// moves to a monitor of another DPI: the dialog manager answers
// WM_GETDPISCALEDSIZE, resizes the dialog, moves and resizes each control
// and sends each a font of its own making. A dialog whose view lays itself
// out switches that off, for the dialog and for each control, so that it is
// laid out once, by its view. Both switches are looked up at run time (an
// older Windows has neither, and nothing is switched); a test hands in its
// own.
class DialogDpiBehaviour {
public:
    using SetDialogBehaviour = BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
    using SetControlBehaviour = BOOL(WINAPI*)(HWND, DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS,
                                              DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS);

    // SetDialogDpiChangeBehavior and SetDialogControlDpiChangeBehavior of
    // the running Windows, where it has them.
    static DialogDpiBehaviour OfPlatform();
    DialogDpiBehaviour(SetDialogBehaviour setDialog, SetControlBehaviour setControl)
        : setDialog_(setDialog), setControl_(setControl) {}

    // The dialog manager leaves the dialog's size and its DPI messages to the
    // dialog's own procedure (DDC_DISABLE_ALL).
    void LeaveToView(HWND dialog) const;
    // It leaves a control's font, place and size alone
    // (DCDC_DISABLE_FONT_UPDATE | DCDC_DISABLE_RELAYOUT).
    void LeaveControlToView(HWND control) const;

private:
    SetDialogBehaviour setDialog_;
    SetControlBehaviour setControl_;
};

// Puts the calling thread into the DPI awareness of a window, of any process,
// for as long as it lives, and back into its own after that. A window whose
// awareness differs from its parent's cannot be made as its child, so a
// thread that makes one inside another program's window (the Control
// Panel's preview) takes that window's awareness first, and everything it
// reads of sizes and dots per inch is in that window's terms. Where Windows
// has no awareness per thread (before Windows 10 1607), it does nothing.
class ThreadDpiAwarenessOf {
public:
    explicit ThreadDpiAwarenessOf(HWND window);
    ~ThreadDpiAwarenessOf();
    ThreadDpiAwarenessOf(const ThreadDpiAwarenessOf&) = delete;
    ThreadDpiAwarenessOf& operator=(const ThreadDpiAwarenessOf&) = delete;

private:
    using SetThreadContext = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
    SetThreadContext setThreadContext_ = nullptr;
    DPI_AWARENESS_CONTEXT previous_ = nullptr;
};

}  // namespace pokona
