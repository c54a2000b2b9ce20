#include "saver/damage.h"

#include <algorithm>
#include <cstring>

namespace pokona {

void DamageGrid::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    columns_ = (width_ + kCellWidth - 1) / kCellWidth;
    rows_ = (height_ + kCellHeight - 1) / kCellHeight;
    cells_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    spans_.assign(static_cast<std::size_t>(rows_), Span{});
    firstRow_ = lastRow_ = 0;
}

void DamageGrid::Clear() {
    for (int row = firstRow_; row < lastRow_; ++row) {
        Span& span = spans_[static_cast<std::size_t>(row)];
        if (span.last > span.first)
            std::memset(&cells_[static_cast<std::size_t>(row) * columns_ + span.first], 0,
                        static_cast<std::size_t>(span.last - span.first));
        span = Span{};
    }
    firstRow_ = lastRow_ = 0;
}

int DamageGrid::RowBottom(int cellRow) const { return std::min((cellRow + 1) * kCellHeight, height_); }

Rect DamageGrid::CellsOf(Rect r) {
    if (r.Empty()) return {};
    auto down = [](int v, int cell) { return (v >= 0 ? v : v - cell + 1) / cell * cell; };
    return {down(r.left, kCellWidth), down(r.top, kCellHeight), down(r.right - 1, kCellWidth) + kCellWidth,
            down(r.bottom - 1, kCellHeight) + kCellHeight};
}

void DamageGrid::Mark(Rect r) {
    r = Intersection(r, {0, 0, width_, height_});
    if (r.Empty()) return;
    const int c0 = r.left / kCellWidth, c1 = (r.right - 1) / kCellWidth + 1;
    const int r0 = r.top / kCellHeight, r1 = (r.bottom - 1) / kCellHeight + 1;
    if (firstRow_ >= lastRow_) {
        firstRow_ = r0;
        lastRow_ = r1;
    } else {
        firstRow_ = std::min(firstRow_, r0);
        lastRow_ = std::max(lastRow_, r1);
    }
    // The last column of cells may be cut short by the image's edge.
    const int lastWidth = width_ - (columns_ - 1) * kCellWidth;
    for (int row = r0; row < r1; ++row) {
        // A few cells per row: a plain loop beats a call to memset.
        std::uint8_t* cells = &cells_[static_cast<std::size_t>(row) * columns_];
        const bool lastMarked = c1 == columns_ && cells[c1 - 1];
        int newlyMarked = 0;
        for (int c = c0; c < c1; ++c) {
            newlyMarked += cells[c] ^ 1;
            cells[c] = 1;
        }
        Span& span = spans_[static_cast<std::size_t>(row)];
        span.markedWidth += newlyMarked * kCellWidth;
        if (c1 == columns_ && !lastMarked) span.markedWidth -= kCellWidth - lastWidth;
        if (span.last <= span.first) {
            span.first = c0;
            span.last = c1;
        } else {
            span.first = std::min(span.first, c0);
            span.last = std::max(span.last, c1);
        }
    }
}

void DamageGrid::Add(const DamageGrid& other) {
    if (other.Empty()) return;
    if (Empty()) {
        firstRow_ = other.firstRow_;
        lastRow_ = other.lastRow_;
    } else {
        firstRow_ = std::min(firstRow_, other.firstRow_);
        lastRow_ = std::max(lastRow_, other.lastRow_);
    }
    const int lastWidth = width_ - (columns_ - 1) * kCellWidth;
    for (int row = other.firstRow_; row < other.lastRow_; ++row) {
        const Span added = other.spans_[static_cast<std::size_t>(row)];
        if (added.last <= added.first) continue;
        std::uint8_t* cells = &cells_[static_cast<std::size_t>(row) * columns_];
        const std::uint8_t* more = &other.cells_[static_cast<std::size_t>(row) * columns_];
        const bool lastNew = added.last == columns_ && more[columns_ - 1] && !cells[columns_ - 1];
        int newlyMarked = 0;
        for (int c = added.first; c < added.last; ++c) {
            newlyMarked += more[c] & (cells[c] ^ 1);
            cells[c] |= more[c];
        }
        Span& span = spans_[static_cast<std::size_t>(row)];
        span.markedWidth += newlyMarked * kCellWidth - (lastNew ? kCellWidth - lastWidth : 0);
        if (span.last <= span.first) {
            span.first = added.first;
            span.last = added.last;
        } else {
            span.first = std::min(span.first, added.first);
            span.last = std::max(span.last, added.last);
        }
    }
}

