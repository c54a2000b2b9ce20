// The clock printed with the page's canvas text drawing (an OffscreenCanvas
// of the page's own), in the configured face, size, bold, italic and
// colour. Text drawing through JavaScript is dear, so a line is printed
// apart: once over black and once over white, read back in one
// getImageData, which gives what the text adds to a pixel and how much of
// the pixel under it still shows. The core keeps those and lays the line
// again itself wherever fish swim under the clock, so the canvas is asked
// only when the text changes (once a second).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "saver/front_end.h"

namespace pokona {

// The CSS font the clock asks the canvas for: italic and bold as the look
// says, its size in pixels, and its families in the order they are looked
// for: the core's faces for the wanted one (saver/font_faces.h), then
// Japanese faces that systems other than Windows have, then the browser's
// sans-serif.
std::string ClockCssFont(const ClockAppearance& look, int pixelHeight);

class CanvasClock final : public ClockPrinter {
public:
    // Prints for the image image() gives, whatever size it has at the time.
    explicit CanvasClock(const ImageView& image) : image_(image) {}

    void SetLook(const ClockAppearance& look, int dpi) override;
    int PrintLine(int xPx, int yPx, const std::string& text) override;
    Rect LineBox(int xPx, int yPx, const std::string& text) override;
    bool PrintsApart() const override { return true; }
    PrintedClockLine PrintLineApart(int xPx, int yPx, const std::string& text) override;

private:
    const ImageView& image_;
    bool look_ = false;
    int ascent_ = 0;
    int lineHeight_ = 0;
    // The line over black above and over white below, as RGBA bytes.
    std::vector<std::uint8_t> printed_;
};

}  // namespace pokona
