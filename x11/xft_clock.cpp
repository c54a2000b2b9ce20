#include "x11/xft_clock.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>

#include "core/clock_text.h"
#include "saver/display.h"
#include "linux/installed_face.h"
#include "x11/x_pixels.h"

namespace pokona {

XftClock::XftClock(Display* display, int screen, const PresentedImage& image, Shadow shadow)
    : display_(display), screen_(screen), shadow_(shadow), image_(image) {
    XVisualInfo info{};
    const Window root = RootWindow(display, screen);
    if (XMatchVisualInfo(display, screen, 24, TrueColor, &info)) {
        visual_ = info.visual;
        depth_ = 24;
    } else if (DefaultVisual(display, screen)->c_class == TrueColor) {
        visual_ = DefaultVisual(display, screen);
        depth_ = DefaultDepth(display, screen);
    }
    if (visual_) colormap_ = XCreateColormap(display, root, visual_, AllocNone);
}

XftClock::~XftClock() {
    ReleaseFont();
    if (draw_) XftDrawDestroy(draw_);
    if (gc_) XFreeGC(display_, gc_);
    if (scratch_) XFreePixmap(display_, scratch_);
    if (colormap_) XFreeColormap(display_, colormap_);
}

void XftClock::ReleaseFont() {
    if (font_) XftFontClose(display_, font_);
    font_ = nullptr;
    if (colourAllocated_) XftColorFree(display_, visual_, colormap_, &colour_);
    colourAllocated_ = false;
    if (shadowAllocated_) XftColorFree(display_, visual_, colormap_, &shadowColour_);
    shadowAllocated_ = false;
}

void XftClock::SetLook(const ClockAppearance& look, int dpi) {
    ReleaseFont();
    if (!visual_) return;
    const std::string face = InstalledFace(look.font);
    face_ = face;
    // The size is the characters' height, as the font's size on Windows is.
    const double pixels = FontPixelHeight(look.points, dpi);
    font_ = XftFontOpen(display_, screen_, XFT_FAMILY, XftTypeString, face.c_str(), XFT_PIXEL_SIZE, XftTypeDouble,
                        pixels, XFT_WEIGHT, XftTypeInteger, look.bold ? XFT_WEIGHT_BOLD : XFT_WEIGHT_MEDIUM,
                        XFT_SLANT, XftTypeInteger, look.italic ? XFT_SLANT_ITALIC : XFT_SLANT_ROMAN, XFT_ANTIALIAS,
                        XftTypeBool, True, nullptr);
    const XRenderColor colour{static_cast<unsigned short>(look.colour.r * 257),
                              static_cast<unsigned short>(look.colour.g * 257),
                              static_cast<unsigned short>(look.colour.b * 257), 0xFFFF};
    colourAllocated_ = XftColorAllocValue(display_, visual_, colormap_, &colour, &colour_) == True;
    if (shadow_ == Shadow::Black) {
        const XRenderColor black{0, 0, 0, 0xFFFF};
        shadowAllocated_ = XftColorAllocValue(display_, visual_, colormap_, &black, &shadowColour_) == True;
    }
}

Rect XftClock::LineBox(int xPx, int yPx, const std::string& text) {
    if (text.empty() || !font_) return {};
    XGlyphInfo extents{};
    XftTextExtentsUtf8(display_, font_, reinterpret_cast<const FcChar8*>(text.data()), static_cast<int>(text.size()),
                       &extents);
    return ClockLineBox(xPx, yPx, extents.xOff, LineHeight());
}

void XftClock::SayMissingGlyph(const std::string& text) {
    if (missingGlyphSaid_) return;
    const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        FcChar32 character = 0;
        const int length = FcUtf8ToUcs4(bytes, &character, left);
        if (length <= 0) return;
        if (!XftCharExists(display_, font_, character)) {
            std::fprintf(stderr, "pokona: the clock's face \"%s\" has no \"%.*s\"; such characters show as boxes\n",
                         face_.c_str(), length, reinterpret_cast<const char*>(bytes));
            missingGlyphSaid_ = true;
            return;
        }
        bytes += length;
        left -= length;
    }
}

int XftClock::PrintLine(int xPx, int yPx, const std::string& text) {
    if (!font_ || !colourAllocated_ || text.empty()) return LineHeight();
    SayMissingGlyph(text);
    const ImageView image = image_.View();
    const Rect box = Intersection(LineBox(xPx, yPx, text), {0, 0, image.width, image.height});
    if (box.Empty()) return LineHeight();
    if (box.Width() > scratchWidth_ || box.Height() > scratchHeight_) {
        if (draw_) XftDrawDestroy(draw_);
        if (gc_) XFreeGC(display_, gc_);
        if (scratch_) XFreePixmap(display_, scratch_);
        scratchWidth_ = std::max(scratchWidth_, box.Width());
        scratchHeight_ = std::max(scratchHeight_, box.Height());
        scratch_ = XCreatePixmap(display_, RootWindow(display_, screen_), static_cast<unsigned>(scratchWidth_),
                                 static_cast<unsigned>(scratchHeight_), static_cast<unsigned>(depth_));
        gc_ = XCreateGC(display_, scratch_, 0, nullptr);
        draw_ = XftDrawCreate(display_, scratch_, visual_, colormap_);
    }
    // The pixels under the line go to the scratch pixmap, the line is
    // printed over them there, and the result comes back.
    const PixelFormat format = PixelFormat::Of(visual_, depth_);
    const bool lent = format.SameAsCore(display_);
    XImage* under = lent ? LendImage(display_, visual_, depth_, image, box)
                         : ConvertedImage(display_, visual_, format, image, box);
    if (!under) return LineHeight();
    XPutImage(display_, scratch_, gc_, under, 0, 0, 0, 0, static_cast<unsigned>(box.Width()),
              static_cast<unsigned>(box.Height()));
    if (lent)
        DestroyLentImage(under);
    else
        XDestroyImage(under);
    const auto* utf8 = reinterpret_cast<const FcChar8*>(text.data());
    const int x = xPx - box.left, baseline = yPx - box.top + font_->ascent;
    if (shadowAllocated_)
        XftDrawStringUtf8(draw_, &shadowColour_, font_, x + 1, baseline + 1, utf8, static_cast<int>(text.size()));
    XftDrawStringUtf8(draw_, &colour_, font_, x, baseline, utf8, static_cast<int>(text.size()));
    XImage* printed = XGetImage(display_, scratch_, 0, 0, static_cast<unsigned>(box.Width()),
                                static_cast<unsigned>(box.Height()), AllPlanes, ZPixmap);
    if (printed) {
        const Image pixels = FromServerImage(printed, format);
        XDestroyImage(printed);
        for (int y = 0; y < pixels.Height(); ++y)
            std::copy_n(pixels.Data() + static_cast<std::size_t>(y) * pixels.Width(), pixels.Width(),
                        image.Row(box.top + y) + box.left);
    }
    return LineHeight();
}

}  // namespace pokona
