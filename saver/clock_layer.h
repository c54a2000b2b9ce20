// The clock's lines as printed apart (PrintedClockLine), kept to be laid
// over the window image wherever the frame redrew under them, so that a fish
// swimming under the clock costs a few blended pixels rather than a print.
#pragma once

#include <vector>

#include "core/image.h"
#include "core/rect.h"
#include "saver/composite_rows.h"
#include "saver/front_end.h"

namespace pokona {

class ClockLayer {
public:
    void Clear() { lines_.clear(); }
    // One more line; a line whose images are not its box's size adds nothing.
    void Add(PrintedClockLine line);
    // Lays every line over the rectangle r of the window image, whose pixels
    // there show the frame without the clock.
    void LayOver(ImageView window, Rect r) const;

private:
    struct Line {
        Rect box;
        Image ink;
        Image cover;
        // Per row, the columns (from the box's left) outside which the line
        // leaves every pixel as it is.
        std::vector<RowSpan> spans;
    };
    std::vector<Line> lines_;
};

}  // namespace pokona
