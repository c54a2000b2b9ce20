// Pixel operations of the saver's surfaces: plain copies, nearest-neighbour
// stretches, and the mask/sprite pair that lays a fish over a frame.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/image.h"
#include "core/picture_header.h"
#include "saver/composite_rows.h"

namespace pokona {

// Copies the w x h rectangle at (0, 0) of src to (dx, dy) of dst; the parts
// that fall outside either surface are left out.
void CopyRect(ImageView dst, int dx, int dy, ImageView src, int w, int h);

// The one colour of every pixel of the image, if it has only one.
std::optional<std::uint32_t> SoleColour(ImageView image);

// Maps the whole sw x sh source rectangle at (0, 0) of src onto the whole
// dw x dh rectangle at (0, 0) of dst. Each target pixel takes the source
// pixel under its centre, so colours are never averaged; source pixels that
// lie outside src read as outside (the given pixel).
void StretchNearest(ImageView dst, int dw, int dh, ImageView src, int sw, int sh, std::uint32_t outside);

// The same for a source decoded at fewer pixels than the picture it stands
// for: src holds a picture of picture.width x picture.height pixels scaled
// to its own size, and sw x sh is counted in the picture's pixels. Which
// target pixels show the picture and which show outside is decided in the
// picture's pixels, as above; each picture pixel is then read from the
// source pixel under its centre. With src at the picture's size the two
// forms give the same pixels.
void StretchNearest(ImageView dst, int dw, int dh, ImageView src, PixelSize picture, int sw, int sh,
                    std::uint32_t outside);

// A width x height sprite scaled from an art picture (saver/art_layout.h):
// the art and one more column and row of ground, stretched as one. Mask
// pictures take a white ground, so that margin stays transparent; coloured
// ones a black ground, as every sprite is black outside its mask, so the
// margin cannot show up as an inverted line at the fish's edge.
Image ScaleArtPicture(ImageView art, int width, int height, std::uint32_t ground);

// The spans of each row of a mask and the sprites drawn through it, widened
// to whole groups of `multiple` pixels where the first `room` columns allow
// (the mask's width when room is not given): the pixels taken in change
// nothing, and a row worked in whole vector steps needs no element-by-element
// tail.
std::vector<RowSpan> ChangingSpans(ImageView mask, const std::vector<ImageView>& sprites, int multiple = 4,
                                   int room = 0);

// The image widened to width with columns of pad at its right. A mask padded
// with 0xFFFFFFFF and a sprite padded with 0 leave every pixel under the new
// columns exactly as it was.
Image PadColumns(ImageView image, int width, std::uint32_t pad);

// dst = (dst AND mask) XOR sprite over the mask's size at (x, y), clipped
// once to dst and to its rows rowBegin to rowEnd - 1; mask and sprite have
// the same size. With spans, each row is worked only over its span. The rows
// are worked by the given form (the plain loop unless one is given).
void DrawMasked(ImageView dst, int x, int y, ImageView mask, ImageView sprite, int rowBegin, int rowEnd,
                const RowSpan* spans = nullptr, CompositeRows rows = kScalarRows);
inline void DrawMasked(ImageView dst, int x, int y, ImageView mask, ImageView sprite) {
    DrawMasked(dst, x, y, mask, sprite, 0, dst.height);
}

}  // namespace pokona
