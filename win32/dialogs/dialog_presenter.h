// The owner of the dialog windows: one view per loaded dialog model, shown
// modally over the window that is in front, and the message loop that runs
// while a dialog is shown. The first dialog is centred over the window the
// program was asked to be modal to, or, without one, on the monitor that
// holds the cursor; a dialog shown over another on that one's monitor.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "dialogs/dialog_platform.h"
#include "win32/dialogs/dialog_view.h"

namespace pokona {

class Win32DialogPresenter final : public DialogPresenter, public DialogViewHost {
public:
    // form1: Form1's hidden window, which owns the first dialog unless
    // foreignOwner (another program's window, which the settings dialog was
    // asked to be modal to) is given. dpi switches off Windows' own re-layout
    // of the dialogs on a DPI change.
    Win32DialogPresenter(HINSTANCE instance, HWND form1, HWND foreignOwner = nullptr,
                         DialogDpiBehaviour dpi = DialogDpiBehaviour::OfPlatform());
    ~Win32DialogPresenter() override;
    Win32DialogPresenter(const Win32DialogPresenter&) = delete;
    Win32DialogPresenter& operator=(const Win32DialogPresenter&) = delete;

    // The window is made hidden, its timers running, before the load steps.
    void Loaded(DialogModel& dialog) override;
    // Disables the window in front, shows the dialog over it and runs the
    // messages until the model has closed; then enables the window in front
    // again and hides the dialog.
    void ShowModal(DialogModel& dialog) override;
    void Unloaded(DialogModel& dialog) override;

    void AfterEvent() override;

    // The keyboard of the dialog in front (Tab, arrows, Enter): true when the
    // message has been handled.
    bool TranslateDialogMessage(MSG& message);

    // The view of a loaded dialog, nullptr when it is not loaded.
    DialogView* ViewOf(const DialogModel& dialog) const;

private:
    HWND Front() const;

    HINSTANCE instance_;
    HWND rootOwner_;
    bool rootIsForeign_;
    DialogDpiBehaviour dpi_;
    std::vector<std::unique_ptr<DialogView>> views_;
    std::vector<DialogView*> shown_;  // modal, the front one last
};

// Lets the messages queued so far run (timer ticks and input among them),
// with the keyboard of the dialog in front, then returns.
class Win32EventPump final : public EventPump {
public:
    explicit Win32EventPump(Win32DialogPresenter& presenter) : presenter_(presenter) {}
    void LetPendingEventsRun() override;

private:
    Win32DialogPresenter& presenter_;
};

}  // namespace pokona
