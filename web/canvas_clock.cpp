#include "web/canvas_clock.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

#include "core/clock_text.h"
#include "saver/clock_layer.h"
#include "saver/display.h"
#include "saver/font_faces.h"

namespace pokona {

namespace {

// The page's half: Module.pokonaPage (web/pokona_page.js) draws the text.
// SetLook: the font and colour; writes the font's ascent and descent in
// pixels into metrics.
EM_JS(void, page_clock_look, (const char* font, int r, int g, int b, int* metrics), {
    const m = Module.pokonaPage.clockLook(UTF8ToString(font), r, g, b);
    HEAP32[(metrics >> 2)] = m[0];
    HEAP32[(metrics >> 2) + 1] = m[1];
});
// The text's advance in pixels and how far its ink reaches beyond it.
EM_JS(void, page_clock_measure, (const char* text, int* extents), {
    const m = Module.pokonaPage.clockMeasure(UTF8ToString(text));
    HEAP32[(extents >> 2)] = m[0];
    HEAP32[(extents >> 2) + 1] = m[1];
});
// The text with its baseline's start at (x, baseline) of a width x height
// box, over black, and below it over white: 2 x height rows of RGBA at into.
EM_JS(void, page_clock_print, (const char* text, int x, int baseline, int width, int height, std::uint8_t* into), {
    Module.pokonaPage.clockPrint(UTF8ToString(text), x, baseline, width, height, into);
});

// A family name as CSS writes it, in double quotes.
std::string Quoted(const std::string& family) {
    std::string quoted = "\"";
    for (const char c : family) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string ClockCssFont(const ClockAppearance& look, int pixelHeight) {
    std::string font;
    if (look.italic) font += "italic ";
    if (look.bold) font += "bold ";
    font += std::to_string(std::max(pixelHeight, 1)) + "px ";
    std::vector<std::string> families = FaceCandidates(look.font);
    // The Japanese faces of other systems (Noto's on most Linux desktops,
    // IPA's on Debian's), before the browser's own choice.
    for (const char* face : {"Noto Sans CJK JP", "Noto Sans JP", "IPAGothic", "IPAPGothic", "Hiragino Sans"})
        families.emplace_back(face);
    for (const std::string& family : families)
        if (!family.empty()) font += Quoted(family) + ", ";
    return font + "sans-serif";
}

void CanvasClock::SetLook(const ClockAppearance& look, int dpi) {
    // The size is the characters' height, as the font's size on Windows is.
    const std::string font = ClockCssFont(look, FontPixelHeight(look.points, dpi));
    int metrics[2] = {0, 0};
    page_clock_look(font.c_str(), look.colour.r, look.colour.g, look.colour.b, metrics);
    ascent_ = metrics[0];
    lineHeight_ = metrics[0] + metrics[1];
    look_ = true;
}

Rect CanvasClock::LineBox(int xPx, int yPx, const std::string& text) {
    if (text.empty() || !look_) return {};
    int extents[2] = {0, 0};
    page_clock_measure(text.c_str(), extents);
    return ClockLineBox(xPx, yPx, extents[0], lineHeight_, extents[1]);
}

PrintedClockLine CanvasClock::PrintLineApart(int xPx, int yPx, const std::string& text) {
    PrintedClockLine line;
    line.lineHeight = lineHeight_;
    if (!look_ || text.empty() || !image_.pixels) return line;
    const Rect box = Intersection(LineBox(xPx, yPx, text), {0, 0, image_.width, image_.height});
    if (box.Empty()) return line;
    const int width = box.Width(), height = box.Height();
    printed_.assign(static_cast<std::size_t>(width) * height * 2 * 4, 0);
    page_clock_print(text.c_str(), xPx - box.left, yPx - box.top + ascent_, width, height, printed_.data());
    line.box = box;
    line.ink = Image(width, height);
    line.cover = Image(width, height);
    const std::size_t half = static_cast<std::size_t>(width) * height * 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* overBlack = &printed_[(static_cast<std::size_t>(y) * width + x) * 4];
            const std::uint8_t* overWhite = overBlack + half;
            std::uint32_t ink = 0, cover = 0;
            // RGBA bytes to the core's 0x00RRGGBB, channel by channel.
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                ink |= static_cast<std::uint32_t>(overBlack[c]) << shift;
                cover |= static_cast<std::uint32_t>(std::max(overWhite[c] - overBlack[c], 0)) << shift;
            }
            line.ink.At(x, y) = ink;
            line.cover.At(x, y) = cover;
        }
    return line;
}

int CanvasClock::PrintLine(int xPx, int yPx, const std::string& text) {
    ClockLayer layer;
    layer.Set(0, xPx, yPx, text, PrintLineApart(xPx, yPx, text));
    layer.LayOver(image_, layer.LineBox(0));
    return layer.LineHeight(0);
}

}  // namespace pokona
