#include "dialogs/application.h"

#include "core/messages.h"

namespace pokona {

namespace {

using MakeDialog = std::unique_ptr<DialogModel> (*)(Application& app);

// How each dialog of the list is made, by its id.
template <class... Dialog>
constexpr std::array<MakeDialog, sizeof...(Dialog)> Makers(DialogList<Dialog...>) {
    return {[](Application& app) -> std::unique_ptr<DialogModel> { return std::make_unique<Dialog>(app); }...};
}

constexpr auto kMakeDialog = Makers(Dialogs{});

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

bool Application::Save(const std::vector<SettingWrite>& writes) {
    if (platform_.settings.Save(writes)) return true;
    std::string text = SaveFailedMessage;
    if (const std::string where = platform_.settings.SaveLocation(); !where.empty()) text += "\r\n\r\n" + where;
    platform_.messages.ShowMessage(text);
    return false;
}

void Application::ShowHelp() { platform_.help.Contents(HelpFile); }

DialogModel& Application::Load(DialogId id) {
    auto& slot = Slot(id);
    if (!slot) {
        slot = kMakeDialog[static_cast<std::size_t>(id)](*this);
        DialogModel& dialog = *slot;
        dialog.id_ = id;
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
