#include "core/picture_reduction.h"

#include <algorithm>
#include <utility>

namespace pokona {

PixelSize ReducedSize(PixelSize picture, PixelSize shown) {
    if (shown.width <= 0 || shown.height <= 0) return picture;
    return {std::min(shown.width, picture.width), std::min(shown.height, picture.height)};
}

SourceSpan SourceSpanOf(int index, int count, int from) {
    return {static_cast<int>(static_cast<std::int64_t>(index) * from / count),
            static_cast<int>((static_cast<std::int64_t>(index) + 1) * from / count)};
}

PictureReduction::PictureReduction(PixelSize picture, PixelSize reduced)
    : picture_(picture),
      size_{std::clamp(reduced.width, 1, std::max(picture.width, 1)),
            std::clamp(reduced.height, 1, std::max(picture.height, 1))},
      columnOf_(static_cast<std::size_t>(std::max(picture.width, 0))),
      width_(static_cast<std::size_t>(size_.width)),
      sums_(3 * static_cast<std::size_t>(size_.width)),
      reduced_(size_.width, size_.height) {
    for (int column = 0; column < size_.width; ++column) {
        const SourceSpan span = SourceSpanOf(column, size_.width, picture_.width);
        width_[static_cast<std::size_t>(column)] = static_cast<std::uint32_t>(span.end - span.first);
        for (int x = span.first; x < span.end; ++x) columnOf_[static_cast<std::size_t>(x)] = column;
    }
    rows_ = SourceSpanOf(0, size_.height, picture_.height);
}

void PictureReduction::TakeRows(const std::uint32_t* rows, int count, std::ptrdiff_t stride) {
    for (int r = 0; r < count && row_ < picture_.height && reducedRow_ < size_.height; ++r) {
        const std::uint32_t* in = rows + r * stride;
        std::uint64_t* sums = sums_.data();
        for (int x = 0; x < picture_.width; ++x) {
            const std::uint32_t pixel = in[x];
            std::uint64_t* sum = sums + 3 * static_cast<std::size_t>(columnOf_[static_cast<std::size_t>(x)]);
            sum[0] += pixel & 0xFF;
            sum[1] += pixel >> 8 & 0xFF;
            sum[2] += pixel >> 16 & 0xFF;
        }
        if (++row_ == rows_.end) FinishRow();
    }
}

// The reduced row's sums become its pixels, and the next reduced row starts.
void PictureReduction::FinishRow() {
    const std::uint64_t height = static_cast<std::uint64_t>(rows_.end - rows_.first);
    std::uint32_t* out = reduced_.Data() + static_cast<std::size_t>(reducedRow_) * size_.width;
    for (int column = 0; column < size_.width; ++column) {
        const std::uint64_t count = height * width_[static_cast<std::size_t>(column)];
        std::uint64_t* sum = sums_.data() + 3 * static_cast<std::size_t>(column);
        auto average = [&](int channel) {
            return count ? static_cast<std::uint32_t>((sum[channel] + count / 2) / count) : 0u;
        };
        out[column] = average(0) | average(1) << 8 | average(2) << 16;
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    if (++reducedRow_ < size_.height) rows_ = SourceSpanOf(reducedRow_, size_.height, picture_.height);
}

}  // namespace pokona
