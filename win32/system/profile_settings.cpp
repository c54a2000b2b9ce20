#include "win32/system/profile_settings.h"

#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <string_view>
#include <vector>

#include "settings/ini_section.h"
#include "win32/system/file_system.h"
#include "win32/system/text.h"

namespace pokona {

namespace {
constexpr DWORD kValueChars = 256;  // a value as read is at most 255 characters

// A value is at most 255 bytes in the system's ANSI code page, as the
// earlier files hold it; a value whose double-byte characters go past that
// is cut back to the characters that fit, whichever file it comes from.
std::wstring LimitToAnsiBytes(std::wstring value, int limit) {
    auto bytes = [](const std::wstring& text) {
        return WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    };
    while (!value.empty() && bytes(value) > limit) value.pop_back();
    return value;
}

// A folder named by the environment (as the tests and a roaming profile set
// it), else the known folder.
std::wstring KnownFolder(const wchar_t* variable, REFKNOWNFOLDERID known) {
    std::wstring folder(MAX_PATH, L'\0');
    DWORD n = GetEnvironmentVariableW(variable, folder.data(), MAX_PATH);
    if (n > 0 && n < MAX_PATH) {
        folder.resize(n);
        return folder;
    }
    PWSTR path = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(known, 0, nullptr, &path))) folder = path;
    else folder.clear();
    CoTaskMemFree(path);
    return folder;
}

// The whole file as bytes; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::string> bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart < (1LL << 30)) {
        std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
        DWORD read = 0;
        if (content.empty() || (ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr) &&
                                read == content.size()))
            bytes = std::move(content);
    }
    CloseHandle(file);
    return bytes;
}

// Makes the file with exactly these bytes, over any file of that name, and
// puts them on the disk before it returns.
bool WriteNewFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size() && FlushFileBuffers(file);
    CloseHandle(file);
    return ok;
}

constexpr char kUtf16LeMark[] = "\xFF\xFE";
constexpr char kUtf16BeMark[] = "\xFE\xFF";
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// The profile routines keep a file that starts with a UTF-16 byte-order mark
// in UTF-16; any other file is theirs in the ANSI code page.
bool IsUtf16File(const std::string& bytes) { return bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark); }

// The file's text as the profile routines read it: UTF-16 after a UTF-16
// byte-order mark, UTF-8 after a UTF-8 one, else the system's ANSI code page.
std::wstring ProfileText(const std::string& bytes) {
    std::string_view text = bytes;
    if (IsUtf16File(bytes)) {
        const bool bigEndian = text.starts_with(kUtf16BeMark);
        std::wstring wide;
        for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
            const auto first = static_cast<unsigned char>(text[i]), second = static_cast<unsigned char>(text[i + 1]);
            wide.push_back(static_cast<wchar_t>(bigEndian ? first << 8 | second : second << 8 | first));
        }
        return wide;
    }
    UINT codePage = CP_ACP;
    if (text.starts_with(kUtf8Mark)) {
        codePage = CP_UTF8;
        text.remove_prefix(3);
    }
    std::wstring wide;
    if (!text.empty()) {
        const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        wide.resize(static_cast<std::size_t>(n));
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    }
    return wide;
}

// The text as a UTF-16LE file, with its byte-order mark.
std::string Utf16File(const std::wstring& text) {
    std::string result(kUtf16LeMark, 2);
    for (wchar_t c : text) {
        result.push_back(static_cast<char>(c & 0xFF));
        result.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return result;
}

// Asks the profile routines to forget what they hold of the file, so that
// the next call reads it afresh from the disk.
void ForgetCachedProfile(const std::wstring& path) { WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str()); }

bool HoldsSection(const std::wstring& file) {
    wchar_t keys[4];
    return GetPrivateProfileSectionW(Widen(kSettingsSection).c_str(), keys, 4, file.c_str()) > 0;
}

// A new user file that holds the earlier file's section, every line of it as
// it stands, however long the section is: the profile routines hand out at
// most 32,767 characters of a section, so the file is read here, in its own
// encoding, by the core's rules for a section. Empty when the earlier file
// holds nothing of it.
std::string CarriedOverFile(const std::wstring& earlier) {
    std::wstring text = Widen(kSettingsSection);
    text = L"[" + text + L"]\r\n";
    ForgetCachedProfile(earlier);
    const std::optional<std::string> bytes = ReadWholeFile(earlier);
    if (!bytes) return Utf16File({});
    const std::vector<std::string> lines = IniSectionLines(Narrow(ProfileText(*bytes)), kSettingsSection);
    if (lines.empty()) return Utf16File({});
    for (const std::string& line : lines) text += Widen(line) + L"\r\n";
    return Utf16File(text);
}
}  // namespace

