#include "x11/x_pixels.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdlib>
#include <cstring>

namespace pokona {

namespace {

// A channel of 0-255 in the bits of mask, scaled to the mask's width.
unsigned long Place(std::uint32_t channel, unsigned long mask) {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits);
    return (value << shift) & mask;
}

// The bits of mask as a channel of 0-255.
std::uint32_t Take(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<std::uint32_t>(value >> (bits - 8));
    const unsigned long most = (1UL << bits) - 1;
    return static_cast<std::uint32_t>(value * 255 / most);
}

}  // namespace

PixelFormat PixelFormat::Of(const Visual* visual, int depth) {
    PixelFormat format;
    format.redMask = visual->red_mask;
    format.greenMask = visual->green_mask;
    format.blueMask = visual->blue_mask;
    format.depth = depth;
    const unsigned long all = depth >= 32 ? 0xFFFFFFFFUL : (1UL << depth) - 1;
    format.otherBits = all & ~(format.redMask | format.greenMask | format.blueMask);
    return format;
}

bool PixelFormat::SameAsCore(Display* display) const {
    if (redMask != 0xFF0000 || greenMask != 0xFF00 || blueMask != 0xFF || otherBits != 0) return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool thirtyTwo = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) thirtyTwo = formats[i].bits_per_pixel == 32;
    if (formats) XFree(formats);
    return thirtyTwo;
}

unsigned long PixelFormat::FromCore(std::uint32_t pixel) const {
    return Place((pixel >> 16) & 0xFF, redMask) | Place((pixel >> 8) & 0xFF, greenMask) | Place(pixel & 0xFF, blueMask) |
           otherBits;
}

std::uint32_t PixelFormat::ToCore(unsigned long pixel) const {
    return (Take(pixel, redMask) << 16) | (Take(pixel, greenMask) << 8) | Take(pixel, blueMask);
}

XImage* LendImage(Display* display, Visual* visual, int depth, const ImageView& view, const Rect& r) {
    char* first = reinterpret_cast<char*>(view.Row(r.top) + r.left);
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, first,
                                 static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), 32,
                                 view.stride * 4);
    // The core's pixels are in this machine's byte order; Xlib swaps them
    // for a server of the other order.
    if (image) image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image;
}

void DestroyLentImage(XImage* image) {
    if (!image) return;
    image->data = nullptr;  // the pixels are the core's
    XDestroyImage(image);
}

XImage* ConvertedImage(Display* display, Visual* visual, const PixelFormat& format, const ImageView& view,
                       const Rect& r) {
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(format.depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), 32, 0);
    if (!image) return nullptr;
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * r.Height()));
    if (!image->data) {
        XDestroyImage(image);
        return nullptr;
    }
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) XPutPixel(image, x - r.left, y - r.top, format.FromCore(view.At(x, y)));
    return image;
}

Image FromServerImage(XImage* image, const PixelFormat& format) {
    Image pixels(image->width, image->height);
    const bool direct = image->bits_per_pixel == 32 && format.redMask == 0xFF0000 && format.greenMask == 0xFF00 &&
                        format.blueMask == 0xFF &&
                        image->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
    for (int y = 0; y < image->height; ++y) {
        std::uint32_t* row = pixels.Data() + static_cast<std::size_t>(y) * image->width;
        if (direct) {
            std::memcpy(row, image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                        static_cast<std::size_t>(image->width) * 4);
            for (int x = 0; x < image->width; ++x) row[x] &= 0xFFFFFF;
        } else {
            for (int x = 0; x < image->width; ++x) row[x] = format.ToCore(XGetPixel(image, x, y));
        }
    }
    return pixels;
}

}  // namespace pokona
