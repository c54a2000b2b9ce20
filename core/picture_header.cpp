#include "core/picture_header.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pokona {

namespace {

using Bytes = std::span<const std::uint8_t>;
using Outcome = PictureHeader::Outcome;

PictureHeader Measured(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return {};
    return {Outcome::Measured, width, height, 0};
}
PictureHeader NeedBytes(std::size_t count) { return {Outcome::NeedMoreBytes, 0, 0, count}; }
PictureHeader NotAPicture() { return {}; }

std::uint32_t Le16(Bytes b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t Be16(Bytes b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }
std::uint32_t Le32(Bytes b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint32_t Be32(Bytes b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
           (static_cast<std::uint32_t>(b[at + 2]) << 8) | static_cast<std::uint32_t>(b[at + 3]);
}
std::int64_t LeSigned32(Bytes b, std::size_t at) { return static_cast<std::int32_t>(Le32(b, at)); }

bool StartsWith(Bytes b, std::initializer_list<std::uint8_t> signature) {
    return b.size() >= signature.size() && std::equal(signature.begin(), signature.end(), b.begin());
}

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool IsPng(Bytes b) {
    return b.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), b.begin());
}

// PNG: the signature, then the IHDR chunk with the width and height first.
PictureHeader Png(Bytes b) {
    if (b.size() < 24) return NeedBytes(24);
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return NotAPicture();
    return Measured(Be32(b, 16), Be32(b, 20));
}

// Bitmap: the 14-byte file header, then the bitmap header. The old 12-byte
// header holds 16-bit sizes; every later one 32-bit signed sizes, a negative
// height meaning rows stored top-down.
PictureHeader Bitmap(Bytes b) {
    if (b.size() < 26) return NeedBytes(26);
    const std::uint32_t headerSize = Le32(b, 14);
    if (headerSize == 12) return Measured(Le16(b, 18), Le16(b, 20));
    if (headerSize < 16) return NotAPicture();
    const std::int64_t width = LeSigned32(b, 18);
    const std::int64_t height = LeSigned32(b, 22);
    if (width <= 0) return NotAPicture();
    return Measured(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height < 0 ? -height : height));
}

// JPEG: the segments after the start-of-image marker, up to the first frame
// header (SOF0 to SOF15 but DHT, JPG and DAC), which holds the height and
// then the width. A scan or the end before any frame header: no picture.
PictureHeader Jpeg(Bytes b) {
    std::size_t at = 2;
    for (;;) {
        if (b.size() < at + 2) return NeedBytes(at + 2);
        if (b[at] != 0xFF) return NotAPicture();
        if (b[at + 1] == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        const std::uint8_t marker = b[at + 1];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00) return NotAPicture();
        if (b.size() < at + 4) return NeedBytes(at + 4);
        const std::size_t length = Be16(b, at + 2);
        if (length < 2) return NotAPicture();
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            if (length < 8) return NotAPicture();
            if (b.size() < at + 9) return NeedBytes(at + 9);
            // A height of 0 is left to a later DNL marker, which the
            // decoders do not take.
            return Measured(Be16(b, at + 7), Be16(b, at + 5));
        }
        at += 2 + length;
    }
}

// GIF: the logical screen, then blocks up to the first image descriptor.
// Decoders make either the screen or the frame, so the larger of each counts.
PictureHeader Gif(Bytes b) {
    if (b.size() < 13) return NeedBytes(13);
    const std::uint32_t screenWidth = Le16(b, 6), screenHeight = Le16(b, 8);
    const std::uint8_t flags = b[10];
    std::size_t at = 13 + ((flags & 0x80) ? 3u * (2u << (flags & 7)) : 0u);
    for (;;) {
        if (b.size() < at + 1) return NeedBytes(at + 1);
        if (b[at] == 0x2C) {  // image descriptor
            if (b.size() < at + 10) return NeedBytes(at + 10);
            return Measured(std::max(screenWidth, Le16(b, at + 5)), std::max(screenHeight, Le16(b, at + 7)));
        }
        if (b[at] != 0x21) return NotAPicture();  // the trailer, or no block at all
        at += 2;  // introducer and label, then sub-blocks up to an empty one
        for (;;) {
            if (b.size() < at + 1) return NeedBytes(at + 1);
            const std::size_t size = b[at];
            at += 1 + size;
            if (size == 0) break;
        }
    }
}

// Icon: the directory, then the first entry's image (the one decoded): a PNG
// or a bitmap header whose height counts the colour and the mask rows.
PictureHeader Icon(Bytes b) {
    if (b.size() < 22) return NeedBytes(22);
    if (Le16(b, 4) == 0) return NotAPicture();
    const std::uint32_t entryWidth = b[6] == 0 ? 256 : b[6];
    const std::uint32_t entryHeight = b[7] == 0 ? 256 : b[7];
    const std::size_t offset = Le32(b, 18);
    if (offset < 22) return NotAPicture();
    if (b.size() < offset + 24) return NeedBytes(offset + 24);
    Bytes image = b.subspan(offset);
    std::uint64_t width = 0, height = 0;
    if (IsPng(image)) {
        const PictureHeader png = Png(image);
        if (png.outcome != Outcome::Measured) return png;
        width = png.width;
        height = png.height;
    } else {
        if (Le32(image, 0) < 40) return NotAPicture();
        const std::int64_t w = LeSigned32(image, 4), h = LeSigned32(image, 8);
        if (w <= 0 || h == 0) return NotAPicture();
        width = static_cast<std::uint64_t>(w);
        height = static_cast<std::uint64_t>(h < 0 ? -h : h) / 2;
    }
    return Measured(std::max<std::uint64_t>(entryWidth, width), std::max<std::uint64_t>(entryHeight, height));
}

}  // namespace

