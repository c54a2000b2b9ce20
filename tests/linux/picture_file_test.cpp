// The Linux program's picture loader against gdk-pixbuf itself: a JPEG is
// decoded at the smallest of libjpeg's sizes that covers the size shown, and
// still stands for the whole picture; every other format at its own size.
#include "linux/picture_file.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace pokona {
namespace {

// A picture of 1600 x 1200, red on the left half and blue on the right,
// saved by gdk-pixbuf in the format named ("jpeg", "png") in a folder of the
// test's own.
class SavedPicture {
public:
    explicit SavedPicture(const char* format) {
        char folder[] = "/tmp/pokona-picture-XXXXXX";
        folder_ = mkdtemp(folder) ? folder : "";
        path_ = folder_ + "/half." + format;
        GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 1600, 1200);
        const int stride = gdk_pixbuf_get_rowstride(pixbuf);
        guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
        for (int y = 0; y < 1200; ++y)
            for (int x = 0; x < 1600; ++x) {
                guchar* p = pixels + y * stride + x * 3;
                p[0] = x < 800 ? 255 : 0;
                p[1] = 0;
                p[2] = x < 800 ? 0 : 255;
            }
        saved_ = gdk_pixbuf_save(pixbuf, path_.c_str(), format, nullptr, nullptr);
        g_object_unref(pixbuf);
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
        EXPECT_TRUE(Near(picture->pixels.At(w / 4, h / 2), 0xFF0000));
        EXPECT_TRUE(Near(picture->pixels.At(3 * w / 4, h / 2), 0x0000FF));
    }
}

}  // namespace
}  // namespace pokona
