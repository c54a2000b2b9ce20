// The installer end to end: msiexec installs, upgrades and removes the
// package, and the installed saver runs. This program runs in a Wine prefix
// of its own (tests/e2e/in_fresh_prefix.sh), since it changes the machine.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need.
#include <msi.h>
#include <msiquery.h>
#include <shlobj.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"
#include "tests/support/folders.h"
#include "tests/support/settings_file.h"
#include "version.h"
#include "win32/installer/saver_memo.h"
#include "win32/system/text.h"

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
// Builds of this version made for the test only, which fail right after
// making the saver current (on installing) or giving the earlier one back
// (on removing).
std::wstring FailingInstallPackage() { return testing::WindowsPathOf(POKONA_FAILING_INSTALL_MSI); }
std::wstring FailingRemovalPackage() { return testing::WindowsPathOf(POKONA_FAILING_REMOVAL_MSI); }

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
void SetCurrentSaver(const std::optional<std::wstring>& saver) {
    if (saver)
        SetText(HKEY_CURRENT_USER, kDesktopKey, L"SCRNSAVE.EXE", *saver);
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"SCRNSAVE.EXE");
}

// A value of the user's as the registry holds it: its type and its bytes.
struct Stored {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    bool operator==(const Stored&) const = default;
};
Stored StoredText(DWORD type, const std::wstring& text) {
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return {type, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t))};
}
std::optional<Stored> ReadStored(const wchar_t* key, const wchar_t* name) {
    BYTE data[2048];
    DWORD type = 0, size = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return Stored{type, std::vector<BYTE>(data, data + size)};
}
void WriteStored(const wchar_t* key, const wchar_t* name, const std::optional<Stored>& value) {
    if (value)
        RegSetKeyValueW(HKEY_CURRENT_USER, key, name, value->type, value->data.data(),
                        static_cast<DWORD>(value->data.size()));
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
}
std::string Describe(const std::optional<Stored>& value) {
    if (!value) return "(absent)";
    std::wstring text(value->data.size() / 2, L'\0');
    std::memcpy(text.data(), value->data.data(), text.size() * 2);
    return "type " + std::to_string(value->type) + " \"" + Narrow(text.c_str()) + "\"";
}

// The user's values that the package's actions change.
struct SaverChoice {
    std::optional<Stored> current, active, memo;
    bool operator==(const SaverChoice&) const = default;

    static SaverChoice Read() {
        return {ReadStored(kDesktopKey, L"SCRNSAVE.EXE"), ReadStored(kDesktopKey, L"ScreenSaveActive"),
                ReadStored(kSaverMemoKey, kSaverMemoValue)};
    }
    void Write() const {
        WriteStored(kDesktopKey, L"SCRNSAVE.EXE", current);
        WriteStored(kDesktopKey, L"ScreenSaveActive", active);
        if (memo)
            WriteStored(kSaverMemoKey, kSaverMemoValue, memo);
        else
            RegDeleteKeyW(HKEY_CURRENT_USER, kSaverMemoKey);
    }
};
std::ostream& operator<<(std::ostream& out, const SaverChoice& choice) {
    return out << "SCRNSAVE.EXE " << Describe(choice.current) << ", ScreenSaveActive " << Describe(choice.active)
               << ", memo " << Describe(choice.memo);
}

bool KeyExists(HKEY root, const wchar_t* key) {
    HKEY opened;
    if (RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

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
        ASSERT_TRUE(Exists(Package()) && Exists(NextPackage()) && Exists(RebuiltPackage()) &&
                    Exists(FailingInstallPackage()) && Exists(FailingRemovalPackage()))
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
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSaverMemoKey)) << "removal left the memo of the earlier saver";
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

