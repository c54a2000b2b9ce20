// DrawFrame: the background, then every sunfish moved by one stride and
// drawn through its mask.
#include <algorithm>
#include <cmath>

#include "core/rounding.h"
#include "saver/compositing.h"
#include "saver/form1.h"
#include "settings/setting_value.h"

namespace pokona {

// The frame is laid down in bands of rows (see FrameBands): a band that
// mostly goes back is laid whole and its fish are drawn right after it, while
// it is in the cache, so the frame costs little more than laying the
// background itself. Fish are drawn in index order over every band, so the
// picture is the same as drawing the whole background first and then each
// fish in turn.
void Form1::DrawFrame(ImageView window) {
    MoveFish();
    const bool all = bands_.Begin(window);
    PlaceFish();
    bands_.SortIntoBands(sprites_.data(), read_.LastFishIndex + 1, read_.FishHeight);
    WatchOverlays(all);
    PlanRestore();
    bands_.LayBands(background_.View(), plainBackground_, drawRight_.mask.Width(), compositeRows_);
    for (int i = 0; i <= read_.LastFishIndex; ++i) bands_.MarkDrawn(FishRect(i));
    bands_.Finish();
}

// Every fish one stride on, turned and re-entered at the edges, in the
// classic program's arithmetic.
void Form1::MoveFish() {
    auto& [FishX, FishY, FishV, FishColour] = fish_;
    const int roamingSign = read_.DirectionMode == 3 ? SwimDirection() : 0;
    // StageWidth is twips less the fish width in pixels, mixed units as classically: kept on purpose.
    const double rightLimit =
        std::floor(static_cast<double>(stage_.StageWidth) / stage_.TwipsPerPixelX - read_.FishWidth);
    const double windowHeightPx = stage_.WindowHeightTwips / stage_.TwipsPerPixelY;
    // The bottom limit is taken from the fish's width, not its height, as classically: kept on purpose.
    const double bottomLimit = windowHeightPx - read_.FishWidth;

    for (int i = 0; i <= read_.LastFishIndex; ++i) {
        if (read_.DirectionMode == 3) FishV[i] = std::fabs(FishV[i]) * static_cast<float>(roamingSign);
        FishX[i] = static_cast<float>(FishX[i] + std::floor(random_.Next() * 5.0) * FishV[i]);
        FishY[i] = static_cast<float>(FishY[i] + (std::floor(random_.Next() * 5.0) - 2.0) * FishV[i]);
        if (FishX[i] < 0 || FishX[i] > rightLimit) {
            FishV[i] = static_cast<float>(NewVelocity());
            FishColour[i] = MakeManboColor();
            FishX[i] = FishV[i] > 0 ? 0.0f
                                    : static_cast<float>(std::floor(static_cast<double>(stage_.StageWidth) /
                                                                    stage_.TwipsPerPixelX) -
                                                         read_.FishWidth + FishV[i]);
            FishY[i] = static_cast<float>(std::floor(random_.Next() * (windowHeightPx - read_.FishWidth)));
        }
        // The top test is the sign of FishY x TwipsPerPixelY, as classically: kept on purpose.
        if (static_cast<double>(FishY[i]) * stage_.TwipsPerPixelY < 0) FishY[i] = 0;
        if (FishY[i] > bottomLimit) FishY[i] = static_cast<float>(bottomLimit);
    }
}

// Where each fish is drawn, rounded half to even, and through which mask and
// sprite: facing right when it swims right, in its colouring. The padded
// columns of the sprites are drawn too where they lie in the window: they
// change nothing.
void Form1::PlaceFish() {
    const int width = bands_.Frame().width;
    for (int i = 0; i <= read_.LastFishIndex; ++i) {
        FishSprite& s = sprites_[static_cast<std::size_t>(i)];
        s.x = static_cast<int>(RoundHalfEven(fish_.FishX[i]));
        s.y = static_cast<int>(RoundHalfEven(fish_.FishY[i]));
        s.x0 = std::max(0, -s.x);
        FacingSprites& facing = FacingOf(i);
        s.x1 = std::min(facing.mask.Width(), width - s.x);
        s.mask = facing.mask.Data();
        s.sprite = facing.sprites[static_cast<std::size_t>(fish_.FishColour[i])].Data();
        s.spans = facing.spans.data();
    }
}

// The overlays' pixels are left alone unless something under them is
// redrawn; then each such overlay's whole box is wiped and printed again.
// Overlays printed apart are laid again after the frame over whatever went
// back under them, or was drawn in a cell of their boxes, so where a fish is
// drawn into a cell of one's box the background goes back first.
void Form1::WatchOverlays(bool all) {
    if (all) {
        for (Overlay& overlay : overlays_) overlay.dirty = true;
        return;
    }
    if (overlaysApart_) {
        for (int i = 0; i <= read_.LastFishIndex; ++i) {
            const Rect fish = FishRect(i), cells = DamageGrid::CellsOf(fish);
            for (const Overlay& overlay : overlays_)
                if (Overlaps(cells, overlay.box)) {
                    bands_.MarkChanged(fish);
                    break;
                }
        }
        return;
    }
    DirtyOverlaysUnder(true);
}

void Form1::DirtyOverlaysUnder(bool fish) {
    for (bool more = true; more;) {
        more = false;
        for (Overlay& overlay : overlays_) {
            if (overlay.box.Empty() || overlay.dirty) continue;
            bool under = bands_.GoesBack(overlay.box);
            if (!fish) under = under || bands_.WholeBandOver(overlay.box);
            for (int i = 0; fish && i <= read_.LastFishIndex && !under; ++i) under = Overlaps(FishRect(i), overlay.box);
            if (!under) continue;
            bands_.MarkChanged(overlay.box);
            overlay.dirty = true;
            more = true;
        }
    }
}

// Which bands go back whole. A whole band under an overlay wipes its pixels
// unseen, so then the overlay is printed again, or, printed apart, its whole
// box goes back to be laid again.
void Form1::PlanRestore() {
    bands_.PlanRestore();
    if (!overlaysApart_) {
        DirtyOverlaysUnder(false);
        return;
    }
    for (const Overlay& overlay : overlays_)
        if (!overlay.dirty && bands_.WholeBandOver(overlay.box)) bands_.MarkChanged(overlay.box);
}

void Form1::RedrawUnder(Rect r) {
    const ImageView frame = bands_.Frame();
    r = Intersection(r, {0, 0, frame.width, frame.height});
    if (r.Empty()) return;
    bands_.Restore(background_.View(), r);
    const ImageView part{frame.Row(r.top) + r.left, r.Width(), r.Height(), frame.stride};
    for (int i = 0; i <= read_.LastFishIndex; ++i) {
        if (!Overlaps(FishRect(i), r)) continue;
        const FishSprite& s = sprites_[static_cast<std::size_t>(i)];
        FacingSprites& facing = FacingOf(i);
        DrawMasked(part, s.x - r.left, s.y - r.top, facing.mask.View(),
                   facing.sprites[static_cast<std::size_t>(fish_.FishColour[i])].View(), 0, part.height, s.spans,
                   compositeRows_);
    }
}

Rect Form1::FishRect(int i) const {
    const FishSprite& s = sprites_[static_cast<std::size_t>(i)];
    return Intersection({s.x, s.y, s.x + read_.FishWidth, s.y + read_.FishHeight},
                        {0, 0, bands_.Frame().width, bands_.Frame().height});
}

}  // namespace pokona
