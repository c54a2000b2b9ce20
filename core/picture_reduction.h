// A picture reduced to the size it is shown at while its rows are read, a
// band at a time, so that a picture far larger than the screen never has
// all its pixels in memory at once. Where a decoder cannot scale while it
// decodes (bitmaps, PNGs, GIFs, and JPEGs on a system whose decoder does not
// offer it), the loader reads the decoded rows band by band and hands each
// band to a PictureReduction, which keeps one row of sums and the reduced
// pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/image.h"
#include "core/picture_header.h"

namespace pokona {

// The size a picture of its own size is reduced to when shown at the given
// size (0 x 0: not known): each way the size shown, or the picture's own
// where it is shown as large or larger. The two ways are reduced apart, as
// the stretch maps them apart; the picture's own size when the size shown
// is not known.
PixelSize ReducedSize(PixelSize picture, PixelSize shown);

// The source pixels that reduced pixel index of count reduced pixels stands
// for, out of from source pixels (from >= count): [first, end). The spans
// of 0 to count - 1 lie side by side and cover every source pixel once;
// each holds from / count pixels, rounded down or up.
struct SourceSpan {
    int first = 0;
    int end = 0;
};
SourceSpan SourceSpanOf(int index, int count, int from);

// Reduces a picture's rows, given in order from the top, to the reduced
// size: each reduced pixel is the average of the source pixels of its span
// each way (a box filter), each channel rounded to the nearest; the top
// byte of each source pixel is not read and is 0 in the reduced pixels.
// Rows may come in bands of any height; the result does not depend on
// where the bands end.
class PictureReduction {
public:
    PictureReduction(PixelSize picture, PixelSize reduced);

    // The next count rows of the picture, row r at rows + r * stride (in
    // pixels), each picture.width pixels long. Rows past the picture's
    // height are not read.
    void TakeRows(const std::uint32_t* rows, int count, std::ptrdiff_t stride);
    // The rows taken so far.
    int RowsTaken() const { return row_; }
    // The reduced pixels, once every row is taken (before that, the rows
    // not reached yet are black).
    Image Take() { return std::move(reduced_); }

private:
    void FinishRow();

    PixelSize picture_;
    PixelSize size_;
    std::vector<int> columnOf_;          // the reduced column of each source column
    std::vector<std::uint32_t> width_;   // source columns per reduced column
    std::vector<std::uint64_t> sums_;    // blue, green, red per reduced column
    int row_ = 0;                        // the next source row
    int reducedRow_ = 0;                 // the reduced row being summed
    SourceSpan rows_;                    // its source rows
    Image reduced_;
};

}  // namespace pokona
