// The settings section held in memory: what a front end without a settings
// file of its own reads (a section read from a file, then its command line
// over it). Keys are found in any letter case, as in the file.
#pragma once

#include <map>
#include <string>

#include "settings/settings_store.h"

namespace pokona {

class SectionSettings final : public SettingsStore {
public:
    SectionSettings() = default;
    explicit SectionSettings(const std::map<std::string, std::string>& values) { Set(values); }

    // Every value given, over those already held.
    void Set(const std::map<std::string, std::string>& values);

    std::string ReadSetting(const std::string& key, const std::string& defaultText) override;
    // Takes every write; memory never refuses one.
    bool Save(const std::vector<SettingWrite>& writes) override;

private:
    std::map<std::string, std::string> values_;  // by the key in capitals
};

}  // namespace pokona
