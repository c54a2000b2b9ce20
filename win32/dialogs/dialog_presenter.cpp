#include "win32/dialogs/dialog_presenter.h"

#include <algorithm>

#include "win32/system/message_pump.h"

namespace pokona {

Win32DialogPresenter::Win32DialogPresenter(HINSTANCE instance, HWND form1, HWND foreignOwner, DialogDpiBehaviour dpi)
    : instance_(instance), rootOwner_(foreignOwner ? foreignOwner : form1), rootIsForeign_(foreignOwner != nullptr),
      dpi_(dpi) {}

Win32DialogPresenter::~Win32DialogPresenter() = default;

HWND Win32DialogPresenter::Front() const { return shown_.empty() ? rootOwner_ : shown_.back()->Window(); }

void Win32DialogPresenter::Loaded(DialogModel& dialog) {
    if (ViewOf(dialog)) return;
    views_.push_back(std::make_unique<DialogView>(instance_, dialog, *this, Front(), dpi_));
}

DialogView* Win32DialogPresenter::ViewOf(const DialogModel& dialog) const {
    for (const auto& view : views_)
        if (&view->Model() == &dialog) return view.get();
    return nullptr;
}

void Win32DialogPresenter::ShowModal(DialogModel& dialog) {
    Loaded(dialog);
    DialogView* view = ViewOf(dialog);
    if (!view || !view->Window()) return;
    HWND owner = Front();
    const DialogPlacement placement = !shown_.empty() ? DialogPlacement::OnOwnersMonitor
                                      : rootIsForeign_ ? DialogPlacement::OverOwner
                                                       : DialogPlacement::OnCursorsMonitor;
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (owner) EnableWindow(owner, FALSE);
    shown_.push_back(view);
    view->Show(owner, placement);

    MSG message;
    while (!dialog.Closed()) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // Leaving: the quit request is for the loop outside this one.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) break;
        if (!TranslateDialogMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // The owner is enabled before the dialog goes, so that it becomes the
    // active window again.
    if (owner && ownerWasEnabled) EnableWindow(owner, TRUE);
    view->Hide();
    shown_.erase(std::remove(shown_.begin(), shown_.end(), view), shown_.end());
    if (owner && owner != rootOwner_) SetForegroundWindow(owner);
}

void Win32DialogPresenter::Unloaded(DialogModel& dialog) {
    auto found = std::find_if(views_.begin(), views_.end(),
                              [&](const std::unique_ptr<DialogView>& view) { return &view->Model() == &dialog; });
    if (found == views_.end()) return;
    DialogView* view = found->get();
    shown_.erase(std::remove(shown_.begin(), shown_.end(), view), shown_.end());
    views_.erase(found);
}

void Win32DialogPresenter::AfterEvent() {
    // By index: a refresh never loads or drops a dialog, but stays safe
    // should the list change underneath.
    for (std::size_t i = 0; i < views_.size(); ++i) views_[i]->Refresh();
}

bool Win32DialogPresenter::TranslateDialogMessage(MSG& message) {
    if (shown_.empty()) return false;
    DialogView* front = shown_.back();
    if (!front->Window()) return false;
    return front->TranslateKey(message) || IsDialogMessageW(front->Window(), &message);
}

// A WM_QUIT is posted again, so that the dialogs' own loop still sees it.
void Win32EventPump::LetPendingEventsRun() {
    const std::optional<int> quit =
        LetPendingMessagesRun([this](MSG& message) { return presenter_.TranslateDialogMessage(message); });
    if (quit) PostQuitMessage(*quit);
}

}  // namespace pokona
