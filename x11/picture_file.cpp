#include "x11/picture_file.h"

#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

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

}  // namespace

std::optional<DecodedPicture> DecodePictureFile(const std::string& path, std::int64_t maxPixels) {
    OpenFile file(path);
    if (!file.Ok()) return std::nullopt;
    if (!HeaderWithinCap([&](std::uint8_t* into, std::size_t count) { return file.Read(into, count); }, maxPixels) ||
        !file.Rewind())
        return std::nullopt;

    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    std::vector<std::uint8_t> chunk(1 << 16);
    bool ok = true;
    for (;;) {
        const std::size_t got = file.Read(chunk.data(), chunk.size());
        if (got == 0) break;
        if (!gdk_pixbuf_loader_write(loader, chunk.data(), got, nullptr)) {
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
        if (PictureWithinCap(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), maxPixels)) {
            const int channels = gdk_pixbuf_get_n_channels(pixbuf);
            const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
            const int stride = gdk_pixbuf_get_rowstride(pixbuf);
            const guchar* bytes = gdk_pixbuf_read_pixels(pixbuf);
            picture.emplace();
            picture->pixels = Image(width, height);
            picture->size = {width, height};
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
    return picture;
}

}  // namespace pokona
