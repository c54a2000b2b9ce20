#include "saver/compositing.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "saver/art_layout.h"

namespace pokona {

void CopyRect(ImageView dst, int dx, int dy, ImageView src, int w, int h) {
    int x0 = std::max(0, -dx), y0 = std::max(0, -dy);
    int x1 = std::min({w, src.width, dst.width - dx});
    int y1 = std::min({h, src.height, dst.height - dy});
    if (x1 <= x0) return;
    for (int y = y0; y < y1; ++y)
        std::memcpy(dst.Row(y + dy) + dx + x0, src.Row(y) + x0, static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
}

std::optional<std::uint32_t> SoleColour(ImageView image) {
    if (image.width <= 0 || image.height <= 0) return std::nullopt;
    const std::uint32_t first = image.At(0, 0);
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = image.Row(y);
        if (std::find_if(row, row + image.width, [&](std::uint32_t p) { return p != first; }) != row + image.width)
            return std::nullopt;
    }
    return first;
}

Image ScaleArtPicture(ImageView art, int width, int height, std::uint32_t ground) {
    Image holder(kArtSourceWidth, kArtSourceHeight, ground);
    CopyRect(holder.View(), 0, 0, art, art.width, art.height);
    Image sprite(width, height, ground);
    StretchNearest(sprite.View(), width, height, holder.View(), kArtSourceWidth, kArtSourceHeight, ground);
    return sprite;
}

void StretchNearest(ImageView dst, int dw, int dh, ImageView src, int sw, int sh, std::uint32_t outside) {
    StretchNearest(dst, dw, dh, src, PixelSize{src.width, src.height}, sw, sh, outside);
}

void StretchNearest(ImageView dst, int dw, int dh, ImageView src, PixelSize picture, int sw, int sh,
                    std::uint32_t outside) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    int w = std::min(dw, dst.width), h = std::min(dh, dst.height);
    // The source pixel under the centre of picture pixel p of n, out of the
    // source's m; p itself where the source has the picture's size.
    auto sourcePixel = [](int p, int n, int m) { return static_cast<int>((2LL * p + 1) * m / (2LL * n)); };
    constexpr int kOutside = -1;
    std::vector<int> column(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        const int px = static_cast<int>((2LL * x + 1) * sw / (2LL * dw));
        column[static_cast<std::size_t>(x)] =
            px < picture.width && src.width > 0 ? std::min(sourcePixel(px, picture.width, src.width), src.width - 1) : kOutside;
    }
    for (int y = 0; y < h; ++y) {
        const int py = static_cast<int>((2LL * y + 1) * sh / (2LL * dh));
        std::uint32_t* out = dst.Row(y);
        if (py >= picture.height || src.height <= 0) {
            std::fill(out, out + w, outside);
            continue;
        }
        const std::uint32_t* in = src.Row(std::min(sourcePixel(py, picture.height, src.height), src.height - 1));
        for (int x = 0; x < w; ++x) {
            const int sx = column[static_cast<std::size_t>(x)];
            out[x] = sx != kOutside ? in[sx] : outside;
        }
    }
}

std::vector<RowSpan> ChangingSpans(ImageView mask, const std::vector<ImageView>& sprites, int multiple, int room) {
    if (room <= 0) room = mask.width;
    std::vector<RowSpan> spans(static_cast<std::size_t>(mask.height));
    for (int y = 0; y < mask.height; ++y) {
        auto changes = [&](int x) {
            if (mask.At(x, y) != 0xFFFFFFu) return true;
            for (const ImageView& sprite : sprites)
                if (sprite.At(x, y) != 0) return true;
            return false;
        };
        int begin = 0, end = mask.width;
        while (begin < end && !changes(begin)) ++begin;
        while (end > begin && !changes(end - 1)) --end;
        // Widened to whole groups where the row allows.
        while ((end - begin) % multiple != 0 && end < room) ++end;
        while ((end - begin) % multiple != 0 && begin > 0) --begin;
        spans[static_cast<std::size_t>(y)] = {begin, end};
    }
    return spans;
}

Image PadColumns(ImageView image, int width, std::uint32_t pad) {
    Image padded(std::max(width, image.width), image.height, pad);
    CopyRect(padded.View(), 0, 0, image, image.width, image.height);
    return padded;
}

void DrawMasked(ImageView dst, int x, int y, ImageView mask, ImageView sprite, int rowBegin, int rowEnd,
                const RowSpan* spans, CompositeRows rows) {
    rowBegin = std::max(rowBegin, 0);
    rowEnd = std::min(rowEnd, dst.height);
    int x0 = std::max(0, -x), y0 = std::max(0, rowBegin - y);
    int x1 = std::min(mask.width, dst.width - x);
    int y1 = std::min(mask.height, rowEnd - y);
    if (x1 <= x0 || y1 <= y0) return;
    rows.block(dst.Row(y0 + y) + x + x0, dst.stride, mask.Row(y0), sprite.Row(y0), mask.stride,
               spans ? spans + y0 : nullptr, x0, x1, y1 - y0);
}

}  // namespace pokona
