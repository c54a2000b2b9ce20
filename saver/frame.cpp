// DrawFrame: the background, then every sunfish moved by one stride and
// drawn through its mask.
#include <cmath>

#include "saver/compositing.h"
#include "saver/form1.h"
#include "settings/setting_value.h"

namespace pokona {

void Form1::DrawFrame(ImageView window) {
    CopyRect(window, 0, 0, Picture5.View(), ScreenWidthPx, ScreenHeightPx);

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

        const int x = static_cast<int>(RoundHalfEven(FishX[i]));
        const int y = static_cast<int>(RoundHalfEven(FishY[i]));
        const int colour = FishColour[i];
        if (FishV[i] > 0)
            DrawMasked(window, x, y, Picture12.View(), Picture11[colour].View());
        else
            DrawMasked(window, x, y, Picture17.View(), Picture16[colour].View());
    }
}

}  // namespace pokona
