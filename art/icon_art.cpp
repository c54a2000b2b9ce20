#include "art/icon_art.h"

#include <algorithm>
#include <cmath>

#include "settings/palette.h"

namespace pokona {

namespace {

// The colouring the icon shows: the sunfish's own grey and silver.
constexpr int kIconColouring = 0;
constexpr std::uint8_t kMaskFish = 0;  // black over the fish

struct Box {
    int left = kArtWidth, top = kArtHeight, right = 0, bottom = 0;  // right and bottom exclusive
};

Box FishBox(const ArtPicture& mask) {
    Box box;
    for (int y = 0; y < kArtHeight; ++y)
        for (int x = 0; x < kArtWidth; ++x)
            if (mask.At(x, y) == kMaskFish) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

}  // namespace

int IconMargin(int size) { return std::max(1, size / 16); }

IconImage DrawIconImage(const ArtPicture& picture, const ArtPicture& mask, int size) {
    const Box box = FishBox(mask);
    const int boxWidth = box.right - box.left, boxHeight = box.bottom - box.top;
    const int inner = size - 2 * IconMargin(size);
    // Art pixels per icon pixel; the fish's longer side fills the inner square.
    const double step = static_cast<double>(std::max(boxWidth, boxHeight)) / inner;
    // The art's point at the icon's (0, 0), so the fish sits in the middle.
    const double originX = box.left + boxWidth / 2.0 - step * size / 2.0;
    const double originY = box.top + boxHeight / 2.0 - step * size / 2.0;

    IconImage image{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0)};
    for (int y = 0; y < size; ++y) {
        const double y0 = originY + y * step, y1 = y0 + step;
        for (int x = 0; x < size; ++x) {
            const double x0 = originX + x * step, x1 = x0 + step;
            double fish = 0, r = 0, g = 0, b = 0;
            for (int ay = std::max(0, static_cast<int>(std::floor(y0))); ay < std::min(kArtHeight, static_cast<int>(std::ceil(y1))); ++ay) {
                const double h = std::min<double>(ay + 1, y1) - std::max<double>(ay, y0);
                for (int ax = std::max(0, static_cast<int>(std::floor(x0))); ax < std::min(kArtWidth, static_cast<int>(std::ceil(x1))); ++ax) {
                    if (mask.At(ax, ay) != kMaskFish) continue;
                    const double w = h * (std::min<double>(ax + 1, x1) - std::max<double>(ax, x0));
                    const Rgb c = PaletteColour(picture.At(ax, ay));
                    fish += w;
                    r += w * c.r;
                    g += w * c.g;
                    b += w * c.b;
                }
            }
            if (fish <= 0) continue;
            const auto channel = [&](double sum) { return static_cast<std::uint32_t>(std::lround(sum / fish)); };
            const std::uint32_t alpha = static_cast<std::uint32_t>(std::lround(255.0 * fish / (step * step)));
            image.pixels[static_cast<std::size_t>(y) * size + x] =
                std::min<std::uint32_t>(alpha, 255) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    return image;
}

std::vector<IconImage> DrawIconImages(const std::array<ArtPicture, kArtPictureCount>& pictures) {
    std::vector<IconImage> images;
    for (const int size : kIconSizes)
        images.push_back(DrawIconImage(pictures[ArtIndexRight(kIconColouring)], pictures[kArtIndexRightMask], size));
    return images;
}

}  // namespace pokona
