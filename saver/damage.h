// Which parts of the window image a frame touches: rectangles, and a grid of
// cells on which the frame marks where it drew, so that the next frame puts
// the background back only there and only the changed parts are presented.
#pragma once

#include <cstdint>
#include <vector>

#include "core/rect.h"

namespace pokona {

// More changed rectangles than this in one pass are joined into fewer, larger
// ones before they are presented.
inline constexpr int kMaxPresentRects = 32;

class DamageGrid {
public:
    static constexpr int kCellWidth = 16;
    static constexpr int kCellHeight = 8;

    // Sized to a width x height image, with nothing marked. Keeps its room
    // when the size does not grow, so frames allocate nothing.
    void Reset(int width, int height);
    void Clear();
    // Marks every cell that the rectangle touches, clipped to the image.
    void Mark(Rect r);
    // The whole cells that the rectangle touches, as one rectangle.
    static Rect CellsOf(Rect r);
    // Marks every cell that is marked in other, a grid of the same size.
    void Add(const DamageGrid& other);
    // Whether a marked cell touches the rectangle.
    bool Touches(Rect r) const;
    bool Empty() const { return firstRow_ >= lastRow_; }

    int CellRows() const { return rows_; }
    // The marked pixels in rows of cells firstCellRow to lastCellRow - 1,
    // clipped to the image; kept up by Mark, so nothing is scanned.
    long long MarkedArea(int firstCellRow, int lastCellRow) const;
    // The pixel rows of one row of cells.
    int RowTop(int cellRow) const { return cellRow * kCellHeight; }
    int RowBottom(int cellRow) const;
    // Calls run(left, right) for each run of marked cells in one row of
    // cells, in pixels clipped to the image, left to right.
    template <typename Run>
    void ForEachRun(int cellRow, Run run) const {
        const Span span = spans_[static_cast<std::size_t>(cellRow)];
        const std::uint8_t* cells = &cells_[static_cast<std::size_t>(cellRow) * columns_];
        for (int c = span.first; c < span.last;) {
            if (!cells[c]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < span.last && cells[c]) ++c;
            run(start * kCellWidth, c == columns_ ? width_ : c * kCellWidth);
        }
    }

    // The marked area as at most maxRects rectangles, appended to out: runs
    // of cells, runs over rows of cells with the same columns joined, and
    // when there are still too many, joined further into horizontal strips.
    // Returns the total area of the rectangles.
    long long CollectRects(std::vector<Rect>& out, int maxRects);

private:
    struct Span {
        int first = 0;  // marked columns lie in first to last - 1
        int last = 0;
        int markedWidth = 0;  // pixels of the row's marked cells, clipped to the image
    };
    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    int firstRow_ = 0;  // rows of cells with marks lie in firstRow_ to lastRow_ - 1
    int lastRow_ = 0;
    std::vector<std::uint8_t> cells_;
    std::vector<Span> spans_;
    std::vector<Rect> strips_;  // room for CollectRects
};

}  // namespace pokona
