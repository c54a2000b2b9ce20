// Pictures for the Linux front ends' tests: a pattern of colours saved by
// gdk-pixbuf in a format it writes ("jpeg", "png"), in a folder of the
// test's own, with an Exif segment where one is given.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/exif_jpeg.h"

namespace pokona::testing {

inline constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

// The colour of the pixel (x, y) of a picture of width x height.
using Pattern = std::uint32_t (*)(int x, int y, int width, int height);

// Red on the left half and blue on the right.
inline std::uint32_t Halves(int x, int, int width, int) { return x < width / 2 ? kRed : kBlue; }

// Red and blue above, green and white below.
inline std::uint32_t Quadrants(int x, int y, int width, int height) {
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
            bytes = WithSegmentAfterStartOfImage(bytes, exif);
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
inline bool Near(std::uint32_t pixel, std::uint32_t colour) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

}  // namespace pokona::testing
