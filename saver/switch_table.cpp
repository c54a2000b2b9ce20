#include "saver/switch_table.h"

#include "core/messages.h"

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

std::optional<std::uint64_t> WindowNumberOf(std::string_view commandText) {
    const std::string theSwitch = SwitchOf(commandText);
    if (theSwitch.empty()) return std::nullopt;
    std::string_view rest = commandText.substr(commandText.find_first_not_of(' ') + theSwitch.size());
    if (rest.empty() || (rest.front() != ':' && rest.front() != ' ')) return std::nullopt;
    const std::size_t first = rest.front() == ':' ? 1 : rest.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(first);

    std::uint64_t number = 0;
    std::size_t digits = 0;
    for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9'; ++digits) {
        const auto digit = static_cast<std::uint64_t>(rest[digits] - '0');
        if (number > (UINT64_MAX - digit) / 10) return std::nullopt;
        number = number * 10 + digit;
    }
    if (digits == 0 || rest.find_first_not_of(' ', digits) != std::string_view::npos) return std::nullopt;
    return number;
}

SwitchAction ActionFor(std::string_view s, bool windowGiven) {
    if (s == "/S" || s == "/s") return SwitchAction::RunSaver;
    if (s == "/C" || s == "/c" || s.empty()) return SwitchAction::ShowSettings;
    if (s == "/P" || s == "/p") return windowGiven ? SwitchAction::RunPreview : SwitchAction::End;
    if (s == "/A" || s == "/a") return SwitchAction::PasswordMessage;
    return SwitchAction::UnknownSwitch;
}

bool TakesPartInSingleInstance(SwitchAction action) { return action != SwitchAction::RunPreview; }

std::string SwitchMessage(SwitchAction action, std::string_view theSwitch) {
    if (action == SwitchAction::PasswordMessage) return kPasswordMessage;
    if (action == SwitchAction::UnknownSwitch) return BugMessageWithValue("3001", std::string(theSwitch));
    return {};
}

}  // namespace pokona
