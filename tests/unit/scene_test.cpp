#include <gtest/gtest.h>

#include "saver_fixture.h"

namespace pokona {
namespace {

using testing::SaverRig;
using Seam = testing::Form1TestSeam;
constexpr float kHighest = 0.99999994f;  // the largest float below 1

std::uint32_t Px(int r, int g, int b) { return ToPixel(Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)}); }

TEST(Scene, FishHeightFollowsTheWidth) {
    const std::pair<const char*, int> cases[] = {{"10", 12}, {"25", 31}, {"30", 37}, {"31", 38}, {"400", 500}};
    for (auto [width, height] : cases) {
        SaverRig rig{{"OOKISA", width}};
        Seam::LoadSaverSettings(rig.form);
        EXPECT_EQ(Seam::Settings(rig.form).FishHeight, height) << width;
    }
}

TEST(Scene, NoSettingsFileGivesTheSaversDefaultsReadInOrder) {
    SaverRig rig;
    rig.random.draws = {kHighest, kHighest, 0.0f, 0.0f};
    rig.form.InitScene();
    const std::vector<std::string> order{"HAIKEI", "TOKEI", "KAZU", "OOKISA", "FILEMEI", "SOUND", "HAIKEIQBCOLOR",
                                         "DERUICHI", "SWIMSPEED", "BYOUHYOUJI", "MANBOUSUGATA", "YOUBIHYOUJI",
                                         "MOJIOOKISA"};
    EXPECT_EQ(rig.settings.reads, order);
    EXPECT_TRUE(rig.settings.writes.empty());
    EXPECT_EQ(Seam::Settings(rig.form).BackgroundMode, 6);
    EXPECT_EQ(Seam::Settings(rig.form).DirectionMode, 1);  // the saver swims both ways by default
    EXPECT_EQ(Seam::Settings(rig.form).LastFishIndex, 0);
    EXPECT_EQ(Seam::Settings(rig.form).FishWidth, 30);
    EXPECT_EQ(Seam::Settings(rig.form).FishHeight, 37);
    EXPECT_EQ(Seam::Settings(rig.form).PictureFile, "\\Windows\\花見.bmp");
    EXPECT_DOUBLE_EQ(Seam::ClockPoints(rig.form), 50);
    EXPECT_TRUE(Seam::FirstMouseMove(rig.form));
    EXPECT_EQ(rig.random.seeds, std::vector<float>{36000.0f});  // 10:00:00
    for (std::uint32_t pixel : {Seam::Background(rig.form).At(0, 0), Seam::Background(rig.form).At(1023, 767)})
        EXPECT_EQ(pixel, Px(0, 0, 255));
}

TEST(Scene, GeometryOnA1024By768Screen) {
    SaverRig rig;
    rig.random.draws = {kHighest, kHighest, 0.0f, 0.0f};
    rig.form.InitScene();
    EXPECT_EQ(rig.form.Stage().TwipsPerPixelX, 15);
    EXPECT_EQ(Seam::Background(rig.form).Width(), 1024);
    EXPECT_EQ(Seam::Background(rig.form).Height(), 768);
    EXPECT_EQ(rig.form.Stage().StageWidth, 1024 * 15 - 30);
    EXPECT_EQ(Seam::Fish(rig.form).FishX[0], 993.0f);  // 0 to W - FishWidth - 1
    EXPECT_EQ(Seam::Fish(rig.form).FishY[0], 767.0f);  // 0 to H - 1, not yet kept clear of the bottom
    EXPECT_EQ(Seam::Fish(rig.form).FishV[0], -1.0f);
    EXPECT_FALSE(rig.random.exhausted);

    SaverRig low;
    low.random.draws = {0.0f, 0.0f, 0.0f, kHighest};
    low.form.InitScene();
    EXPECT_EQ(Seam::Fish(low.form).FishX[0], 0.0f);
    EXPECT_EQ(Seam::Fish(low.form).FishY[0], 0.0f);
    EXPECT_EQ(Seam::Fish(low.form).FishV[0], 1.0f);
}

TEST(Scene, TwipsPerPixelFromTheScreensRealDpi) {
    SaverRig rig;
    rig.platform.dpi = 144;  // 150 % scaling
    rig.form.InitScene();
    EXPECT_EQ(rig.form.Stage().TwipsPerPixelX, 10);
    EXPECT_EQ(rig.form.Stage().TwipsPerPixelY, 10);
    EXPECT_EQ(rig.form.Stage().ScreenWidthPx, 1024);
    EXPECT_EQ(rig.form.Stage().StageWidth, 1024 * 10 - 30);
}

