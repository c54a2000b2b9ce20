#include "linux/picture_file.h"

#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>
#include <vector>

#include "core/picture_orientation.h"

namespace pokona {

namespace {

class OpenFile {
public:
    explicit OpenFile(const std::string& path)
        // Non-blocking, so that opening a FIFO never waits for a writer.
        : fd_(path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {
        struct stat info {};
        if (fd_ >= 0 && (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) Close();
    }
    ~OpenFile() { Close(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool Ok() const { return fd_ >= 0; }
    // The next bytes; 0 at the end or on a failure.
    std::size_t Read(std::uint8_t* into, std::size_t count) {
        for (;;) {
            const ssize_t got = read(fd_, into, count);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) return 0;
        }
    }
    bool Rewind() { return lseek(fd_, 0, SEEK_SET) == 0; }

private:
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int fd_;
};

// The size the picture is shown at and how its stored pixels are turned to
// be shown, and its own stored size once the decoder has read it from the
// file.
struct Sizing {
    PixelSize shown;
    PictureOrientation orientation;
    PixelSize own;
    bool refused = false;  // too large to be decoded at its own size
};

// libjpeg decodes at its own size or scaled by a half, a quarter or an
// eighth, each side rounded up; gdk-pixbuf's JPEG loader takes the smallest
// of those that is nowhere below the size it is asked for, so asking for one
// of them exactly needs no scaling afterwards.
PixelSize ClosestJpegSize(PixelSize own, PixelSize ask) {
    for (int denominator = 8; denominator > 1; denominator /= 2) {
        const PixelSize scaled{(own.width + denominator - 1) / denominator,
                               (own.height + denominator - 1) / denominator};
        if (scaled.width >= ask.width && scaled.height >= ask.height) return scaled;
    }
    return own;
}

void OnSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    Sizing& sizing = *static_cast<Sizing*>(data);
    sizing.own = {width, height};
    GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
    gchar* name = format ? gdk_pixbuf_format_get_name(format) : nullptr;
    const bool jpeg = name && std::string_view(name) == "jpeg";
    g_free(name);
    // The size shown, in the stored picture's terms.
    const PixelSize shown = OrientedSize(sizing.shown, sizing.orientation);
    if (!jpeg) {
        // Every other decoder gives the picture at its own size, which
        // gdk-pixbuf then scales to the size asked for and lets go of: only
        // the scaled pixels are kept and copied, never a second picture of
        // the stored size. Its own size is held to the lower cap, and no
        // more of a picture above it is given to the decoder.
        if (static_cast<std::int64_t>(sizing.own.width) * sizing.own.height > kMaxUnscaledPicturePixels) {
            sizing.refused = true;
            return;
        }
        const PixelSize at{std::min(sizing.own.width, shown.width), std::min(sizing.own.height, shown.height)};
        if (at.width > 0 && at.height > 0 && at != sizing.own) gdk_pixbuf_loader_set_size(loader, at.width, at.height);
        return;
    }
    // The JPEG decoder scales while it decodes, by its own steps.
    const PixelSize at =
        DecodeSize(sizing.own, shown, [&](PixelSize ask) { return ClosestJpegSize(sizing.own, ask); });
    if (at != sizing.own) gdk_pixbuf_loader_set_size(loader, at.width, at.height);
}

}  // namespace

std::optional<DecodedPicture> DecodePictureFile(const std::string& path, PixelSize shown, std::int64_t maxPixels) {
    OpenFile file(path);
    if (!file.Ok()) return std::nullopt;
    const auto read = [&](std::uint8_t* into, std::size_t count) { return file.Read(into, count); };
    // Only a JPEG (it starts FF D8) is decoded scaled; any other picture is
    // held to the lower cap by its header already.
    std::uint8_t start[2] = {};
    const bool jpeg = read(start, 2) == 2 && start[0] == 0xFF && start[1] == 0xD8;
    if (!file.Rewind()) return std::nullopt;
    if (!HeaderWithinCap(read, jpeg ? maxPixels : std::min(maxPixels, kMaxUnscaledPicturePixels)) || !file.Rewind())
        return std::nullopt;
    const PictureOrientation orientation = ReadFileOrientation(read);
    if (!file.Rewind()) return std::nullopt;

    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    Sizing sizing{shown, orientation, {}};
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &sizing);
    std::vector<std::uint8_t> chunk(1 << 16);
    bool ok = true;
    for (;;) {
        const std::size_t got = file.Read(chunk.data(), chunk.size());
        if (got == 0) break;
        if (!gdk_pixbuf_loader_write(loader, chunk.data(), got, nullptr) || sizing.refused) {
            ok = false;
            break;
        }
    }
    ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
    GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    std::optional<DecodedPicture> picture;
    if (pixbuf && gdk_pixbuf_get_colorspace(pixbuf) == GDK_COLORSPACE_RGB &&
        gdk_pixbuf_get_bits_per_sample(pixbuf) == 8) {
        const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
        if (PictureWithinCap(static_cast<std::uint64_t>(sizing.own.width),
                             static_cast<std::uint64_t>(sizing.own.height), maxPixels) &&
            width <= sizing.own.width && height <= sizing.own.height) {
            const int channels = gdk_pixbuf_get_n_channels(pixbuf);
            const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
            const int stride = gdk_pixbuf_get_rowstride(pixbuf);
            const guchar* bytes = gdk_pixbuf_read_pixels(pixbuf);
            picture.emplace();
            picture->pixels = Image(width, height);
            picture->size = sizing.own;
            for (int y = 0; y < height; ++y) {
                const guchar* p = bytes + static_cast<std::ptrdiff_t>(y) * stride;
                for (int x = 0; x < width; ++x, p += channels) {
                    std::uint32_t r = p[0], g = p[1], b = p[2];
                    if (alpha) {  // over black
                        r = r * p[3] / 255;
                        g = g * p[3] / 255;
                        b = b * p[3] / 255;
                    }
                    picture->pixels.At(x, y) = (r << 16) | (g << 8) | b;
                }
            }
        }
    }
    g_object_unref(loader);
    if (picture) picture = OrientPicture(std::move(*picture), orientation);
    return picture;
}

}  // namespace pokona
