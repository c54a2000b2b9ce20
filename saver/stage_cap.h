// The largest stage that a window's size gives: a window may be made of any
// size, but the images the scene keeps at the stage's size must not be.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/picture_header.h"
#include "core/rect.h"

namespace pokona {

// The most pixels a stage that follows a window's size may have: a quarter
// of the largest picture decoded, 16 Mi pixels (two 4K monitors side by
// side), so that each image of the stage's size (the window image, the
// background) takes 64 MiB at most, whatever size the window is made.
inline constexpr std::int64_t kMaxStagePixels = kMaxPicturePixels / 4;

// Where a window of width x height draws its stage: the whole window, or,
// for a window of more than kMaxStagePixels, the largest stage of the same
// proportions within the cap, centred in it (the rest of the window stays
// black).
inline Rect CappedStage(int width, int height) {
    const double pixels = static_cast<double>(width) * height;
    if (pixels <= static_cast<double>(kMaxStagePixels)) return RectOfSize(0, 0, width, height);
    const double factor = std::sqrt(static_cast<double>(kMaxStagePixels) / pixels);
    const int stageWidth = std::max(1, static_cast<int>(width * factor));
    const int stageHeight = std::max(1, static_cast<int>(height * factor));
    return RectOfSize((width - stageWidth) / 2, (height - stageHeight) / 2, stageWidth, stageHeight);
}

}  // namespace pokona
