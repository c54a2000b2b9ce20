// The settings that a benchmark's scene is made from: the values given, every
// other key at its default; writes go nowhere. Both benchmarks (the native
// frame one and the Win32 pass one under Wine) set their scenes with it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settings/settings_store.h"

namespace pokona {

class BenchSettings : public SettingsStore {
public:
    explicit BenchSettings(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    std::string ReadSetting(const std::string& key, const std::string& defaultText) override {
        auto it = values_.find(key);
        return it == values_.end() ? defaultText : it->second;
    }
    bool Save(const std::vector<SettingWrite>&) override { return true; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace pokona
