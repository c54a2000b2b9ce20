#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "art/bmp_file.h"
#include "art/sunfish_art.h"
#include "settings/palette.h"

namespace pokona {
namespace {

constexpr std::uint8_t kBlack = 0, kWhite = 15;

const std::array<ArtPicture, kArtPictureCount>& Art() {
    static const auto art = DrawSunfishArt();
    return art;
}

struct Colouring {
    int number;
    std::uint8_t dark, bright;
};

const Colouring kColouringTones[] = {{0, 8, 7}, {1, 1, 9},  {2, 4, 12}, {3, 3, 11},
                                     {4, 2, 10}, {5, 5, 13}, {6, 6, 14}};

// The part of the fish a pixel of a coloured picture shows: 0 black, 1 dark,
// 2 bright, 3 white; -1 for an index that does not belong to the colouring.
int Tone(std::uint8_t index, const Colouring& c) {
    if (index == kBlack) return 0;
    if (index == c.dark) return 1;
    if (index == c.bright) return 2;
    if (index == kWhite) return 3;
    return -1;
}

TEST(ArtTest, ColouringsUseTheirFourIndicesInOneToneLayout) {
    const ArtPicture& first = Art()[ArtIndexRight(0)];
    for (const Colouring& c : kColouringTones) {
        SCOPED_TRACE(c.number);
        for (const int picture : {ArtIndexRight(c.number), ArtIndexLeft(c.number)}) {
            std::set<std::uint8_t> used(Art()[picture].index.begin(), Art()[picture].index.end());
            EXPECT_EQ(used, (std::set<std::uint8_t>{kBlack, c.dark, c.bright, kWhite})) << "picture " << picture;
        }
        const ArtPicture& right = Art()[ArtIndexRight(c.number)];
        int differences = 0;
        for (int y = 0; y < kArtHeight; ++y)
            for (int x = 0; x < kArtWidth; ++x)
                differences += Tone(right.At(x, y), c) != Tone(first.At(x, y), kColouringTones[0]);
        EXPECT_EQ(differences, 0);
    }
}

TEST(ArtTest, LeftFacingPicturesAreFullSizeMirrorsOfTheRightFacingOnes) {
    for (int i = 0; i < ArtIndexLeft(0); ++i) {
        const ArtPicture& right = Art()[ArtIndexRight(i)];
        const ArtPicture& left = Art()[ArtIndexLeft(i)];
        ASSERT_EQ(right.index.size(), static_cast<std::size_t>(kArtWidth) * kArtHeight);
        ASSERT_EQ(left.index.size(), right.index.size());
        int differences = 0;
        for (int y = 0; y < kArtHeight; ++y)
            for (int x = 0; x < kArtWidth; ++x) differences += left.At(x, y) != right.At(kArtWidth - 1 - x, y);
        EXPECT_EQ(differences, 0) << "picture " << i;
    }
}

// Drawn as (destination AND mask) XOR picture, the ground must leave the
// destination alone, so a coloured picture is black wherever its mask is
// white. The mask has to be the silhouette, not more: black in both is only
// the few black details inside the fish.
TEST(ArtTest, MasksCoverExactlyTheFish) {
    for (const int mask : {kArtIndexRightMask, kArtIndexLeftMask}) {
        const Image maskImage = ArtToImage(Art()[mask]);
        const int first = mask == kArtIndexRightMask ? ArtIndexRight(0) : ArtIndexLeft(0);
        int fish = 0, blackDetails = 0;
        for (int y = 0; y < kArtHeight; ++y) {
            for (int x = 0; x < kArtWidth; ++x) {
                const std::uint32_t m = maskImage.At(x, y);
                ASSERT_TRUE(m == 0x000000 || m == 0xFFFFFF) << x << "," << y;
                if (m == 0xFFFFFF) {
                    for (int c = 0; c < kColourings; ++c)
                        ASSERT_EQ(Art()[first + c].At(x, y), kBlack) << "colouring " << c << " at " << x << "," << y;
                } else {
                    ++fish;
                    blackDetails += Art()[first].At(x, y) == kBlack;
                }
            }
        }
        EXPECT_GT(fish, kArtWidth * kArtHeight / 3);
        EXPECT_GT(blackDetails, 0);
        EXPECT_LT(blackDetails, fish / 20);
    }
}

// Runs of fish pixels along a line of the right-facing mask.
int FishRuns(int x0, int y0, int dx, int dy, int length) {
    int runs = 0;
    bool inFish = false;
    for (int i = 0; i < length; ++i) {
        const bool fish = Art()[kArtIndexRightMask].At(x0 + i * dx, y0 + i * dy) == kBlack;
        runs += fish && !inFish;
        inFish = fish;
    }
    return runs;
}

TEST(ArtTest, FishFillsThePictureEdgeToEdge) {
    EXPECT_EQ(FishRuns(0, 0, 0, 1, kArtHeight), 4) << "the tail's four points on the left edge";
    EXPECT_EQ(FishRuns(kArtWidth - 1, 0, 0, 1, kArtHeight), 1) << "the snout on the right edge";
    // The dorsal and the anal fin reach the top and bottom edges, in the back half.
    for (const int y : {0, kArtHeight - 1}) {
        EXPECT_EQ(FishRuns(0, y, 1, 0, kArtWidth), 1) << "row " << y;
        EXPECT_EQ(FishRuns(kArtWidth / 2, y, 1, 0, kArtWidth - kArtWidth / 2), 0) << "row " << y;
    }
}

std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

TEST(ArtTest, BmpFileIsA4BitBitmapThatReadsBack) {
    for (const int picture : {ArtIndexRight(2), kArtIndexLeftMask}) {
        SCOPED_TRACE(picture);
        const ArtPicture& art = Art()[picture];
        const std::vector<std::uint8_t> bytes = EncodeArtBmp(art);
        const std::size_t rowBytes = 100;  // 195 pixels at 4 bits, padded to 4 bytes
        const std::size_t pixelsAt = 14 + 40 + 16 * 4;

        ASSERT_EQ(bytes.size(), pixelsAt + rowBytes * kArtHeight);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(Le(bytes, 2, 4), bytes.size());
        EXPECT_EQ(Le(bytes, 10, 4), pixelsAt);
        EXPECT_EQ(Le(bytes, 14, 4), 40u);                         // BITMAPINFOHEADER
        EXPECT_EQ(Le(bytes, 18, 4), static_cast<std::uint32_t>(kArtWidth));
        EXPECT_EQ(Le(bytes, 22, 4), static_cast<std::uint32_t>(kArtHeight));  // positive: bottom-up
        EXPECT_EQ(Le(bytes, 26, 2), 1u);                          // planes
        EXPECT_EQ(Le(bytes, 28, 2), 4u);                          // bits per pixel
        EXPECT_EQ(Le(bytes, 30, 4), 0u);                          // BI_RGB
        for (int i = 0; i < kPaletteSize; ++i) {
            const Rgb c = PaletteColour(static_cast<ColourIndex>(i));
            const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
            EXPECT_EQ(Le(bytes, at, 4), ToPixel(c)) << "colour " << i;  // blue, green, red, 0
        }
        // Rows bottom-up, the left pixel of a pair in the high nibble.
        int differences = 0;
        for (int y = 0; y < kArtHeight; ++y) {
            const std::size_t row = pixelsAt + rowBytes * static_cast<std::size_t>(kArtHeight - 1 - y);
            for (int x = 0; x < kArtWidth; ++x)
                differences += ((bytes[row + x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F) != art.At(x, y);
        }
        EXPECT_EQ(differences, 0);

        const std::string path = ::testing::TempDir() + "art_test_" + std::to_string(picture) + ".bmp";
        ASSERT_TRUE(WriteArtBmp(path, art));
        const std::optional<ArtBmp> read = ReadArtBmp(path);
        std::remove(path.c_str());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->picture.index, art.index);
        for (int i = 0; i < kPaletteSize; ++i) EXPECT_EQ(read->colours[i], PaletteColour(static_cast<ColourIndex>(i)));
    }
}

}  // namespace
}  // namespace pokona
