// The help that our own help window shows when the help file "ポコナ.hlp" is
// not beside the program: a short guide to every setting of every dialog.
// Lines are separated by "\n".
#pragma once

#include <string_view>

namespace pokona {

extern const std::string_view kHelpTitle;
extern const std::string_view kHelpText;

}  // namespace pokona
