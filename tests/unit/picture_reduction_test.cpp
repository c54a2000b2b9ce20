// The reduction of a picture to the size it is shown at, band by band: the
// spans each reduced pixel stands for, the box average, that where the bands
// end changes nothing, and that the stretch shows the reduced picture as it
// shows the whole one, within the width of a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/picture_reduction.h"
#include "saver/compositing.h"

namespace pokona {
namespace {

// A picture whose every pixel differs from its neighbours: blue follows the
// column, green the row, red both.
Image Gradient(PixelSize size) {
    Image image(size.width, size.height);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            image.At(x, y) = static_cast<std::uint32_t>(x * 255 / std::max(size.width - 1, 1)) |
                             static_cast<std::uint32_t>(y * 255 / std::max(size.height - 1, 1)) << 8 |
                             static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF) << 16 |
                             0xFF000000u;  // the top byte is never read
    return image;
}

// The picture handed over in bands of the given height (the last one
// shorter).
Image Reduced(const Image& picture, PixelSize to, int band) {
    PictureReduction reduction({picture.Width(), picture.Height()}, to);
    for (int top = 0; top < picture.Height(); top += band)
        reduction.TakeRows(picture.Data() + static_cast<std::size_t>(top) * picture.Width(),
                           std::min(band, picture.Height() - top), picture.Width());
    EXPECT_EQ(reduction.RowsTaken(), picture.Height());
    return reduction.Take();
}

bool SamePixels(const Image& a, const Image& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + static_cast<std::size_t>(a.Width()) * a.Height(), b.Data());
}

struct Case {
    PixelSize picture;
    PixelSize shown;
    PixelSize reduced;  // ReducedSize's answer
};
const Case kCases[] = {
    {{1, 1}, {1920, 1080}, {1, 1}},        // one pixel, shown larger
    {{1, 1}, {1, 1}, {1, 1}},
    {{7, 1}, {1, 1}, {1, 1}},              // one row, to one pixel
    {{1, 9}, {1, 3}, {1, 3}},              // one column, by three
    {{300, 200}, {0, 0}, {300, 200}},      // size shown not known: kept whole
    {{300, 200}, {100, 100}, {100, 100}},  // each way apart
    {{300, 200}, {400, 100}, {300, 100}},  // shown wider: that way kept
    {{301, 199}, {97, 61}, {97, 61}},      // neither way integral
    {{640, 480}, {145, 105}, {145, 105}},  // the chooser's view
    {{513, 257}, {512, 256}, {512, 256}},  // a little under one each way
    {{40, 700}, {3, 5}, {3, 5}},           // tall and narrow
};

TEST(PictureReduction, SizeIsTheSizeShownEachWayAndNeverAboveThePictures) {
    for (const Case& c : kCases) {
        const PixelSize reduced = ReducedSize(c.picture, c.shown);
        EXPECT_EQ(reduced, c.reduced) << c.picture.width << "x" << c.picture.height;
    }
}

TEST(PictureReduction, SpansLieSideBySideAndCoverEverySourcePixelOnce) {
    for (int from : {1, 2, 7, 199, 301, 8192})
        for (int count : {1, 2, 3, 97, 145, 1080}) {
            if (count > from) continue;
            int next = 0;
            for (int i = 0; i < count; ++i) {
                const SourceSpan span = SourceSpanOf(i, count, from);
                ASSERT_EQ(span.first, next) << from << " to " << count << " at " << i;
                ASSERT_GE(span.end - span.first, from / count);
                ASSERT_LE(span.end - span.first, (from + count - 1) / count);
                next = span.end;
            }
            EXPECT_EQ(next, from) << from << " to " << count;
        }
}

