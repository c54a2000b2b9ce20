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
// directory does. The first save starts the per-user file from that
// section, every line of it however long it is, so no carried-over value is
// dropped. The earlier files are only ever read, as they are.
//
// A save lands whole or not at all: the new file is made beside the user's
// file and replaces it in one step, and a save that the file system refuses
// (a read-only file, a folder that cannot be written) says so and leaves
// the file as it was.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_store.h"

namespace pokona {

class ProfileSettings final : public SettingsStore {
public:
    // earlierFiles: where an earlier installation's settings may be, the
    // first that holds the section winning.
    ProfileSettings(std::wstring userFile, std::vector<std::wstring> earlierFiles);

    // %APPDATA%\Pokona\CONTROL.INI, falling back to the VirtualStore copy of
    // the Windows directory's file, then to that file itself.
    static ProfileSettings ForCurrentUser();

    std::string ReadSetting(const std::string& key, const std::string& defaultText) override;
    // Every write (a key without a value is removed) or none: the new file
    // is made beside the user's file and takes its place in one step.
    bool Save(const std::vector<SettingWrite>& writes) override;
    std::string SaveLocation() const override;

    const std::wstring& UserFile() const { return userFile_; }

private:
    // The file that reads come from.
    const std::wstring& FileToRead() const;

    std::wstring userFile_;
    std::vector<std::wstring> earlierFiles_;
};

}  // namespace pokona