PictureHeader ReadPictureHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8) return NeedBytes(8);
    if (StartsWith(bytes, {'B', 'M'})) return Bitmap(bytes);
    if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return Jpeg(bytes);
    if (StartsWith(bytes, {'G', 'I', 'F', '8', '7', 'a'}) || StartsWith(bytes, {'G', 'I', 'F', '8', '9', 'a'}))
        return Gif(bytes);
    if (IsPng(bytes)) return Png(bytes);
    if (StartsWith(bytes, {0, 0, 1, 0})) return Icon(bytes);
    return NotAPicture();
}

bool PictureWithinCap(std::uint64_t width, std::uint64_t height, std::int64_t maxPixels) {
    if (width == 0 || height == 0 || maxPixels <= 0) return false;
    const auto cap = static_cast<std::uint64_t>(maxPixels);
    return width <= cap && height <= cap / width;
}

PixelSize DecodeSize(PixelSize picture, PixelSize shown, const std::function<PixelSize(PixelSize)>& closest) {
    // What must be kept each way: the size shown, or the whole picture where
    // it is shown larger.
    const std::int64_t keepWidth = std::min(shown.width, picture.width);
    const std::int64_t keepHeight = std::min(shown.height, picture.height);
    if (keepWidth <= 0 || keepHeight <= 0 || picture.width <= 0 || picture.height <= 0) return picture;
    // The picture scaled as one until it covers what must be kept.
    auto upDiv = [](std::int64_t a, std::int64_t b) { return static_cast<int>((a + b - 1) / b); };
    PixelSize ask = keepWidth * picture.height >= keepHeight * picture.width
                        ? PixelSize{static_cast<int>(keepWidth), upDiv(picture.height * keepWidth, picture.width)}
                        : PixelSize{upDiv(picture.width * keepHeight, picture.height), static_cast<int>(keepHeight)};
    for (;;) {
        const PixelSize got = closest(ask);
        if (got.width >= keepWidth && got.height >= keepHeight && got.width <= picture.width &&
            got.height <= picture.height)
            return got;
        if (ask == picture) return picture;
        // The decoder's nearest size lay below: ask again for twice as much.
        ask = 2LL * ask.width >= picture.width || 2LL * ask.height >= picture.height
                  ? picture
                  : PixelSize{2 * ask.width, 2 * ask.height};
    }
}

namespace {
// The most of a file read to find its picture's size: JPEG segments before
// the frame header (metadata, colour profiles) rarely take more than a few
// tens of kilobytes; a file that needs more is not taken.
constexpr std::size_t kMostHeaderBytes = 16 * 1024 * 1024;
constexpr std::size_t kFirstHeaderBytes = 4096;
}  // namespace

std::size_t NextHeaderRead(const PictureHeader& header, std::size_t read) {
    if (header.bytesNeeded > kMostHeaderBytes) return 0;
    return std::min(kMostHeaderBytes, std::max({header.bytesNeeded, kFirstHeaderBytes, 2 * read}));
}

bool HeaderWithinCap(const std::function<std::size_t(std::uint8_t* into, std::size_t count)>& read,
                     std::int64_t maxPixels) {
    PictureHeader header;
    // The bytes read so far are the first `size` of `bytes`; the buffer grows
    // only when they fill it, at most doubling, so it holds little more than
    // what the file gave (never what its header claims), and each byte of it
    // is cleared once however short the reads.
    std::vector<std::uint8_t> bytes;
    std::size_t size = 0;
    std::size_t wanted = kFirstHeaderBytes;
    for (;;) {
        // Read up to `wanted` bytes in all, reading again after a short read,
        // so the header is read afresh once per step and not once per read.
        bool ended = false;
        while (size < wanted) {
            if (size == bytes.size()) bytes.resize(std::min(wanted, std::max(kFirstHeaderBytes, 2 * size)));
            const std::size_t room = bytes.size() - size;
            const std::size_t got = std::min(read(bytes.data() + size, room), room);
            if (got == 0) {
                ended = true;
                break;
            }
            size += got;
        }
        header = ReadPictureHeader(std::span<const std::uint8_t>(bytes.data(), size));
        // The end of the file, or a header that needs more than is ever read.
        if (header.outcome != PictureHeader::Outcome::NeedMoreBytes || ended) break;
        wanted = NextHeaderRead(header, size);
        if (wanted == 0) break;
    }
    return header.outcome == PictureHeader::Outcome::Measured &&
           PictureWithinCap(header.width, header.height, maxPixels);
}

}  // namespace pokona
