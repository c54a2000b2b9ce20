// The installer end to end: msiexec installs, upgrades and removes the
// package, and the installed saver runs. This program runs in a Wine prefix
// of its own (tests/e2e/in_fresh_prefix.sh), since it changes the machine.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"
#include "tests/support/folders.h"
#include "tests/support/settings_file.h"
#include "version.h"

namespace pokona::e2e {
namespace {

constexpr wchar_t kProductName[] = L"ポコナスクリーンセーバー";
constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr DWORD kInstallerTimeoutMs = 180000;

std::wstring Package() { return testing::WindowsPathOf(POKONA_MSI); }
// The same program packaged again: as the next version, and as another build
// of this version (which has a product code of its own).
std::wstring NextPackage() { return testing::WindowsPathOf(POKONA_NEXT_MSI); }
std::wstring RebuiltPackage() { return testing::WindowsPathOf(POKONA_REBUILT_MSI); }

// Runs msiexec with these arguments and returns its exit code.
DWORD Msiexec(const std::wstring& arguments) {
    std::wstring commandLine = L"msiexec.exe " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return GetLastError();
    DWORD code = WAIT_TIMEOUT;
    if (WaitForSingleObject(process.hProcess, kInstallerTimeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}
DWORD Install(const std::wstring& package, const std::wstring& more = {}) {
    return Msiexec(L"/i \"" + package + L"\" /qn" + more);
}
DWORD Remove(const std::wstring& package) { return Msiexec(L"/x \"" + package + L"\" /qn"); }

std::optional<std::wstring> Text(HKEY root, const std::wstring& key, const wchar_t* name) {
    wchar_t value[1024];
    DWORD size = sizeof value;
    if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, value,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}
void SetText(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    RegSetKeyValueW(root, key.c_str(), name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * 2));
}
std::optional<std::wstring> CurrentSaver() { return Text(HKEY_CURRENT_USER, kDesktopKey, L"SCRNSAVE.EXE"); }

// The Programs and Features entries named as the product.
std::vector<std::wstring> UninstallEntries() {
    std::vector<std::wstring> entries;
    HKEY uninstall;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ | KEY_WOW64_64KEY, &uninstall) != ERROR_SUCCESS)
        return entries;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (RegEnumKeyExW(uninstall, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        const std::wstring entry = std::wstring(kUninstallKey) + L"\\" + name;
        if (Text(HKEY_LOCAL_MACHINE, entry, L"DisplayName") == kProductName) entries.push_back(entry);
    }
    RegCloseKey(uninstall);
    return entries;
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH];
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}
std::wstring InstalledSaver() { return SystemFolder() + L"\\pokona.scr"; }
using testing::Exists;

// The settings file of the user who installs, in the user's own
// application-data folder.
std::wstring UserSettingsFile() {
    wchar_t appData[MAX_PATH];
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData);
    CreateDirectoryW((std::wstring(appData) + L"\\Pokona").c_str(), nullptr);
    return testing::UserSettingsFile(appData);
}

bool SamePath(const std::optional<std::wstring>& a, const std::wstring& b) {
    return a && CompareStringOrdinal(a->c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Each test starts and ends with nothing installed.
class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Exists(Package()) && Exists(NextPackage()) && Exists(RebuiltPackage()))
            << "no packages: run scripts/package.sh first";
        ASSERT_TRUE(UninstallEntries().empty()) << "the product is installed already";
    }
};

