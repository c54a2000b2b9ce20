// Pictures judged by their own header before any decoding: the size fields
// of a bitmap, JPEG, GIF, PNG or icon file, read from its first bytes, and
// the largest picture the program decodes. The saver's background and the
// picture chooser both go through this judgement, so a file whose header
// claims a huge picture is refused before a decoder spends time and memory
// on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "core/image.h"

namespace pokona {

// A picture of more pixels than this is not decoded: it would take over
// 256 MiB as 32-bit pixels, and no screen needs more.
inline constexpr std::int64_t kMaxPicturePixels = 64LL * 1024 * 1024;

struct PictureHeader {
    enum class Outcome {
        Measured,       // width and height are the picture's
        NeedMoreBytes,  // the header goes on beyond the bytes given
        NotAPicture,    // none of the five formats, or a header no decoder takes
    };
    Outcome outcome = Outcome::NotAPicture;
    // Measured: the largest width and height that decoding the first picture
    // of the file can make (a GIF's screen or its first frame, whichever is
    // larger; an icon's directory entry or its image, likewise).
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    // NeedMoreBytes: how many bytes from the file's start the next reading
    // needs at least.
    std::size_t bytesNeeded = 0;
};

// Reads the size fields from the first bytes of a file. Only the headers are
// looked at; nothing is decoded. When bytes holds the whole file and the
// outcome is NeedMoreBytes, the file is cut short and is no picture.
PictureHeader ReadPictureHeader(std::span<const std::uint8_t> bytes);

// How many bytes from the file's start to read next, after the first `read`
// bytes gave this NeedMoreBytes header: what it needs, or twice what was
// read when that is more (so a header of many segments takes few reads), a
// few kilobytes at least (the first reading, after none), and never more
// than 16 MiB; 0 when the header needs more than that, and the file is not
// taken. HeaderWithinCap reads by it, and so does a reader that cannot read
// synchronously (the web page's, over a browser's file).
std::size_t NextHeaderRead(const PictureHeader& header, std::size_t read);

// True when the file's own header names a bitmap, JPEG, GIF, PNG or icon of
// at most maxPixels. Only its first bytes are read, through read (the next
// bytes of the file into the buffer given, at most the count given; the
// count it put there, 0 at the end of the file or on a failure), a few
// kilobytes first and then in growing steps, so that a header of many
// segments takes few reads (a short read is followed by another, and the
// header is read afresh once a step); a header that needs more than 16 MiB
// is not taken. The buffer holds little more than the bytes the file gave,
// however far on its header claims to go. Nothing is decoded, so a small
// file that claims a huge picture costs nothing.
bool HeaderWithinCap(const std::function<std::size_t(std::uint8_t* into, std::size_t count)>& read,
                     std::int64_t maxPixels = kMaxPicturePixels);

// True when a picture of this size may be decoded: at least one pixel each
// way, and no more than maxPixels in all.
bool PictureWithinCap(std::uint64_t width, std::uint64_t height, std::int64_t maxPixels = kMaxPicturePixels);

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// A picture as the loader gives it: its pixels, and the picture's own size.
// A decoder that can scale while it decodes gives fewer pixels than the
// picture has (never fewer than the size the picture is shown at); they
// stand for the whole picture all the same.
struct DecodedPicture {
    Image pixels;
    PixelSize size;
};

// The size to decode a picture of its own size at when it is shown at the
// given size (0 x 0 when that is not known) and its decoder can scale while
// it decodes: the smallest size the decoder offers that is nowhere below the
// size shown, and the picture's own size when it offers none. closest gives
// the decoder's nearest size to a wanted one, which may lie below it; a
// decoder scales both ways alike, so the sizes asked for keep the picture's
// shape.
PixelSize DecodeSize(PixelSize picture, PixelSize shown, const std::function<PixelSize(PixelSize)>& closest);

}  // namespace pokona
