// The Control Panel's preview: the saver's scene in proportion inside a small
// area, and at full size exactly the saver's own scene.
#include <gtest/gtest.h>

#include <cmath>

#include "saver/preview_scale.h"
#include "saver_fixture.h"

namespace pokona {
namespace {

using testing::SaverRig;
using Seam = testing::Form1TestSeam;

constexpr double kScale = 152.0 / 1920.0;

// The same varied draws for every rig, so two scenes can be compared.
std::deque<float> Draws(int count) {
    std::deque<float> draws;
    for (int i = 0; i < count; ++i) draws.push_back(static_cast<float>(std::fmod(i * 0.618034, 1.0)));
    return draws;
}

// The clock as a small preview prints it: 10-pixel lines, 5 pixels a
// character.
class Lines : public testing::RecordedLines {
public:
    Lines() : RecordedLines(10, 5) {}
};

TEST(PreviewScale, RulesForA152PixelAreaOfA1920PixelScreen) {
    EXPECT_DOUBLE_EQ(PreviewScale(152, 1920), kScale);
    EXPECT_DOUBLE_EQ(PreviewScale(1920, 1920), 1.0);
    EXPECT_DOUBLE_EQ(PreviewScale(2500, 1920), 1.0);  // never larger than the saver's own scene
    EXPECT_DOUBLE_EQ(PreviewScale(152, 0), 1.0);

    struct FishCase {
        std::int16_t width, scaled;
    };
    // 400 x 0.0792 = 31.7; the default 30 would be 2.4 pixels and keeps the
    // smallest preview width; a fish set smaller than that stays as it is.
    for (FishCase c : {FishCase{400, 32}, FishCase{200, 16}, FishCase{30, kPreviewMinFishWidth}, FishCase{10, 10}}) {
        EXPECT_EQ(ScaledFishWidth(c.width, kScale), c.scaled) << c.width;
        EXPECT_EQ(ScaledFishWidth(c.width, 1.0), c.width) << c.width;
    }
    EXPECT_DOUBLE_EQ(ScaledClockPoints(200, kScale), 200 * kScale);
    EXPECT_DOUBLE_EQ(ScaledClockPoints(50, kScale), kPreviewMinClockPoints);
    EXPECT_DOUBLE_EQ(ScaledClockPoints(50, 1.0), 50);
    EXPECT_EQ(ScaledClockMargin(kClockMarginPx, kScale), 2);  // 1.58
    EXPECT_EQ(ScaledClockMargin(kClockMarginPx, 1.0), kClockMarginPx);
}

TEST(PreviewScene, A152By112AreaOfA1920By1080Screen) {
    const std::initializer_list<std::pair<const std::string, std::string>> settings{
        {"KAZU", "9"}, {"OOKISA", "200"}, {"MOJIOOKISA", "120"}, {"HAIKEI", "6"}, {"HAIKEIQBCOLOR", "4"}};
    SaverRig saver{settings};
    saver.platform.width = 1920;
    saver.platform.height = 1080;
    saver.random.draws = Draws(400);
    saver.form.InitScene();

    SaverRig preview{settings};
    preview.platform.width = 152;  // the preview's platform reports its area
    preview.platform.height = 112;
    preview.random.draws = Draws(400);
    preview.form.SetSceneScale(PreviewScale(152, 1920));
    preview.form.InitScene();
    const Form1& f = preview.form;

    // The stage is the area.
    EXPECT_EQ(Seam::Background(f).Width(), 152);
    EXPECT_EQ(Seam::Background(f).Height(), 112);
    EXPECT_EQ(Seam::Background(f).At(151, 111), ToPixel(PaletteColour(4)));
    // The fish: 200 x 0.0792 = 15.8, so 16 x 20, sprites scaled to it.
    EXPECT_EQ(Seam::Settings(f).FishWidth, 16);
    EXPECT_EQ(Seam::Settings(f).FishHeight, 20);
    EXPECT_EQ(f.Stage().StageWidth, 152 * 15 - 16);
    EXPECT_EQ(Seam::RightSprite(f, 0).Width(), 16);
    EXPECT_EQ(Seam::LeftMask(f).Height(), 20);
    // The clock: 120 points x 0.0792 = 9.5 points, 2 pixels from the corner.
    EXPECT_DOUBLE_EQ(Seam::ClockPoints(f), 120 * kScale);
    EXPECT_DOUBLE_EQ(preview.form.ReadClockAppearance().points, 120 * kScale);
    EXPECT_EQ(Seam::ClockMarginPx(f), 2);

    // The stride: each fish's velocity is the saver's in proportion, and the
    // fish lie inside the area.
    for (int i = 0; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Seam::Fish(f).FishV[i], static_cast<float>(Seam::Fish(saver.form).FishV[i] * kScale));
        EXPECT_GE(Seam::Fish(f).FishX[i], 0.0f);
        EXPECT_LT(Seam::Fish(f).FishX[i], 152.0f - 16);
        EXPECT_LT(Seam::Fish(f).FishY[i], 112.0f);
    }
    const auto before = Seam::Fish(f).FishX;
    preview.random.draws = Draws(200);
    preview.form.DrawFrame(preview.Window());
    for (int i = 0; i <= 9; ++i)
        EXPECT_LE(std::fabs(Seam::Fish(f).FishX[i] - before[i]), 4 * std::fabs(Seam::Fish(f).FishV[i]) + 1e-4f)
            << "stride of fish " << i;

