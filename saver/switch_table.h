// The screen-saver switch on the command line and what the entry does for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pokona {

enum class SwitchAction {
    RunSaver,         // "/S", "/s"
    ShowSettings,     // "/C", "/c" and the empty text
    End,              // "/P", "/p" without a window: the preview request ends at once
    RunPreview,       // "/P", "/p" with a window: the scene in miniature inside it
    PasswordMessage,  // "/A", "/a": passwords are not supported
    UnknownSwitch,    // anything else: the 3001 message
};

inline constexpr char kPasswordMessage[] = "ポコナスクリーンセーバーはパスワード機能に対応していません。";

// The first two characters of the text after the program's name, once the
// leading spaces are gone (tabs stay); a shorter text is taken whole.
std::string SwitchOf(std::string_view commandText);

// The window number that the host writes after the switch, "/p 1234" or
// "/c:1234": decimal digits after a colon or after spaces, up to the end
// or to trailing spaces. Nothing when there is none or it is not a number.
std::optional<std::uint64_t> WindowNumberOf(std::string_view commandText);

// windowGiven: the command line names a window that exists.
SwitchAction ActionFor(std::string_view theSwitch, bool windowGiven = false);

// The preview runs beside anything else (the host starts "/c" and "/s"
// while its preview runs); every other start ends at once while another
// instance runs.
bool TakesPartInSingleInstance(SwitchAction action);

// The message the entry shows for PasswordMessage and UnknownSwitch.
std::string SwitchMessage(SwitchAction action, std::string_view theSwitch);

}  // namespace pokona
