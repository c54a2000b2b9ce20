// The settings section of a Windows settings file (CONTROL.INI) given on the
// command line, read by the core's rules (settings/ini_section.h).
#pragma once

#include <map>
#include <optional>
#include <string>

namespace pokona {

// The largest settings file read: a CONTROL.INI section of twenty keys never
// needs more, and a larger file is no settings file.
inline constexpr long kMaxSettingsFileBytes = 1024 * 1024;

// The section's keys and values; nothing when the file cannot be read, is
// not a regular file (a folder, a FIFO, a device) or is larger than
// kMaxSettingsFileBytes. A
// file without a byte-order mark that is not UTF-8 is in the Japanese
// Windows code page (932), as the earlier Windows program wrote it.
std::optional<std::map<std::string, std::string>> ReadSettingsFile(const std::string& path);

// The file's bytes as UTF-8 text: by its byte-order mark, as UTF-8 when it
// is valid UTF-8, and otherwise from code page 932 (a byte that code page
// has no character for is passed over).
std::string SettingsFileText(const std::string& bytes);

}  // namespace pokona
