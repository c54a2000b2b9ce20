// Folders and files for the tests that run under Wine: a temporary folder of
// one's own that is removed again, the Windows name of a file that the build
// made on the Linux side, and a file's bytes as they lie on disk.
#pragma once

#include <windows.h>

#include <string>

namespace pokona::testing {

// The Windows path of a file of the build machine (a Unix path). Wine names
// it through its own mapping; drive Z: is the root of the Unix file system.
std::wstring WindowsPathOf(const std::string& unixPath);

// True when a file or folder of that name exists.
bool Exists(const std::wstring& path);

// The file's bytes (empty when there is no file).
std::string FileBytes(const std::wstring& path);

// Removes a folder with everything in it.
void RemoveFolder(const std::wstring& path);

// A fresh, empty folder under the temporary folder, removed with everything
// in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder() { RemoveFolder(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

// True when a file with a Japanese name can be made in folder. Wine maps
// file names to the Unix side through the C library's locale; without a
// Japanese (or UTF-8) locale there, such names cannot exist.
bool CanHoldJapaneseNames(const std::wstring& folder);

}  // namespace pokona::testing
