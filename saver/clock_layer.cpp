#include "saver/clock_layer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace pokona {

namespace {

constexpr std::uint32_t kAllShows = 0xFFFFFF;

// One channel: ink + under x cover / 255, rounded, at most 255.
inline std::uint32_t Channel(std::uint32_t under, std::uint32_t ink, std::uint32_t cover, int shift) {
    const std::uint32_t product = ((under >> shift) & 0xFF) * ((cover >> shift) & 0xFF) + 128;
    const std::uint32_t shown = ((product + (product >> 8)) >> 8) + ((ink >> shift) & 0xFF);
    return std::min<std::uint32_t>(shown, 0xFF) << shift;
}

inline std::uint32_t Blend(std::uint32_t under, std::uint32_t ink, std::uint32_t cover) {
    if (cover == 0) return ink;
    return Channel(under, ink, cover, 16) | Channel(under, ink, cover, 8) | Channel(under, ink, cover, 0);
}

}  // namespace

void ClockLayer::Add(PrintedClockLine line) {
    const Rect box = line.box;
    if (box.Empty() || line.ink.Width() != box.Width() || line.ink.Height() != box.Height() ||
        line.cover.Width() != box.Width() || line.cover.Height() != box.Height())
        return;
    Line kept{box, std::move(line.ink), std::move(line.cover), {}};
    // Only the colour channels count: a printer's pixels may carry a fourth byte.
    for (int y = 0; y < box.Height(); ++y)
        for (int x = 0; x < box.Width(); ++x) {
            kept.ink.At(x, y) &= kAllShows;
            kept.cover.At(x, y) &= kAllShows;
        }
    kept.spans.resize(static_cast<std::size_t>(box.Height()));
    for (int y = 0; y < box.Height(); ++y) {
        const std::uint32_t* ink = kept.ink.Data() + static_cast<std::size_t>(y) * box.Width();
        const std::uint32_t* cover = kept.cover.Data() + static_cast<std::size_t>(y) * box.Width();
        auto changes = [&](int x) { return ink[x] != 0 || cover[x] != kAllShows; };
        int begin = 0, end = box.Width();
        while (begin < end && !changes(begin)) ++begin;
        while (end > begin && !changes(end - 1)) --end;
        kept.spans[static_cast<std::size_t>(y)] = {begin, end};
    }
    lines_.push_back(std::move(kept));
}

void ClockLayer::LayOver(ImageView window, Rect r) const {
    r = Intersection(r, {0, 0, window.width, window.height});
    for (const Line& line : lines_) {
        const Rect in = Intersection(r, line.box);
        for (int y = in.top; y < in.bottom; ++y) {
            const int row = y - line.box.top;
            const RowSpan span = line.spans[static_cast<std::size_t>(row)];
            const int left = std::max(in.left, line.box.left + span.begin);
            const int right = std::min(in.right, line.box.left + span.end);
            std::uint32_t* out = window.Row(y);
            const std::uint32_t* ink = line.ink.Data() + static_cast<std::size_t>(row) * line.box.Width();
            const std::uint32_t* cover = line.cover.Data() + static_cast<std::size_t>(row) * line.box.Width();
            for (int x = left; x < right; ++x) {
                const int at = x - line.box.left;
                if (ink[at] != 0 || cover[at] != kAllShows) out[x] = Blend(out[x], ink[at], cover[at]);
            }
        }
    }
}

}  // namespace pokona
