// The frame benchmark in the module, beside the native one
// (bench/frame_bench.cpp): the same scene of fish over the plain colour, at
// the same size, drawn frame after frame into an image of its own.
#pragma once

#include <cstdint>

namespace pokona {

// Milliseconds per frame of count fish (30 pixels wide, colourful) at width x
// height, the mean over frames frames after a first one.
double FrameMilliseconds(int count, int width, int height, int frames);

// The same scene after frames frames (the random numbers seeded alike, the
// clock fixed) as one number (FNV-1a over its pixels), so that two builds
// of the module can be seen to draw the same pixels.
std::uint32_t FrameChecksum(int count, int width, int height, int frames);

}  // namespace pokona
