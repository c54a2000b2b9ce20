#include "settings/palette.h"

#include <array>

namespace pokona {

namespace {
struct PaletteEntry {
    Rgb colour;
    std::string name;
};

const std::array<PaletteEntry, kPaletteSize>& Palette() {
    static const std::array<PaletteEntry, kPaletteSize> palette{{
        {{0, 0, 0}, "黒"},
        {{0, 0, 128}, "紺"},
        {{0, 128, 0}, "緑"},
        {{0, 128, 128}, "暗い水色"},
        {{128, 0, 0}, "茶色"},
        {{128, 0, 128}, "紫"},
        {{128, 128, 0}, "暗い黄色"},
        {{192, 192, 192}, "銀色"},
        {{128, 128, 128}, "灰色"},
        {{0, 0, 255}, "青"},
        {{0, 255, 0}, "黄緑"},
        {{0, 255, 255}, "水色"},
        {{255, 0, 0}, "赤"},
        {{255, 0, 255}, "ピンク"},
        {{255, 255, 0}, "黄色"},
        {{255, 255, 255}, "白"},
    }};
    return palette;
}
}  // namespace

bool IsColourIndex(int index) { return index >= 0 && index < kPaletteSize; }

Rgb PaletteColour(ColourIndex index) { return Palette()[static_cast<std::size_t>(index)].colour; }

void FillColourList(std::vector<std::string>& list) {
    for (const auto& entry : Palette()) list.push_back(entry.name);
}

}  // namespace pokona
