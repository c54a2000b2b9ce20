// The Linux program's picture loader against gdk-pixbuf itself: a JPEG is
// decoded at the smallest of libjpeg's sizes that covers the size shown, and
// still stands for the whole picture; every other format is decoded at its
// own size and kept at no more than the size shown; a photo whose Exif data
// turns it comes out upright.
#include "linux/picture_file.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/exif_jpeg.h"
#include "tests/support/saved_picture.h"

namespace pokona {
namespace {

using testing::Halves;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;
using testing::Near;
using testing::Quadrants;
using testing::SavedPicture;

TEST(DecodePictureFile, JpegDecodedAtTheSmallestSizeThatCoversTheSizeShown) {
    struct Case {
        const char* format;
        PixelSize shown;
        PixelSize decoded;
    };
    const Case cases[] = {
        {"jpeg", {400, 300}, {400, 300}},    // a quarter, exactly the size shown
        {"jpeg", {401, 300}, {800, 600}},    // a pixel more than a quarter: a half
        {"jpeg", {150, 100}, {200, 150}},    // an eighth, the smallest there is
        {"jpeg", {1920, 1080}, {1600, 1200}},  // shown larger: the picture's own size
        {"jpeg", {0, 0}, {1600, 1200}},      // the size shown is not known
        {"png", {400, 300}, {400, 300}},     // decoded whole, then only the size shown kept
        {"png", {1920, 1080}, {1600, 1080}}, // never scaled up, each side on its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " shown at " + std::to_string(c.shown.width) + " x " +
                     std::to_string(c.shown.height));
        const SavedPicture file(c.format);
        ASSERT_TRUE(file.Saved());
        const std::optional<DecodedPicture> picture = DecodePictureFile(file.Path(), c.shown);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->size, (PixelSize{1600, 1200}));
        ASSERT_EQ(picture->pixels.Width(), c.decoded.width);
        ASSERT_EQ(picture->pixels.Height(), c.decoded.height);
        const int w = c.decoded.width, h = c.decoded.height;
        EXPECT_TRUE(Near(picture->pixels.At(w / 4, h / 2), kRed));
        EXPECT_TRUE(Near(picture->pixels.At(3 * w / 4, h / 2), kBlue));
    }
}

// A photo of 64 x 32 in four flat quadrants whose Exif data turns it
// clockwise (orientation 6), in either byte order, comes out 32 x 64 and
// upright: the stored picture's lower left quadrant at the top left.
TEST(DecodePictureFile, ExifOrientationTurnsThePhotoUpright) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "MM" : "II");
        const SavedPicture file("jpeg", 64, 32, Quadrants, testing::OrientationSegment(6, bigEndian));
        ASSERT_TRUE(file.Saved());
        const std::optional<DecodedPicture> picture = DecodePictureFile(file.Path());
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->size, (PixelSize{32, 64}));
        ASSERT_EQ(picture->pixels.Width(), 32);
        ASSERT_EQ(picture->pixels.Height(), 64);
        EXPECT_TRUE(Near(picture->pixels.At(8, 16), kGreen));
        EXPECT_TRUE(Near(picture->pixels.At(24, 16), kRed));
        EXPECT_TRUE(Near(picture->pixels.At(8, 48), kWhite));
        EXPECT_TRUE(Near(picture->pixels.At(24, 48), kBlue));
    }
}

// The size shown is the upright photo's: a photo stored 1600 x 1200 and
// turned clockwise, shown at 300 x 400, is decoded at a quarter (400 x 300
// stored, which covers it once turned), not at a half.
TEST(DecodePictureFile, ExifTurnedPhotoDecodedAtTheSizeShownUpright) {
    const SavedPicture file("jpeg", 1600, 1200, Halves, testing::OrientationSegment(6));
    ASSERT_TRUE(file.Saved());
    const std::optional<DecodedPicture> picture = DecodePictureFile(file.Path(), {300, 400});
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->size, (PixelSize{1200, 1600}));
    ASSERT_EQ(picture->pixels.Width(), 300);
    ASSERT_EQ(picture->pixels.Height(), 400);
    // The stored left half, red, is the upper half once turned.
    EXPECT_TRUE(Near(picture->pixels.At(150, 100), kRed));
    EXPECT_TRUE(Near(picture->pixels.At(150, 300), kBlue));
}

}  // namespace
}  // namespace pokona
