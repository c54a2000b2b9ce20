// The program's icon: the sunfish of the art, facing right in its first
// colouring, scaled to a square image with a transparent margin.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "art/sunfish_art.h"

namespace pokona {

// A square image of 0xAARRGGBB pixels (straight alpha), top row first.
struct IconImage {
    int size = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size + x]; }
};

// The margin left transparent around the fish on each side.
int IconMargin(int size);

// The fish from these pictures (one colouring and its mask), fitted into a
// size x size square inside the margin and centred. Each pixel averages the
// part of the art it covers: its alpha is the share of fish, its colour the
// fish's average colour there, so the small sizes keep a smooth outline.
IconImage DrawIconImage(const ArtPicture& picture, const ArtPicture& mask, int size);

// The icon's images in kIconSizes order, from DrawSunfishArt's pictures.
std::vector<IconImage> DrawIconImages(const std::array<ArtPicture, kArtPictureCount>& pictures);

}  // namespace pokona
