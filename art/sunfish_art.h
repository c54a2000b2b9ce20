// The sunfish pictures: drawn by code from geometry, one picture per facing
// and colouring plus a mask per facing. make_art writes them as the bitmaps
// that the saver embeds; the unit tests check them directly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "saver/image.h"

namespace pokona {

inline constexpr int kArtWidth = 195, kArtHeight = 236;

// The seven colourings, and where the pictures sit in DrawSunfishArt's array.
inline constexpr int kArtColourings = 7;
inline constexpr int kArtRightFirst = 0;  // right-facing colourings 0-6
inline constexpr int kArtRightMask = 7;
inline constexpr int kArtLeftFirst = 8;  // left-facing colourings 0-6
inline constexpr int kArtLeftMask = 15;
inline constexpr int kArtPictureCount = 16;

// A picture of palette indices 0-15, row-major, top row first.
struct ArtPicture {
    std::vector<std::uint8_t> index =
        std::vector<std::uint8_t>(static_cast<std::size_t>(kArtWidth) * kArtHeight, 0);

    std::uint8_t At(int x, int y) const { return index[static_cast<std::size_t>(y) * kArtWidth + x]; }
    std::uint8_t& At(int x, int y) { return index[static_cast<std::size_t>(y) * kArtWidth + x]; }
};

// 0-6: the fish facing right in colourings 0-6; 7: its mask;
// 8-14: the fish facing left in colourings 0-6; 15: its mask.
// A coloured picture is black (0) around the fish; a mask is black over the
// fish's silhouette and white (15) elsewhere, so the saver can draw a fish as
// (destination AND mask) XOR picture.
std::array<ArtPicture, kArtPictureCount> DrawSunfishArt();

// The picture as 0x00RRGGBB pixels through the palette.
Image ArtToImage(const ArtPicture& picture);

}  // namespace pokona
