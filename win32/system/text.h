// UTF-8 (the core's text) and UTF-16 (the platform's) conversions.
#pragma once

#include <string>
#include <string_view>

namespace pokona {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace pokona
