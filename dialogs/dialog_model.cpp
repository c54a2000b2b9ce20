#include "dialogs/dialog_model.h"

#include "dialogs/application.h"

namespace pokona {

DialogModel::DialogModel(Application& app, const WindowLayout& window) : app_(app), windowTable_(window) {
    window_.caption = std::string(window.caption);
    window_.width = window.width;
    window_.height = window.height;
}

const ControlLayout* DialogModel::Find(std::string_view name) const {
    for (const ControlLayout& control : controls_) {
        if (control.name == name) return &control;
    }
    return nullptr;
}

void DialogModel::HelpKey() { app_.ShowHelp(); }

void DialogModel::CentreOnScreen() {
    Screen& screen = app_.Platform().screen;
    window_.top = (screen.HeightTwips() - window_.height) / 2;
    window_.left = (screen.WidthTwips() - window_.width) / 2;
}

}  // namespace pokona
