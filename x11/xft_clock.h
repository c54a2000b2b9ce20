// The clock printed with Xft (fontconfig and FreeType). Xft draws only on the
// server, so a line is printed apart: once over black and once over white on
// a scratch pixmap, read back in one trip, which gives what the text adds to
// a pixel and how much of the pixel under it still shows. The core keeps
// those and lays the line again itself wherever fish swim under the clock,
// so the server is asked only when the text changes (once a second).
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <string>

#include "saver/front_end.h"
#include "x11/presented_image.h"

namespace pokona {

class XftClock final : public ClockPrinter {
public:
    // Whether each line has a black shadow a pixel to the right and below
    // it, so that it shows over any background.
    enum class Shadow { Without, Black };

    // Prints into image, whatever size it has at the time.
    XftClock(Display* display, int screen, const PresentedImage& image, Shadow shadow = Shadow::Without);
    ~XftClock() override;
    XftClock(const XftClock&) = delete;
    XftClock& operator=(const XftClock&) = delete;

    // The font and colour; the size in points at dpi dots per inch.
    void SetLook(const ClockAppearance& look, int dpi) override;
    int PrintLine(int xPx, int yPx, const std::string& text) override;
    Rect LineBox(int xPx, int yPx, const std::string& text) override;
    bool PrintsApart() const override { return true; }
    PrintedClockLine PrintLineApart(int xPx, int yPx, const std::string& text) override;

private:
    int LineHeight() const { return font_ ? font_->ascent + font_->descent : 0; }
    void ReleaseFont();
    void ReleaseBlackAndWhite();
    // Says on standard error, once in the program's life, that the face has
    // no glyph for a character of the text (a Japanese face's 日 in a Latin
    // face shows as a box).
    void SayMissingGlyph(const std::string& text);

    Display* display_;
    int screen_;
    // The scratch pixmap's visual: a 24-bit TrueColor one where the server
    // has it (its pixels are the core's, whatever the window's visual is),
    // else the screen's own, whose pixels are converted both ways.
    Visual* visual_ = nullptr;
    int depth_ = 24;
    Colormap colormap_ = 0;
    Pixmap scratch_ = 0;
    int scratchWidth_ = 0, scratchHeight_ = 0;
    XftDraw* draw_ = nullptr;
    // The grounds a line is printed over.
    XftColor black_{}, white_{};
    bool blackAndWhite_ = false;
    XftFont* font_ = nullptr;
    std::string face_;
    bool missingGlyphSaid_ = false;
    XftColor colour_{};
    bool colourAllocated_ = false;
    Shadow shadow_;
    XftColor shadowColour_{};
    bool shadowAllocated_ = false;
    const PresentedImage& image_;
};

}  // namespace pokona
