#include "win32/system/file_system.h"

#include <windows.h>

#include <algorithm>

#include "core/file_path.h"
#include "win32/system/text.h"

namespace pokona {

namespace {

enum class EntryKind { Folder, File };

std::vector<std::string> Entries(const std::string& folder, EntryKind kind) {
    std::vector<std::wstring> names;
    if (!folder.empty()) {
        std::wstring pattern = Widen(JoinFolderAndFile(folder, "*"));
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                         kind == EntryKind::Folder ? FindExSearchLimitToDirectories
                                                                   : FindExSearchNameMatch,
                                         nullptr, 0);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const DWORD attributes = found.dwFileAttributes;
                const bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
                const std::wstring name = found.cFileName;
                if (isFolder != (kind == EntryKind::Folder) || name == L"." || name == L"..") continue;
                if (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
                names.push_back(name);
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
    }
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        int order = CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                         TRUE);
        if (order != CSTR_EQUAL) return order == CSTR_LESS_THAN;
        return a < b;
    });
    std::vector<std::string> result;
    result.reserve(names.size());
    for (const auto& name : names) result.push_back(Narrow(name));
    return result;
}

}  // namespace

bool FileExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> Win32FileSystem::Drives() {
    std::vector<std::string> drives;
    DWORD size = GetLogicalDriveStringsW(0, nullptr);
    if (size == 0) return drives;
    std::wstring list(size, L'\0');
    DWORD n = GetLogicalDriveStringsW(size, list.data());
    list.resize(std::min<DWORD>(n, size));
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find(L'\0', start);
        if (end == std::wstring::npos) end = list.size();
        std::wstring root = list.substr(start, end - start);
        if (root.size() >= 2 && root[1] == L':') drives.push_back(Narrow(root.substr(0, 2)));
        start = end + 1;
    }
    return drives;
}

std::string Win32FileSystem::CurrentDrive() {
    DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    DWORD n = GetCurrentDirectoryW(size, folder.data());
    folder.resize(std::min<DWORD>(n, size));
    if (folder.size() >= 2 && folder[1] == L':') return Narrow(folder.substr(0, 2));
    return {};
}

std::optional<std::string> Win32FileSystem::DriveCurrentFolder(const std::string& drive) {
    std::wstring name = Widen(drive);
    if (name.size() < 2 || name[1] != L':') return std::nullopt;
    name.resize(2);
    // A drive without a medium, or one that cannot be reached, has no root.
    // The error box that a removable drive without a medium could raise is
    // kept off while the root is asked for.
    const std::wstring root = name + L"\\";
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    DWORD attributes = GetFileAttributesW(root.c_str());
    SetErrorMode(oldMode);
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;

    // "C:" alone names the drive's current folder.
    wchar_t buffer[MAX_PATH];
    DWORD n = GetFullPathNameW(name.c_str(), MAX_PATH, buffer, nullptr);
    std::wstring folder = n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : root;
    if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
    DWORD folderAttributes = GetFileAttributesW(folder.c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES || !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY)) folder = root;
    return Narrow(folder);
}

std::vector<std::string> Win32FileSystem::SubFolders(const std::string& folder) {
    return Entries(folder, EntryKind::Folder);
}

std::vector<std::string> Win32FileSystem::Files(const std::string& folder) { return Entries(folder, EntryKind::File); }

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return L".";
    if (slash == 2 && path[1] == L':') return path.substr(0, 3);
    return path.substr(0, slash);
}

}  // namespace pokona
