// DrawFrame: the background, then every sunfish moved by one stride and
// drawn through its mask.
#include <algorithm>
#include <cmath>

#include "saver/compositing.h"
#include "saver/form1.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {
// The frame is laid down in bands of rows: each band's background is copied
// and the fish over it are drawn while the band is still in the cache, so the
// frame costs little more than the background copy itself. Fish are drawn in
// index order within every band, so the picture is the same as drawing the
// whole background first and then each fish in turn.
constexpr int kBandRows = kFrameBandRows;
}  // namespace

void Form1::DrawFrame(ImageView window) {
    const int roamingSign = DirectionMode == 3 ? SwimDirection() : 0;
    const double rightLimit = std::floor(static_cast<double>(StageWidth) / TwipsPerPixelX - FishWidth);
    const double windowHeightPx = WindowHeightTwips / TwipsPerPixelY;
    const double bottomLimit = windowHeightPx - FishWidth;

    for (int i = 0; i <= LastFishIndex; ++i) {
        if (DirectionMode == 3) FishV[i] = std::fabs(FishV[i]) * static_cast<float>(roamingSign);
        FishX[i] = static_cast<float>(FishX[i] + std::floor(random_.Next() * 5.0) * FishV[i]);
        FishY[i] = static_cast<float>(FishY[i] + (std::floor(random_.Next() * 5.0) - 2.0) * FishV[i]);
        if (FishX[i] < 0 || FishX[i] > rightLimit) {
            FishV[i] = static_cast<float>(NewVelocity());
            FishColour[i] = MakeManboColor();
            FishX[i] = FishV[i] > 0
                           ? 0.0f
                           : static_cast<float>(std::floor(static_cast<double>(StageWidth) / TwipsPerPixelX) -
                                                FishWidth + FishV[i]);
            FishY[i] = static_cast<float>(std::floor(random_.Next() * (windowHeightPx - FishWidth)));
        }
        if (static_cast<double>(FishY[i]) * TwipsPerPixelY < 0) FishY[i] = 0;
        if (FishY[i] > bottomLimit) FishY[i] = static_cast<float>(bottomLimit);

        drawX_[i] = static_cast<int>(RoundHalfEven(FishX[i]));
        drawY_[i] = static_cast<int>(RoundHalfEven(FishY[i]));
    }

    // Which fish lie over which band, in index order; the lists' room was
    // reserved at set-up, so nothing is allocated here.
    const int bands = (window.height + kBandRows - 1) / kBandRows;
    bandStart_.assign(static_cast<std::size_t>(bands) + 1, 0);
    for (int i = 0; i <= LastFishIndex; ++i) {
        const int top = std::max(drawY_[i], 0), bottom = std::min(drawY_[i] + FishHeight, window.height);
        if (top >= bottom) continue;
        for (int b = top / kBandRows; b <= (bottom - 1) / kBandRows; ++b) ++bandStart_[static_cast<std::size_t>(b) + 1];
    }
    for (int b = 0; b < bands; ++b) bandStart_[b + 1] += bandStart_[b];
    bandCursor_.assign(bandStart_.begin(), bandStart_.end() - 1);
    bandFish_.resize(static_cast<std::size_t>(bandStart_[static_cast<std::size_t>(bands)]));
    for (int i = 0; i <= LastFishIndex; ++i) {
        const int top = std::max(drawY_[i], 0), bottom = std::min(drawY_[i] + FishHeight, window.height);
        if (top >= bottom) continue;
        for (int b = top / kBandRows; b <= (bottom - 1) / kBandRows; ++b)
            bandFish_[static_cast<std::size_t>(bandCursor_[static_cast<std::size_t>(b)]++)] = static_cast<std::int16_t>(i);
    }

    ImageView background = Picture5.View();
    const int width = std::min(ScreenWidthPx, window.width);
    const int height = std::min(ScreenHeightPx, window.height);
    for (int b = 0; b < bands; ++b) {
        const int top = b * kBandRows;
        const int bottom = std::min(top + kBandRows, window.height);
        if (top < height) {
            ImageView rows{background.Row(top), background.width, std::min(bottom, height) - top, background.stride};
            CopyRect(window, 0, top, rows, width, rows.height);
        }
        for (int k = bandStart_[static_cast<std::size_t>(b)]; k < bandStart_[static_cast<std::size_t>(b) + 1]; ++k) {
            const int i = bandFish_[static_cast<std::size_t>(k)];
            const int colour = FishColour[i];
            if (FishV[i] > 0)
                DrawMasked(window, drawX_[i], drawY_[i], Picture12.View(), Picture11[colour].View(), top, bottom,
                           spansRight_.data());
            else
                DrawMasked(window, drawX_[i], drawY_[i], Picture17.View(), Picture16[colour].View(), top, bottom,
                           spansLeft_.data());
        }
    }
}

}  // namespace pokona
