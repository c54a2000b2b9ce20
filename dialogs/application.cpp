#include "dialogs/application.h"

#include "dialogs/clock_font_dialog.h"
#include "dialogs/clock_format_dialog.h"
#include "dialogs/colour_chooser.h"
#include "dialogs/credits_screen.h"
#include "dialogs/picture_chooser.h"
#include "dialogs/settings_dialog.h"

namespace pokona {

namespace {
std::unique_ptr<DialogModel> MakeDialog(DialogId id, Application& app) {
    switch (id) {
        case DialogId::Form2: return std::make_unique<Form2>(app);
        case DialogId::FormColorBox: return std::make_unique<FormColorBox>(app);
        case DialogId::FormPicView: return std::make_unique<FormPicView>(app);
        case DialogId::FormClockConfig: return std::make_unique<FormClockConfig>(app);
        case DialogId::FontDialog: return std::make_unique<FontDialog>(app);
        case DialogId::Form3: return std::make_unique<Form3>(app);
    }
    return nullptr;
}

// Counts a load in progress for as long as it runs.
class LoadCounter {
public:
    explicit LoadCounter(int& count) : count_(count) { ++count_; }
    ~LoadCounter() { --count_; }
    LoadCounter(const LoadCounter&) = delete;
    LoadCounter& operator=(const LoadCounter&) = delete;

private:
    int& count_;
};
}  // namespace

Application::~Application() {
    for (auto& dialog : dialogs_) {
        if (dialog) platform_.presenter.Unloaded(*dialog);
    }
}

void Application::ShowHelp() { platform_.help.Contents(HelpFile); }

DialogModel& Application::Load(DialogId id) {
    auto& slot = Slot(id);
    if (!slot) {
        slot = MakeDialog(id, *this);
        DialogModel& dialog = *slot;
        platform_.presenter.Loaded(dialog);
        LoadCounter running(loadsRunning_);
        dialog.Load();
    }
    return *slot;
}

void Application::Unload(DialogId id) {
    auto& slot = Slot(id);
    if (!slot) return;
    std::unique_ptr<DialogModel> dialog = std::move(slot);
    platform_.presenter.Unloaded(*dialog);
}

bool Application::ShowModal(DialogId id) {
    if (loadsRunning_ > 0) return false;
    DialogModel& dialog = Load(id);
    platform_.presenter.ShowModal(dialog);
    Unload(id);
    return true;
}

}  // namespace pokona
