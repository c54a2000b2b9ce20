// The clock printed with Pango and cairo straight into the scene's image: the
// image is a cairo image surface in this process, so a line is printed over
// the pixels where it goes and nothing is read back.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

#include "saver/front_end.h"

namespace pokona {

class PangoClock final : public ClockPrinter {
public:
    PangoClock() = default;
    ~PangoClock() override;
    PangoClock(const PangoClock&) = delete;
    PangoClock& operator=(const PangoClock&) = delete;

    // The image every line is printed into from now on (the output's new
    // image); null for none.
    void PrintInto(cairo_surface_t* image);

    // The face (linux/installed_face.h), colour, bold and italic; the size
    // in points at dpi dots per inch, as the characters' height.
    void SetLook(const ClockAppearance& look, int dpi) override;
    int PrintLine(int xPx, int yPx, const std::string& text) override;
    Rect LineBox(int xPx, int yPx, const std::string& text) override;

private:
    // The text laid out in the look; its advance in pixels.
    int LayOut(const std::string& text);
    void Release();

    cairo_surface_t* image_ = nullptr;
    cairo_t* cairo_ = nullptr;
    PangoLayout* layout_ = nullptr;
    int lineHeight_ = 0;
    Rgb colour_{255, 255, 255};
};

}  // namespace pokona
