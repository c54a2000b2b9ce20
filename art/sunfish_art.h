// The sunfish pictures: drawn by code from geometry, one picture per facing
// and colouring plus a mask per facing. make_art writes them as the bitmaps
// that the saver embeds; the unit tests check them directly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/image.h"
#include "saver/art_layout.h"

namespace pokona {

// A picture of palette indices 0-15, row-major, top row first.
struct ArtPicture {
    std::vector<std::uint8_t> index =
        std::vector<std::uint8_t>(static_cast<std::size_t>(kArtWidth) * kArtHeight, 0);

    std::uint8_t At(int x, int y) const { return index[static_cast<std::size_t>(y) * kArtWidth + x]; }
    std::uint8_t& At(int x, int y) { return index[static_cast<std::size_t>(y) * kArtWidth + x]; }
};

// The pictures by the indices of saver/art_layout.h.
// A coloured picture is black (0) around the fish; a mask is black over the
// fish's silhouette and white (15) elsewhere, so the saver can draw a fish as
// (destination AND mask) XOR picture.
std::array<ArtPicture, kArtPictureCount> DrawSunfishArt();

// The picture as 0x00RRGGBB pixels through the palette.
Image ArtToImage(const ArtPicture& picture);

// The pictures as images, for a front end that draws them itself rather
// than loading the embedded bitmaps: drawn on first use and kept.
class SunfishArtImages {
public:
    // The picture with this index (saver/art_layout.h); a black picture of
    // the art's size for an index without one.
    Image At(int index);

private:
    std::optional<std::array<Image, kArtPictureCount>> images_;
};

}  // namespace pokona