TEST_F(Installer, PutsTheSaverInTheSystemFolderAsTheCurrentSaverAndRemovesItAgain) {
    ASSERT_EQ(Install(Package(), L" SETASCURRENT=1"), 0u);

    EXPECT_TRUE(Exists(InstalledSaver())) << "no pokona.scr in " << SystemFolder();
    const std::vector<std::wstring> entries = UninstallEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, entries[0], L"DisplayVersion"), std::wstring(L"" POKONA_VERSION_TEXT));
    EXPECT_FALSE(Text(HKEY_LOCAL_MACHINE, entries[0], L"Publisher").value_or(L"").empty());
    EXPECT_NE(Text(HKEY_LOCAL_MACHINE, entries[0], L"UninstallString").value_or(L"").find(L"/X{"), std::wstring::npos);
    EXPECT_TRUE(SamePath(CurrentSaver(), InstalledSaver())) 
        << "SCRNSAVE.EXE: " << CurrentSaver().value_or(L"(none)");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, kDesktopKey, L"ScreenSaveActive"), std::wstring(L"1"));

    {
        // The installed copy, as Windows starts it: over the whole screen,
        // ended by a key.
        SaverProcess saver;
        for (const auto& [key, value] : BareBackground()) saver.Set(key, value);
        ASSERT_TRUE(saver.StartProgram(InstalledSaver(), L" /s"));
        HWND window = saver.WaitForWindow(kSaverClass, kStartTimeoutMs);
        ASSERT_NE(window, nullptr) << "the installed saver showed no window";
        EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, kStartTimeoutMs));
        EXPECT_TRUE(CoversTheScreen(window));
        EndWithKey(saver);
        EXPECT_EQ(saver.ExitCode(), 0u);
    }

    // The user's settings file is the user's: removal leaves it as it is.
    const std::wstring settings = UserSettingsFile();
    WritePrivateProfileStringW(testing::kSettingsSection, L"KAZU", L"7", settings.c_str());
    ASSERT_EQ(Remove(Package()), 0u);
    EXPECT_FALSE(Exists(InstalledSaver()));
    EXPECT_TRUE(UninstallEntries().empty());
    EXPECT_EQ(CurrentSaver(), std::nullopt) << "SCRNSAVE.EXE still names the removed saver";
    wchar_t kept[16] = L"";
    GetPrivateProfileStringW(testing::kSettingsSection, L"KAZU", L"", kept, 16, settings.c_str());
    EXPECT_STREQ(kept, L"7");
    DeleteFileW(settings.c_str());
}

TEST_F(Installer, ReinstallAndUpgradeKeepOneEntryAndTheUsersOwnSaverChoice) {
    const std::wstring other = SystemFolder() + L"\\other.scr";
    SetText(HKEY_CURRENT_USER, kDesktopKey, L"SCRNSAVE.EXE", other);

    ASSERT_EQ(Install(Package()), 0u);
    EXPECT_EQ(CurrentSaver(), other) << "installed without SETASCURRENT=1, yet the saver was chosen";
    EXPECT_EQ(Install(Package()), 0u) << "installing the same package twice";
    EXPECT_EQ(UninstallEntries().size(), 1u);
    EXPECT_EQ(Install(RebuiltPackage()), 0u) << "another build of the same version";
    EXPECT_EQ(UninstallEntries().size(), 1u) << "another build of the same version was installed beside the first";
    EXPECT_TRUE(Exists(InstalledSaver()));

    ASSERT_EQ(Install(NextPackage()), 0u) << "the next version";
    std::vector<std::wstring> entries = UninstallEntries();
    ASSERT_EQ(entries.size(), 1u) << "the next version did not replace the installed one";
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, entries[0], L"DisplayVersion"), std::wstring(L"" POKONA_NEXT_VERSION));
    EXPECT_TRUE(Exists(InstalledSaver()));

    EXPECT_NE(Install(Package()), 0u) << "an earlier version was installed over a later one";
    entries = UninstallEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, entries[0], L"DisplayVersion"), std::wstring(L"" POKONA_NEXT_VERSION));

    // A saver chosen after installing stays chosen when the package goes.
    SetText(HKEY_CURRENT_USER, kDesktopKey, L"SCRNSAVE.EXE", other);
    EXPECT_EQ(Remove(NextPackage()), 0u);
    EXPECT_TRUE(UninstallEntries().empty());
    EXPECT_FALSE(Exists(InstalledSaver()));
    EXPECT_EQ(CurrentSaver(), other);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"SCRNSAVE.EXE");
}

}  // namespace
}  // namespace pokona::e2e
