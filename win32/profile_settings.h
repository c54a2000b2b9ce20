// INIFILE on Windows: the settings section in CONTROL.INI, through the
// platform's profile routines.
//
// The file lives in the user's own application-data folder, since a standard
// user cannot write the Windows directory on current Windows and every OK
// would be lost there. While the per-user file does not exist, reads come from
// CONTROL.INI in the Windows directory, so the settings of an earlier
// installation carry over; the first write starts the per-user file from that
// section, so no carried-over value is dropped.
#pragma once

#include <string>

#include "dialogs/dialog_platform.h"
#include "settings/settings_store.h"

namespace pokona {

class ProfileSettings final : public SettingsStore, public SettingRemover {
public:
    ProfileSettings(std::wstring userFile, std::wstring legacyFile);

    // %APPDATA%\Pokona\CONTROL.INI, falling back to the Windows directory.
    static ProfileSettings ForCurrentUser();

    std::string ReadSetting(const std::string& key, const std::string& defaultText) override;
    void WriteSetting(const std::string& key, const std::string& value) override;
    using SettingsStore::WriteSetting;
    // Removes the key, so every reader uses its own default.
    void RemoveSetting(const std::string& key) override;

    const std::wstring& UserFile() const { return userFile_; }

private:
    void StartUserFile();

    std::wstring userFile_;
    std::wstring legacyFile_;
};

}  // namespace pokona
