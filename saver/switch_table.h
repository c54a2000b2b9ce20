// The screen-saver switch on the command line and what the entry does for it.
#pragma once

#include <string>
#include <string_view>

namespace pokona {

enum class SwitchAction {
    RunSaver,         // "/S", "/s"
    ShowSettings,     // "/C", "/c" and the empty text
    End,              // "/P", "/p": the preview request ends at once
    PasswordMessage,  // "/A", "/a": passwords are not supported
    UnknownSwitch,    // anything else: the 3001 message
};

inline constexpr char kPasswordMessage[] = "ポコナスクリーンセーバーはパスワード機能に対応していません。";

// The first two characters of the text after the program's name, once the
// leading spaces are gone (tabs stay); a shorter text is taken whole.
std::string SwitchOf(std::string_view commandText);

SwitchAction ActionFor(std::string_view theSwitch);

// The message the entry shows for PasswordMessage and UnknownSwitch.
std::string SwitchMessage(SwitchAction action, std::string_view theSwitch);

}  // namespace pokona
