#include <gtest/gtest.h>

#include "saver/compositing.h"
#include "saver_fixture.h"

namespace pokona {
namespace {

using testing::SaverRig;
using Seam = testing::Form1TestSeam;
constexpr float kHighest = 0.99999994f;
constexpr float kStay = 0.0f;      // stride draw: zero steps
constexpr float kOneStep = 0.2f;   // stride draw: one step
constexpr float kNoJitter = 0.4f;  // jitter draw: floor(2) - 2 = 0

std::uint32_t Colouring(int n) { return ToPixel(PaletteColour(static_cast<ColourIndex>(n + 1))); }

// A scene set up with the given settings; the draws of set-up are spent, and
// the frame's draws come from the script handed in afterwards.
void SetUpScene(SaverRig& rig) {
    rig.random.fallback = 0.0f;
    rig.form.InitScene();
    rig.random = testing::ScriptedRandom();
}

void Place(SaverRig& rig, int i, float x, float y, float v, int colour = 0) {
    FishSchool& fish = testing::Form1TestSeam::Fish(rig.form);
    fish.FishX[i] = x;
    fish.FishY[i] = y;
    fish.FishV[i] = v;
    fish.FishColour[i] = static_cast<std::int16_t>(colour);
}

TEST(Frame, BackgroundOnlyWithoutFish) {
    SaverRig rig{{"KAZU", "-1"}, {"HAIKEIQBCOLOR", "12"}};
    SetUpScene(rig);
    rig.form.DrawFrame(rig.Window());
    for (auto [x, y] : {std::pair{0, 0}, {1023, 767}, {500, 400}}) EXPECT_EQ(rig.window.At(x, y), 0xFF0000u);
    EXPECT_EQ(rig.random.taken, 0);
}

TEST(Frame, EdgesAndLimitsOnA1024By768Screen) {
    struct Case {
        const char* direction;
        float x, y, v;
        std::vector<float> draws;
        float newX, newY, newV;
    };
    const Case cases[] = {
        // RightLimit is 992: a fish may sit on it, one step beyond comes back at 0.
        {"0", 992, 100, 1, {kStay, kNoJitter}, 992, 100, 1},
        {"0", 992, 100, 1, {kOneStep, kNoJitter, 0.8f, 0.5f}, 0, 369, 2},
        // Leftwards: a fish below 0 comes back at RightLimit + v, y below BottomLimit 738.
        {"2", 0, 100, -1, {kOneStep, kNoJitter, 0.0f, kHighest}, 991, 737, -1},
        {"2", 0, 100, -1, {kStay, kNoJitter}, 0, 100, -1},  // exactly 0 stays
        // Both ways: the new place follows the new velocity, not the edge left by.
        {"1", 992, 100, 1, {kOneStep, kNoJitter, 0.0f, 0.0f, 0.0f}, 991, 0, -1},
        // Clamps: top, then bottom at 768 - FishWidth.
        {"0", 100, 1, 1, {kStay, 0.0f}, 100, 0, 1},
        {"0", 100, 760, 1, {kStay, kNoJitter}, 100, 738, 1},
        // Jitter scales with the speed: +2 steps of 5.
        {"0", 100, 300, 5, {kStay, kHighest}, 100, 310, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << " x " << c.x << " draws " << c.draws.size());
        SaverRig rig{{"DERUICHI", c.direction}};
        SetUpScene(rig);
        Place(rig, 0, c.x, c.y, c.v);
        rig.random.draws.assign(c.draws.begin(), c.draws.end());
        rig.form.DrawFrame(rig.Window());
        EXPECT_EQ(Seam::Fish(rig.form).FishX[0], c.newX);
        EXPECT_EQ(Seam::Fish(rig.form).FishY[0], c.newY);
        EXPECT_EQ(Seam::Fish(rig.form).FishV[0], c.newV);
        EXPECT_FALSE(rig.random.exhausted);
        EXPECT_TRUE(rig.random.draws.empty());
    }
}

TEST(Frame, FishAtTheBottomLimitIsClippedAtTheWindowsEdge) {
    SaverRig rig{{"DERUICHI", "0"}};
    SetUpScene(rig);
    Place(rig, 0, 992, 738, 1, 3);
    rig.random.draws = {kStay, kNoJitter};
    rig.form.DrawFrame(rig.Window());
    EXPECT_EQ(rig.window.At(992, 738), Colouring(3));
    EXPECT_EQ(rig.window.At(1021, 767), Colouring(3));  // its lowest 7 rows lie below the window
    EXPECT_EQ(rig.window.At(991, 738), 0x0000FFu);
    EXPECT_EQ(rig.window.At(1022, 767), 0x0000FFu);  // never drawn beyond the right limit
}

TEST(Frame, DrawingPositionIsRoundedHalfToEven) {
    SaverRig rig{{"DERUICHI", "0"}, {"KAZU", "1"}, {"SWIMSPEED", "50"}};
    SetUpScene(rig);
    Place(rig, 0, 10, 100, 0.5f, 1);
    Place(rig, 1, 11, 300, 0.5f, 2);
    rig.random.draws = {kOneStep, kNoJitter, kOneStep, kNoJitter};
    rig.form.DrawFrame(rig.Window());
    EXPECT_EQ(Seam::Fish(rig.form).FishX[0], 10.5f);
    EXPECT_EQ(rig.window.At(10, 100), Colouring(1));  // 10.5 drawn at 10
    EXPECT_EQ(rig.window.At(40, 100), 0x0000FFu);
    EXPECT_EQ(Seam::Fish(rig.form).FishX[1], 11.5f);
    EXPECT_EQ(rig.window.At(11, 300), 0x0000FFu);  // 11.5 drawn at 12
    EXPECT_EQ(rig.window.At(12, 300), Colouring(2));
}

TEST(Frame, RoamingSchoolTurnsTogetherAtAnOddMinute) {
    SaverRig rig{{"DERUICHI", "3"}, {"KAZU", "2"}};
    SetUpScene(rig);
    for (int i = 0; i < 3; ++i) Place(rig, i, 200.0f + 100 * i, 100.0f * (i + 1), i == 1 ? -2.0f : 2.0f);
    rig.clock.Set(testing::At(2001, 1, 1, 1, 12, 1, 0));
    rig.random.draws = {kStay, kNoJitter, kStay, kNoJitter, kStay, kNoJitter};
    const int before = rig.clock.count;
    rig.form.DrawFrame(rig.Window());
    EXPECT_EQ(rig.clock.count - before, 1);  // one sign for the whole frame
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Seam::Fish(rig.form).FishV[i], -2.0f);
        EXPECT_EQ(rig.window.At(200 + 100 * i, 100 * (i + 1)), 0xFFFFFFu);  // the left-facing picture
    }
}

