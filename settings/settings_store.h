// INIFILE: the only way the program reads and writes its settings.
//
// Every setting is a text value under a key of the section
// "Screen Saver.POKONASS". The store keeps no state and no cache: each call
// goes to the file there and then, so what a dialog wrote is what the next
// reader sees. Callers convert numbers themselves (see setting_value.h).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/setting_keys.h"

namespace pokona {

inline constexpr char kSettingsSection[] = "Screen Saver.POKONASS";

// One key of a save: the text it takes, or nothing to remove the key, so
// that every reader uses its own default.
struct SettingWrite {
    SettingWrite(std::string key, std::optional<std::string> value) : key(std::move(key)), value(std::move(value)) {}
    SettingWrite(const SettingKey& key, std::string value) : SettingWrite(std::string(key.name), std::move(value)) {}
    // Numbers are written as plain decimal integers, "-1" for minus one.
    SettingWrite(const SettingKey& key, int value) : SettingWrite(key, std::to_string(value)) {}
    static SettingWrite Removal(const SettingKey& key) { return {std::string(key.name), std::nullopt}; }

    std::string key;
    std::optional<std::string> value;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The key's value, or defaultText when the key, the section or the file
    // does not exist. A key present with an empty value gives the empty text.
    virtual std::string ReadSetting(const std::string& key, const std::string& defaultText) = 0;

    // Stores the writes in their order as one change, creating file, section
    // or key as needed: every key lands, or none does. False when the store
    // cannot take them (a read-only file, a folder that cannot be written);
    // it then holds what it held before.
    virtual bool Save(const std::vector<SettingWrite>& writes) = 0;

    // Where a save goes, as the user would look for it (the file's path);
    // empty for a store that the user never sees.
    virtual std::string SaveLocation() const { return {}; }

    // One key saved on its own.
    bool WriteSetting(const std::string& key, const std::string& value) { return Save({{key, value}}); }
    bool WriteSetting(const std::string& key, int value) { return WriteSetting(key, std::to_string(value)); }
    bool WriteSetting(const SettingKey& key, const std::string& value) { return Save({{key, value}}); }
    bool WriteSetting(const SettingKey& key, int value) { return Save({{key, value}}); }
};

}  // namespace pokona
