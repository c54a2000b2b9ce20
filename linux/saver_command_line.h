// What every Linux program of the saver does with its command line alike:
// the settings it gives (a CONTROL.INI's section, the options over it), the
// settings' options as --help lists them, and the exit status of a line
// that is not well formed.
#pragma once

#include <string>
#include <string_view>

#include "settings/section_settings.h"
#include "settings/setting_options.h"

namespace pokona {

// The exit status of a command line that is not well formed.
inline constexpr int kUsageError = 2;

// The settings the line gives into settings: the section of the file named
// by --settings first, then the options over it. False, said on standard
// error under the program's name, when that file cannot be read.
bool ReadLineSettings(const CommandLine& line, const char* program, SectionSettings& settings);

// One option as --help prints it: the usage in a column of its own and what
// it does beside it, wrapped to 79 columns.
void PrintOption(const std::string& usage, std::string_view help);

// The --help lines of every setting's option, from the key table, after the
// program's own options; ends with the note on how options are written.
void PrintSettingOptions();

}  // namespace pokona