// The package's own tables, read through Windows Installer's database
// routines.
class Database {
public:
    explicit Database(const std::wstring& path) {
        if (MsiOpenDatabaseW(path.c_str(), MSIDBOPEN_READONLY, &handle_) != ERROR_SUCCESS) handle_ = 0;
    }
    ~Database() {
        if (handle_) MsiCloseHandle(handle_);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    MSIHANDLE Handle() const { return handle_; }

    // Each row of the query's result as its fields' texts.
    std::vector<std::vector<std::wstring>> Rows(const wchar_t* query, UINT fields) const {
        std::vector<std::vector<std::wstring>> rows;
        MSIHANDLE view = 0;
        if (MsiDatabaseOpenViewW(handle_, query, &view) != ERROR_SUCCESS) return rows;
        if (MsiViewExecute(view, 0) == ERROR_SUCCESS) {
            MSIHANDLE record = 0;
            while (MsiViewFetch(view, &record) == ERROR_SUCCESS) {
                std::vector<std::wstring> row;
                for (UINT f = 1; f <= fields; ++f) {
                    wchar_t text[1024];
                    DWORD length = 1024;
                    MsiRecordGetStringW(record, f, text, &length);
                    row.emplace_back(text);
                }
                rows.push_back(std::move(row));
                MsiCloseHandle(record);
            }
        }
        MsiViewClose(view);
        MsiCloseHandle(view);
        return rows;
    }
    std::wstring Property(const std::wstring& name) const {
        const auto rows = Rows((L"SELECT `Value` FROM `Property` WHERE `Property` = '" + name + L"'").c_str(), 1);
        return rows.empty() ? std::wstring() : rows[0][0];
    }

private:
    MSIHANDLE handle_ = 0;
};

// What the user's saver is after removal, by what it was before SETASCURRENT=1
// made ours current and what happened since.
//
// An upgrade removes the installed version first (RemoveExistingProducts
// comes early in the sequence), a removal that Windows Installer runs with
// UPGRADINGPRODUCTCODE set to the new product's code. Wine 8 runs that
// removal without the property, so the upgraded case makes that removal
// itself, as Windows makes it, then installs the next version.
TEST_F(Installer, RemovalGivesTheEarlierSaverBackWhileOursIsStillCurrent) {
    const std::wstring other = SystemFolder() + L"\\other.scr";
    const std::wstring chosenSince = SystemFolder() + L"\\chosen-since.scr";
    struct Case {
        const char* what;
        std::optional<std::wstring> before;
        bool upgraded;  // replaced by the next version, installed without SETASCURRENT
        std::optional<std::wstring> since;  // a saver the user chose after installing
        std::optional<std::wstring> after;
    };
    const Case cases[] = {
        {"another saver before", other, false, std::nullopt, other},
        {"no saver before", std::nullopt, false, std::nullopt, std::nullopt},
        {"another saver chosen since", other, false, chosenSince, chosenSince},
        {"upgraded, another saver before", other, true, std::nullopt, other},
    };
    const std::wstring nextProduct = Database(NextPackage()).Property(L"ProductCode");
    ASSERT_FALSE(nextProduct.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCurrentSaver(c.before);
        ASSERT_EQ(Install(Package(), L" SETASCURRENT=1"), 0u);
        EXPECT_TRUE(SamePath(CurrentSaver(), InstalledSaver()));
        std::wstring installed = Package();
        if (c.upgraded) {
            ASSERT_EQ(Msiexec(L"/x \"" + Package() + L"\" /qn UPGRADINGPRODUCTCODE=" + nextProduct), 0u);
            EXPECT_TRUE(SamePath(CurrentSaver(), InstalledSaver())) << "the upgrade's removal changed the saver";
            ASSERT_EQ(Install(NextPackage()), 0u);
            installed = NextPackage();
            EXPECT_TRUE(SamePath(CurrentSaver(), InstalledSaver())) << "the upgrade changed the current saver";
        }
        if (c.since) SetCurrentSaver(c.since);
        ASSERT_EQ(Remove(installed), 0u);
        EXPECT_TRUE(UninstallEntries().empty());
        EXPECT_EQ(CurrentSaver(), c.after);
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSaverMemoKey));
        SetCurrentSaver(std::nullopt);
    }
}

