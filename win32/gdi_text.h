// Fonts and texts as the windows draw them: a font by name and points at a
// given number of dots per inch (the dialogs' fonts and the clock's), and a
// caption's line breaks.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace pokona {

// A font of the face, in points at dpi, drawn in the given quality (the
// clock is antialiased); DEFAULT_CHARSET, so that the platform substitutes
// the nearest installed face for one that is not installed. The caller
// deletes it.
HFONT CreatePointFont(std::string_view face, double points, bool bold, bool italic, int dpi,
                      BYTE quality = DEFAULT_QUALITY);

// The caption in UTF-16 with every line break as "\r\n": a carriage return
// alone (the captions' own line break) or a line feed alone becomes a pair.
std::wstring DisplayText(std::string_view caption);

}  // namespace pokona
