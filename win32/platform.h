// Small adapters for what the core asks of Windows: message boxes, the local
// clock and the wave sounds.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "saver/clock.h"
#include "saver/image.h"
#include "saver/messages.h"

namespace pokona {

// A modal box titled "ポコナSS" with a single OK button and no icon.
class MessageBoxSink final : public MessageSink {
public:
    void ShowMessage(const std::string& text) override;
};

// The same box over a window of the program: owned by it, so that it lies
// above it however high that window stands (a topmost, full-screen saver
// included), and in front with the keyboard. The owner is left enabled, so
// its own input handlers keep running while the box is open.
void ShowMessageOver(HWND owner, const std::string& text);

class SystemClock final : public Clock {
public:
    LocalTime Now() override;
};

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