// An expandable earlier saver (REG_EXPAND_SZ) is remembered and given back
// as expandable; a memo of plain text, as earlier versions of the package
// wrote every memo, is still given back as it is.
TEST_F(Installer, TheEarlierSaverComesBackWithItsRegistryType) {
    const Stored expandable = StoredText(REG_EXPAND_SZ, L"%SystemRoot%\\system32\\scrnsave.scr");
    const Stored olderMemo = StoredText(REG_SZ, SystemFolder() + L"\\other.scr");

    WriteStored(kDesktopKey, L"SCRNSAVE.EXE", expandable);
    ASSERT_EQ(Install(Package(), L" SETASCURRENT=1"), 0u);
    EXPECT_EQ(ReadStored(kSaverMemoKey, kSaverMemoValue), expandable)
        << Describe(ReadStored(kSaverMemoKey, kSaverMemoValue));
    ASSERT_EQ(Remove(Package()), 0u);
    EXPECT_EQ(ReadStored(kDesktopKey, L"SCRNSAVE.EXE"), expandable)
        << Describe(ReadStored(kDesktopKey, L"SCRNSAVE.EXE"));

    ASSERT_EQ(Install(Package(), L" SETASCURRENT=1"), 0u);
    WriteStored(kSaverMemoKey, kSaverMemoValue, olderMemo);
    ASSERT_EQ(Remove(Package()), 0u);
    EXPECT_EQ(ReadStored(kDesktopKey, L"SCRNSAVE.EXE"), olderMemo)
        << Describe(ReadStored(kDesktopKey, L"SCRNSAVE.EXE"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSaverMemoKey));
    SetCurrentSaver(std::nullopt);
}

