// Pixel operations of the saver's surfaces: plain copies, nearest-neighbour
// stretches, and the mask/sprite pair that lays a fish over a frame.
#pragma once

#include <cstdint>

#include "saver/image.h"

namespace pokona {

// Copies the w x h rectangle at (0, 0) of src to (dx, dy) of dst; the parts
// that fall outside either surface are left out.
void CopyRect(ImageView dst, int dx, int dy, ImageView src, int w, int h);

// Maps the whole sw x sh source rectangle at (0, 0) of src onto the whole
// dw x dh rectangle at (0, 0) of dst. Each target pixel takes the source
// pixel under its centre, so colours are never averaged; source pixels that
// lie outside src read as outside (the given pixel).
void StretchNearest(ImageView dst, int dw, int dh, ImageView src, int sw, int sh, std::uint32_t outside);

// dst = (dst AND mask) XOR sprite over the mask's size at (x, y), clipped
// once to dst; mask and sprite have the same size.
void DrawMasked(ImageView dst, int x, int y, ImageView mask, ImageView sprite);

}  // namespace pokona
