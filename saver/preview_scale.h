// The Control Panel's preview draws the saver's own scene in its little
// monitor picture. The stage is the preview area; the fish, their stride and
// the clock (its text size and its distance from the corner) are scaled by
// the area's width over the screen's width, so the miniature is the full
// screen in proportion. Fish and clock keep a smallest size at which they
// are still recognisable in a 152 x 112 area. At a scale of 1 every rule
// gives the saver's own value unchanged.
#pragma once

#include <cstdint>

namespace pokona {

// The smallest fish width in pixels that a preview draws (its height follows
// as for every fish); a fish set smaller than this keeps its own width.
inline constexpr int kPreviewMinFishWidth = 12;
// The smallest clock text size in points that a preview prints; a clock set
// smaller keeps its own size.
inline constexpr double kPreviewMinClockPoints = 6.0;
// The clock's distance in pixels from the stage's top-left corner.
inline constexpr int kClockMarginPx = 20;

// The scale of a preview area areaWidthPx wide on a screen screenWidthPx
// wide: their ratio, never above 1. A screen of no width gives 1.
double PreviewScale(int areaWidthPx, int screenWidthPx);

// Fish width, clock text size and clock margin at a scale; each is its own
// value at a scale of 1.
std::int16_t ScaledFishWidth(std::int16_t fishWidth, double scale);
double ScaledClockPoints(double points, double scale);
int ScaledClockMargin(int marginPx, double scale);

}  // namespace pokona
