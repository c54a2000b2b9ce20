// Pixels between the core's images (0x00RRGGBB, top-down rows) and the X
// server's: the formats the server keeps a visual's pixels in, and the
// conversions either way where that format is not the core's own.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "core/image.h"
#include "core/rect.h"

namespace pokona {

// A TrueColor visual's pixel layout.
struct PixelFormat {
    unsigned long redMask = 0, greenMask = 0, blueMask = 0;
    // The bits of the depth that no colour uses (alpha on a 32-bit visual),
    // set in every pixel so a compositor shows it opaque.
    unsigned long otherBits = 0;
    int depth = 0;

    static PixelFormat Of(const Visual* visual, int depth);
    // True when the server keeps these pixels as the core does: 32 bits per
    // pixel, 0x00RRGGBB (the bits beside the colours unused).
    bool SameAsCore(Display* display) const;
    unsigned long FromCore(std::uint32_t pixel) const;
    std::uint32_t ToCore(unsigned long pixel) const;
};

// An XImage that lends the core's pixels to the server without copying them:
// the rectangle r of view, 32 bits per pixel in the client's byte order. The
// caller puts it and then destroys it with DestroyLentImage.
XImage* LendImage(Display* display, Visual* visual, int depth, const ImageView& view, const Rect& r);
void DestroyLentImage(XImage* image);

// The rectangle r of view converted into the pixels of a visual whose pixels
// are not the core's, in an XImage of its own; the caller puts it and then
// destroys it with XDestroyImage.
XImage* ConvertedImage(Display* display, Visual* visual, const PixelFormat& format, const ImageView& view,
                       const Rect& r);

// An XImage of the server's (from XGetImage) as the core's pixels.
Image FromServerImage(XImage* image, const PixelFormat& format);

}  // namespace pokona
