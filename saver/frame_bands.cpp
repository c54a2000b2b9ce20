/*
 * Lays each frame into the window image one band of rows at a time and keeps track of which pixels
 * changed. Per frame the calls go in this order: Begin, SortIntoBands, PlanRestore, LayBands,
 * MarkDrawn for each fish, then Finish. Begin turns last frame's fish area into this frame's
 * restore damage, and SortIntoBands lists the fish of each band. PlanRestore picks the mostly
 * damaged bands to restore whole, and LayBands copies background back and hands each band to
 * rows.band. Finish adds where the fish went, for ChangedRects and the next Begin.
 */
#include "saver/frame_bands.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pokona {

void FrameBands::Reserve(int heightPx, int fishCount, int fishHeight) {
    // One band per kBandRows rows plus two spare, e.g. a 100-row window gives 100/32 + 2 = 5;
    // bandStart_ and bandCursor_ take one more.
    const std::size_t bands = static_cast<std::size_t>(std::max(heightPx, 0)) / kBandRows + 2;
    bandStart_.reserve(bands + 1);
    bandCursor_.reserve(bands + 1);
    bandWhole_.reserve(bands);
    // A fish h rows high spans at most h/32 + 2 bands, e.g. 40 rows can straddle 3 bands.
    bandFish_.reserve(static_cast<std::size_t>(std::max(fishCount, 0)) *
                      static_cast<std::size_t>(std::max(fishHeight, 0) / kBandRows + 2));
}

bool FrameBands::Begin(ImageView window) {
    // Any change of pixels, size or stride means both grids describe another image, so they are
    // reset and the whole frame is drawn.
    if (window.pixels != frame_.pixels || window.width != frame_.width || window.height != frame_.height ||
        window.stride != frame_.stride) {
        frame_ = window;
        drawn_.Reset(window.width, window.height);
        changed_.Reset(window.width, window.height);
        redrawAll_ = true;
    }
    drawsAll_ = redrawAll_;
    // changed_ starts as where the last frame drew its fish.
    std::swap(drawn_, changed_);
    // drawn_ now holds the old changed_ grid and is emptied to collect this frame's fish.
    drawn_.Clear();
    return drawsAll_;
}

void FrameBands::SortIntoBands(const FishSprite* fish, int count, int spriteHeight) {
    spriteHeight_ = spriteHeight;
    const int bands = BandCount();
    // A counting sort: how many fish lie over each band, where each band's
    // list starts, then every fish into the lists of its bands.
    bandStart_.assign(static_cast<std::size_t>(bands) + 1, 0);
    auto forEachBand = [&](const FishSprite& f, auto each) {
        // Rows are clipped to the frame, e.g. y = -10 with height 40 covers rows 0 to 29, band 0
        // only; a fish with no rows or columns inside joins no band.
        const int top = std::max(f.y, 0), bottom = std::min(f.y + spriteHeight, frame_.height);
        if (top >= bottom || f.x1 <= f.x0) return;
        for (int b = top / kBandRows; b <= (bottom - 1) / kBandRows; ++b) each(static_cast<std::size_t>(b));
    };
    for (int i = 0; i < count; ++i) forEachBand(fish[i], [&](std::size_t b) { ++bandStart_[b + 1]; });
    // Turns per-band counts into start offsets, e.g. counts {0,2,1} become {0,2,3}.
    for (std::size_t b = 0; b < static_cast<std::size_t>(bands); ++b) bandStart_[b + 1] += bandStart_[b];
    // Filling in fish index order from each start keeps index order within every band.
    bandCursor_.assign(bandStart_.begin(), bandStart_.end() - 1);
    bandFish_.resize(static_cast<std::size_t>(bandStart_.back()));
    for (int i = 0; i < count; ++i)
        forEachBand(fish[i], [&](std::size_t b) { bandFish_[static_cast<std::size_t>(bandCursor_[b]++)] = fish[i]; });
}

