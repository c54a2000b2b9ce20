/*
 * Prints clock lines with Xft on a scratch pixmap and reads them back so the core can lay them
 * itself. The constructor picks a TrueColor visual and allocates the black and white grounds.
 * SetLook opens the font and the text and shadow colours; ReleaseFont frees these before each new
 * look and again in the destructor. PrintLineApart draws a line over black and over white, reads
 * both halves back in one XGetImage and hands them to LineFromBlackAndWhite, while PrintLine feeds
 * that result through a one-line ClockLayer into the image. The scratch pixmap and its XftDraw
 * only grow, and are rebuilt when a line needs more room.
 */
#include "x11/xft_clock.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/clock_text.h"
#include "saver/display.h"
#include "linux/installed_face.h"
#include "saver/clock_layer.h"
#include "x11/x_pixels.h"

namespace pokona {

XftClock::XftClock(Display* display, int screen, const PresentedImage& image, Shadow shadow)
    : display_(display), screen_(screen), shadow_(shadow), image_(image) {
    XVisualInfo info{};
    const Window root = RootWindow(display, screen);
    // Prefers a 24-bit TrueColor visual and falls back to the default one only if it is TrueColor.
    // Otherwise visual_ stays null, SetLook opens no font, and lines come back empty.
    if (XMatchVisualInfo(display, screen, 24, TrueColor, &info)) {
        visual_ = info.visual;
        depth_ = 24;
    } else if (DefaultVisual(display, screen)->c_class == TrueColor) {
        visual_ = DefaultVisual(display, screen);
        depth_ = DefaultDepth(display, screen);
    }
    if (!visual_) return;
    colormap_ = XCreateColormap(display, root, visual_, AllocNone);
    const XRenderColor black{0, 0, 0, 0xFFFF}, white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    // If white fails, black is freed again, so blackAndWhite_ is true only while both are held;
    // ReleaseBlackAndWhite relies on that.
    if (XftColorAllocValue(display, visual_, colormap_, &black, &black_)) {
        if (XftColorAllocValue(display, visual_, colormap_, &white, &white_))
            blackAndWhite_ = true;
        else
            XftColorFree(display, visual_, colormap_, &black_);
    }
}

// Colours are freed before the colormap they live in, and the draw before the pixmap it is bound
// to.
XftClock::~XftClock() {
    ReleaseFont();
    ReleaseBlackAndWhite();
    if (draw_) XftDrawDestroy(draw_);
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

void XftClock::ReleaseBlackAndWhite() {
    if (!blackAndWhite_) return;
    XftColorFree(display_, visual_, colormap_, &black_);
    XftColorFree(display_, visual_, colormap_, &white_);
    blackAndWhite_ = false;
}

void XftClock::SetLook(const ClockAppearance& look, int dpi) {
    // Freeing the previous look first lets SetLook be called again without leaking; a failed open
    // leaves font_ null, which makes LineBox and PrintLineApart return empty.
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
    // Multiplying by 257 spreads an 8-bit channel over 16 bits: 255 × 257 = 0xFFFF, and 128
    // becomes 32896.
    const XRenderColor colour{static_cast<unsigned short>(look.colour.r * 257),
                              static_cast<unsigned short>(look.colour.g * 257),
                              static_cast<unsigned short>(look.colour.b * 257), 0xFFFF};
    colourAllocated_ = XftColorAllocValue(display_, visual_, colormap_, &colour, &colour_) == True;
    // shadowAllocated_ also decides whether PrintLineApart draws the shadow.
    if (shadow_ == Shadow::Black) {
        const XRenderColor black{0, 0, 0, 0xFFFF};
        shadowAllocated_ = XftColorAllocValue(display_, visual_, colormap_, &black, &shadowColour_) == True;
    }
}

Rect XftClock::LineBox(int xPx, int yPx, const std::string& text) {
    if (text.empty() || !font_) return {};
    XGlyphInfo extents{};
    // The width is the advance (xOff), not the ink, and the height is ascent plus descent,
    // whatever the text.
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
        // The length is the bytes this character took. Malformed UTF-8 stops the check silently,
        // and the flag is set only once a missing glyph is reported, so texts whose glyphs all
        // exist keep being checked.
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

PrintedClockLine XftClock::PrintLineApart(int xPx, int yPx, const std::string& text) {
    PrintedClockLine line;
    line.lineHeight = LineHeight();
    if (!font_ || !colourAllocated_ || !blackAndWhite_ || text.empty()) return line;
    SayMissingGlyph(text);
    const ImageView image = image_.View();
    // The box is clipped to the image; a line wholly outside returns only its height.
    const Rect box = Intersection(LineBox(xPx, yPx, text), {0, 0, image.width, image.height});
    if (box.Empty()) return line;
    const int width = box.Width(), height = box.Height();
    // Both halves are stacked in the pixmap, so it needs twice the height. Each side grows to the
    // larger of old and new, and the draw is rebuilt because it is bound to the old pixmap.
    if (width > scratchWidth_ || 2 * height > scratchHeight_) {
        if (draw_) XftDrawDestroy(draw_);
        if (scratch_) XFreePixmap(display_, scratch_);
        scratchWidth_ = std::max(scratchWidth_, width);
        scratchHeight_ = std::max(scratchHeight_, 2 * height);
        scratch_ = XCreatePixmap(display_, RootWindow(display_, screen_), static_cast<unsigned>(scratchWidth_),
                                 static_cast<unsigned>(scratchHeight_), static_cast<unsigned>(depth_));
        draw_ = XftDrawCreate(display_, scratch_, visual_, colormap_);
    }
    // The line over black above and over white below, each half clipped to
    // itself, read back in one trip: over black a pixel shows what the text
    // (and its shadow) adds, and over white how much of what lies under it
    // still shows too.
    const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
    const int length = static_cast<int>(text.size());
    for (int half = 0; half < 2; ++half) {
        const int top = half * height;
        XRectangle clip{0, static_cast<short>(top), static_cast<unsigned short>(width),
                        static_cast<unsigned short>(height)};
        XftDrawSetClipRectangles(draw_, 0, 0, &clip, 1);
        XftDrawRect(draw_, half == 0 ? &black_ : &white_, 0, top, static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
        // Moves image coordinates into the scratch half. With yPx 10, box.top 10, ascent 20 and
        // height 30, the baselines are 20 and 50; a line starting at xPx −5 is clipped to box.left
        // 0, so it is drawn at x −5.
        const int x = xPx - box.left, baseline = top + yPx - box.top + font_->ascent;
        // The shadow goes first, one pixel right and down, so the text covers it where they
        // overlap.
        if (shadowAllocated_) XftDrawStringUtf8(draw_, &shadowColour_, font_, x + 1, baseline + 1, bytes, length);
        XftDrawStringUtf8(draw_, &colour_, font_, x, baseline, bytes, length);
    }
    // Clears the clip so the next line's fill is not limited to the last rectangle.
    XftDrawSetClip(draw_, nullptr);
    XImage* printed = XGetImage(display_, scratch_, 0, 0, static_cast<unsigned>(width),
                                static_cast<unsigned>(2 * height), AllPlanes, ZPixmap);
    if (!printed) return line;
    // The pixels are converted with the scratch visual's format, so a fallback visual's pixels
    // come out as the core's.
    const Image both = FromServerImage(printed, PixelFormat::Of(visual_, depth_));
    XDestroyImage(printed);
    return LineFromBlackAndWhite(box, both, line.lineHeight);
}

int XftClock::PrintLine(int xPx, int yPx, const std::string& text) {
    ClockLayer layer;
    layer.Set(0, xPx, yPx, text, PrintLineApart(xPx, yPx, text));
    layer.LayOver(image_.View(), layer.LineBox(0));
    return layer.LineHeight(0);
}

}  // namespace pokona
