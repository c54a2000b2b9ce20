// The clock printed by GDI into the scene's window image (a DIB section, so
// the core knows every pixel the clock changed): the font and colour of the
// clock's look selected into the image's DC, and TextOutW on a transparent
// ground.
#pragma once

#include <windows.h>

#include <string>

#include "core/rect.h"
#include "saver/front_end.h"
#include "win32/system/dib_section.h"
#include "win32/system/scoped_handles.h"

namespace pokona {

class GdiClock final : public ClockPrinter {
public:
    // Prints into image, whatever image it holds when the look is set.
    explicit GdiClock(const DibImage& image) : image_(image) {}
    GdiClock(const GdiClock&) = delete;
    GdiClock& operator=(const GdiClock&) = delete;

    // The font leaves the image's DC, before that DC goes with a new image.
    void LeaveImage();

    // The font at dpi dots per inch and the colour, into the image's DC.
    void SetLook(const ClockAppearance& look, int dpi) override;
    // Prints with TextOutW and returns the height of one line of the font.
    int PrintLine(int xPx, int yPx, const std::string& text) override;
    // Every pixel that printing the line may paint: its advance box, plus
    // room for italic and antialiased glyphs that reach beyond it on either
    // side.
    Rect LineBox(int xPx, int yPx, const std::string& text) override;

private:
    const DibImage& image_;
    // Declared in this order so that the font is put out of the image's DC
    // before it is deleted.
    ScopedGdiObject<HFONT> font_;
    ScopedSelection fontInImage_;
};

}  // namespace pokona
