// Pixel operations of the saver's surfaces: plain copies, nearest-neighbour
// stretches, and the mask/sprite pair that lays a fish over a frame.
#pragma once

#include <cstdint>
#include <vector>

#include "saver/composite_rows.h"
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

// The columns begin to end - 1 of one row of a mask/sprite pair outside
// which the pair leaves every pixel as it is (white mask, black sprite).
struct RowSpan {
    int begin = 0;
    int end = 0;
};

// The spans of each row of a mask and the sprites drawn through it.
std::vector<RowSpan> ChangingSpans(ImageView mask, const std::vector<ImageView>& sprites);

// dst = (dst AND mask) XOR sprite over the mask's size at (x, y), clipped
// once to dst and to its rows rowBegin to rowEnd - 1; mask and sprite have
// the same size. With spans, each row is worked only over its span; each row
// is worked by the given row function (the plain loop unless one is given).
void DrawMasked(ImageView dst, int x, int y, ImageView mask, ImageView sprite, int rowBegin, int rowEnd,
                const RowSpan* spans = nullptr, CompositeRowFn row = CompositeRowScalar);
inline void DrawMasked(ImageView dst, int x, int y, ImageView mask, ImageView sprite) {
    DrawMasked(dst, x, y, mask, sprite, 0, dst.height);
}

}  // namespace pokona
