/*
 * Command-line handling shared by the Linux programs: merging the settings file with the options,
 * and printing options for --help in a two-column layout wrapped to 79 characters.
 */
#include "linux/saver_command_line.h"

#include <cstdio>

#include "linux/settings_file.h"
#include "settings/settings_store.h"

namespace pokona {

bool ReadLineSettings(const CommandLine& line, const char* program, SectionSettings& settings) {
    if (line.settingsFile) {
        const auto section = ReadSettingsFile(*line.settingsFile);
        if (!section) {
            // %ld matches the long type of kMaxSettingsFileBytes.
            std::fprintf(stderr, "%s: cannot read the settings file \"%s\" (a regular file of at most %ld bytes)\n",
                         program, line.settingsFile->c_str(), kMaxSettingsFileBytes);
            return false;
        }
        // The file's section is set first and the line's options afterwards, so an option given on
        // the line applies over the file's value.
        settings.Set(*section);
    }
    settings.Set(line.settings);
    return true;
}

void PrintOption(const std::string& usage, std::string_view help) {
    constexpr int kUsageColumn = 24, kWidth = 79;
    // A usage too wide for its column has the text on the lines below it.
    const bool wide = usage.size() > kUsageColumn - 3;
    std::printf("  %-*s", kUsageColumn - 3, usage.c_str());
    if (wide) std::printf("\n%*s", kUsageColumn - 1, "");
    // After the padded usage, 2 + 21 = 23 characters have been printed.
    int column = kUsageColumn - 1;
    bool first = true;
    while (!help.empty()) {
        const std::size_t space = help.find(' ');
        const std::string_view word = help.substr(0, space);
        // Each word is preceded by a space. At column 70, a 9-letter word would reach 80, beyond
        // 79, so it goes on a new line. The first word on a line is always printed, so an overlong
        // word cannot loop.
        if (!first && column + 1 + static_cast<int>(word.size()) > kWidth) {
            std::printf("\n%*s", kUsageColumn - 1, "");
            column = kUsageColumn - 1;
            first = true;
        }
        std::printf(" %.*s", static_cast<int>(word.size()), word.data());
        column += 1 + static_cast<int>(word.size());
        first = false;
        help.remove_prefix(space == std::string_view::npos ? help.size() : space + 1);
    }
    std::printf("\n");
}

void PrintSettingOptions() {
    std::printf(
        "Settings (a value is read as the same value in the [%s]\n"
        "section of CONTROL.INI, key in brackets, would be):\n",
        kSettingsSection);
    for (const SettingKey* key : kSettingKeys) {
        if (key->option.kind == OptionKind::NoOption) continue;
        PrintOption(OptionUsage(*key), std::string(key->option.help) + " [" + std::string(key->name) + "]");
    }
    std::printf("\nOptions may be written with one dash or two, and a value after \"=\".\n");
}

}  // namespace pokona
