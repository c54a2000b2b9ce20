// Small adapters for what the core asks of Windows: message boxes, the local
// clock, picture decoding and the wave sounds.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "saver/clock.h"
#include "saver/image.h"
#include "saver/messages.h"
#include "saver/picture_header.h"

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

// The one picture loader of the saver and the picture chooser. Only a
// regular file on a disk is a picture: a device name (AUX, COM1, NUL, also
// with a folder and an extension), a pipe or a folder is refused at once,
// without a read that could wait. The file's own header is read first
// (ReadPictureHeader): a file that is no bitmap, JPEG, GIF, PNG or icon, or
// whose header claims more than maxPixels, is refused before any decoder
// sees it, exactly like a file that cannot be loaded.
//
// Decodes the file's first frame (the first of an animated GIF) with Windows
// Imaging Component into 32-bit pixels; transparent pixels come out black.
// Nothing when the file is missing, unreadable, not a picture or larger than
// maxPixels.
std::optional<Image> DecodePictureFile(const std::wstring& path, long long maxPixels = kMaxPicturePixels);

// The width and height in pixels of the file's first frame, read without
// decoding its pixels; nothing when DecodePictureFile would refuse the file.
std::optional<std::pair<int, int>> PictureFileSize(const std::wstring& path,
                                                   long long maxPixels = kMaxPicturePixels);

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
