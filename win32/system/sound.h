// The wave sounds: where a name is found, and playing it.
#pragma once

#include <string>

namespace pokona {

// What a wave name plays: a file (a full path, or a bare name that the
// platform finds itself), or the program's own copy of one of its sounds
// (a WAVE resource of the program). resource is 0 for a file.
struct SoundSource {
    std::wstring file;
    int resource = 0;
    bool operator==(const SoundSource&) const = default;
};

// A bare name is looked for in programFolder first (the full path is used),
// then where the platform looks for it (the name is kept). When neither has
// it and it names one of the program's own sounds, that sound's resource is
// the source, so a user's file of the same name always wins. Anything else
// (a path, or an unknown name) goes to the platform as it stands.
SoundSource FindSound(const std::string& fileName, const std::wstring& programFolder);

// Starts a wave sound playing asynchronously (FindSound, from the program's
// own folder); a new sound cuts off the one still playing. The outcome is
// ignored.
void PlaySoundFile(const std::string& fileName, unsigned flags);

}  // namespace pokona
