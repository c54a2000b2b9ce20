// The background modes that HAIKEI stores, by name. The numbers are the ones
// the settings file holds. A reader keeps a number that names no mode as it
// reads it: the saver then paints no background (the frame stays black), and
// the settings dialog shows message 0003.
#pragma once

#include <cstdint>

namespace pokona {

enum class BackgroundMode : std::int16_t {
    FixedBlue = 0,      // palette colour 9
    FixedBlack = 1,     // palette colour 0
    FixedGreen = 2,     // palette colour 2
    FixedGrey = 3,      // palette colour 8
    Picture = 4,        // the picture FILEMEI, stretched onto each monitor
    ScreenAsItWas = 5,  // the screen as it was when the saver started
    PlainColour = 6,    // the palette colour HAIKEIQBCOLOR
};

// The number HAIKEI stores for a mode.
constexpr int ModeNumber(BackgroundMode mode) { return static_cast<int>(mode); }

}  // namespace pokona
