#include "art/bmp_file.h"

#include <fstream>
#include <iterator>

#include "art/file_bytes.h"

namespace pokona {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kColourTableSize = 4 * kPaletteSize;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dpi

// BITMAPFILEHEADER and BITMAPINFOHEADER for a bottom-up, uncompressed bitmap.
void PutHeaders(std::vector<std::uint8_t>& out, int width, int height, int bitsPerPixel, std::uint32_t colours) {
    const std::uint32_t imageSize = RowBytes(width, bitsPerPixel) * static_cast<std::uint32_t>(height);
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 4 * colours;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0);  // reserved
    Put32(out, offset);

    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));  // positive: bottom row first
    Put16(out, 1);                                   // planes
    Put16(out, static_cast<std::uint32_t>(bitsPerPixel));
    Put32(out, 0);  // BI_RGB
    Put32(out, imageSize);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, colours);  // colours used
    Put32(out, 0);        // all colours important
}

}  // namespace

std::vector<std::uint8_t> EncodeArtBmp(const ArtPicture& picture) {
    std::vector<std::uint8_t> out;
    PutHeaders(out, kArtWidth, kArtHeight, 4, kPaletteSize);
    for (int i = 0; i < kPaletteSize; ++i) {  // RGBQUAD: blue, green, red, 0
        const Rgb c = PaletteColour(static_cast<ColourIndex>(i));
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
    const std::uint32_t rowBytes = RowBytes(kArtWidth, 4);
    for (int y = kArtHeight - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < kArtWidth; ++x)  // the left pixel of a pair in the high nibble
            row[x / 2] |= static_cast<std::uint8_t>((picture.At(x, y) & 0x0F) << (x % 2 == 0 ? 4 : 0));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool WriteArtBmp(const std::string& path, const ArtPicture& picture) {
    return WriteBytes(path, EncodeArtBmp(picture));
}

std::optional<ArtBmp> DecodeArtBmp(const std::vector<std::uint8_t>& bytes) {
    const std::size_t tableAt = kFileHeaderSize + kInfoHeaderSize;
    if (bytes.size() < tableAt + kColourTableSize || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    if (Get32(bytes, 14) != kInfoHeaderSize || Get32(bytes, 18) != kArtWidth || Get32(bytes, 22) != kArtHeight ||
        Get16(bytes, 26) != 1 || Get16(bytes, 28) != 4 || Get32(bytes, 30) != 0)
        return std::nullopt;
    const std::uint32_t used = Get32(bytes, 46);
    if (used > kPaletteSize) return std::nullopt;

    ArtBmp bmp;
    const std::uint32_t colours = used == 0 ? kPaletteSize : used;
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = tableAt + 4 * i;
        bmp.colours[i] = {bytes[at + 2], bytes[at + 1], bytes[at]};
    }
    const std::size_t pixelsAt = Get32(bytes, 10);
    const std::uint32_t rowBytes = RowBytes(kArtWidth, 4);
    if (pixelsAt < tableAt || bytes.size() < pixelsAt + static_cast<std::size_t>(rowBytes) * kArtHeight)
        return std::nullopt;
    for (int y = 0; y < kArtHeight; ++y) {
        const std::size_t rowAt = pixelsAt + static_cast<std::size_t>(kArtHeight - 1 - y) * rowBytes;
        for (int x = 0; x < kArtWidth; ++x) {
            const std::uint8_t pair = bytes[rowAt + x / 2];
            bmp.picture.At(x, y) = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
        }
    }
    return bmp;
}

std::optional<ArtBmp> ReadArtBmp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return DecodeArtBmp({std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
}

bool WriteImageBmp(const std::string& path, const Image& image) {
    std::vector<std::uint8_t> out;
    PutHeaders(out, image.Width(), image.Height(), 24, 0);
    const std::uint32_t rowBytes = RowBytes(image.Width(), 24);
    for (int y = image.Height() - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t pixel = image.At(x, y);
            row[3 * x] = static_cast<std::uint8_t>(pixel);
            row[3 * x + 1] = static_cast<std::uint8_t>(pixel >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(pixel >> 16);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return WriteBytes(path, out);
}

}  // namespace pokona
