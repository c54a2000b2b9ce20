// The installer's custom actions, in a DLL that the package carries in its
// Binary table. The actions that change the user's saver choice run deferred
// and impersonated, so HKEY_CURRENT_USER and SystemParametersInfo are those
// of the user who installs; each takes the installed saver's full path from
// CustomActionData. Each has a rollback action, sequenced before it, that
// puts the user's values back as an immediate action found them while the
// script was written (settings/saver_choice_snapshot.h), should the
// installation or removal fail or be cancelled after it. They never fail
// the installation: whatever goes wrong is written to the installer's log,
// and the user's saver choice is only a convenience beside the installed
// file.
#include <windows.h>
#include <msi.h>
#include <msiquery.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/current_saver.h"
#include "settings/saver_choice_snapshot.h"
#include "win32/installer/saver_memo.h"
#include "win32/system/text.h"

namespace pokona {
namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kCurrentSaverValue[] = L"SCRNSAVE.EXE";
constexpr wchar_t kSaverActiveValue[] = L"ScreenSaveActive";
// The property in which the immediate action leaves the snapshot for the
// rollback actions (the package copies it into their CustomActionData).
constexpr wchar_t kSnapshotProperty[] = L"PokonaSaverChoiceBefore";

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

    bool SetProperty(const wchar_t* name, const std::wstring& value) const {
        return MsiSetPropertyW(handle_, name, value.c_str()) == ERROR_SUCCESS;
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

// A value as the registry holds it: its type and its bytes, environment
// strings unexpanded.
std::optional<StoredValue> ReadStored(const wchar_t* key, const wchar_t* name) {
    constexpr DWORD kAsStored = RRF_RT_ANY | RRF_NOEXPAND;
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD type = 0, size = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, key, name, kAsStored, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        StoredValue value{type, std::vector<std::uint8_t>(size)};
        const LSTATUS status =
            RegGetValueW(HKEY_CURRENT_USER, key, name, kAsStored, &type, value.data.data(), &size);
        if (status == ERROR_MORE_DATA) continue;  // it grew in between
        if (status != ERROR_SUCCESS) return std::nullopt;
        value.type = type;
        value.data.resize(size);
        return value;
    }
    return std::nullopt;
}

LSTATUS WriteStored(const wchar_t* key, const wchar_t* name, const StoredValue& value) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, key, name, value.type, value.data.data(),
                           static_cast<DWORD>(value.data.size()));
}

// A saver's path from a text value (REG_SZ or REG_EXPAND_SZ, left
// unexpanded); nothing for a value of another type.
std::optional<SaverPath> ReadPath(const wchar_t* key, const wchar_t* name) {
    const auto value = ReadStored(key, name);
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return std::nullopt;
    std::wstring text(value->data.size() / sizeof(wchar_t), L'\0');
    std::copy(value->data.begin(), value->data.begin() + text.size() * sizeof(wchar_t),
              reinterpret_cast<std::uint8_t*>(text.data()));
    text.resize(wcsnlen(text.c_str(), text.size()));
    return SaverPath{Narrow(text), value->type == REG_EXPAND_SZ};
}

LSTATUS WritePath(const wchar_t* key, const wchar_t* name, const SaverPath& saver) {
    const std::wstring text = Widen(saver.path);
    return RegSetKeyValueW(HKEY_CURRENT_USER, key, name, saver.expandable ? REG_EXPAND_SZ : REG_SZ, text.c_str(),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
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
    if (auto current = ReadPath(kDesktopKey, kCurrentSaverValue); current && !current->path.empty()) {
        state.currentIsOurs = SameFile(Widen(current->path), installed);
        state.current = std::move(current);
    }
    state.memo = ReadPath(kSaverMemoKey, kSaverMemoValue);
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
        if (const LSTATUS status = WritePath(kSaverMemoKey, kSaverMemoValue, *memo); status != ERROR_SUCCESS) {
            installer.Log(L"the current screen saver could not be remembered, so it stays as it is" +
                          ErrorText(status));
            return;
        }
    }
    if (const LSTATUS status = WritePath(kDesktopKey, kCurrentSaverValue, SaverPath{Narrow(installed)});
        status != ERROR_SUCCESS) {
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
            const std::wstring saver = Widen(giveBack.saver.path);
            if (const LSTATUS status = WritePath(kDesktopKey, kCurrentSaverValue, giveBack.saver);
                status != ERROR_SUCCESS) {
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

// Takes the snapshot that the rollback actions restore, while the script is
// written and before any action has changed the user's values.
void RememberChoice(const Installer& installer) {
    if (RunAsSystem()) return;  // no user's values are changed, so none are restored
    const SaverChoiceSnapshot snapshot{ReadStored(kDesktopKey, kCurrentSaverValue),
                                       ReadStored(kDesktopKey, kSaverActiveValue),
                                       ReadStored(kSaverMemoKey, kSaverMemoValue)};
    if (!installer.SetProperty(kSnapshotProperty, Widen(EncodeSnapshot(snapshot))))
        installer.Log(L"the current screen saver could not be noted for a rollback");
}

// A value put back as the snapshot holds it, or removed if it was absent.
LSTATUS Restore(const wchar_t* key, const wchar_t* name, const std::optional<StoredValue>& value) {
    if (value) return WriteStored(key, name, *value);
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

// Whether a ScreenSaveActive value switches the saver on: Windows keeps it
// as the text "1" or "0".
bool SwitchesSaverOn(const std::optional<StoredValue>& active) {
    if (!active || (active->type != REG_SZ && active->type != REG_EXPAND_SZ)) return false;
    return active->data.size() >= sizeof(wchar_t) && active->data[0] == '1' && active->data[1] == 0;
}

void RestoreChoice(const Installer& installer) {
    if (RunAsSystem()) return;
    const std::wstring data = installer.Property(L"CustomActionData");
    const auto snapshot = DecodeSnapshot(Narrow(data));
    if (!snapshot) {
        installer.Log(L"no screen saver choice was noted for the rollback; the current one stays as it is");
        return;
    }
    // The session first (which also writes ScreenSaveActive), then the
    // values exactly as they were.
    SetSaverActive(installer, SwitchesSaverOn(snapshot->active));
    LSTATUS status = Restore(kDesktopKey, kCurrentSaverValue, snapshot->current);
    if (const LSTATUS active = Restore(kDesktopKey, kSaverActiveValue, snapshot->active); status == ERROR_SUCCESS)
        status = active;
    if (snapshot->memo) {
        if (const LSTATUS memo = Restore(kSaverMemoKey, kSaverMemoValue, snapshot->memo); status == ERROR_SUCCESS)
            status = memo;
    } else {
        ForgetMemo();
    }
    if (status != ERROR_SUCCESS)
        installer.Log(L"the screen saver choice could not be put back in full" + ErrorText(status));
    else
        installer.Log(L"the screen saver choice is back as it was before");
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

// Immediate: notes the user's values for the rollback actions.
extern "C" UINT __stdcall RememberSaverChoice(MSIHANDLE handle) {
    pokona::RememberChoice(pokona::Installer(handle));
    return ERROR_SUCCESS;
}

// Rollback: puts the noted values back (MakeSaverCurrent's and
// GiveSaverBack's undoing alike).
extern "C" UINT __stdcall RestoreSaverChoice(MSIHANDLE handle) {
    pokona::RestoreChoice(pokona::Installer(handle));
    return ERROR_SUCCESS;
}