ProfileSettings::ProfileSettings(std::wstring userFile, std::vector<std::wstring> earlierFiles)
    : userFile_(std::move(userFile)), earlierFiles_(std::move(earlierFiles)) {}

ProfileSettings ProfileSettings::ForCurrentUser() {
    wchar_t windows[MAX_PATH] = L"C:\\Windows";
    GetWindowsDirectoryW(windows, MAX_PATH);
    // Windows redirected an unmanifested 32-bit program's writes to
    // C:\Windows\CONTROL.INI into %LOCALAPPDATA%\VirtualStore\Windows\CONTROL.INI:
    // the same path, less its drive, under the user's VirtualStore.
    std::wstring windowsFolder = windows;
    if (windowsFolder.size() >= 2 && windowsFolder[1] == L':') windowsFolder.erase(0, 2);
    const std::wstring virtualStore =
        KnownFolder(L"LOCALAPPDATA", FOLDERID_LocalAppData) + L"\\VirtualStore" + windowsFolder + L"\\CONTROL.INI";
    return ProfileSettings(KnownFolder(L"APPDATA", FOLDERID_RoamingAppData) + L"\\Pokona\\CONTROL.INI",
                           {virtualStore, std::wstring(windows) + L"\\CONTROL.INI"});
}

const std::wstring& ProfileSettings::FileToRead() const {
    if (FileExists(userFile_) || earlierFiles_.empty()) return userFile_;
    for (const std::wstring& file : earlierFiles_)
        if (HoldsSection(file)) return file;
    return earlierFiles_.back();
}

std::string ProfileSettings::ReadSetting(const std::string& key, const std::string& defaultText) {
    const std::wstring& file = FileToRead();
    wchar_t buffer[kValueChars];
    std::wstring section = Widen(kSettingsSection);
    GetPrivateProfileStringW(section.c_str(), Widen(key).c_str(), Widen(defaultText).c_str(), buffer, kValueChars,
                             file.c_str());
    buffer[kValueChars - 1] = L'\0';
    return Narrow(LimitToAnsiBytes(buffer, kValueChars - 1));
}

std::string ProfileSettings::SaveLocation() const { return Narrow(userFile_); }

bool ProfileSettings::Save(const std::vector<SettingWrite>& writes) {
    // The whole new file is made beside the user's file and then takes its
    // place in one step: a failure anywhere (a read-only file, a folder that
    // cannot be written) leaves the file as it was, never some keys of a save
    // without the others. An ANSI file becomes UTF-16LE with everything it
    // holds; while there is no user file, the new one starts from the earlier
    // installation's section.
    std::string start;
    if (FileExists(userFile_)) {
        // A read-only file is never replaced, as Windows refuses to replace
        // it for every user; checked here as well, so that the rule holds
        // where the file system would let the replacement through (Wine run
        // by the Unix superuser).
        const DWORD attributes = GetFileAttributesW(userFile_.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY)) return false;
        ForgetCachedProfile(userFile_);
        std::optional<std::string> bytes = ReadWholeFile(userFile_);
        if (!bytes) return false;
        start = IsUtf16File(*bytes) ? std::move(*bytes) : Utf16File(ProfileText(*bytes));
    } else {
        const std::wstring& earlier = FileToRead();
        start = earlier == userFile_ ? Utf16File({}) : CarriedOverFile(earlier);
        const std::size_t slash = userFile_.find_last_of(L'\\');
        if (slash != std::wstring::npos) CreateDirectoryW(userFile_.substr(0, slash).c_str(), nullptr);
    }
    const std::wstring next = userFile_ + L".new";
    if (!WriteNewFile(next, start)) return false;
    ForgetCachedProfile(next);
    const std::wstring section = Widen(kSettingsSection);
    bool ok = true;
    for (const SettingWrite& write : writes) {
        const std::optional<std::wstring> value = write.value ? std::optional(Widen(*write.value)) : std::nullopt;
        ok = WritePrivateProfileStringW(section.c_str(), Widen(write.key).c_str(), value ? value->c_str() : nullptr,
                                        next.c_str());
        if (!ok) break;
    }
    ForgetCachedProfile(next);
    ok = ok && MoveFileExW(next.c_str(), userFile_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(next.c_str());
    ForgetCachedProfile(userFile_);
    return ok;
}

}  // namespace pokona
