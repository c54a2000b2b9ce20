// Small adapters for what the core asks of Windows: message boxes, the local
// clock, picture decoding and the wave sounds.
#pragma once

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

class SystemClock final : public Clock {
public:
    LocalTime Now() override;
};

// Decodes a bitmap, JPEG, GIF or icon file (the first frame of an animated
// GIF) with Windows Imaging Component into 32-bit pixels; transparent pixels
// come out black. Nothing when the file is missing, unreadable, not a picture
// or larger than maxPixels.
std::optional<Image> DecodePictureFile(const std::wstring& path, long long maxPixels);

// The width and height in pixels of the file's first frame, read without
// decoding its pixels; nothing when the file is missing or not a picture.
std::optional<std::pair<int, int>> PictureFileSize(const std::wstring& path);

// Starts a wave file playing asynchronously; a new sound cuts off the one
// still playing. A bare name is looked up in the program's own folder first,
// then where the platform looks. The outcome is ignored.
void PlaySoundFile(const std::string& fileName, unsigned flags);

}  // namespace pokona
