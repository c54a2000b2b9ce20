// Folders and paths for the tests that run under Wine: a temporary folder of
// one's own that is removed again, and the Windows name of a file that the
// build made on the Linux side.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace pokona::testing {

// The Windows path of a file of the build machine (a Unix path). Wine names
// it through its own mapping; drive Z: is the root of the Unix file system.
inline std::wstring WindowsPathOf(const std::string& unixPath) {
    using ToDos = WCHAR* (*)(const char*);
    if (HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
        if (auto toDos = reinterpret_cast<ToDos>(reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_dos_file_name")))) {
            if (WCHAR* dos = toDos(unixPath.c_str())) {
                std::wstring path = dos;
                HeapFree(GetProcessHeap(), 0, dos);
                return path;
            }
        }
    }
    std::wstring path = L"Z:";
    for (char c : unixPath) path += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return path;
}

// A fresh, empty folder under the temporary folder, removed with everything
// in it when the object goes.
class TempFolder {
public:
    TempFolder() {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        for (unsigned n = GetTickCount() ^ (GetCurrentProcessId() << 16);; ++n) {
            path_ = std::wstring(base) + L"pokona-test-" + std::to_wstring(n);
            if (CreateDirectoryW(path_.c_str(), nullptr)) break;
        }
    }
    ~TempFolder() {
        std::wstring from = path_ + L'\0';  // the shell takes a double-NUL-ended list
        SHFILEOPSTRUCTW op{};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_NO_UI;
        SHFileOperationW(&op);
    }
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
inline bool CanHoldJapaneseNames(const std::wstring& folder) {
    const std::wstring probe = folder + L"\\花見.probe";
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    DeleteFileW(probe.c_str());
    return true;
}

}  // namespace pokona::testing
