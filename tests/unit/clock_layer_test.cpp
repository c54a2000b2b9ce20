#include "saver/clock_layer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pokona {
namespace {

// One pixel of a line printed over black and over white, and what the line
// then keeps of it.
struct BlackAndWhiteCase {
    const char* what;
    std::uint32_t overBlack, overWhite;
    std::uint32_t ink, cover;
};

TEST(LineFromBlackAndWhite, InkIsWhatShowsOverBlackAndCoverWhatWhiteAdds) {
    const BlackAndWhiteCase cases[] = {
        {"no text there", 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF},
        {"solid text", 0x10E0F0, 0x10E0F0, 0x10E0F0, 0x000000},
        {"an antialiased edge, per channel", 0x204060, 0xA0C0E0, 0x204060, 0x808080},
        {"white darker than black (a rounding of the printer's) covers nothing", 0x305070, 0x204060,
         0x305070, 0x000000},
    };
    for (const auto& c : cases) {
        Image both(2, 2);  // one line of two pixels, over black then over white
        both.At(1, 0) = c.overBlack;
        both.At(1, 1) = c.overWhite;
        const PrintedClockLine line = LineFromBlackAndWhite({5, 7, 7, 8}, both, 12);
        EXPECT_EQ(line.box, (Rect{5, 7, 7, 8})) << c.what;
        EXPECT_EQ(line.lineHeight, 12) << c.what;
        ASSERT_EQ(line.ink.Width(), 2) << c.what;
        EXPECT_EQ(line.ink.At(1, 0), c.ink) << c.what;
        EXPECT_EQ(line.cover.At(1, 0), c.cover) << c.what;
    }
}

TEST(LineFromBlackAndWhite, ImagesNotTwiceTheBoxGiveNoLine) {
    const PrintedClockLine line = LineFromBlackAndWhite({0, 0, 3, 2}, Image(3, 2), 9);
    EXPECT_TRUE(line.box.Empty());
    EXPECT_EQ(line.lineHeight, 9);
    EXPECT_EQ(line.ink.Width(), 0);
}

}  // namespace
}  // namespace pokona
