#include <gtest/gtest.h>

#include <algorithm>

#include "art/icon_art.h"
#include "art/icon_file.h"
#include "art/sunfish_art.h"

namespace pokona {
namespace {

const std::vector<IconImage>& Images() {
    static const std::vector<IconImage> images = DrawIconImages(DrawSunfishArt());
    return images;
}

std::uint32_t Alpha(std::uint32_t pixel) { return pixel >> 24; }

// The whole fish shows at every size: nothing of it reaches the margin, it
// fills the inner square along its longer side and sits in the middle.
TEST(IconTest, EachSizeShowsTheWholeFishCentredInsideItsMargin) {
    ASSERT_EQ(Images().size(), kIconSizes.size());
    for (std::size_t i = 0; i < kIconSizes.size(); ++i) {
        const IconImage& image = Images()[i];
        const int size = kIconSizes[i], margin = IconMargin(size);
        ASSERT_EQ(image.size, size);
        int left = size, top = size, right = -1, bottom = -1;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (Alpha(image.At(x, y)) != 0) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        SCOPED_TRACE(size);
        EXPECT_GE(std::min({left, top, size - 1 - right, size - 1 - bottom}), margin) << "the fish is cut off";
        EXPECT_GE(bottom - top + 1, size - 2 * margin - 1) << "the fish does not fill the icon's height";
        EXPECT_LE(std::abs(left - (size - 1 - right)), 1) << "the fish is not in the middle";
        EXPECT_EQ(Alpha(image.At(size / 2, size / 2)), 255u) << "the body is not opaque";
    }
}

// The large sizes show the fish's own colours: the white of its eye and the
// black of its pupil beside its grey, and a soft outline (partial alpha).
TEST(IconTest, TheLargestSizeShowsTheFishsMarkingsAndASoftOutline) {
    const IconImage& image = Images().back();
    bool white = false, black = false, soft = false;
    for (const std::uint32_t p : image.pixels) {
        if (Alpha(p) == 255 && (p & 0xFFFFFF) == 0xFFFFFF) white = true;
        if (Alpha(p) == 255 && (p & 0xFFFFFF) == 0) black = true;
        if (Alpha(p) > 0 && Alpha(p) < 255) soft = true;
    }
    EXPECT_TRUE(white && black && soft);
}

TEST(IconTest, FileHoldsEverySizeAt32BitsThePngOnesFromTheirSizeOnAndReadsBackPixelForPixel) {
    const auto entries = DecodeIcon(EncodeIcon(Images()));
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), kIconSizes.size());
    for (std::size_t i = 0; i < kIconSizes.size(); ++i) {
        const IconEntry& entry = (*entries)[i];
        SCOPED_TRACE(kIconSizes[i]);
        EXPECT_EQ(entry.size, kIconSizes[i]);
        EXPECT_EQ(entry.bitsPerPixel, 32);
        EXPECT_EQ(entry.png, kIconSizes[i] >= kIconPngSize);
        EXPECT_EQ(entry.image.pixels, Images()[i].pixels);
    }
}

}  // namespace
}  // namespace pokona
