// The X11 program's own options, in one table: the command line is read
// with it, --help prints it and the manual page (make_man_page) lists it.
#pragma once

#include <string_view>

#include "settings/setting_options.h"

namespace pokona {

// What the program is, in a line: --help's and the manual page's.
inline constexpr std::string_view kProgramSummary = "ocean sunfish swim across the screen";

// Where it draws, and the frame rate.
inline constexpr FrontEndOption kProgramOptions[] = {
    {"window", false, {}, "draw in a window of its own, 1280 x 720 (the default)"},
    {"root", false, {},
     "draw in the window named by $XSCREENSAVER_WINDOW (as XScreenSaver runs its programs), else the "
     "desktop's (virtual) root window"},
    {"window-id", true, "ID", "draw in that window (decimal, or hexadecimal after 0x)"},
    {"fps", false, {},
     "show the frame rate and the time a pass takes in the bottom-left corner, updated once a second"},
    {"help", false, {}, "print the options and end"},
    {"h", false, {}, {}},
};

// The options every XScreenSaver program takes. This program draws in true
// colour whatever the window's visual is, so the visual and colour-map
// options change nothing.
inline constexpr FrontEndOption kXScreenSaverOptions[] = {
    {"display", true, "NAME", "the X display to open, in place of $DISPLAY"},
    {"visual", true, "NAME", "taken, and changes nothing"},
    {"install", false, {}, "taken, and changes nothing"},
    {"mono", false, {}, "taken, and changes nothing"},
};

}  // namespace pokona