// An installation that fails after the saver was made current is rolled
// back, and the user's values with it: present or absent, of whatever type.
TEST_F(Installer, AFailedInstallationLeavesTheUsersSaverChoiceAsItWas) {
    const Stored expandable = StoredText(REG_EXPAND_SZ, L"%SystemRoot%\\system32\\scrnsave.scr");
    const struct {
        const char* what;
        SaverChoice before;
    } cases[] = {
        {"an expandable saver, switched off", {expandable, StoredText(REG_SZ, L"0"), std::nullopt}},
        {"no saver and no ScreenSaveActive, a memo left behind",
         {std::nullopt, std::nullopt, StoredText(REG_SZ, SystemFolder() + L"\\other.scr")}},
        {"a plain saver, switched on, an empty memo",
         {StoredText(REG_SZ, SystemFolder() + L"\\other.scr"), StoredText(REG_SZ, L"1"), StoredText(REG_SZ, L"")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before.Write();
        ASSERT_EQ(SaverChoice::Read(), c.before);
        // Windows says ERROR_INSTALL_FAILURE, Wine 8 ERROR_FUNCTION_FAILED.
        EXPECT_NE(Install(FailingInstallPackage(), L" SETASCURRENT=1"), 0u) << "the installation did not fail";
        EXPECT_TRUE(UninstallEntries().empty()) << "the failed installation stayed installed";
        EXPECT_EQ(SaverChoice::Read(), c.before);
        EXPECT_EQ(KeyExists(HKEY_CURRENT_USER, kSaverMemoKey), c.before.memo.has_value());
    }
    SaverChoice{}.Write();
}

// A removal that fails after the earlier saver was given back is rolled
// back: ours is the user's saver again, and the memo is there again, as it
// was, to be given back by a later removal.
TEST_F(Installer, AFailedRemovalLeavesTheUsersSaverChoiceAsItWas) {
    const Stored expandable = StoredText(REG_EXPAND_SZ, L"%SystemRoot%\\system32\\scrnsave.scr");
    WriteStored(kDesktopKey, L"SCRNSAVE.EXE", expandable);
    ASSERT_EQ(Install(FailingRemovalPackage(), L" SETASCURRENT=1"), 0u);
    const SaverChoice before = SaverChoice::Read();
    ASSERT_TRUE(before.current && before.memo) << before;
    EXPECT_EQ(*before.memo, expandable);

    // Wine 8 rolls back the actions of its own that removal ran only in
    // part (the Programs and Features entry stays removed), so the test
    // looks at the user's values alone.
    EXPECT_NE(Remove(FailingRemovalPackage()), 0u) << "the removal did not fail";
    EXPECT_EQ(SaverChoice::Read(), before);

    // Removed as an upgrade's removal is, which neither gives the saver
    // back nor fails.
    const std::wstring product = Database(Package()).Property(L"ProductCode");
    EXPECT_EQ(Msiexec(L"/x \"" + FailingRemovalPackage() + L"\" /qn UPGRADINGPRODUCTCODE=" + product), 0u);
    DeleteFileW(InstalledSaver().c_str());
    SaverChoice{}.Write();
}

// The version in a program's version resource, as Windows Installer writes
// file versions.
std::wstring FileVersion(const std::wstring& path) {
    DWORD ignored = 0;
    std::vector<BYTE> data(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (data.empty() || !GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(data.size()), data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length))
        return {};
    return std::to_wstring(HIWORD(info->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(info->dwFileVersionMS)) +
           L"." + std::to_wstring(HIWORD(info->dwFileVersionLS)) + L"." + std::to_wstring(LOWORD(info->dwFileVersionLS));
}

// The actions that change the user's saver choice run deferred in the user's
// context, each with a rollback action in the user's context sequenced
// before it (the rollback script runs backwards) on the same condition, and
// one immediate action notes what the rollback actions restore before any
// of them runs. None fails the installation.
TEST(InstallerPackage, ActionsRunFromItsOwnDllInTheUsersContextEachUndoneByARollbackActionBeforeIt) {
    const Database package(Package());
    ASSERT_NE(package.Handle(), 0u);
    const auto actions = package.Rows(L"SELECT `Action`, `Type`, `Source`, `Target` FROM `CustomAction`", 4);
    ASSERT_FALSE(actions.empty());
    constexpr int kSourceAndTarget = 0x3F, kDllFromBinary = 1, kSetProperty = 51;
    constexpr int kContinue = 0x40, kRollback = 0x100, kCommit = 0x200, kInScript = 0x400, kNoImpersonate = 0x800;
    constexpr int kTiming = kRollback | kCommit | kInScript | kNoImpersonate;
    const auto sequenced = [&](const std::wstring& action) {
        const auto rows = package.Rows(
            (L"SELECT `Sequence`, `Condition` FROM `InstallExecuteSequence` WHERE `Action` = '" + action + L"'").c_str(),
            2);
        return rows.empty() ? std::make_pair(-1, std::wstring()) : std::make_pair(std::stoi(rows[0][0]), rows[0][1]);
    };
    const auto customActionData = [&](const std::wstring& action) {
        return package.Rows((L"SELECT `Target` FROM `CustomAction` WHERE `Source` = '" + action + L"'").c_str(), 1);
    };
    std::vector<std::wstring> deferred, rollback, immediate;
    for (const auto& action : actions) {
        SCOPED_TRACE(Narrow(action[0]));
        const int type = std::stoi(action[1]);
        // No program (types 2, 18, 34, 50) and no script: a DLL of the
        // package, or a property set for one.
        const int kind = type & kSourceAndTarget;
        EXPECT_TRUE(kind == kDllFromBinary || kind == kSetProperty) << "type " << type;
        if (kind != kDllFromBinary) continue;
        EXPECT_TRUE(type & kContinue) << "type " << type;
        EXPECT_FALSE(package.Rows((L"SELECT `Name` FROM `Binary` WHERE `Name` = '" + action[2] + L"'").c_str(), 1)
                         .empty());
        switch (type & kTiming) {
            case kInScript: deferred.push_back(action[0]); break;
            case kInScript | kRollback: rollback.push_back(action[0]); break;
            case 0: immediate.push_back(action[0]); break;
            default: ADD_FAILURE() << "type " << type << " is neither deferred, rollback nor immediate in the user's context";
        }
    }
    EXPECT_EQ(deferred.size(), 2u);
    EXPECT_EQ(immediate.size(), 1u);
    ASSERT_EQ(rollback.size(), deferred.size());
    const int installInitialize = sequenced(L"InstallInitialize").first;
    const int firstImmediate = immediate.empty() ? -1 : sequenced(immediate[0]).first;
    for (const std::wstring& action : deferred) {
        SCOPED_TRACE(Narrow(action));
        const auto [at, condition] = sequenced(action);
        EXPECT_GT(at, installInitialize);
        EXPECT_FALSE(customActionData(action).empty()) << "no property action gives it its CustomActionData";
        // Its rollback action: the last one before it.
        std::wstring undo;
        int undoAt = -1;
        for (const std::wstring& r : rollback)
            if (const int s = sequenced(r).first; s < at && s > undoAt) undo = r, undoAt = s;
        ASSERT_FALSE(undo.empty()) << "no rollback action before it";
        EXPECT_GT(undoAt, installInitialize);
        EXPECT_EQ(sequenced(undo).second, condition);
        // The rollback's CustomActionData is what the immediate action
        // notes, set after it has run.
        const auto data = customActionData(undo);
        ASSERT_EQ(data.size(), 1u);
        const auto setter = package.Rows(
            (L"SELECT `Action` FROM `CustomAction` WHERE `Source` = '" + undo + L"'").c_str(), 1);
        EXPECT_GT(sequenced(setter[0][0]).first, firstImmediate);
        EXPECT_LT(firstImmediate, installInitialize);
        EXPECT_EQ(data[0][0], L"[PokonaSaverChoiceBefore]");
    }
}

TEST(InstallerPackage, SwitchIsSecureFileIsVersionedIconAndSummaryAreTheProducts) {
    const Database package(Package());
    ASSERT_NE(package.Handle(), 0u);
    std::wstring secure = L";" + package.Property(L"SecureCustomProperties") + L";";
    EXPECT_NE(secure.find(L";SETASCURRENT;"), std::wstring::npos) << Narrow(secure);

    const auto files = package.Rows(L"SELECT `FileName`, `Version` FROM `File`", 2);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0][0], L"pokona.scr");
    EXPECT_EQ(files[0][1], FileVersion(testing::WindowsPathOf(POKONA_SCR)));
    EXPECT_EQ(files[0][1].rfind(L"" POKONA_VERSION_TEXT ".", 0), 0u) << "not the project's version";
    EXPECT_TRUE(package.Rows(L"SELECT `File_` FROM `MsiFileHash`", 1).empty()) << "a versioned file has no hash";

    const std::wstring icon = package.Property(L"ARPPRODUCTICON");
    EXPECT_FALSE(package.Rows((L"SELECT `Name` FROM `Icon` WHERE `Name` = '" + icon + L"'").c_str(), 1).empty())
        << "ARPPRODUCTICON names no icon";

    // The summary's texts, read as Windows reads them: through the code page
    // the summary declares.
    MSIHANDLE summary = 0;
    ASSERT_EQ(MsiGetSummaryInformationW(package.Handle(), nullptr, 0, &summary), 0u);
    const auto text = [&](UINT id) {
        UINT type = 0;
        INT number = 0;
        FILETIME time{};
        wchar_t value[512] = L"";
        DWORD length = 512;
        MsiSummaryInfoGetPropertyW(summary, id, &type, &number, &time, value, &length);
        return std::make_pair(number, std::wstring(value));
    };
    constexpr UINT kCodepage = 1, kSubject = 3, kAuthor = 4, kComments = 6;
    EXPECT_EQ(text(kCodepage).first, 932);
    EXPECT_EQ(text(kSubject).second.rfind(kProductName, 0), 0u) << Narrow(text(kSubject).second);
    EXPECT_EQ(text(kAuthor).second, package.Property(L"Manufacturer"));
    EXPECT_NE(text(kComments).second.find(kProductName), std::wstring::npos) << Narrow(text(kComments).second);
    MsiCloseHandle(summary);
}

}  // namespace
}  // namespace pokona::e2e
