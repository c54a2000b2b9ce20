// Fonts and texts as the windows draw them: a font by name and points at a
// given number of dots per inch (the dialogs' fonts, the credits' and the
// clock's), the face it is really made with, and a caption's line breaks.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace pokona {

// The face that a font of the wanted face is made with: the wanted face
// where the system has it; else the same face under its other name (Windows'
// Japanese faces are known by a Japanese and an English name, and a system
// may list only one of them); else, since the program's texts are Japanese,
// the first Japanese face the system has of Windows' own Japanese interface
// faces, the newest first ("Yu Gothic UI" from Windows 10, "Meiryo UI" from
// Windows 7, "MS UI Gothic" before them, then "Yu Gothic" and "Meiryo"
// under either name); else the first face the system lists for the Japanese
// character set. The faces "ＭＳ 明朝", "ＭＳ ゴシック" and "ＭＳ Ｐゴシック" come
// with Windows' optional Japanese supplemental fonts, which a Windows of
// another language may lack. Only the font made is changed: a stored or
// default face stays as it is.
std::wstring ExistingFace(std::string_view wanted);

// A font of the face (as ExistingFace finds it), in points at dpi, drawn in
// the given quality (the clock is antialiased). The caller deletes it.
HFONT CreatePointFont(std::string_view face, double points, bool bold, bool italic, int dpi,
                      BYTE quality = DEFAULT_QUALITY);

// The caption in UTF-16 with every line break as "\r\n": a carriage return
// alone (the captions' own line break) or a line feed alone becomes a pair.
std::wstring DisplayText(std::string_view caption);

}  // namespace pokona
