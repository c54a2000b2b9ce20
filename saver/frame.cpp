// DrawFrame: the background, then every sunfish moved by one stride and
// drawn through its mask.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/rounding.h"
#include "saver/compositing.h"
#include "saver/form1.h"
#include "settings/setting_value.h"

namespace pokona {

// The frame is laid down in bands of rows: each band's background is copied
// and the fish over it are drawn while the band is still in the cache, so the
// frame costs little more than the background copy itself. Fish are drawn in
// index order within every band, so the picture is the same as drawing the
// whole background first and then each fish in turn.
void Form1::DrawFrame(ImageView window) {
    auto& [FishX, FishY, FishV, FishColour] = fish_;
    const int roamingSign = read_.DirectionMode == 3 ? SwimDirection() : 0;
    const double rightLimit =
        std::floor(static_cast<double>(stage_.StageWidth) / stage_.TwipsPerPixelX - read_.FishWidth);
    const double windowHeightPx = stage_.WindowHeightTwips / stage_.TwipsPerPixelY;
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
        if (static_cast<double>(FishY[i]) * stage_.TwipsPerPixelY < 0) FishY[i] = 0;
        if (FishY[i] > bottomLimit) FishY[i] = static_cast<float>(bottomLimit);

        drawX_[i] = static_cast<int>(RoundHalfEven(FishX[i]));
        drawY_[i] = static_cast<int>(RoundHalfEven(FishY[i]));
    }

    // Which fish lie over which band, in index order; the lists' room was
    // reserved at set-up, so nothing is allocated here.
    const int bands = (window.height + kBandRows - 1) / kBandRows;
    bandStart_.assign(static_cast<std::size_t>(bands) + 1, 0);
    for (int i = 0; i <= read_.LastFishIndex; ++i) {
        const int top = std::max(drawY_[i], 0), bottom = std::min(drawY_[i] + read_.FishHeight, window.height);
        if (top >= bottom) continue;
        for (int b = top / kBandRows; b <= (bottom - 1) / kBandRows; ++b) ++bandStart_[static_cast<std::size_t>(b) + 1];
    }
    for (int b = 0; b < bands; ++b) bandStart_[b + 1] += bandStart_[b];
    bandCursor_.assign(bandStart_.begin(), bandStart_.end() - 1);
    bandFish_.resize(static_cast<std::size_t>(bandStart_[static_cast<std::size_t>(bands)]));
    for (int i = 0; i <= read_.LastFishIndex; ++i) {
        const int top = std::max(drawY_[i], 0), bottom = std::min(drawY_[i] + read_.FishHeight, window.height);
        if (top >= bottom) continue;
        for (int b = top / kBandRows; b <= (bottom - 1) / kBandRows; ++b)
            bandFish_[static_cast<std::size_t>(bandCursor_[static_cast<std::size_t>(b)]++)] = static_cast<std::int16_t>(i);
    }

    // Damage. A new image (or the first frame) has nothing worth keeping.
    if (window.pixels != frame_.pixels || window.width != frame_.width || window.height != frame_.height ||
        window.stride != frame_.stride) {
        frame_ = window;
        drawn_.Reset(window.width, window.height);
        changed_.Reset(window.width, window.height);
        redrawAll_ = true;
    }
    const bool all = redrawAll_;
    // changed_ starts as where the last frame drew its fish: the background
    // goes back there. Elsewhere the image already shows plain background.
    std::swap(drawn_, changed_);
    drawn_.Clear();
    if (all) {
        clockDirty_ = true;
    } else if (!clockBox_.Empty() && !clockDirty_) {
        // The clock's pixels are left alone unless something under them is
        // redrawn; then its whole box is wiped and the clock printed again.
        bool under = changed_.Touches(clockBox_);
        for (int i = 0; i <= read_.LastFishIndex && !under; ++i) under = Overlaps(FishRect(i), clockBox_);
        if (under) {
            changed_.Mark(clockBox_);
            clockDirty_ = true;
        }
    }