TEST(Scene, PlainBackgrounds) {
    struct Case {
        const char* mode;
        const char* colour;
        std::uint32_t pixel;
    };
    const Case cases[] = {
        {"0", "12", Px(0, 0, 255)}, {"1", "12", Px(0, 0, 0)},     {"2", "12", Px(0, 128, 0)},
        {"3", "12", Px(128, 128, 128)}, {"6", "12", Px(255, 0, 0)}, {"6", "7", Px(192, 192, 192)},
        {"6", "16", Px(0, 0, 255)}, {"6", "-1", Px(0, 0, 255)},    {"7", "12", Px(0, 0, 0)},
        {"-3", "12", Px(0, 0, 0)},  {"99999", "12", Px(255, 0, 0)},  // beyond 16 bits: the default 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " colour " << c.colour);
        SaverRig rig{{"HAIKEI", c.mode}, {"HAIKEIQBCOLOR", c.colour}, {"KAZU", "-1"}};
        rig.form.InitScene();
        EXPECT_EQ(Seam::Background(rig.form).At(0, 0), c.pixel);
        EXPECT_EQ(Seam::Background(rig.form).At(1023, 767), c.pixel);
        EXPECT_TRUE(rig.platform.captures.empty());
    }
}

TEST(Scene, PictureBackgroundIsStretchedWithItsBlackMargin) {
    SaverRig rig{{"HAIKEI", "4"}, {"FILEMEI", "C:\\pics\\umi.jpg"}, {"KAZU", "-1"}};
    Image picture(640, 480, Px(0, 255, 0));
    picture.At(0, 0) = Px(255, 0, 0);
    picture.At(639, 479) = Px(255, 255, 0);
    rig.platform.picture = picture;
    rig.form.InitScene();
    const Image& buffer = Seam::Background(rig.form);
    EXPECT_EQ(rig.platform.loadedPaths, std::vector<std::string>{"C:\\pics\\umi.jpg"});
    EXPECT_EQ(buffer.At(0, 0), Px(255, 0, 0));      // a picture pixel covers about 1.6 screen pixels
    EXPECT_EQ(buffer.At(1, 1), Px(255, 0, 0));
    EXPECT_EQ(buffer.At(2, 2), Px(0, 255, 0));
    EXPECT_EQ(buffer.At(1020, 764), Px(255, 255, 0));  // the picture's last pixel
    for (int x = 1021; x < 1024; ++x) EXPECT_EQ(buffer.At(x, 100), 0u) << x;  // three-pixel black strip
    for (int y = 765; y < 768; ++y) EXPECT_EQ(buffer.At(100, y), 0u) << y;
    EXPECT_EQ(buffer.At(1020, 100), Px(0, 255, 0));
}

// A decoder that scales while it decodes gives a quarter of the pixels of a
// picture made of 4 x 4 blocks: the screen is the same, black margin and
// all, on every monitor. The loader is told the largest monitor's size.
TEST(Scene, PictureDecodedSmallerLaysDownTheSameScreen) {
    constexpr int kBlock = 4, kWidth = 640, kHeight = 480;
    auto blockColour = [](int bx, int by) { return Px(bx * 7 % 256, by * 5 % 256, (bx + by) % 256); };
    Image whole(kWidth, kHeight), decoded(kWidth / kBlock, kHeight / kBlock);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) whole.At(x, y) = blockColour(x / kBlock, y / kBlock);
    for (int y = 0; y < decoded.Height(); ++y)
        for (int x = 0; x < decoded.Width(); ++x) decoded.At(x, y) = blockColour(x, y);
    const std::vector<Rect> monitors{{0, 0, 1024, 768}, {1024, 0, 2304, 600}};

    auto screen = [&](const Image& pixels, PixelSize size, std::vector<PixelSize>* shown) {
        SaverRig rig{{"HAIKEI", "4"}, {"FILEMEI", "C:\\pics\\umi.jpg"}, {"KAZU", "-1"}};
        rig.platform.monitors = monitors;
        rig.platform.picture = pixels;
        rig.platform.pictureSize = size;
        rig.form.InitScene();
        if (shown) *shown = rig.platform.shownSizes;
        return Seam::Background(rig.form);
    };
    std::vector<PixelSize> shown;
    const Image fromWhole = screen(whole, {}, nullptr);
    const Image fromDecoded = screen(decoded, {kWidth, kHeight}, &shown);
    EXPECT_EQ(shown, (std::vector<PixelSize>{{1280, 768}}));
    ASSERT_EQ(fromDecoded.Width(), fromWhole.Width());
    ASSERT_EQ(fromDecoded.Height(), fromWhole.Height());
    int differing = 0;
    for (int y = 0; y < fromWhole.Height(); ++y)
        for (int x = 0; x < fromWhole.Width(); ++x) differing += fromDecoded.At(x, y) != fromWhole.At(x, y);
    EXPECT_EQ(differing, 0);
    for (int x = 1021; x < 1024; ++x) EXPECT_EQ(fromDecoded.At(x, 100), 0u) << x;  // the margin kept its width
}

