#include "win32/system/sound.h"

#include <windows.h>
#include <mmsystem.h>

#include "core/file_path.h"
#include "saver/sound_names.h"
#include "win32/resource.h"
#include "win32/system/file_system.h"
#include "win32/system/text.h"

namespace pokona {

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
