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

PrintedClockLine LineFromBlackAndWhite(const Rect& box, const Image& both, int lineHeight) {
    PrintedClockLine line;
    line.lineHeight = lineHeight;
    const int width = box.Width(), height = box.Height();
    if (box.Empty() || both.Width() != width || both.Height() != 2 * height) return line;
    line.box = box;
    line.ink = Image(width, height);
    line.cover = Image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t overBlack = both.At(x, y), overWhite = both.At(x, y + height);
            std::uint32_t cover = 0;
            for (const int shift : {16, 8, 0}) {
                const int black = static_cast<int>((overBlack >> shift) & 0xFF);
                const int white = static_cast<int>((overWhite >> shift) & 0xFF);
                cover |= static_cast<std::uint32_t>(std::max(white - black, 0)) << shift;
            }
            line.ink.At(x, y) = overBlack & 0xFFFFFF;
            line.cover.At(x, y) = cover;
        }
    return line;
}

bool ClockLayer::Holds(std::size_t i, int xPx, int yPx, const std::string& text) const {
    return i < lines_.size() && lines_[i].xPx == xPx && lines_[i].yPx == yPx && lines_[i].text == text;
}

void ClockLayer::Keep(std::size_t count) {
    if (count < lines_.size()) lines_.resize(count);
}

void ClockLayer::Set(std::size_t i, int xPx, int yPx, const std::string& text, PrintedClockLine printed) {
    if (lines_.size() <= i) lines_.resize(i + 1);
    Line& line = lines_[i];
    line.xPx = xPx;
    line.yPx = yPx;
    line.text = text;
    line.lineHeight = printed.lineHeight;
    const Rect box = printed.box;
    if (box.Empty() || printed.ink.Width() != box.Width() || printed.ink.Height() != box.Height() ||
        printed.cover.Width() != box.Width() || printed.cover.Height() != box.Height()) {
        line.box = {};
        line.ink = line.cover = Image();
        line.spans.clear();
        return;
    }
    line.box = box;
    line.ink = std::move(printed.ink);
    line.cover = std::move(printed.cover);
    // Only the colour channels count: a printer's pixels may carry a fourth byte.
    line.spans.resize(static_cast<std::size_t>(box.Height()));
    for (int y = 0; y < box.Height(); ++y) {
        std::uint32_t* ink = line.ink.Data() + static_cast<std::size_t>(y) * box.Width();
        std::uint32_t* cover = line.cover.Data() + static_cast<std::size_t>(y) * box.Width();
        for (int x = 0; x < box.Width(); ++x) {
            ink[x] &= kAllShows;
            cover[x] &= kAllShows;
        }
        auto changes = [&](int x) { return ink[x] != 0 || cover[x] != kAllShows; };
        int begin = 0, end = box.Width();
        while (begin < end && !changes(begin)) ++begin;
        while (end > begin && !changes(end - 1)) --end;
        line.spans[static_cast<std::size_t>(y)] = {begin, end};
    }
}

void ClockLayer::LayOver(ImageView window, Rect r) const {
    r = Intersection(r, {0, 0, window.width, window.height});
    for (const Line& line : lines_) {
        const Rect in = Intersection(r, line.box);
        if (in.Empty()) continue;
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