long long DamageGrid::MarkedArea(int firstCellRow, int lastCellRow) const {
    long long area = 0;
    for (int row = std::max(firstCellRow, firstRow_); row < std::min(lastCellRow, lastRow_); ++row)
        area += static_cast<long long>(spans_[static_cast<std::size_t>(row)].markedWidth) * (RowBottom(row) - RowTop(row));
    return area;
}

bool DamageGrid::Touches(Rect r) const {
    r = Intersection(r, {0, 0, width_, height_});
    if (r.Empty()) return false;
    const int c0 = r.left / kCellWidth, c1 = (r.right - 1) / kCellWidth + 1;
    const int r0 = std::max(r.top / kCellHeight, firstRow_), r1 = std::min((r.bottom - 1) / kCellHeight + 1, lastRow_);
    for (int row = r0; row < r1; ++row) {
        const Span span = spans_[static_cast<std::size_t>(row)];
        const std::uint8_t* cells = &cells_[static_cast<std::size_t>(row) * columns_];
        for (int c = std::max(c0, span.first); c < std::min(c1, span.last); ++c)
            if (cells[c]) return true;
    }
    return false;
}

long long DamageGrid::CollectRects(std::vector<Rect>& out, int maxRects) {
    const std::size_t begin = out.size();
    // Runs of each row of cells; a run with the same columns as one of the
    // row above extends that rectangle downwards.
    std::size_t above = begin, aboveEnd = begin;
    for (int row = firstRow_; row < lastRow_; ++row) {
        const std::size_t rowBegin = out.size();
        std::size_t match = above;
        const int top = RowTop(row), bottom = RowBottom(row);
        ForEachRun(row, [&](int left, int right) {
            while (match < aboveEnd && out[match].left < left) ++match;
            if (match < aboveEnd && out[match].left == left && out[match].right == right && out[match].bottom == top) {
                // Moved into this row's list, so the next row can extend it again.
                const Rect grown{left, out[match].top, right, bottom};
                out[match] = Rect{};
                out.push_back(grown);
            } else {
                out.push_back({left, top, right, bottom});
            }
        });
        above = rowBegin;
        aboveEnd = out.size();
    }
    // Rectangles emptied on the way were moved on: drop them.
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(),
                             [](const Rect& r) { return r.Empty(); }),
              out.end());

    if (static_cast<int>(out.size() - begin) > maxRects && maxRects > 0) {
        // Too many: one rectangle per horizontal strip, each the bounds of
        // the rectangles that start in it.
        std::vector<Rect>& strips = strips_;
        strips.assign(static_cast<std::size_t>(maxRects), Rect{});
        const int rows = lastRow_ - firstRow_;
        for (std::size_t i = begin; i < out.size(); ++i) {
            const int row = out[i].top / kCellHeight - firstRow_;
            const std::size_t strip = static_cast<std::size_t>(static_cast<long long>(row) * maxRects / rows);
            strips[strip] = Bounds(strips[strip], out[i]);
        }
        out.resize(begin);
        for (const Rect& strip : strips)
            if (!strip.Empty()) out.push_back(strip);
    }
    long long area = 0;
    for (std::size_t i = begin; i < out.size(); ++i) area += out[i].Area();
    return area;
}

}  // namespace pokona
