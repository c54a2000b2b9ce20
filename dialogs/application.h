// The process-wide application object of the dialogs: the platform, the
// values that outlive every window (PendingPictureFile, ChosenFontRow, the
// help file path), and the owner of the dialog windows.
//
// Each dialog window exists once per process. Naming one (Dialog<T>()) loads
// it when it is not loaded: the model is made and its load steps run. A
// dialog loaded that way stays loaded, hidden, until it has been shown and
// closed; ShowModal shows a loaded one without running its load again.
// Closing drops the model, so the next naming loads it afresh.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "dialogs/clock_font_dialog.h"
#include "dialogs/clock_format_dialog.h"
#include "dialogs/colour_chooser.h"
#include "dialogs/credits_screen.h"
#include "dialogs/dialog_model.h"
#include "dialogs/dialog_platform.h"
#include "dialogs/picture_chooser.h"
#include "dialogs/settings_dialog.h"

namespace pokona {

template <class... Dialog>
struct DialogList {
    static constexpr std::size_t kCount = sizeof...(Dialog);

    // The place of T in the list.
    template <class T>
    static consteval std::size_t IndexOf() {
        std::size_t index = 0;
        const bool found = ((std::is_same_v<T, Dialog> || (++index, false)) || ...);
        if (!found) throw "not a dialog of the list";
        return index;
    }
};

// Every dialog window of the program, once each. A new dialog is added here
// and nowhere else: its id is its place in this list, and the owner of the
// windows makes and keeps it from the list.
using Dialogs = DialogList<Form2, FormColorBox, FormPicView, FormClockConfig, FontDialog, Form3>;

template <class T>
inline constexpr DialogId DialogIdOf = DialogId{Dialogs::IndexOf<T>()};

class Application {
public:
    explicit Application(DialogPlatform& platform) : platform_(platform) {}
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    DialogPlatform& Platform() { return platform_; }
    SettingsStore& Settings() { return platform_.settings; }

    // Saves a dialog's OK: every write, or none. When the settings cannot
    // take them, says so and returns false; the dialog then stays open with
    // its choices as they are, so that the user can try again or close it.
    bool Save(const std::vector<SettingWrite>& writes);

    // The candidate background picture path, between the settings dialog and
    // the picture chooser.
    std::string PendingPictureFile;
    // The font row the clock font dialog chose last; kept across its closes.
    std::int16_t ChosenFontRow = 0;
    // The help file path, set by the settings dialog's load.
    std::string HelpFile;
    // Opens the help file at its contents.
    void ShowHelp();

    // The dialog, loaded first when it is not loaded. T is one of Dialogs.
    template <class T>
    T& Dialog() {
        return static_cast<T&>(Load(DialogIdOf<T>));
    }
    DialogModel& Dialog(DialogId id) { return Load(id); }
    bool IsLoaded(DialogId id) const { return Slot(id) != nullptr; }
    // The dialog when it is loaded, without loading it.
    DialogModel* Loaded(DialogId id) const { return Slot(id).get(); }

    // Shows the dialog modally, loading it first when it is not loaded, and
    // returns when it has closed; it is then dropped. While a dialog's load
    // steps run (the clock font dialog lets events run while it fills its
    // font list), no other dialog is opened: the call returns false at once.
    bool ShowModal(DialogId id);

private:
    DialogModel& Load(DialogId id);
    void Unload(DialogId id);
    std::unique_ptr<DialogModel>& Slot(DialogId id) { return dialogs_[static_cast<std::size_t>(id)]; }
    const std::unique_ptr<DialogModel>& Slot(DialogId id) const { return dialogs_[static_cast<std::size_t>(id)]; }

    DialogPlatform& platform_;
    std::array<std::unique_ptr<DialogModel>, Dialogs::kCount> dialogs_;
    int loadsRunning_ = 0;
};

}  // namespace pokona
