// The frame's bands and damage: which fish lie over which band of rows, which
// bands go back whole and which only where the last frame drew, and what the
// frame changed. Form1 moves the fish and keeps the clock; this lays the
// frame down over the window image.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/image.h"
#include "core/rect.h"
#include "saver/composite_rows.h"
#include "saver/damage.h"

namespace pokona {

class FrameBands {
public:
    // The frame is laid down in bands of this many rows.
    static constexpr int kBandRows = 32;
    static_assert(kBandRows % DamageGrid::kCellHeight == 0, "bands hold whole rows of damage cells");

    // Room for a window of that many rows and for that many fish of that
    // height, so that frames allocate nothing.
    void Reserve(int heightPx, int fishCount, int fishHeight);

    // The next frame draws the whole window.
    void RedrawAll() { redrawAll_ = true; }

    // Starts a frame over the window image. A new image (or the first frame)
    // has nothing worth keeping; the frame then draws everything, as after
    // RedrawAll. Returns whether it does. What the last frame drew is what
    // goes back now; elsewhere the image already shows plain background.
    bool Begin(ImageView window);
    // The window image of the current frame.
    const ImageView& Frame() const { return frame_; }

    // Lists the frame's fish (in index order, each spriteHeight rows high)
    // under every band they lie over, keeping that order in each band.
    void SortIntoBands(const FishSprite* fish, int count, int spriteHeight);

    // Whether something already bound to go back touches the rectangle.
    bool GoesBack(Rect r) const { return changed_.Touches(r); }
    // The rectangle goes back (or is changed by someone else, the clock).
    void MarkChanged(Rect r) { changed_.Mark(r); }

    // Decides which bands go back whole: those where most of the area goes
    // back anyway, since one long copy per row is cheaper than many short
    // ones and the pixels taken in beside the damage show plain background
    // already.
    void PlanRestore();
    // Whether a band that goes back whole overlaps r, whose pixels it wipes.
    bool WholeBandOver(Rect r) const;

    // Lays each band: the background where it goes back (all of a whole
    // band), then its fish, in index order, while the band is in the cache. background has the stage's
    // size; the frame shows it only within the window. plain is its one
    // colour when it has only one: whole bands are then filled with it.
    // Every sprite's rows are spriteStride pixels apart.
    void LayBands(ImageView background, std::optional<std::uint32_t> plain, std::ptrdiff_t spriteStride,
                  CompositeRows rows);

    // Marks where the frame drew a fish: the background goes back there in
    // the next frame, and the pass presents it now.
    void MarkDrawn(Rect r) { drawn_.Mark(r); }
    // Ends the frame: what it changed is what went back and what it drew.
    void Finish();

    // Calls each(part) for the parts of r, clipped to the window, that the
    // frame ended by Finish changed (all of it when it drew everything).
    template <typename Each>
    void ForEachChangedIn(Rect r, Each each) const {
        r = Intersection(r, {0, 0, frame_.width, frame_.height});
        if (r.Empty()) return;
        if (changedAll_) {
            each(r);
            return;
        }
        const int lastCellRow = std::min((r.bottom - 1) / DamageGrid::kCellHeight + 1, changed_.CellRows());
        for (int cellRow = r.top / DamageGrid::kCellHeight; cellRow < lastCellRow; ++cellRow)
            changed_.ForEachRun(cellRow, [&](int left, int right) {
                const Rect part = Intersection({left, changed_.RowTop(cellRow), right, changed_.RowBottom(cellRow)}, r);
                if (!part.Empty()) each(part);
            });
    }

    // Puts the background back over the rectangle, clipped to the window and
    // to the background.
    void Restore(ImageView background, Rect r) const;

    // What the last frame (and the clock after it) changed, as few
    // rectangles; the whole window when that is cheaper to present.
    const std::vector<Rect>& ChangedRects();

private:
    int BandCount() const { return (frame_.height + kBandRows - 1) / kBandRows; }

    // The window image of the last frame, and whether the next one or the
    // current one draws all of it.
    ImageView frame_;
    bool redrawAll_ = true;
    bool drawsAll_ = true;
    bool changedAll_ = true;
    // Where the fish of the last frame were drawn, and what the current
    // frame changes.
    DamageGrid drawn_;
    DamageGrid changed_;
    std::vector<Rect> changedRects_;

    // The fish over band b are bandFish_[bandStart_[b]] to
    // bandFish_[bandStart_[b + 1] - 1]; bandWhole_[b] is set when the band
    // goes back whole.
    std::vector<int> bandStart_;
    std::vector<int> bandCursor_;
    std::vector<FishSprite> bandFish_;
    std::vector<std::uint8_t> bandWhole_;
    int spriteHeight_ = 0;
};

}  // namespace pokona
