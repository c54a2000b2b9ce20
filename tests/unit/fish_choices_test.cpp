#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "saver_fixture.h"

namespace pokona {
namespace {

using testing::SaverRig;
using Seam = testing::Form1TestSeam;

TEST(FishChoices, VelocityMultiplierAndDirectionFromTheDrawsInOrder) {
    struct Case {
        int directionMode;
        int swimSpeed;
        std::vector<float> draws;
        double velocity;
        int drawsTaken;
    };
    const Case cases[] = {
        {0, 100, {0.0f}, 1.0, 1},
        {0, 100, {0.749f}, 1.0, 1},            // k 14
        {0, 100, {0.75f}, 2.0, 1},             // k 15
        {0, 100, {0.9499f}, 2.0, 1},           // k 18
        {0, 100, {0.96f}, 5.0, 1},             // k 19
        {2, 100, {0.96f}, -5.0, 1},
        {1, 100, {0.0f, 0.49f}, -1.0, 2},      // second draw picks the direction
        {1, 100, {0.0f, 0.5f}, 1.0, 2},
        {1, 50, {0.96f, 0.9f}, 2.5, 2},
        {0, 1, {0.0f}, 0.01, 1},
        {0, 1, {0.8f}, 0.02, 1},
        {0, 1, {0.99f}, 0.05, 1},
        {7, 100, {0.99f}, 0.0, 1},             // no direction: still fish
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.directionMode << " speed " << c.swimSpeed);
        SaverRig rig{{"DERUICHI", std::to_string(c.directionMode)}, {"SWIMSPEED", std::to_string(c.swimSpeed)}};
        Seam::LoadSaverSettings(rig.form);
        rig.random.draws.assign(c.draws.begin(), c.draws.end());
        EXPECT_DOUBLE_EQ(Seam::NewVelocity(rig.form), c.velocity);
        EXPECT_EQ(rig.random.taken, c.drawsTaken);
        EXPECT_FALSE(rig.random.exhausted);
    }
}

TEST(FishChoices, RoamingFollowsTheMinute) {
    SaverRig rig{{"DERUICHI", "3"}};
    Seam::LoadSaverSettings(rig.form);
    rig.clock.Set(testing::At(2001, 1, 1, 1, 12, 59, 0));
    EXPECT_EQ(Seam::SwimDirection(rig.form), -1);
    rig.clock.Set(testing::At(2001, 1, 1, 1, 13, 0, 0));
    EXPECT_EQ(Seam::SwimDirection(rig.form), 1);
    EXPECT_EQ(rig.random.taken, 0);
}

TEST(FishChoices, SeededDistributionOfSpeedsAndDirections) {
    SaverRig rig{{"SWIMSPEED", "100"}, {"DERUICHI", "1"}};
    SaverRandom random(12345.5f);
    Form1 form(rig.settings, random, rig.clock, rig.messages, rig.platform);
    Seam::LoadSaverSettings(form);
    std::map<double, int> counts;
    const int n = 20000;
    for (int i = 0; i < n; ++i) counts[Seam::NewVelocity(form)]++;
    auto share = [&](double a) { return static_cast<double>(counts[a] + counts[-a]) / n; };
    EXPECT_NEAR(share(1), 0.75, 0.02);
    EXPECT_NEAR(share(2), 0.20, 0.02);
    EXPECT_NEAR(share(5), 0.05, 0.01);
    EXPECT_EQ(counts.size(), 6u);
    int negative = counts[-1] + counts[-2] + counts[-5];
    EXPECT_NEAR(static_cast<double>(negative) / n, 0.5, 0.02);
}

TEST(FishChoices, ColourByColourMode) {
    SaverRig rig{{"MANBOUSUGATA", "0"}};
    Seam::LoadSaverSettings(rig.form);
    EXPECT_EQ(Seam::MakeManboColor(rig.form), 0);
    EXPECT_EQ(rig.random.taken, 0);  // single colour draws nothing

    rig.settings.values["MANBOUSUGATA"] = "1";
    Seam::LoadSaverSettings(rig.form);
    rig.random.draws = {0.0f, 0.999f, 0.5f};
    EXPECT_EQ(Seam::MakeManboColor(rig.form), 0);
    EXPECT_EQ(Seam::MakeManboColor(rig.form), 6);
    EXPECT_EQ(Seam::MakeManboColor(rig.form), 3);

    rig.settings.values["MANBOUSUGATA"] = "2";
    Seam::LoadSaverSettings(rig.form);
    EXPECT_EQ(Seam::MakeManboColor(rig.form), 0);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0], std::string(BugMessage) + "3002/20011011 [2]");
}

TEST(SaverRandom, DrawsStayBelowOneAndSeedsDiffer) {
    SaverRandom a(100.25f), b(100.26f);
    bool differ = false;
    for (int i = 0; i < 100000; ++i) {
        float r = a.Next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ASSERT_LT(std::floor(r * 5.0f), 5.0f);
        if (r != b.Next()) differ = true;
    }
    EXPECT_TRUE(differ);
    SaverRandom c(100.25f);
    SaverRandom d(100.25f);
    EXPECT_EQ(c.Next(), d.Next());
}

// Processes seeded at the same moment draw apart by their salts; the same
// salt and seed, or no salt, draw alike, and a new seed keeps the salt.
TEST(SaverRandom, SaltSetsApartProcessesSeededAlike) {
    auto draws = [](SaverRandom random) {
        std::vector<float> out(8);
        for (float& r : out) r = random.Next();
        return out;
    };
    EXPECT_EQ(draws(SaverRandom(100.25f, 0)), draws(SaverRandom(100.25f)));
    EXPECT_EQ(draws(SaverRandom(100.25f, 7)), draws(SaverRandom(100.25f, 7)));
    EXPECT_NE(draws(SaverRandom(100.25f, 7)), draws(SaverRandom(100.25f, 8)));
    EXPECT_NE(draws(SaverRandom(100.25f, 7)), draws(SaverRandom(100.25f)));
    SaverRandom reseeded(5.0f, 7);
    reseeded.Seed(100.25f);
    EXPECT_EQ(draws(reseeded), draws(SaverRandom(100.25f, 7)));
}

}  // namespace
}  // namespace pokona
