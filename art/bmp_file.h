// The sunfish pictures as files: 4-bit Windows bitmaps (BITMAPFILEHEADER,
// BITMAPINFOHEADER, the 16 palette colours, bottom-up rows padded to four
// bytes), the form that the resource compiler embeds as a BITMAP resource.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art/sunfish_art.h"
#include "settings/palette.h"

namespace pokona {

// The whole file, colour table in palette order.
std::vector<std::uint8_t> EncodeArtBmp(const ArtPicture& picture);

// Writes EncodeArtBmp's bytes; false if the file cannot be written.
bool WriteArtBmp(const std::string& path, const ArtPicture& picture);

// What ReadArtBmp finds in a 4-bit bitmap.
struct ArtBmp {
    std::array<Rgb, kPaletteSize> colours{};
    ArtPicture picture;
};

// Reads back a 4-bit, uncompressed, bottom-up bitmap of kArtWidth x
// kArtHeight; nullopt for anything else or a file that is cut short.
std::optional<ArtBmp> DecodeArtBmp(const std::vector<std::uint8_t>& bytes);
std::optional<ArtBmp> ReadArtBmp(const std::string& path);

// A 24-bit bitmap of an image, for looking at composited pictures.
bool WriteImageBmp(const std::string& path, const Image& image);

}  // namespace pokona