TEST(Scene, UnusablePictureGivesThePlainColour) {
    SaverRig rig{{"HAIKEI", "4"}, {"HAIKEIQBCOLOR", "12"}, {"KAZU", "-1"}};
    rig.form.InitScene();  // the fake loader has no picture
    EXPECT_EQ(Seam::Background(rig.form).At(500, 500), Px(255, 0, 0));
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(Scene, ScreenBackgroundHoldsTheScreenFromPixelOneOn) {
    SaverRig rig{{"HAIKEI", "5"}, {"KAZU", "-1"}};
    Image screen(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) screen.At(x, y) = static_cast<std::uint32_t>((x * 7 + y * 13) | 0x800000);
    rig.platform.screen = screen;
    rig.form.InitScene();
    const Image& buffer = Seam::Background(rig.form);
    EXPECT_EQ(rig.platform.captures, (std::vector<Rect>{{0, 0, 1024, 768}}));
    EXPECT_EQ(buffer.At(1023, 767), screen.At(1023, 767));
    EXPECT_EQ(buffer.At(1, 1), screen.At(1, 1));
    EXPECT_EQ(buffer.At(500, 300), screen.At(500, 300));
    for (int i : {0, 1, 500, 1023}) EXPECT_EQ(buffer.At(i, 0), 0u);
    for (int i : {0, 1, 500, 767}) EXPECT_EQ(buffer.At(0, i), 0u);
}

TEST(Scene, ScreenThatThePlatformCannotGiveShowsThePlainColour) {
    SaverRig rig{{"HAIKEI", "5"}, {"HAIKEIQBCOLOR", "12"}, {"KAZU", "-1"}};
    rig.platform.screen = Image();  // no picture of the desktop to be had
    rig.form.InitScene();
    for (auto [x, y] : {std::pair{0, 0}, {500, 500}, {1023, 767}}) EXPECT_EQ(Seam::Background(rig.form).At(x, y), Px(255, 0, 0));
}

TEST(Scene, FishCountAndSizeFromAHandEditedFileAreHeldToTheirRange) {
    const std::tuple<const char*, const char*, int, int> cases[] = {
        {"5000", "5", 1000, 10}, {"-7", "1000", -1, 400}, {"999", "400", 999, 400}};
    for (auto [kazu, ookisa, lastFish, width] : cases) {
        SaverRig rig{{"KAZU", kazu}, {"OOKISA", ookisa}, {"DERUICHI", "0"}};
        rig.form.InitScene();
        EXPECT_EQ(Seam::Settings(rig.form).LastFishIndex, lastFish);
        EXPECT_EQ(Seam::Settings(rig.form).FishWidth, width);
        EXPECT_EQ(Seam::RightSprite(rig.form, 0).Width(), width);
    }
}

TEST(Scene, ColourMessageOnceAfterAllArePlacedAndNotAgainOnReentry) {
    SaverRig rig{{"KAZU", "2"}, {"MANBOUSUGATA", "4"}, {"DERUICHI", "0"}};
    rig.form.InitScene();
    const std::vector<std::string> once{std::string(BugMessage) + "3002/20011011 [4]"};
    EXPECT_EQ(rig.messages.shown, once);
    EXPECT_EQ(rig.random.taken, 3 * 3);  // x, y and the speed per fish; no colour draws
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(Seam::Fish(rig.form).FishColour[i], 0);
    // A fish sent back in later asks again: colour 0, and no second box.
    EXPECT_EQ(Seam::MakeManboColor(rig.form), 0);
    EXPECT_EQ(rig.messages.shown, once);

    SaverRig none{{"KAZU", "-1"}, {"MANBOUSUGATA", "4"}};
    none.form.InitScene();
    EXPECT_TRUE(none.messages.shown.empty());
    EXPECT_EQ(none.random.taken, 0);
    EXPECT_EQ(Seam::RightMask(none.form).Width(), 30);  // the sprites are scaled all the same
}

TEST(Scene, ColourfulFishTakeTheirColoursInASecondPass) {
    SaverRig rig{{"KAZU", "1"}, {"MANBOUSUGATA", "1"}, {"DERUICHI", "0"}};
    rig.random.draws = {0.1f, 0.1f, 0.0f, 0.2f, 0.2f, 0.0f, 0.99f, 0.3f};
    rig.form.InitScene();
    EXPECT_EQ(Seam::Fish(rig.form).FishColour[0], 6);
    EXPECT_EQ(Seam::Fish(rig.form).FishColour[1], 2);
    EXPECT_FALSE(rig.random.exhausted);
}

TEST(Scene, SpritesAreScaledFromTheArtAndOneColumnAndRowOfGround) {
    SaverRig rig{{"OOKISA", "400"}, {"KAZU", "-1"}};
    rig.form.InitScene();
    const Image& sprite = Seam::RightSprite(rig.form, 2);
    const Image& mask = Seam::RightMask(rig.form);
    ASSERT_EQ(sprite.Width(), 400);
    ASSERT_EQ(sprite.Height(), 500);
    const std::uint32_t colour = ToPixel(PaletteColour(3));
    EXPECT_EQ(sprite.At(0, 0), colour);
    EXPECT_EQ(sprite.At(397, 496), colour);
    EXPECT_EQ(mask.At(397, 496), 0u);
    // The column and row beyond the art: transparent in the mask, black in
    // the sprite, so nothing shows there.
    EXPECT_EQ(mask.At(399, 10), 0xFFFFFFu);
    EXPECT_EQ(mask.At(10, 499), 0xFFFFFFu);
    EXPECT_EQ(sprite.At(399, 10), 0u);
    EXPECT_EQ(sprite.At(10, 499), 0u);
    EXPECT_EQ(Seam::LeftSprite(rig.form, 2).At(0, 0), 0xFFFFFFu);  // the left-facing set

    SaverRig small{{"OOKISA", "30"}, {"KAZU", "-1"}};
    small.form.InitScene();
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(Seam::RightMask(small.form).At(x, y), 0u);  // reduction keeps only art pixels
}

TEST(Scene, ScaledRealArtKeepsOnlyPaletteColours) {
    for (const char* width : {"30", "400"}) {
        SaverRig rig{{"OOKISA", width}, {"KAZU", "-1"}};
        rig.platform.art = testing::RealArt;
        rig.form.InitScene();
        for (const Image* image : {&Seam::RightSprite(rig.form, 1), &Seam::LeftSprite(rig.form, 1)}) {
            for (int y = 0; y < image->Height(); ++y)
                for (int x = 0; x < image->Width(); ++x) {
                    std::uint32_t p = image->At(x, y);
                    ASSERT_TRUE(p == 0 || p == 0xFFFFFF || p == ToPixel(PaletteColour(1)) || p == ToPixel(PaletteColour(9)))
                        << width << " at " << x << "," << y;
                    const Image& mask = image == &Seam::RightSprite(rig.form, 1) ? Seam::RightMask(rig.form) : Seam::LeftMask(rig.form);
                    if (p != 0) {
                        ASSERT_EQ(mask.At(x, y), 0u) << "a coloured pixel outside the mask at " << x << "," << y;
                    }
                }
        }
    }
}

TEST(Scene, ClockSizeIsARealNumberOfPointsHeldToItsRangeOrItsDefaultBeyondSixteenBits) {
    const std::pair<const char*, double> cases[] = {{"12.5", 12.5}, {"500", 200}, {"abc", 8}, {"8", 8}, {"100000", 50}};
    for (auto [text, points] : cases) {
        SaverRig rig{{"MOJIOOKISA", text}, {"KAZU", "-1"}};
        rig.form.InitScene();
        EXPECT_DOUBLE_EQ(Seam::ClockPoints(rig.form), points) << text;
    }
}

}  // namespace
}  // namespace pokona
