// Fonts and texts as the windows draw them: a font by name and points at a
// given number of dots per inch (the dialogs' fonts, the credits' and the
// clock's), the face it is really made with, and a caption's line breaks.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace pokona {

// The face that a font of the wanted face is made with: the first face of
// FaceCandidates (saver/font_faces.h) that the system lists, else the first
// horizontal face the system lists for the Japanese character set. Only the
// font made is changed: a stored or default face stays as it is.
std::wstring ExistingFace(std::string_view wanted);

// A font of the face (as ExistingFace finds it), in points at dpi, drawn in
// the given quality (the clock is antialiased). The caller deletes it.
HFONT CreatePointFont(std::string_view face, double points, bool bold, bool italic, int dpi,
                      BYTE quality = DEFAULT_QUALITY);

// The caption in UTF-16 with every line break as "\r\n": a carriage return
// alone (the captions' own line break) or a line feed alone becomes a pair.
std::wstring DisplayText(std::string_view caption);

}  // namespace pokona
