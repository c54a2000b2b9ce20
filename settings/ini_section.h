// The settings section read out of a Windows settings file (CONTROL.INI)
// without the Windows profile routines, for a front end that has none: the
// same file the Windows saver uses can be given to it as it is.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pokona {

// The file's text in UTF-8: a file that starts with a UTF-16 byte-order mark
// (as the Windows saver writes it) is decoded from UTF-16, one with a UTF-8
// mark loses the mark (and each byte of it that is not well-formed UTF-8
// becomes U+FFFD), and a file without a mark that is well-formed UTF-8
// (shortest forms, no surrogates, nothing past U+10FFFF) is taken as it is. Nothing for any other file: it is in a Windows ANSI code
// page, which the caller decodes.
std::optional<std::string> IniFileText(std::string_view bytes);

// The keys and values of the named section, as the profile routines read
// them: section and key names in any letter case (the keys are given in
// capitals), blanks around names and values dropped, one pair of quotes
// around a value taken off, the first of a key given twice winning, and
// lines without "=" passed over.
std::map<std::string, std::string> ReadIniSection(std::string_view text, std::string_view section);

// Every line of the named section that is not blank, without the blanks
// around it, in the file's order: the section as it stands (keys in their
// own letter case, quotes, a key given twice, lines without "="), found by
// the same rules as ReadIniSection, of any length.
std::vector<std::string> IniSectionLines(std::string_view text, std::string_view section);

}  // namespace pokona
