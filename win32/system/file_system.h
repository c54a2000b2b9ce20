// The Windows file system: whether a file exists, and the drives, folders and
// files that the picture chooser browses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_platform.h"

namespace pokona {

// The folder that holds the program file, without a trailing separator
// (except at a drive's root, where it keeps its "\").
std::wstring ProgramFolder();

// True when path names a file (not a folder).
bool FileExists(const std::wstring& path);

class Win32FileSystem final : public FileSystem {
public:
    // "C:", "D:", ... as GetLogicalDriveStrings lists them.
    std::vector<std::string> Drives() override;
    // The drive of the process's current folder.
    std::string CurrentDrive() override;
    // The drive's current folder (its root unless the process has been in
    // another folder of that drive), or nothing when the drive is not ready.
    std::optional<std::string> DriveCurrentFolder(const std::string& drive) override;
    // Neither list holds hidden or system entries; both are sorted by name
    // with letter case ignored.
    std::vector<std::string> SubFolders(const std::string& folder) override;
    std::vector<std::string> Files(const std::string& folder) override;
};

}  // namespace pokona
