#include "dialogs/dialog_model.h"

#include "dialogs/application.h"

namespace pokona {

ControlRef DialogModel::Find(std::string_view name) const {
    for (const auto& [bound, control] : bindings_) {
        if (bound == name) return control;
    }
    return std::monostate{};
}

void DialogModel::HelpKey() { app_.ShowHelp(); }

void DialogModel::InitWindow() {
    const WindowLayout& layout = WindowTable();
    window_.caption = std::string(layout.caption);
    window_.width = layout.width;
    window_.height = layout.height;
}

void DialogModel::CentreOnScreen() {
    Screen& screen = app_.Platform().screen;
    window_.top = (screen.HeightTwips() - window_.height) / 2;
    window_.left = (screen.WidthTwips() - window_.width) / 2;
}

}  // namespace pokona
