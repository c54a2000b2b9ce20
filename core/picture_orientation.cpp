#include "core/picture_orientation.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pokona {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

// A TIFF block's numbers in its own byte order.
struct TiffNumbers {
    Bytes b;
    bool bigEndian;
    std::uint32_t U16(std::size_t at) const { return bigEndian ? (b[at] << 8) | b[at + 1] : b[at] | (b[at + 1] << 8); }
    std::uint32_t U32(std::size_t at) const {
        const std::uint32_t high = U16(at), low = U16(at + 2);
        return bigEndian ? (high << 16) | low : (low << 16) | high;
    }
};

// IFD0's Orientation entry in a TIFF block (the Exif segment's data after
// "Exif\0\0"). Only IFD0 is read: its entries lie in the block or the
// reading ends, whatever count it claims, and no link to a next IFD is
// followed.
PictureOrientation TiffOrientation(Bytes tiff) {
    if (tiff.size() < 8) return PictureOrientation::AsStored;
    bool bigEndian = false;
    if (tiff[0] == 'I' && tiff[1] == 'I' && tiff[2] == 42 && tiff[3] == 0)
        bigEndian = false;
    else if (tiff[0] == 'M' && tiff[1] == 'M' && tiff[2] == 0 && tiff[3] == 42)
        bigEndian = true;
    else
        return PictureOrientation::AsStored;
    const TiffNumbers n{tiff, bigEndian};
    const std::uint32_t ifd = n.U32(4);
    if (ifd < 8 || ifd > tiff.size() || tiff.size() - ifd < 2) return PictureOrientation::AsStored;
    const std::uint32_t count = n.U16(ifd);
    const std::size_t entries = ifd + 2;
    const std::size_t fits = (tiff.size() - entries) / 12;
    for (std::size_t i = 0; i < std::min<std::size_t>(count, fits); ++i) {
        const std::size_t entry = entries + 12 * i;
        if (n.U16(entry) != kOrientationTag) continue;
        // One SHORT, held in the first two bytes of the value field.
        if (n.U16(entry + 2) != kShortType || n.U32(entry + 4) != 1) return PictureOrientation::AsStored;
        const std::uint32_t value = n.U16(entry + 8);
        return value >= 1 && value <= 8 ? static_cast<PictureOrientation>(value) : PictureOrientation::AsStored;
    }
    return PictureOrientation::AsStored;
}

}  // namespace

PictureOrientation ReadPictureOrientation(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return PictureOrientation::AsStored;
    // The segments after the start-of-image marker, up to the first scan;
    // each step moves on by at least one byte.
    std::size_t at = 2;
    while (bytes.size() >= at + 4 && bytes[at] == 0xFF) {
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00) break;
        const std::size_t length = (bytes[at + 2] << 8) | bytes[at + 3];
        if (length < 2) break;
        if (marker == 0xE1) {  // APP1: the Exif data, if it starts so
            const Bytes data = bytes.subspan(at + 4, std::min(length - 2, bytes.size() - (at + 4)));
            static constexpr std::uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
            if (data.size() >= sizeof kExif && std::equal(std::begin(kExif), std::end(kExif), data.begin()))
                return TiffOrientation(data.subspan(sizeof kExif));
        }
        at += 2 + length;
    }
    return PictureOrientation::AsStored;
}

PictureOrientation ReadFileOrientation(const std::function<std::size_t(std::uint8_t* into, std::size_t count)>& read) {
    std::vector<std::uint8_t> bytes(kOrientationBytes);
    std::size_t have = 0;
    while (have < bytes.size()) {
        const std::size_t got = std::min(read(bytes.data() + have, bytes.size() - have), bytes.size() - have);
        if (got == 0) break;
        have += got;
    }
    bytes.resize(have);
    return ReadPictureOrientation(bytes);
}

bool SwapsSides(PictureOrientation orientation) {
    return orientation >= PictureOrientation::Transposed && orientation <= PictureOrientation::TurnedAnticlockwise;
}

PixelSize OrientedSize(PixelSize size, PictureOrientation orientation) {
    return SwapsSides(orientation) ? PixelSize{size.height, size.width} : size;
}

Image OrientImage(const Image& stored, PictureOrientation orientation) {
    const std::ptrdiff_t w = stored.Width(), h = stored.Height();
    if (stored.Empty()) return stored;
    // Where the stored pixel (x, y) lands in the turned image, as an index
    // into its pixels: first + x * alongRow + y * alongColumn.
    std::ptrdiff_t first = 0, alongRow = 1, alongColumn = w;
    switch (orientation) {
        case PictureOrientation::Mirrored: first = w - 1, alongRow = -1, alongColumn = w; break;
        case PictureOrientation::Turned180: first = h * w - 1, alongRow = -1, alongColumn = -w; break;
        case PictureOrientation::Flipped: first = (h - 1) * w, alongRow = 1, alongColumn = -w; break;
        case PictureOrientation::Transposed: first = 0, alongRow = h, alongColumn = 1; break;
        case PictureOrientation::TurnedClockwise: first = h - 1, alongRow = h, alongColumn = -1; break;
        case PictureOrientation::Transversed: first = w * h - 1, alongRow = -h, alongColumn = -1; break;
        case PictureOrientation::TurnedAnticlockwise: first = (w - 1) * h, alongRow = -h, alongColumn = 1; break;
        default: return stored;
    }
    const PixelSize turned = OrientedSize({stored.Width(), stored.Height()}, orientation);
    Image out(turned.width, turned.height);
    std::uint32_t* to = out.Data();
    const std::uint32_t* from = stored.Data();
    for (std::ptrdiff_t y = 0; y < h; ++y) {
        std::ptrdiff_t index = first + y * alongColumn;
        for (std::ptrdiff_t x = 0; x < w; ++x, index += alongRow) to[index] = *from++;
    }
    return out;
}

DecodedPicture OrientPicture(DecodedPicture stored, PictureOrientation orientation) {
    if (orientation == PictureOrientation::AsStored) return stored;
    return {OrientImage(stored.pixels, orientation), OrientedSize(stored.size, orientation)};
}

}  // namespace pokona
