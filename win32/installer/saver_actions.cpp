// The installer's custom actions, in a DLL that the package carries in its
// Binary table. Both run deferred and impersonated, so HKEY_CURRENT_USER and
// SystemParametersInfo are those of the user who installs; each takes the
// installed saver's full path from CustomActionData. They never fail the
// installation: whatever goes wrong is written to the installer's log, and
// the user's saver choice is only a convenience beside the installed file.
#include <windows.h>
#include <msi.h>
#include <msiquery.h>

#include <optional>
#include <string>

#include "settings/current_saver.h"
#include "win32/installer/saver_memo.h"
#include "win32/system/text.h"

namespace pokona {
namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kCurrentSaverValue[] = L"SCRNSAVE.EXE";

class Installer {
public:
    explicit Installer(MSIHANDLE handle) : handle_(handle) {}

    std::wstring Property(const wchar_t* name) const {
        DWORD length = 0;
        wchar_t none[1] = L"";
        if (MsiGetPropertyW(handle_, name, none, &length) != ERROR_MORE_DATA) return {};
        std::wstring value(++length, L'\0');
        if (MsiGetPropertyW(handle_, name, value.data(), &length) != ERROR_SUCCESS) return {};
        value.resize(length);
        return value;
    }

    // One line in the installer's log.
    void Log(const std::wstring& text) const {
        const MSIHANDLE record = MsiCreateRecord(0);
        if (!record) return;
        const std::wstring line = L"Pokona: " + text;
        MsiRecordSetStringW(record, 0, line.c_str());
        MsiProcessMessage(handle_, INSTALLMESSAGE_INFO, record);
        MsiCloseHandle(record);
    }

private:
    MSIHANDLE handle_;
};

std::wstring ErrorText(LSTATUS status) { return L" (error " + std::to_wstring(status) + L")"; }

std::optional<std::wstring> ReadText(const wchar_t* key, const wchar_t* name) {
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                     nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                     value.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(wcsnlen(value.c_str(), value.size()));
    return value;
}

LSTATUS WriteText(const wchar_t* key, const wchar_t* name, const std::wstring& value) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_SZ, value.c_str(),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// A path as the file system names it: environment strings expanded and the
// long form of each part, where the file is there to be asked.
std::wstring Canonical(const std::wstring& path) {
    wchar_t expanded[MAX_PATH * 2];
    std::wstring result = path;
    const DWORD n = ExpandEnvironmentStringsW(path.c_str(), expanded, MAX_PATH * 2);
    if (n > 0 && n <= MAX_PATH * 2) result = expanded;
    wchar_t longer[MAX_PATH * 2];
    const DWORD m = GetLongPathNameW(result.c_str(), longer, MAX_PATH * 2);
    if (m > 0 && m < MAX_PATH * 2) result = longer;
    return result;
}

bool SameFile(const std::wstring& a, const std::wstring& b) {
    const std::wstring ca = Canonical(a), cb = Canonical(b);
    return CompareStringOrdinal(ca.c_str(), -1, cb.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The user's choice as it is now, with the saver at `installed` as ours.
CurrentSaverState ReadState(const std::wstring& installed) {
    CurrentSaverState state;
    if (const auto current = ReadText(kDesktopKey, kCurrentSaverValue); current && !current->empty()) {
        state.current = Narrow(*current);
        state.currentIsOurs = SameFile(*current, installed);
    }
    if (const auto memo = ReadText(kSaverMemoKey, kSaverMemoValue)) state.memo = Narrow(*memo);
    return state;
}

// Tells the running session that a saver is (or is no longer) chosen, and
// keeps ScreenSaveActive in the user's profile.
void SetSaverActive(const Installer& installer, bool active) {
    if (!SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, active, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE))
        installer.Log(L"the session was not told of the screen saver change" + ErrorText(GetLastError()));
}

// The memo is the package's only value under its key; the key goes with it
// unless something else has been put there.
void ForgetMemo() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSaverMemoKey, 0, KEY_READ | KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueW(key, kSaverMemoValue);
    DWORD subkeys = 0, values = 0;
    const bool empty = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                                        nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                       subkeys == 0 && values == 0;
    RegCloseKey(key);
    if (empty) RegDeleteKeyW(HKEY_CURRENT_USER, kSaverMemoKey);
}

// An installation run as LocalSystem (a deployment to the machine) has no
// user: its HKEY_CURRENT_USER is the system account's own, and no user's
// session would hear of a change.
bool RunAsSystem() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    alignas(TOKEN_USER) BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    const bool system = GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) &&
                        IsWellKnownSid(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, WinLocalSystemSid);
    CloseHandle(token);
    return system;
}

// The installed saver's path for an action that may change the user's
// choice; empty (with the reason logged) when it must not.
std::wstring SaverForUser(const Installer& installer) {
    if (RunAsSystem()) {
        installer.Log(L"installed as the system account, which is no user: no user's screen saver is changed");
        return {};
    }
    std::wstring installed = installer.Property(L"CustomActionData");
    if (installed.empty()) installer.Log(L"no installed saver was named; the current screen saver stays as it is");
    return installed;
}

void MakeCurrent(const Installer& installer) {
    const std::wstring installed = SaverForUser(installer);
    if (installed.empty()) return;
    if (const auto memo = MemoWhenMadeCurrent(ReadState(installed))) {
        if (const LSTATUS status = WriteText(kSaverMemoKey, kSaverMemoValue, Widen(*memo)); status != ERROR_SUCCESS) {
            installer.Log(L"the current screen saver could not be remembered, so it stays as it is" +
                          ErrorText(status));
            return;
        }
    }
    if (const LSTATUS status = WriteText(kDesktopKey, kCurrentSaverValue, installed); status != ERROR_SUCCESS) {
        installer.Log(L"SCRNSAVE.EXE could not be set" + ErrorText(status));
        return;
    }
    SetSaverActive(installer, true);
    installer.Log(L"the current screen saver is now " + installed);
}

void GiveBackEarlierSaver(const Installer& installer) {
    const std::wstring installed = SaverForUser(installer);
    if (installed.empty()) return;
    const GiveBack giveBack = GiveBackOnRemoval(ReadState(installed));
    ForgetMemo();
    switch (giveBack.step) {
        case GiveBack::Step::LeaveAlone:
            return;
        case GiveBack::Step::Restore: {
            const std::wstring saver = Widen(giveBack.saver);
            if (const LSTATUS status = WriteText(kDesktopKey, kCurrentSaverValue, saver); status != ERROR_SUCCESS) {
                installer.Log(L"the earlier screen saver could not be given back" + ErrorText(status));
                return;
            }
            SetSaverActive(installer, true);
            installer.Log(L"the current screen saver is again " + saver);
            return;
        }
        case GiveBack::Step::Remove: {
            const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kCurrentSaverValue);
            if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
                installer.Log(L"SCRNSAVE.EXE could not be removed" + ErrorText(status));
                return;
            }
            SetSaverActive(installer, false);
            installer.Log(L"no screen saver is current any more, as before");
            return;
        }
    }
}

}  // namespace
}  // namespace pokona

// The entry points, exported under these names (saver_actions.def) for the
// package's CustomAction table.
extern "C" UINT __stdcall MakeSaverCurrent(MSIHANDLE handle) {
    pokona::MakeCurrent(pokona::Installer(handle));
    return ERROR_SUCCESS;
}

extern "C" UINT __stdcall GiveSaverBack(MSIHANDLE handle) {
    pokona::GiveBackEarlierSaver(pokona::Installer(handle));
    return ERROR_SUCCESS;
}
