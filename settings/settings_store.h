// INIFILE: the only way the program reads and writes its settings.
//
// Every setting is a text value under a key of the section
// "Screen Saver.POKONASS". The store keeps no state and no cache: each call
// goes to the file there and then, so what a dialog wrote is what the next
// reader sees. Callers convert numbers themselves (see setting_value.h).
#pragma once

#include <string>

#include "settings/setting_keys.h"

namespace pokona {

inline constexpr char kSettingsSection[] = "Screen Saver.POKONASS";

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The key's value, or defaultText when the key, the section or the file
    // does not exist. A key present with an empty value gives the empty text.
    virtual std::string ReadSetting(const std::string& key, const std::string& defaultText) = 0;

    // Stores value under key, creating file, section or key as needed.
    // Failures are not reported: the file then keeps its earlier value.
    virtual void WriteSetting(const std::string& key, const std::string& value) = 0;

    // Numbers are written as plain decimal integers, "-1" for minus one.
    void WriteSetting(const std::string& key, int value) { WriteSetting(key, std::to_string(value)); }

    // Writers name the key by its row.
    void WriteSetting(const SettingKey& key, const std::string& value) { WriteSetting(std::string(key.name), value); }
    void WriteSetting(const SettingKey& key, int value) { WriteSetting(std::string(key.name), std::to_string(value)); }
};

}  // namespace pokona
