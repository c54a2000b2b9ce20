// The scene driver's pass: its steps in order (the sound chance, the frame,
// the clock, presenting), and the sound only where the scene has sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "saver/scene_driver.h"
#include "saver/sound_names.h"
#include "saver_fixture.h"

namespace pokona {
namespace {


struct DriverRig : testing::RecordedScene {
    SceneDriver driver;

    DriverRig(SceneDriver::Sound sound, std::map<std::string, std::string> values)
        : driver(settings, random, clock, messages, platform, frontEnd, frontEnd) {
        settings.values = std::move(values);
        driver.SetUp(sound);
        frontEnd.MakeImage(1024, 768);
        driver.DrawFirstFrame();
        frontEnd.steps.clear();
    }
};

TEST(SceneDriver, APassPlaysTheSoundChanceThenDrawsTheFramePrintsTheClockAndPresents) {
    // Sound level 100: the chance of 50 plays, and the second draw picks the
    // second sound.
    DriverRig rig(SceneDriver::Sound::On, {{"SOUND", "100"}, {"TOKEIWOHYOUJISURUKA", "0"}});
    rig.random.draws = {0.5f, 0.4f};
    rig.driver.Pass();
    ASSERT_GE(rig.frontEnd.steps.size(), 4u);
    EXPECT_EQ(rig.frontEnd.steps.front(), "sound " + SoundFileName(2));
    EXPECT_EQ(rig.frontEnd.steps[1], "frame");
    EXPECT_EQ(rig.frontEnd.steps.back(), "present");
    EXPECT_NE(std::find(rig.frontEnd.steps.begin(), rig.frontEnd.steps.end(), "clock"), rig.frontEnd.steps.end());
    EXPECT_EQ(rig.frontEnd.presented, rig.driver.ChangedRects());
}

TEST(SceneDriver, ASceneWithoutSoundNeverDrawsTheSoundChance) {
    DriverRig rig(SceneDriver::Sound::Off, {{"SOUND", "100"}, {"KAZU", "-1"}});
    const int taken = rig.random.taken;
    rig.driver.Pass();
    EXPECT_EQ(rig.random.taken, taken) << "the sound chance took a draw";
    for (const std::string& step : rig.frontEnd.steps) EXPECT_NE(step.rfind("sound", 0), 0u) << step;
}

}  // namespace
}  // namespace pokona
