#include <gtest/gtest.h>

#include <map>

#include "saver_fixture.h"

namespace pokona {
namespace {

using testing::SaverRig;
using Seam = testing::Form1TestSeam;

TEST(MouseMoveRule, FirstMoveRecordsThenAnyOtherPixelEnds) {
    SaverRig rig;
    rig.form.InitScene();  // set-up makes the next move the first
    EXPECT_FALSE(rig.form.MouseMoveEnds(7500, 6000));  // anywhere: only recorded
    EXPECT_FALSE(Seam::FirstMouseMove(rig.form));
    EXPECT_EQ(Seam::LastMouseX(rig.form), 7500);
    EXPECT_FALSE(rig.form.MouseMoveEnds(7500, 6000));  // the same position again
    EXPECT_TRUE(rig.form.MouseMoveEnds(7515, 6000));   // one pixel away
    EXPECT_TRUE(rig.form.MouseMoveEnds(7500, 5985));
}

TEST(MouseMoveRule, PositionsBeyondSixteenBitsOfTwips) {
    SaverRig rig;
    rig.form.InitScene();
    EXPECT_FALSE(rig.form.MouseMoveEnds(3839 * 15, 2159 * 15));
    EXPECT_EQ(Seam::LastMouseX(rig.form), 3839 * 15);
    EXPECT_FALSE(rig.form.MouseMoveEnds(3839 * 15, 2159 * 15));
    EXPECT_TRUE(rig.form.MouseMoveEnds(3838 * 15, 2159 * 15));
}

TEST(MouseMoveRule, PixelsAreTurnedIntoTwipsAtTheStagesTwipsPerPixel) {
    SaverRig rig;
    rig.form.InitScene();
    const double perPixel = rig.form.Stage().TwipsPerPixelX;
    ASSERT_GT(perPixel, 1.0);
    EXPECT_FALSE(rig.form.PointerMoveEnds(500, 400));
    EXPECT_EQ(Seam::LastMouseX(rig.form), static_cast<int>(500 * perPixel));
    EXPECT_FALSE(rig.form.PointerMoveEnds(500 + 0.5 / perPixel, 400));  // under one twip
    EXPECT_TRUE(rig.form.PointerMoveEnds(501, 400));
}

TEST(SoundChance, NeverAtLevelZeroAndTheNameFromASecondDraw) {
    SaverRig rig{{"SOUND", "0"}};
    Seam::LoadSaverSettings(rig.form);
    rig.random.draws = {0.0f};
    EXPECT_EQ(rig.form.SoundChance(), std::nullopt);
    EXPECT_EQ(rig.random.taken, 1);

    rig.settings.values["SOUND"] = "20";
    Seam::LoadSaverSettings(rig.form);
    rig.random.draws = {0.2f, 0.5f};  // 20 > 20 is false
    EXPECT_EQ(rig.form.SoundChance(), std::nullopt);
    rig.random.draws = {0.19f, 0.0f, 0.19f, 0.5f, 0.19f, 0.99f};
    EXPECT_EQ(rig.form.SoundChance(), "ポコナ1.WAV");
    EXPECT_EQ(rig.form.SoundChance(), "ポコナ2.WAV");
    EXPECT_EQ(rig.form.SoundChance(), "ポコナ3.WAV");
}

TEST(SoundChance, LevelTwentyPlaysAboutOnePassInFiveWithEqualNames) {
    SaverRig rig{{"SOUND", "20"}};
    SaverRandom random(4321.0f);
    Form1 form(rig.settings, random, rig.clock, rig.messages, rig.platform);
    Seam::LoadSaverSettings(form);
    std::map<std::string, int> played;
    const int passes = 30000;
    for (int i = 0; i < passes; ++i)
        if (auto name = form.SoundChance()) played[*name]++;
    int total = 0;
    for (auto& [name, count] : played) total += count;
    EXPECT_NEAR(static_cast<double>(total) / passes, 0.2, 0.01);
    ASSERT_EQ(played.size(), 3u);
    for (auto& [name, count] : played) EXPECT_NEAR(static_cast<double>(count) / total, 1.0 / 3, 0.03) << name;
}

}  // namespace
}  // namespace pokona