void FrameBands::PlanRestore() {
    const int bands = BandCount();
    // A frame that draws everything restores every band whole.
    bandWhole_.assign(static_cast<std::size_t>(bands), drawsAll_ ? 1 : 0);
    if (drawsAll_) return;
    constexpr int kCellRowsPerBand = kBandRows / DamageGrid::kCellHeight;
    for (int b = 0; b < bands; ++b) {
        const int top = b * kBandRows, bottom = std::min(top + kBandRows, frame_.height);
        const long long area = changed_.MarkedArea(b * kCellRowsPerBand, (b + 1) * kCellRowsPerBand);
        // The last band may be shorter, so its own height counts: 640 wide by 32 rows is 20480
        // pixels, and 10241 marked makes it whole.
        if (area * 2 > static_cast<long long>(frame_.width) * (bottom - top)) bandWhole_[static_cast<std::size_t>(b)] = 1;
    }
}

bool FrameBands::WholeBandOver(Rect r) const {
    const Rect in = Intersection(r, {0, 0, frame_.width, frame_.height});
    if (in.Empty()) return false;
    for (int b = in.top / kBandRows; b <= (in.bottom - 1) / kBandRows; ++b)
        if (bandWhole_[static_cast<std::size_t>(b)]) return true;
    return false;
}

void FrameBands::LayBands(ImageView background, std::optional<std::uint32_t> plain, std::ptrdiff_t spriteStride,
                          CompositeRows rows) {
    constexpr int kCellRowsPerBand = kBandRows / DamageGrid::kCellHeight;
    const int copyWidth = std::min(background.width, frame_.width);
    const int copyBottom = std::min(background.height, frame_.height);
    const int bands = BandCount();
    for (int b = 0; b < bands; ++b) {
        BandRows band;
        band.image = frame_.pixels;
        band.stride = frame_.stride;
        band.top = b * kBandRows;
        band.bottom = std::min(band.top + kBandRows, frame_.height);
        band.fish = bandFish_.data() + bandStart_[static_cast<std::size_t>(b)];
        band.fishCount = bandStart_[static_cast<std::size_t>(b) + 1] - bandStart_[static_cast<std::size_t>(b)];
        band.spriteHeight = spriteHeight_;
        band.spriteStride = spriteStride;
        if (bandWhole_[static_cast<std::size_t>(b)]) {
            // The copy fields are set only when the background has columns to copy.
            if (copyWidth > 0) {
                band.background = background.pixels;
                band.backgroundStride = background.stride;
                band.copyWidth = copyWidth;
                band.copyBottom = copyBottom;
                band.plain = plain.has_value();
                band.plainPixel = plain.value_or(0);
            }
        } else {
            // A partial band restores only its damaged runs; the clamp covers a last band with
            // fewer cell rows.
            const int lastCellRow = std::min((b + 1) * kCellRowsPerBand, changed_.CellRows());
            for (int cellRow = b * kCellRowsPerBand; cellRow < lastCellRow; ++cellRow)
                changed_.ForEachRun(cellRow, [&](int left, int right) {
                    Restore(background, {left, changed_.RowTop(cellRow), right, changed_.RowBottom(cellRow)});
                });
        }
        // A band with nothing to copy and no fish is not handed to the compositor.
        if (band.background || band.fishCount > 0) rows.band(band);
    }
}

void FrameBands::Finish() {
    // changed_ now holds what went back plus what was drawn; the next Begin swaps it out.
    changed_.Add(drawn_);
    changedAll_ = drawsAll_;
    redrawAll_ = false;
}

void FrameBands::Restore(ImageView background, Rect r) const {
    // Clipped to both frame and background, so a smaller background leaves the rest untouched.
    r = Intersection(r, {0, 0, std::min(frame_.width, background.width), std::min(frame_.height, background.height)});
    if (r.Empty()) return;
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(frame_.Row(y) + r.left, background.Row(y) + r.left,
                    static_cast<std::size_t>(r.right - r.left) * sizeof(std::uint32_t));
}

const std::vector<Rect>& FrameBands::ChangedRects() {
    changedRects_.clear();
    const Rect whole{0, 0, frame_.width, frame_.height};
    if (changedAll_) {
        changedRects_.push_back(whole);
        return changedRects_;
    }
    // Presenting most of the window piece by piece costs more than at once.
    if (changed_.CollectRects(changedRects_, kMaxPresentRects) * 2 > whole.Area()) {
        changedRects_.clear();
        changedRects_.push_back(whole);
    }
    return changedRects_;
}

}  // namespace pokona
