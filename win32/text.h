// UTF-8 (the core's text) and UTF-16 (the platform's) conversions.
#pragma once

#include <string>
#include <string_view>

namespace pokona {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// The folder that holds the program file, without a trailing separator
// (except at a drive's root, where it keeps its "\").
std::wstring ProgramFolder();

}  // namespace pokona
