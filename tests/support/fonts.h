// The font faces that the system lists, by its own enumeration: what the
// tests of the font catalogue and of the face fallback compare against.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace pokona::testing {

// The faces the system lists for a character set (DEFAULT_CHARSET: every
// face), in the order it lists them; a face with several scripts may come
// more than once.
std::vector<std::wstring> ListedFaces(BYTE charset);

}  // namespace pokona::testing
