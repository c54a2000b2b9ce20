#include "saver/switch_table.h"

#include "saver/messages.h"

namespace pokona {

std::string SwitchOf(std::string_view commandText) {
    std::size_t start = commandText.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    // Characters, not bytes: a switch may start with a multi-byte character.
    std::size_t end = start;
    for (int taken = 0; taken < 2 && end < commandText.size(); ++taken) {
        ++end;
        while (end < commandText.size() && (static_cast<unsigned char>(commandText[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(commandText.substr(start, end - start));
}

SwitchAction ActionFor(std::string_view s) {
    if (s == "/S" || s == "/s") return SwitchAction::RunSaver;
    if (s == "/C" || s == "/c" || s.empty()) return SwitchAction::ShowSettings;
    if (s == "/P" || s == "/p") return SwitchAction::End;
    if (s == "/A" || s == "/a") return SwitchAction::PasswordMessage;
    return SwitchAction::UnknownSwitch;
}

std::string SwitchMessage(SwitchAction action, std::string_view theSwitch) {
    if (action == SwitchAction::PasswordMessage) return kPasswordMessage;
    if (action == SwitchAction::UnknownSwitch) return BugMessageWithValue("3001", std::string(theSwitch));
    return {};
}

}  // namespace pokona
