#include "settings/section_settings.h"

namespace pokona {

namespace {
std::string Capitals(std::string key) {
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}
}  // namespace

void SectionSettings::Set(const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values) values_[Capitals(key)] = value;
}

std::string SectionSettings::ReadSetting(const std::string& key, const std::string& defaultText) {
    const auto it = values_.find(Capitals(key));
    return it == values_.end() ? defaultText : it->second;
}

bool SectionSettings::Save(const std::vector<SettingWrite>& writes) {
    for (const SettingWrite& write : writes) {
        if (write.value) values_[Capitals(write.key)] = *write.value;
        else values_.erase(Capitals(write.key));
    }
    return true;
}

}  // namespace pokona
