// The stage over several monitors: the bounding box of their rectangles, the
// fish swimming across all of them, a picture on each, the desktop captured
// over the whole, and the clock at the primary monitor's corner.
#include <gtest/gtest.h>

#include "saver/display.h"
#include "saver_fixture.h"

namespace pokona {
namespace {

using testing::SaverRig;
using Seam = testing::Form1TestSeam;

std::uint32_t Px(int r, int g, int b) {
    return ToPixel(Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
}

// The primary 1024 x 768 at (0, 0) and an 800 x 600 monitor to its right.
const std::vector<Rect> kSideBySide{{0, 0, 1024, 768}, RectOfSize(1024, 0, 800, 600)};
// The same primary with the second monitor to its left, lower down.
const std::vector<Rect> kSecondOnTheLeft{{0, 0, 1024, 768}, RectOfSize(-800, 100, 800, 600)};

TEST(Display, TwipsPerPixelIsTheNearestWholeNumberTiesToEven) {
    const std::pair<int, int> cases[] = {{96, 15}, {120, 12}, {144, 10}, {168, 9}, {192, 8},  // 7.5 gives 8
                                         {320, 4},                                              // 4.5 gives 4
                                         {72, 20}, {0, 15}, {-5, 15}, {5000, 1}};
    for (auto [dpi, twips] : cases) EXPECT_EQ(TwipsPerPixel(dpi), twips) << dpi;
}

// A window centred over another on the second monitor of kSideBySide
// (1024,0 to 1824,600), kept on that monitor.
TEST(Display, CentredOverARectangleAndKeptInsideAnother) {
    const Rect second = kSideBySide[1];
    struct Case {
        const char* name;
        Rect over;
        int width, height;
        Rect expected;
    };
    const Case cases[] = {
        {"fits", RectOfSize(1300, 200, 300, 220), 200, 100, RectOfSize(1350, 260, 200, 100)},
        {"odd difference", RectOfSize(1300, 200, 301, 221), 200, 100, RectOfSize(1350, 260, 200, 100)},
        {"larger than what it is over", RectOfSize(1300, 200, 300, 220), 401, 321, RectOfSize(1249, 149, 401, 321)},
        {"past the right and bottom edges", RectOfSize(1700, 500, 100, 80), 300, 200, RectOfSize(1524, 400, 300, 200)},
        {"past the left and top edges", RectOfSize(1000, -50, 100, 80), 300, 200, RectOfSize(1024, 0, 300, 200)},
        {"larger than the monitor", RectOfSize(1300, 200, 300, 220), 930, 640, RectOfSize(1024, 0, 930, 640)},
    };
    for (const Case& c : cases) EXPECT_EQ(CentredOver(c.over, c.width, c.height, second), c.expected) << c.name;
}

TEST(Display, BoundingBoxHoldsEveryRectangle) {
    EXPECT_EQ(BoundingBox(kSideBySide), (Rect{0, 0, 1824, 768}));
    EXPECT_EQ(BoundingBox(kSecondOnTheLeft), RectOfSize(-800, 0, 1824, 768));
    EXPECT_EQ(BoundingBox({RectOfSize(10, 20, 30, 40)}), RectOfSize(10, 20, 30, 40));
    EXPECT_EQ(BoundingBox({}), Rect{});
    EXPECT_EQ(FontPixelHeight(50, 96), 67);  // 66.67
    EXPECT_EQ(FontPixelHeight(9, 144), 18);
    EXPECT_EQ(FontPixelHeight(7.5, 96), 10);  // exactly 10
    EXPECT_EQ(FontPixelHeight(2.25, 96), 3);  // 3.0
    EXPECT_EQ(FontPixelHeight(0.375, 96), 1);  // a half rounds away from zero
}

TEST(Display, LengthsInTwipsAndAt96DpiRoundHalvesAwayFromZero) {
    struct Case {
        int length, dpi, fromTwips, from96;
    };
    const Case cases[] = {
        {1440, 96, 96, 1440},  {1440, 144, 144, 2160}, {15, 96, 1, 15},   {7, 96, 0, 7},
        {8, 96, 1, 8},  // 0.533
        {5, 144, 1, 8},  // 0.5 and 7.5: halves go up
        {-5, 144, -1, -8}, {3, 168, 0, 5},  // 5.25
        {0, 144, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelsFromTwips(c.length, c.dpi), c.fromTwips) << c.length << " at " << c.dpi;
        EXPECT_EQ(ScaledFrom96(c.length, c.dpi), c.from96) << c.length << " at " << c.dpi;
    }
}

TEST(Stage, IsTheBoundingBoxWithEachMonitorInStagePixels) {
    for (const auto& monitors : {kSideBySide, kSecondOnTheLeft}) {
        SaverRig rig{{"KAZU", "-1"}};
        rig.platform.monitors = monitors;
        rig.form.InitScene();
        const Rect box = BoundingBox(monitors);
        EXPECT_EQ(rig.form.Stage().StageLeftPx, box.left);
        EXPECT_EQ(rig.form.Stage().StageTopPx, box.top);
        EXPECT_EQ(rig.form.Stage().ScreenWidthPx, 1824);
        EXPECT_EQ(rig.form.Stage().ScreenHeightPx, 768);
        EXPECT_EQ(rig.form.Stage().StageWidth, 1824 * 15 - 30);
        EXPECT_EQ(Seam::Background(rig.form).Width(), 1824);
        ASSERT_EQ(rig.form.Stage().Monitors.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(rig.form.Stage().Monitors[i].left, monitors[i].left - box.left);
            EXPECT_EQ(rig.form.Stage().Monitors[i].top, monitors[i].top - box.top);
            EXPECT_EQ(rig.form.Stage().Monitors[i].Width(), monitors[i].Width());
            EXPECT_EQ(rig.form.Stage().Monitors[i].Height(), monitors[i].Height());
        }
    }
}

TEST(Stage, FishArePlacedAndSwimAcrossEveryMonitor) {
    SaverRig rig{{"DERUICHI", "0"}, {"HAIKEIQBCOLOR", "12"}};
    rig.platform.monitors = kSideBySide;
    rig.random.draws = {0.99999994f, 0.99999994f, 0.0f, 0.0f};
    rig.form.InitScene();
    EXPECT_EQ(Seam::Fish(rig.form).FishX[0], 1793.0f);  // 0 to 1824 - FishWidth - 1, on the second monitor
    EXPECT_EQ(Seam::Fish(rig.form).FishY[0], 767.0f);

    // A fish on the primary near its right edge swims on into the second
    // monitor: it is not sent back in, and is drawn where it now is.
    rig.random = testing::ScriptedRandom();
    FishSchool& fish = testing::Form1TestSeam::Fish(rig.form);
    fish.FishX[0] = 1010;
    fish.FishY[0] = 300;
    fish.FishV[0] = 5;
    fish.FishColour[0] = 2;
    rig.random.draws = {0.99999994f, 0.4f};  // four steps forward, no jitter
    rig.form.DrawFrame(rig.Window());
    EXPECT_EQ(Seam::Fish(rig.form).FishX[0], 1030.0f);
    EXPECT_EQ(Seam::Fish(rig.form).FishV[0], 5.0f);
    EXPECT_TRUE(rig.random.draws.empty());
    EXPECT_EQ(rig.window.At(1029, 310), Px(255, 0, 0));  // the background
    EXPECT_EQ(rig.window.At(1030, 310), ToPixel(PaletteColour(3)));
    EXPECT_EQ(rig.window.At(1059, 310), ToPixel(PaletteColour(3)));
    EXPECT_EQ(rig.window.At(1823, 767), Px(255, 0, 0));  // colours fill the whole stage

    // The right limit is that of the whole stage: 1824 - 2 - 30.
    fish.FishX[0] = 1792;
    rig.random.draws = {0.0f, 0.4f};
    rig.form.DrawFrame(rig.Window());
    EXPECT_EQ(Seam::Fish(rig.form).FishX[0], 1792.0f);
    rig.random.draws = {0.2f, 0.4f, 0.5f, 0.5f};  // one step beyond: back in at the left
    rig.form.DrawFrame(rig.Window());
    EXPECT_EQ(Seam::Fish(rig.form).FishX[0], 0.0f);
    EXPECT_TRUE(rig.random.draws.empty());
}

TEST(Stage, APictureIsStretchedOntoEachMonitor) {
    SaverRig rig{{"HAIKEI", "4"}, {"KAZU", "-1"}};
    rig.platform.monitors = kSecondOnTheLeft;
    // Two halves: red on the left, green on the right.
    Image picture(100, 50, Px(255, 0, 0));
    for (int y = 0; y < 50; ++y)
        for (int x = 50; x < 100; ++x) picture.At(x, y) = Px(0, 255, 0);
    rig.platform.picture = picture;
    rig.form.InitScene();
    const Image& buffer = Seam::Background(rig.form);
    EXPECT_EQ(rig.platform.loadedPaths.size(), 1u);  // loaded once, stretched twice
    for (const Rect& m : rig.form.Stage().Monitors) {
        SCOPED_TRACE(::testing::Message() << "monitor at " << m.left << "," << m.top);
        // Each monitor maps 102 x 52 source pixels (the picture and its
        // two-pixel black margin) onto its own width and height.
        const int halfX = m.Width() * 50 / 102, edgeX = m.Width() * 100 / 102, edgeY = m.Height() * 50 / 52;
        EXPECT_EQ(buffer.At(m.left, m.top), Px(255, 0, 0));
        EXPECT_EQ(buffer.At(m.left + halfX - 2, m.top + edgeY - 2), Px(255, 0, 0));
        EXPECT_EQ(buffer.At(m.left + halfX + 2, m.top), Px(0, 255, 0));
        EXPECT_EQ(buffer.At(m.left + edgeX - 2, m.top + edgeY - 2), Px(0, 255, 0));
        EXPECT_EQ(buffer.At(m.right - 1, m.top + 10), 0u);   // the black strip at its right
        EXPECT_EQ(buffer.At(m.left + 10, m.bottom - 1), 0u);  // and at its bottom
    }
}

TEST(Stage, TheDesktopIsCapturedOverTheWholeStageShiftedByOnePixel) {
    SaverRig rig{{"HAIKEI", "5"}, {"KAZU", "-1"}};
    rig.platform.monitors = kSecondOnTheLeft;
    Image screen(1824, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1824; ++x) screen.At(x, y) = static_cast<std::uint32_t>((x * 7 + y * 13) | 0x800000);
    rig.platform.screen = screen;
    rig.form.InitScene();
    EXPECT_EQ(rig.platform.captures, (std::vector<Rect>{RectOfSize(-800, 0, 1824, 768)}));
    const Image& buffer = Seam::Background(rig.form);
    for (auto [x, y] : {std::pair{1, 1}, {799, 100}, {800, 0 + 1}, {1823, 767}, {1000, 500}})
        EXPECT_EQ(buffer.At(x, y), screen.At(x, y)) << x << "," << y;
    for (int i : {0, 1, 900, 1823}) EXPECT_EQ(buffer.At(i, 0), 0u);
    for (int i : {0, 1, 767}) EXPECT_EQ(buffer.At(0, i), 0u);
}

}  // namespace
}  // namespace pokona
