#include "win32/platform.h"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "saver/file_path.h"
#include "saver/sound_names.h"
#include "win32/dib_section.h"
#include "win32/file_system.h"
#include "win32/resource.h"
#include "win32/text.h"

namespace pokona {

void MessageBoxSink::ShowMessage(const std::string& text) {
    MessageBoxW(nullptr, Widen(text).c_str(), Widen(kApplicationTitle).c_str(), MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}

namespace {
// Enables again the owner of a window of this thread that comes to the
// front while the box is shown: the box's owner, which a modal box disables
// while it is open.
LRESULT CALLBACK KeepOwnerEnabled(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        HWND owner = GetWindow(box, GW_OWNER);
        if (owner && !IsWindowEnabled(owner)) EnableWindow(owner, TRUE);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

void ShowMessageOver(HWND owner, const std::string& text) {
    HHOOK hook = SetWindowsHookExW(WH_CBT, KeepOwnerEnabled, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, Widen(text).c_str(), Widen(kApplicationTitle).c_str(), MB_OK | MB_TOPMOST | MB_SETFOREGROUND);
    if (hook) UnhookWindowsHookEx(hook);
}

LocalTime SystemClock::Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    LocalTime now;
    now.year = t.wYear;
    now.month = t.wMonth;
    now.day = t.wDay;
    now.hour = t.wHour;
    now.minute = t.wMinute;
    now.second = t.wSecond;
    now.millisecond = t.wMilliseconds;
    now.weekday = t.wDayOfWeek;
    return now;
}

SoundSource FindSound(const std::string& fileName, const std::wstring& programFolder) {
    const std::wstring name = Widen(fileName);
    if (name.find_first_of(L"\\/:") != std::wstring::npos) return {name};
    if (!programFolder.empty()) {
        const std::wstring local = Widen(JoinFolderAndFile(Narrow(programFolder), fileName));
        if (FileExists(local)) return {local};
    }
    // The search that the platform's sound routines make for a bare name.
    wchar_t found[MAX_PATH];
    if (SearchPathW(nullptr, name.c_str(), nullptr, MAX_PATH, found, nullptr) != 0) return {name};
    for (int n = 1; n <= kSoundCount; ++n)
        if (fileName == SoundFileName(n)) return {name, IDR_SOUND_FIRST + n - 1};
    return {name};
}

void PlaySoundFile(const std::string& fileName, unsigned flags) {
    const SoundSource sound = FindSound(fileName, ProgramFolder());
    if (sound.resource != 0)
        PlaySoundW(MAKEINTRESOURCEW(sound.resource), GetModuleHandleW(nullptr), SND_RESOURCE | flags);
    else
        sndPlaySoundW(sound.file.c_str(), flags);
}

}  // namespace pokona
