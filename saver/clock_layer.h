// The clock's lines as printed apart (PrintedClockLine), kept to be laid
// over the window image wherever the frame redrew under them, so that a fish
// swimming under the clock costs a few blended pixels rather than a print,
// and a line whose text and place stay the same is never printed again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/rect.h"
#include "saver/composite_rows.h"
#include "saver/front_end.h"

namespace pokona {

// A line printed twice into one image of the box's width and twice its
// height (0x00RRGGBB), over black in the upper half and over white in the
// lower: what the text adds is what shows over black (ink), and how much of
// the pixel under it still shows is, per channel, what white adds over
// black (cover). Any printer that can print over a colour of its own takes
// its line apart this way.
PrintedClockLine LineFromBlackAndWhite(const Rect& box, const Image& both, int lineHeight);

class ClockLayer {
public:
    std::size_t Count() const { return lines_.size(); }
    // Whether line i is the text printed at (xPx, yPx).
    bool Holds(std::size_t i, int xPx, int yPx, const std::string& text) const;
    // Line i becomes the text printed at (xPx, yPx) as printed; the lines
    // before it stay. Images that are not the box's size lay nothing.
    void Set(std::size_t i, int xPx, int yPx, const std::string& text, PrintedClockLine printed);
    // Drops the lines from count on.
    void Keep(std::size_t count);
    // Where line i lies (empty when it lies outside the image) and its
    // height in pixels.
    Rect LineBox(std::size_t i) const { return lines_[i].box; }
    int LineHeight(std::size_t i) const { return lines_[i].lineHeight; }
    // Lays every line over the rectangle r of the window image, whose pixels
    // there show the frame without the clock.
    void LayOver(ImageView window, Rect r) const;

private:
    struct Line {
        int xPx = 0, yPx = 0;
        std::string text;
        Rect box;
        int lineHeight = 0;
        Image ink;
        Image cover;
        // Per row, the columns (from the box's left) outside which the line
        // leaves every pixel as it is.
        std::vector<RowSpan> spans;
    };
    std::vector<Line> lines_;
};

}  // namespace pokona