TEST(PictureReduction, EachPixelIsItsBoxsAverageRoundedToTheNearest) {
    // 3 x 2 to 2 x 1: columns {0} and {1, 2}, both rows in each.
    Image picture(3, 2);
    const std::uint32_t rows[2][3] = {{0x0000FF, 0x000001, 0x102030}, {0x000000, 0x000002, 0x102031}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) picture.At(x, y) = rows[y][x];
    const Image reduced = Reduced(picture, {2, 1}, 1);
    ASSERT_EQ(reduced.Width(), 2);
    ASSERT_EQ(reduced.Height(), 1);
    EXPECT_EQ(reduced.At(0, 0), 0x000080u);  // (255 + 0) / 2 = 127.5, rounded up
    // Blue (1 + 0x30 + 2 + 0x31) / 4 = 25, green 0x40 / 4, red 0x20 / 4.
    EXPECT_EQ(reduced.At(1, 0), 0x081019u);

    // One colour stays that colour at any ratio (every box counted right).
    Image plain(301, 199, 0xFFC8641E);
    const Image flat = Reduced(plain, {97, 64}, 37);
    for (int y = 0; y < flat.Height(); ++y)
        for (int x = 0; x < flat.Width(); ++x) ASSERT_EQ(flat.At(x, y), 0xC8641Eu) << x << "," << y;
}

TEST(PictureReduction, WhereTheBandsEndChangesNothing) {
    for (const Case& c : kCases) {
        const Image picture = Gradient(c.picture);
        const Image whole = Reduced(picture, c.reduced, c.picture.height);
        ASSERT_EQ(whole.Width(), c.reduced.width);
        ASSERT_EQ(whole.Height(), c.reduced.height);
        // Bands of one row, a few rows that never meet a box's edge, and
        // one row over a box.
        const int box = (c.picture.height + c.reduced.height - 1) / c.reduced.height;
        for (int band : {1, 3, 7, box + 1, 256})
            EXPECT_TRUE(SamePixels(Reduced(picture, c.reduced, band), whole))
                << c.picture.width << "x" << c.picture.height << " in bands of " << band;
    }
}

// Today's saver shows a picture by StretchNearest from its whole pixels; the
// reduced pixels, stretched as standing for the whole picture, show each
// screen pixel within half a box (and a rounding) of the same colour.
TEST(PictureReduction, StretchedAsTheWholePictureWithinHalfABox) {
    struct Screen {
        PixelSize picture;
        PixelSize monitor;
    };
    const Screen screens[] = {{{301, 199}, {97, 61}}, {{640, 480}, {145, 105}}, {{255, 255}, {100, 40}},
                              {{200, 120}, {199, 119}}};
    for (const Screen& s : screens) {
        const Image picture = Gradient(s.picture);
        const PixelSize to = ReducedSize(s.picture, s.monitor);
        const Image reduced = Reduced(picture, to, 64);
        const int w = s.monitor.width, h = s.monitor.height;
        // As the saver's background: the picture with its margin of two.
        Image fromWhole(w, h), fromReduced(w, h);
        const Image whole = [&] {
            Image copy = picture;
            for (int y = 0; y < copy.Height(); ++y)
                for (int x = 0; x < copy.Width(); ++x) copy.At(x, y) &= 0xFFFFFF;
            return copy;
        }();
        StretchNearest(fromWhole.View(), w, h, Image(whole).View(), s.picture, s.picture.width + 2,
                       s.picture.height + 2, 0);
        StretchNearest(fromReduced.View(), w, h, Image(reduced).View(), s.picture, s.picture.width + 2,
                       s.picture.height + 2, 0);
        // Blue and green step by at most 255 / (size - 1) a pixel.
        const int boxX = (s.picture.width + to.width - 1) / to.width;
        const int boxY = (s.picture.height + to.height - 1) / to.height;
        const int stepX = (255 + s.picture.width - 2) / (s.picture.width - 1);
        const int stepY = (255 + s.picture.height - 2) / (s.picture.height - 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t a = fromWhole.At(x, y), b = fromReduced.At(x, y);
                ASSERT_LE(std::abs(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF)), (boxX / 2 + 1) * stepX + 1)
                    << s.picture.width << "x" << s.picture.height << " at " << x << "," << y;
                ASSERT_LE(std::abs(static_cast<int>(a >> 8 & 0xFF) - static_cast<int>(b >> 8 & 0xFF)),
                          (boxY / 2 + 1) * stepY + 1)
                    << s.picture.width << "x" << s.picture.height << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace pokona
