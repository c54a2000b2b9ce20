// The icon as a file: an icon directory (ICONDIR) and one 32-bit image per
// size, those of kIconPngSize pixels and more as PNG, the smaller ones as
// bitmaps (BITMAPINFOHEADER of twice the height, bottom-up BGRA rows, then
// the AND mask) for the programs that read no PNG at small sizes. The
// resource compiler embeds this file as an icon group.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art/icon_art.h"

namespace pokona {

// A PNG file of the image: 8-bit RGBA, zlib-compressed rows.
std::vector<std::uint8_t> EncodePng(const IconImage& image);

std::vector<std::uint8_t> EncodeIcon(const std::vector<IconImage>& images);
bool WriteIcon(const std::string& path, const std::vector<IconImage>& images);

// One image of an icon file as its directory and its data say.
struct IconEntry {
    int size = 0;          // from the directory (0 there means 256)
    int bitsPerPixel = 0;  // from the directory
    bool png = false;      // the data is a PNG file, else a bitmap
    IconImage image;       // the pixels the data holds
};

// Reads back what EncodeIcon writes (PNG without row filters, bitmaps of 32
// bits); nullopt for anything else or a file that is cut short.
std::optional<std::vector<IconEntry>> DecodeIcon(const std::vector<std::uint8_t>& bytes);

}  // namespace pokona
