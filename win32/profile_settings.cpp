#include "win32/profile_settings.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "win32/file_system.h"
#include "win32/text.h"

namespace pokona {

namespace {
constexpr DWORD kValueChars = 256;  // a value as read is at most 255 characters

// The file keeps its texts in the system's ANSI code page, where a value is at
// most 255 bytes; a value whose double-byte characters go past that is cut
// back to the characters that fit.
std::wstring LimitToAnsiBytes(std::wstring value, int limit) {
    auto bytes = [](const std::wstring& text) {
        return WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    };
    while (!value.empty() && bytes(value) > limit) value.pop_back();
    return value;
}

std::wstring AppDataFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    DWORD n = GetEnvironmentVariableW(L"APPDATA", folder.data(), MAX_PATH);
    if (n > 0 && n < MAX_PATH) {
        folder.resize(n);
        return folder;
    }
    PWSTR known = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known))) folder = known;
    else folder.clear();
    CoTaskMemFree(known);
    return folder;
}
}  // namespace

ProfileSettings::ProfileSettings(std::wstring userFile, std::wstring legacyFile)
    : userFile_(std::move(userFile)), legacyFile_(std::move(legacyFile)) {}

ProfileSettings ProfileSettings::ForCurrentUser() {
    wchar_t windows[MAX_PATH] = L"C:\\Windows";
    GetWindowsDirectoryW(windows, MAX_PATH);
    return ProfileSettings(AppDataFolder() + L"\\Pokona\\CONTROL.INI", std::wstring(windows) + L"\\CONTROL.INI");
}

std::string ProfileSettings::ReadSetting(const std::string& key, const std::string& defaultText) {
    const std::wstring& file = FileExists(userFile_) ? userFile_ : legacyFile_;
    wchar_t buffer[kValueChars];
    std::wstring section = Widen(kSettingsSection);
    GetPrivateProfileStringW(section.c_str(), Widen(key).c_str(), Widen(defaultText).c_str(), buffer, kValueChars,
                             file.c_str());
    buffer[kValueChars - 1] = L'\0';
    return Narrow(LimitToAnsiBytes(buffer, kValueChars - 1));
}

void ProfileSettings::StartUserFile() {
    if (FileExists(userFile_)) return;
    std::size_t slash = userFile_.find_last_of(L'\\');
    if (slash != std::wstring::npos) CreateDirectoryW(userFile_.substr(0, slash).c_str(), nullptr);
    if (!FileExists(legacyFile_)) return;
    std::wstring section = Widen(kSettingsSection);
    std::vector<wchar_t> keys(32767);
    DWORD n = GetPrivateProfileSectionW(section.c_str(), keys.data(), static_cast<DWORD>(keys.size()),
                                        legacyFile_.c_str());
    if (n > 0) WritePrivateProfileSectionW(section.c_str(), keys.data(), userFile_.c_str());
}

void ProfileSettings::WriteSetting(const std::string& key, const std::string& value) {
    StartUserFile();
    WritePrivateProfileStringW(Widen(kSettingsSection).c_str(), Widen(key).c_str(), Widen(value).c_str(),
                               userFile_.c_str());
}

void ProfileSettings::RemoveSetting(const std::string& key) {
    StartUserFile();
    WritePrivateProfileStringW(Widen(kSettingsSection).c_str(), Widen(key).c_str(), nullptr, userFile_.c_str());
}

}  // namespace pokona
