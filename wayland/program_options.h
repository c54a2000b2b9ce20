// The Wayland program's own options, in one table: the command line is read
// with it, --help prints it and the manual page (make_man_page) lists it.
#pragma once

#include <string_view>

#include "settings/setting_options.h"

namespace pokona {

// What the program is, in a line: --help's and the manual page's.
inline constexpr std::string_view kProgramSummary = "ocean sunfish swim across every output";

// The longest idle time --idle takes: a day.
inline constexpr int kMaxIdleSeconds = 24 * 60 * 60;

// Where it draws and when it shows.
inline constexpr FrontEndOption kProgramOptions[] = {
    {"window", false, {}, "draw in a window of its own to try the saver in; only closing the window ends it"},
    {"idle", true, "SECONDS",
     "wait until nobody has touched the seat for that long, show the saver, and wait again once "
     "input ends it (runs until SIGTERM; needs ext-idle-notify-v1 or KDE's idle protocol, which "
     "sway and KWin have)"},
    {"help", false, {}, "print the options and end"},
    {"h", false, {}, {}},
};

}  // namespace pokona