    Lines clock;
    preview.form.DrawClock(clock);
    ASSERT_EQ(clock.lines.size(), 2u);
    EXPECT_EQ(clock.lines[0].x, 2);
    EXPECT_EQ(clock.lines[0].y, 2);
    EXPECT_EQ(clock.lines[1].y, 12);
    EXPECT_TRUE(preview.messages.shown.empty());
}

TEST(PreviewScene, AtFullSizeItIsTheSaversScene) {
    const std::initializer_list<std::pair<const std::string, std::string>> settings{
        {"KAZU", "30"}, {"OOKISA", "45"}, {"MANBOUSUGATA", "1"}, {"DERUICHI", "1"}, {"SWIMSPEED", "250"}};
    SaverRig saver{settings};
    SaverRig preview{settings};
    for (SaverRig* rig : {&saver, &preview}) {
        rig->platform.width = 1920;
        rig->platform.height = 1080;
        rig->platform.art = testing::RealArt;
        rig->random.draws = Draws(2000);
    }
    preview.form.SetSceneScale(PreviewScale(1920, 1920));
    saver.form.InitScene();
    preview.form.InitScene();

    Lines saverClock, previewClock;
    for (int frame = 0; frame < 3; ++frame) {
        saver.form.DrawFrame(saver.Window());
        preview.form.DrawFrame(preview.Window());
    }
    saver.form.DrawClock(saverClock);
    preview.form.DrawClock(previewClock);

    EXPECT_EQ(Seam::Settings(preview.form).FishWidth, Seam::Settings(saver.form).FishWidth);
    EXPECT_EQ(preview.form.Stage().StageWidth, saver.form.Stage().StageWidth);
    EXPECT_EQ(Seam::ClockPoints(preview.form), Seam::ClockPoints(saver.form));
    EXPECT_EQ(Seam::Fish(preview.form).FishX, Seam::Fish(saver.form).FishX);
    EXPECT_EQ(Seam::Fish(preview.form).FishY, Seam::Fish(saver.form).FishY);
    EXPECT_EQ(Seam::Fish(preview.form).FishV, Seam::Fish(saver.form).FishV);
    EXPECT_EQ(Seam::Fish(preview.form).FishColour, Seam::Fish(saver.form).FishColour);
    EXPECT_EQ(previewClock.lines, saverClock.lines);
    EXPECT_EQ(previewClock.lines.front().x, kClockMarginPx);
    EXPECT_TRUE(std::equal(preview.window.Data(), preview.window.Data() + 1920 * 1080, saver.window.Data()))
        << "the frames differ";
    EXPECT_FALSE(saver.random.exhausted);
}

}  // namespace
}  // namespace pokona