TEST(Frame, StillFishWithoutADirection) {
    SaverRig rig{{"DERUICHI", "9"}};
    SetUpScene(rig);
    EXPECT_EQ(Seam::Fish(rig.form).FishV[0], 0.0f);
    Place(rig, 0, 50, 60, 0.0f);
    rig.random.draws = {kHighest, kHighest};
    rig.form.DrawFrame(rig.Window());
    EXPECT_EQ(Seam::Fish(rig.form).FishX[0], 50.0f);
    EXPECT_EQ(Seam::Fish(rig.form).FishY[0], 60.0f);
    EXPECT_EQ(rig.window.At(50, 60), 0xFFFFFFu);  // faces left
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(Frame, WindowLowerThanAFishPutsItAtTheNegativeBottomLimit) {
    SaverRig rig{{"DERUICHI", "0"}};
    rig.platform.height = 20;
    SetUpScene(rig);
    Place(rig, 0, 100, 5, 1);
    rig.random.draws = {kStay, kNoJitter};
    rig.form.DrawFrame(rig.Window());
    EXPECT_EQ(Seam::Fish(rig.form).FishY[0], -10.0f);
    EXPECT_EQ(rig.window.At(100, 0), Colouring(0));
}

TEST(Frame, HigherIndexDrawnOverLowerAndColourMessageOnReentry) {
    SaverRig rig{{"DERUICHI", "0"}, {"KAZU", "1"}};
    SetUpScene(rig);
    Place(rig, 0, 300, 300, 1, 4);
    Place(rig, 1, 310, 310, 1, 5);
    rig.random.draws = {kStay, kNoJitter, kStay, kNoJitter};
    rig.form.DrawFrame(rig.Window());
    EXPECT_EQ(rig.window.At(305, 305), Colouring(4));
    EXPECT_EQ(rig.window.At(315, 315), Colouring(5));

    rig.settings.values["MANBOUSUGATA"] = "3";
    Seam::LoadSaverSettings(rig.form);
    Place(rig, 0, 992, 300, 1, 4);
    rig.random.draws = {kOneStep, kNoJitter, 0.0f, 0.0f, kStay, kNoJitter};
    rig.form.DrawFrame(rig.Window());
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0], std::string(BugMessage) + "3002/20011011 [3]");
    EXPECT_EQ(Seam::Fish(rig.form).FishColour[0], 0);
}

