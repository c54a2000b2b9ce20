/*
 * PangoClock keeps a cairo context and a Pango layout on the image given to PrintInto. PrintInto
 * drops both, so SetLook must follow it before anything prints; SetLook builds them from the look
 * and measures the line height. LineBox measures a line without drawing. PrintLine draws the line
 * clipped to its box within the image and then zeroes the top byte of the pixels in that box.
 * Before SetLook, or with no image, both do nothing.
 */
#include "wayland/pango_clock.h"

#include <cstddef>
#include <cstdint>

#include "core/clock_text.h"
#include "linux/installed_face.h"
#include "saver/display.h"

namespace pokona {

// The image is only pointed to, never destroyed here.
PangoClock::~PangoClock() { Release(); }

void PangoClock::Release() {
    if (layout_) g_object_unref(layout_);
    if (cairo_) cairo_destroy(cairo_);
    layout_ = nullptr;
    cairo_ = nullptr;
    // Zero until SetLook, so PrintLine returns 0 before it.
    lineHeight_ = 0;
}

void PangoClock::PrintInto(cairo_surface_t* image) {
    // The old context was on the previous image: no line prints until SetLook is called again.
    Release();
    image_ = image;
}

void PangoClock::SetLook(const ClockAppearance& look, int dpi) {
    Release();
    // With no image there is no layout, and PrintLine and LineBox do nothing.
    if (!image_) return;
    cairo_ = cairo_create(image_);
    // Grey antialiasing: the fish swim under the text, and coloured fringes
    // suit no background.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    layout_ = pango_cairo_create_layout(cairo_);
    PangoContext* context = pango_layout_get_context(layout_);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // Pixels are pixels here: the dots per inch are already in the size.
    pango_cairo_context_set_resolution(context, 72.0);
    pango_layout_context_changed(layout_);

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, InstalledFace(look.font).c_str());
    // The size is the characters' height, as the font's size on Windows is.
    pango_font_description_set_absolute_size(font, FontPixelHeight(look.points, dpi) * PANGO_SCALE);
    pango_font_description_set_weight(font, look.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, look.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout_, font);
    PangoFontMetrics* metrics = pango_context_get_metrics(context, font, nullptr);
    // Ascent plus descent, rounded up to whole pixels: 12.5 + 3.25 = 15.75 gives 16.
    lineHeight_ = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    pango_font_description_free(font);
    colour_ = look.colour;
}

int PangoClock::LayOut(const std::string& text) {
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout_, nullptr, &logical);
    return logical.width;
}

Rect PangoClock::LineBox(int xPx, int yPx, const std::string& text) {
    if (text.empty() || !layout_) return {};
    return ClockLineBox(xPx, yPx, LayOut(text), lineHeight_);
}

int PangoClock::PrintLine(int xPx, int yPx, const std::string& text) {
    // The line height still comes back, so the caller's next line moves down even when nothing was
    // drawn.
    if (!layout_ || text.empty()) return lineHeight_;
    const int width = cairo_image_surface_get_width(image_);
    const int height = cairo_image_surface_get_height(image_);
    // Clipped to the image, so the drawing and the loop below stay inside its pixels.
    const Rect box = Intersection(ClockLineBox(xPx, yPx, LayOut(text), lineHeight_), {0, 0, width, height});
    if (box.Empty()) return lineHeight_;
    cairo_surface_flush(image_);
    cairo_save(cairo_);
    cairo_rectangle(cairo_, box.left, box.top, box.Width(), box.Height());
    cairo_clip(cairo_);
    cairo_set_source_rgb(cairo_, colour_.r / 255.0, colour_.g / 255.0, colour_.b / 255.0);
    cairo_move_to(cairo_, xPx, yPx);
    pango_cairo_show_layout(cairo_, layout_);
    cairo_restore(cairo_);
    // Cairo's drawing is written to memory before the pixels are changed directly.
    cairo_surface_flush(image_);
    // The core's pixels are 0x00RRGGBB: the byte that cairo leaves unused
    // is made 0 again where the text went.
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image_));
    // The stride is in bytes; dividing by 4 counts it in 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(image_) / 4;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) pixels[static_cast<std::ptrdiff_t>(y) * stride + x] &= 0x00FFFFFFu;
    return lineHeight_;
}

}  // namespace pokona
