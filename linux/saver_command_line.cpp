#include "linux/saver_command_line.h"

#include <cstdio>

#include "linux/settings_file.h"
#include "settings/settings_store.h"

namespace pokona {

bool ReadLineSettings(const CommandLine& line, const char* program, SectionSettings& settings) {
    if (line.settingsFile) {
        const auto section = ReadSettingsFile(*line.settingsFile);
        if (!section) {
            std::fprintf(stderr, "%s: cannot read the settings file \"%s\" (a regular file of at most %ld bytes)\n",
                         program, line.settingsFile->c_str(), kMaxSettingsFileBytes);
            return false;
        }
        settings.Set(*section);
    }
    settings.Set(line.settings);
    return true;
}

void PrintSettingOptions() {
    std::printf(
        "Settings (a value is read as the same value in CONTROL.INI's [%s]\n"
        "section, key in brackets, would be):\n",
        kSettingsSection);
    for (const SettingKey* key : kSettingKeys) {
        if (key->option.kind == OptionKind::NoOption) continue;
        std::printf("  %-36s %.*s [%.*s]\n", OptionUsage(*key).c_str(), static_cast<int>(key->option.help.size()),
                    key->option.help.data(), static_cast<int>(key->name.size()), key->name.data());
    }
    std::printf("\nOptions may be written with one dash or two, and a value after \"=\".\n");
}

}  // namespace pokona
