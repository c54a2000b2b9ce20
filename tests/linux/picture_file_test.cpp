// The Linux program's picture loader against gdk-pixbuf itself: a JPEG is
// decoded at the smallest of libjpeg's sizes that covers the size shown, and
// still stands for the whole picture; every other format at its own size; a
// photo whose Exif data turns it comes out upright.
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

namespace pokona {
namespace {

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

// The colour of the pixel (x, y) of a picture of width x height.
using Pattern = std::uint32_t (*)(int x, int y, int width, int height);

// Red on the left half and blue on the right.
std::uint32_t Halves(int x, int, int width, int) { return x < width / 2 ? kRed : kBlue; }

// Red and blue above, green and white below.
std::uint32_t Quadrants(int x, int y, int width, int height) {
    return y < height / 2 ? (x < width / 2 ? kRed : kBlue) : (x < width / 2 ? kGreen : kWhite);
}

// A picture, of 1600 x 1200 red and blue halves unless told otherwise,
// saved by gdk-pixbuf in the format named ("jpeg", "png") in a folder of the
// test's own; with an Exif segment, when one is given, right after the
// start of the image.
class SavedPicture {
public:
    explicit SavedPicture(const char* format, int width = 1600, int height = 1200, Pattern pattern = Halves,
                          const std::vector<std::uint8_t>& exif = {}) {
        char folder[] = "/tmp/pokona-picture-XXXXXX";
        folder_ = mkdtemp(folder) ? folder : "";
        path_ = folder_ + "/picture." + format;
        GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
        const int stride = gdk_pixbuf_get_rowstride(pixbuf);
        guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                guchar* p = pixels + y * stride + x * 3;
                const std::uint32_t colour = pattern(x, y, width, height);
                p[0] = static_cast<guchar>(colour >> 16);
                p[1] = static_cast<guchar>(colour >> 8);
                p[2] = static_cast<guchar>(colour);
            }
        saved_ = gdk_pixbuf_save(pixbuf, path_.c_str(), format, nullptr, nullptr);
        g_object_unref(pixbuf);
        if (saved_ && !exif.empty()) {
            std::ifstream in(path_, std::ios::binary);
            std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            in.close();
            bytes = testing::WithSegmentAfterStartOfImage(bytes, exif);
            std::ofstream out(path_, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            saved_ = static_cast<bool>(out);
        }
    }
    ~SavedPicture() {
        unlink(path_.c_str());
        rmdir(folder_.c_str());
    }
    const std::string& Path() const { return path_; }
    bool Saved() const { return saved_; }

private:
    std::string folder_, path_;
    bool saved_ = false;
};

// Near the colour, as a lossy format keeps it.
bool Near(std::uint32_t pixel, std::uint32_t colour) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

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
        {"png", {400, 300}, {1600, 1200}},   // no decoder of its own that scales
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