TEST(Frame, SurroundIsTransparentAndBlackDetailsStayBlack) {
    SaverRig rig{{"DERUICHI", "0"}, {"OOKISA", "195"}, {"HAIKEIQBCOLOR", "12"}};
    rig.platform.art = testing::RealArt;
    SetUpScene(rig);
    Place(rig, 0, 100, 100, 1, 2);
    rig.random.draws = {kStay, kNoJitter};
    rig.form.DrawFrame(rig.Window());
    const Image& mask = Seam::RightMask(rig.form);
    const Image& sprite = Seam::RightSprite(rig.form, 2);
    int black = 0, coloured = 0;
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) {
            const std::uint32_t shown = rig.window.At(100 + x, 100 + y);
            if (mask.At(x, y) != 0) {
                ASSERT_EQ(shown, 0xFF0000u) << x << "," << y;
            } else {
                ASSERT_EQ(shown, sprite.At(x, y)) << x << "," << y;
                (shown == 0 ? black : coloured)++;
            }
        }
    EXPECT_GT(black, 0);  // eye and gill
    EXPECT_GT(coloured, black);
}

TEST(Compositing, MaskedDrawIsClippedOnEverySide) {
    Image dst(8, 6, 0x00FF00);
    Image mask(4, 3, 0);
    Image sprite(4, 3, 0x0000FF);
    for (auto [x, y] : {std::pair{-2, -1}, {6, 4}, {-10, 0}, {0, 10}}) DrawMasked(dst.View(), x, y, mask.View(), sprite.View());
    EXPECT_EQ(dst.At(0, 0), 0x0000FFu);
    EXPECT_EQ(dst.At(1, 1), 0x0000FFu);
    EXPECT_EQ(dst.At(2, 0), 0x00FF00u);
    EXPECT_EQ(dst.At(7, 5), 0x0000FFu);
    EXPECT_EQ(dst.At(5, 5), 0x00FF00u);
}

// A background of one colour is filled rather than copied: only an image
// with every pixel alike has a sole colour, an image with one pixel off
// anywhere has none.
TEST(Compositing, SoleColourOnlyWhenEveryPixelIsAlike) {
    Image image(7, 5, 0x102030);
    EXPECT_EQ(SoleColour(image.View()), 0x102030u);
    for (auto [x, y] : {std::pair{0, 0}, {6, 4}, {3, 2}, {6, 0}}) {
        Image odd = image;
        odd.At(x, y) = 0x102031;
        EXPECT_EQ(SoleColour(odd.View()), std::nullopt) << x << "," << y;
    }
    // Only the pixels within the view's width count, not the rest of a row.
    Image wide(9, 3, 0x445566);
    wide.At(8, 1) = 0;
    EXPECT_EQ(SoleColour(ImageView{wide.Data(), 8, 3, 9}), 0x445566u);
    EXPECT_EQ(SoleColour(Image().View()), std::nullopt);
}

// Padded columns change nothing under them: a padded mask and sprite draw
// exactly what the unpadded pair draws, over any pixel.
TEST(Compositing, PaddedColumnsChangeNothing) {
    Image mask(5, 2, 0x00FF00), sprite(5, 2, 0x0000FF);
    Image plain(12, 4), padded(12, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x) plain.At(x, y) = padded.At(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 977 + y * 131);
    DrawMasked(plain.View(), 3, 1, mask.View(), sprite.View());
    DrawMasked(padded.View(), 3, 1, PadColumns(mask.View(), 8, 0xFFFFFFFFu).View(), PadColumns(sprite.View(), 8, 0).View());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(padded.At(x, y), plain.At(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace pokona