    ImageView background = picture5_.View();
    const int width = std::min(stage_.ScreenWidthPx, window.width);
    const int height = std::min(stage_.ScreenHeightPx, window.height);
    static_assert(kBandRows % DamageGrid::kCellHeight == 0, "bands hold whole rows of damage cells");
    constexpr int kCellRowsPerBand = kBandRows / DamageGrid::kCellHeight;
    // A band where most of the area goes back is copied whole: one long copy
    // per row is cheaper than many short ones, and the pixels taken in
    // beside the damage show plain background already. Only the clock's
    // pixels must not be wiped unseen: a whole band under the clock has it
    // printed again.
    bandWhole_.assign(static_cast<std::size_t>(bands), all ? 1 : 0);
    if (!all) {
        for (int b = 0; b < bands; ++b) {
            long long area = 0;
            const int lastCellRow = std::min((b + 1) * kCellRowsPerBand, changed_.CellRows());
            for (int cellRow = b * kCellRowsPerBand; cellRow < lastCellRow; ++cellRow)
                changed_.ForEachRun(cellRow, [&](int left, int right) {
                    area += static_cast<long long>(right - left) * (changed_.RowBottom(cellRow) - changed_.RowTop(cellRow));
                });
            const int top = b * kBandRows, bottom = std::min(top + kBandRows, window.height);
            if (area * 2 <= static_cast<long long>(window.width) * (bottom - top)) continue;
            bandWhole_[static_cast<std::size_t>(b)] = 1;
            if (!clockDirty_ && Overlaps(clockBox_, {0, top, window.width, bottom})) {
                changed_.Mark(clockBox_);
                clockDirty_ = true;
            }
        }
    }
    for (int b = 0; b < bands; ++b) {
        const int top = b * kBandRows;
        const int bottom = std::min(top + kBandRows, window.height);
        if (bandWhole_[static_cast<std::size_t>(b)]) {
            if (top < height) {
                ImageView rows{background.Row(top), background.width, std::min(bottom, height) - top, background.stride};
                CopyRect(window, 0, top, rows, width, rows.height);
            }
        } else {
            const int lastCellRow = std::min((b + 1) * kCellRowsPerBand, changed_.CellRows());
            for (int cellRow = b * kCellRowsPerBand; cellRow < lastCellRow; ++cellRow)
                changed_.ForEachRun(cellRow, [&](int left, int right) {
                    RestoreBackground({left, changed_.RowTop(cellRow), right, changed_.RowBottom(cellRow)});
                });
        }
        for (int k = bandStart_[static_cast<std::size_t>(b)]; k < bandStart_[static_cast<std::size_t>(b) + 1]; ++k) {
            const int i = bandFish_[static_cast<std::size_t>(k)];
            const int colour = FishColour[i];
            if (FishV[i] > 0)
                DrawMasked(window, drawX_[i], drawY_[i], picture12_.View(), picture11_[colour].View(), top, bottom,
                           spansRight_.data(), compositeRows_);
            else
                DrawMasked(window, drawX_[i], drawY_[i], picture17_.View(), picture16_[colour].View(), top, bottom,
                           spansLeft_.data(), compositeRows_);
        }
    }

    for (int i = 0; i <= read_.LastFishIndex; ++i) {
        const Rect r = FishRect(i);
        drawn_.Mark(r);
        changed_.Mark(r);
    }
    changedAll_ = all;
    redrawAll_ = false;
}

Rect Form1::FishRect(int i) const {
    return Intersection({drawX_[i], drawY_[i], drawX_[i] + read_.FishWidth, drawY_[i] + read_.FishHeight},
                        {0, 0, frame_.width, frame_.height});
}

void Form1::RestoreBackground(Rect r) {
    r = Intersection(r, {0, 0, std::min(frame_.width, picture5_.Width()), std::min(frame_.height, picture5_.Height())});
    if (r.Empty()) return;
    ImageView background = picture5_.View();
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(frame_.Row(y) + r.left, background.Row(y) + r.left,
                    static_cast<std::size_t>(r.right - r.left) * sizeof(std::uint32_t));
}

const std::vector<Rect>& Form1::ChangedRects() {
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
