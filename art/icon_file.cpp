#include "art/icon_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "art/file_bytes.h"

namespace pokona {

namespace {

constexpr std::size_t kDirectorySize = 6, kEntrySize = 16, kInfoHeaderSize = 40;
constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kPngColourRgba = 6;

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutBig32(out, static_cast<std::uint32_t>(crc));
}

// BITMAPINFOHEADER, the colour rows and the AND mask (set where the image is
// fully transparent), both bottom-up.
std::vector<std::uint8_t> EncodeIconBitmap(const IconImage& image) {
    const int size = image.size;
    const std::uint32_t maskRow = RowBytes(size, 1);
    std::vector<std::uint8_t> out;
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(size));
    Put32(out, static_cast<std::uint32_t>(2 * size));  // the colour rows and the mask
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);  // BI_RGB
    Put32(out, static_cast<std::uint32_t>(size) * (4 * size + maskRow));
    for (int i = 0; i < 4; ++i) Put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) Put32(out, image.At(x, y));  // B, G, R, A in memory
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < size; ++x)
            if (image.At(x, y) >> 24 == 0) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::optional<IconImage> DecodePng(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kPngSignature.size() || !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return std::nullopt;
    std::size_t at = kPngSignature.size();
    int size = 0;
    std::vector<std::uint8_t> compressed;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = GetBig32(bytes, at);
        if (bytes.size() - at - 12 < length) return std::nullopt;
        const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::size_t data = at + 8;
        if (type == "IHDR") {
            if (length != 13 || GetBig32(bytes, data) != GetBig32(bytes, data + 4) || bytes[data + 8] != 8 ||
                bytes[data + 9] != kPngColourRgba || bytes[data + 12] != 0)
                return std::nullopt;
            size = static_cast<int>(GetBig32(bytes, data));
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(data),
                              bytes.begin() + static_cast<std::ptrdiff_t>(data + length));
        }
        const uLong crc = crc32(0, bytes.data() + at + 4, length + 4);
        if (GetBig32(bytes, data + length) != static_cast<std::uint32_t>(crc)) return std::nullopt;
        at = data + length + 4;
        if (type == "IEND") break;
    }
    if (size <= 0 || size > 256) return std::nullopt;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(size) * (1 + 4 * size));
    uLongf rowsSize = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &rowsSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        rowsSize != rows.size())
        return std::nullopt;
    IconImage image{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size)};
    for (int y = 0; y < size; ++y) {
        const std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * (1 + 4 * size);
        if (row[0] != 0) return std::nullopt;  // row filters are not written
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p = row + 1 + 4 * x;
            image.pixels[static_cast<std::size_t>(y) * size + x] =
                std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        }
    }
    return image;
}

std::optional<IconImage> DecodeIconBitmap(const std::vector<std::uint8_t>& bytes, int size) {
    const std::size_t colourBytes = 4 * static_cast<std::size_t>(size) * size;
    if (bytes.size() < kInfoHeaderSize + colourBytes + RowBytes(size, 1) * static_cast<std::size_t>(size) ||
        Get32(bytes, 0) != kInfoHeaderSize || Get32(bytes, 4) != static_cast<std::uint32_t>(size) ||
        Get32(bytes, 8) != static_cast<std::uint32_t>(2 * size) || Get16(bytes, 14) != 32 || Get32(bytes, 16) != 0)
        return std::nullopt;
    IconImage image{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.pixels[static_cast<std::size_t>(y) * size + x] =
                Get32(bytes, kInfoHeaderSize + 4 * (static_cast<std::size_t>(size - 1 - y) * size + x));
    return image;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const IconImage& image) {
    const int size = image.size;
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(size));
    PutBig32(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, kPngColourRgba, 0, 0, 0});  // depth, RGBA, deflate, no filter kinds, no interlace

    std::vector<std::uint8_t> rows;
    for (int y = 0; y < size; ++y) {
        rows.push_back(0);  // row filter: none
        for (int x = 0; x < size; ++x) {
            const std::uint32_t p = image.At(x, y);
            rows.insert(rows.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                     static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
        }
    }
    uLongf compressedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> compressed(compressedSize);
    compress2(compressed.data(), &compressedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION);
    compressed.resize(compressedSize);

    std::vector<std::uint8_t> out(kPngSignature.begin(), kPngSignature.end());
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", compressed);
    PutChunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> EncodeIcon(const std::vector<IconImage>& images) {
    std::vector<std::vector<std::uint8_t>> data;
    for (const IconImage& image : images)
        data.push_back(image.size >= kIconPngSize ? EncodePng(image) : EncodeIconBitmap(image));

    std::vector<std::uint8_t> out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon
    Put16(out, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(kDirectorySize + kEntrySize * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::uint8_t side = images[i].size >= 256 ? 0 : static_cast<std::uint8_t>(images[i].size);
        out.insert(out.end(), {side, side, 0, 0});  // width, height, no palette, reserved
        Put16(out, 1);                              // planes
        Put16(out, 32);                             // bits per pixel
        Put32(out, static_cast<std::uint32_t>(data[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    for (const auto& d : data) out.insert(out.end(), d.begin(), d.end());
    return out;
}

bool WriteIcon(const std::string& path, const std::vector<IconImage>& images) {
    return WriteBytes(path, EncodeIcon(images));
}

std::optional<std::vector<IconEntry>> DecodeIcon(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kDirectorySize || Get16(bytes, 0) != 0 || Get16(bytes, 2) != 1) return std::nullopt;
    const std::size_t count = Get16(bytes, 4);
    if (bytes.size() < kDirectorySize + kEntrySize * count) return std::nullopt;
    std::vector<IconEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kDirectorySize + kEntrySize * i;
        IconEntry entry;
        entry.size = bytes[at] == 0 ? 256 : bytes[at];
        if (bytes[at + 1] != bytes[at]) return std::nullopt;
        entry.bitsPerPixel = static_cast<int>(Get16(bytes, at + 6));
        const std::uint32_t length = Get32(bytes, at + 8), offset = Get32(bytes, at + 12);
        if (offset > bytes.size() || bytes.size() - offset < length) return std::nullopt;
        const std::vector<std::uint8_t> data(bytes.begin() + offset, bytes.begin() + offset + length);
        entry.png = data.size() >= kPngSignature.size() &&
                    std::equal(kPngSignature.begin(), kPngSignature.end(), data.begin());
        auto image = entry.png ? DecodePng(data) : DecodeIconBitmap(data, entry.size);
        if (!image || image->size != entry.size) return std::nullopt;
        entry.image = std::move(*image);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace pokona
