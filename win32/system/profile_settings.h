// INIFILE on Windows: the settings section in CONTROL.INI, through the
// platform's profile routines.
//
// The file lives in the user's own application-data folder, since a standard
// user cannot write the Windows directory on current Windows and every OK
// would be lost there. It is a UTF-16LE file (with its byte-order mark), so
// the profile routines keep every character on any code page; a per-user file
// in the ANSI code page, as an earlier build made it, is read as it stands
// and turned into UTF-16LE, with everything it holds, before the first write.
//
// While the per-user file does not exist, reads come from where an earlier
// installation's settings really are: the earlier program was a 32-bit
// program without a manifest, so Windows redirected its writes to the
// Windows directory into the user's VirtualStore copy of CONTROL.INI; that
// copy counts when it holds the section, otherwise CONTROL.INI in the Windows
// directory does. The first write starts the per-user file from that
// section, so no carried-over value is dropped. The earlier files are only
// ever read, as they are (ANSI).
#pragma once

#include <string>
#include <vector>

#include "dialogs/dialog_platform.h"
#include "settings/settings_store.h"

namespace pokona {

class ProfileSettings final : public SettingsStore, public SettingRemover {
public:
    // earlierFiles: where an earlier installation's settings may be, the
    // first that holds the section winning.
    ProfileSettings(std::wstring userFile, std::vector<std::wstring> earlierFiles);

    // %APPDATA%\Pokona\CONTROL.INI, falling back to the VirtualStore copy of
    // the Windows directory's file, then to that file itself.
    static ProfileSettings ForCurrentUser();

    std::string ReadSetting(const std::string& key, const std::string& defaultText) override;
    void WriteSetting(const std::string& key, const std::string& value) override;
    using SettingsStore::WriteSetting;
    // Removes the key, so every reader uses its own default.
    void RemoveSetting(const std::string& key) override;

    const std::wstring& UserFile() const { return userFile_; }

private:
    // The file that reads come from.
    const std::wstring& FileToRead() const;
    // Before a write: the per-user file exists and is UTF-16LE.
    void StartUserFile();

    std::wstring userFile_;
    std::vector<std::wstring> earlierFiles_;
};

}  // namespace pokona
