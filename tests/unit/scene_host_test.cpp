// The scene host with a front end that records what it is asked: set-up in
// its order (an image of the stage's size, the first frame, the clock's
// look before any clock is printed, everything presented on the first pass),
// a new size set up afresh, no pass while resting and everything after, and
// when the next pass is due on displays of several refresh rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "saver/scene_host.h"
#include "saver_fixture.h"

namespace pokona {
namespace {

using Values = std::map<std::string, std::string>;

struct HostRig : testing::RecordedScene {
    SceneHost host;

    explicit HostRig(Values values, double refreshHz = 60, SceneDriver::Sound sound = SceneDriver::Sound::Off)
        : host(settings, random, clock, messages, {platform, frontEnd, frontEnd}, sound, refreshHz) {
        settings.values = std::move(values);
    }
};

TEST(SceneHost, SetsUpInOrderAndTheFirstPassPrintsTheClockInItsLookAndPresentsEverything) {
    // The whole start at once, and the three steps with a window shown
    // between them: the same order either way.
    const std::pair<const char*, std::function<bool(SceneHost&)>> starts[] = {
        {"at once", [](SceneHost& host) { return host.Start(); }}, {"in steps", [](SceneHost& host) {
                                                                        host.SetUp();
                                                                        const bool made = host.DrawFirstFrame();
                                                                        host.Shown();
                                                                        return made;
                                                                    }}};
    for (const auto& [name, start] : starts) {
        SCOPED_TRACE(name);
        HostRig rig(Values{{"TOKEISHOKU", "12"}, {"TOKEIFONT", "IPAGothic"}, {"TOKEIBOLD", "0"}, {"MOJIOOKISA", "30"}});
        rig.platform.dpi = 144;
        ASSERT_TRUE(start(rig.host));
        EXPECT_EQ(rig.frontEnd.steps, (std::vector<std::string>{"image 1024x768", "frame", "look"}));
        EXPECT_EQ(rig.frontEnd.look.colour, PaletteColour(12));
        EXPECT_EQ(rig.frontEnd.look.font, "IPAGothic");
        EXPECT_FALSE(rig.frontEnd.look.bold);
        EXPECT_DOUBLE_EQ(rig.frontEnd.look.points, 30);
        EXPECT_EQ(rig.frontEnd.lookDpi, 144);

        rig.frontEnd.steps.clear();
        ASSERT_TRUE(rig.host.Step(0.0));
        EXPECT_EQ(rig.frontEnd.Count("clock"), 2) << "the date and the time";
        EXPECT_EQ(rig.frontEnd.steps.back(), "present");
        EXPECT_EQ(rig.frontEnd.presented, (std::vector<Rect>{{0, 0, 1024, 768}}));
    }
}

TEST(SceneHost, AScaleSetsTheSceneUpInMiniature) {
    HostRig rig(Values{{"OOKISA", "100"}});
    rig.platform.width = 152;
    rig.platform.height = 112;
    ASSERT_TRUE(rig.host.Start(PreviewScale(152, 1920)));
    EXPECT_EQ(rig.frontEnd.steps.front(), "image 152x112");
    EXPECT_LT(rig.frontEnd.look.points, 50) << "the clock is scaled with the scene";
}

TEST(SceneHost, ASceneInMiniatureIsNeverHeard) {
    // Sound level 100: every pass of a scene that is heard plays a sound.
    const std::pair<double, bool> cases[] = {{1.0, true}, {PreviewScale(152, 1920), false}};
    for (const auto& [scale, heard] : cases) {
        SCOPED_TRACE(scale);
        HostRig rig(Values{{"SOUND", "100"}}, 60, SceneDriver::Sound::On);
        ASSERT_TRUE(rig.host.Start(scale));
        for (int pass = 0; pass < 5; ++pass) rig.host.Pass();
        const bool played = std::any_of(rig.frontEnd.steps.begin(), rig.frontEnd.steps.end(),
                                        [](const std::string& step) { return step.rfind("sound", 0) == 0; });
        EXPECT_EQ(played, heard);
    }
}

TEST(SceneHost, ANewSizeSetsEverythingUpAgainAtThatSize) {
    HostRig rig(Values{{"SOUND", "0"}});
    ASSERT_TRUE(rig.host.Start());
    rig.host.Step(0.0);
    rig.host.Step(1.0);

    rig.platform.width = 800;
    rig.platform.height = 600;
    rig.frontEnd.steps.clear();
    ASSERT_TRUE(rig.host.Start());
    EXPECT_EQ(rig.frontEnd.steps, (std::vector<std::string>{"image 800x600", "frame", "look"}));
    EXPECT_EQ(rig.host.Scene().Stage().ScreenWidthPx, 800);
    rig.host.Step(2.0);
    EXPECT_EQ(rig.frontEnd.presented, (std::vector<Rect>{{0, 0, 800, 600}}));
}

// The desk as it was, captured at the start: a scene set up again after the
// monitors changed (the screen then shows the saver) keeps it where a
// monitor of then and one of now overlap, and shows the plain colour
// elsewhere, without a capture of its own.
TEST(SceneHost, ASceneSetUpAgainKeepsTheDeskItCapturedWhereAMonitorIsStillThere) {
    const Rect primary{0, 0, 1024, 768}, second{1024, 0, 1824, 600};
    // Each pixel of the desk says where it lay on the virtual screen.
    auto deskAt = [](int x, int y) { return static_cast<std::uint32_t>(0x800000 | (x << 10) | y); };
    constexpr std::uint32_t kPlainRed = 0xFF0000;  // palette colour 12
    struct Change {
        const char* name;
        std::vector<Rect> monitors;
        // Points on the virtual screen and whether the desk is kept there.
        struct Spot {
            int x, y;
            bool kept;
        };
        std::vector<Spot> spots;
    };
    const std::vector<Change> changes{
        {"the same monitors", {primary, second}, {{500, 400, true}, {1500, 300, true}, {1823, 599, true}}},
        {"the second monitor gone", {primary}, {{500, 400, true}, {1023, 767, true}}},
        {"a monitor added at the left",
         {Rect{-800, 100, 0, 700}, primary, second},
         {{-400, 300, false}, {-1, 699, false}, {500, 400, true}, {1500, 300, true}}},
        {"the primary larger, the second gone",
         {Rect{0, 0, 1280, 1024}},
         {{500, 400, true}, {1100, 100, true}, {1100, 700, false}, {100, 900, false}}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        HostRig rig(Values{{"HAIKEI", "5"}, {"HAIKEIQBCOLOR", "12"}, {"KAZU", "0"}, {"SOUND", "0"}});
        rig.platform.monitors = {primary, second};
        rig.platform.screen = Image(1824, 768, 0);
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1824; ++x) rig.platform.screen.At(x, y) = deskAt(x, y);
        ASSERT_TRUE(rig.host.Start());

        rig.platform.monitors = change.monitors;
        ASSERT_TRUE(rig.host.Start());
        EXPECT_EQ(rig.platform.captures.size(), 1u) << "the saver captured itself";
        const SaverStage& stage = rig.host.Scene().Stage();
        const Image& background = testing::Form1TestSeam::Background(rig.host.Scene());
        for (const auto& spot : change.spots) {
            SCOPED_TRACE(std::to_string(spot.x) + "," + std::to_string(spot.y));
            EXPECT_EQ(background.At(spot.x - stage.StageLeftPx, spot.y - stage.StageTopPx),
                      spot.kept ? deskAt(spot.x, spot.y) : kPlainRed);
        }
    }
}

// A platform that decodes the picture meanwhile: set-up asks for it without
// waiting and shows the plain colour; the picture, once ready, replaces it
// and the next pass presents everything. A picture that cannot be used, or
// one that a scene set up again since no longer awaits, leaves the plain
// colour and changes nothing.
TEST(SceneHost, APictureDecodedMeanwhileReplacesThePlainColourWhenItIsReady) {
    constexpr std::uint32_t kPlainRed = 0xFF0000;  // palette colour 12
    constexpr std::uint32_t kPicture = 0x00ABCDEF;
    const Rect stage{0, 0, 64, 48};
    struct Case {
        const char* name;
        bool usable;
        bool setUpAgainWithoutPicture;
        bool shown;
    } cases[] = {
        {"a picture", true, false, true},
        {"no picture", false, false, false},
        {"a picture nothing awaits", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostRig rig(Values{{"HAIKEI", "4"}, {"FILEMEI", "C:\\sea.jpg"}, {"HAIKEIQBCOLOR", "12"}, {"KAZU", "-1"}});
        rig.platform.width = stage.Width();
        rig.platform.height = stage.Height();
        rig.platform.decodesMeanwhile = true;
        ASSERT_TRUE(rig.host.Start());
        EXPECT_EQ(rig.platform.requestedPaths, (std::vector<std::string>{"C:\\sea.jpg"}));
        EXPECT_TRUE(rig.platform.loadedPaths.empty()) << "set-up never waits for the picture";
        EXPECT_EQ(rig.platform.shownSizes, (std::vector<PixelSize>{{64, 48}}));
        const Image& background = testing::Form1TestSeam::Background(rig.host.Scene());
        EXPECT_EQ(background.At(32, 24), kPlainRed);
        if (c.setUpAgainWithoutPicture) {
            rig.settings.values["HAIKEI"] = "6";
            ASSERT_TRUE(rig.host.Start());
        }
        rig.host.Step(0.0);
        rig.frontEnd.presented.clear();

        std::optional<DecodedPicture> picture;
        if (c.usable) picture = DecodedPicture{Image(4, 4, kPicture), PixelSize{4, 4}};
        rig.host.PictureReady(picture);
        rig.host.Step(1.0);
        EXPECT_EQ(background.At(32, 24), c.shown ? kPicture : kPlainRed);
        if (c.shown) {
            EXPECT_EQ(background.At(63, 47), 0x000000u) << "the stretched margin at the right and bottom";
            EXPECT_EQ(rig.frontEnd.presented, (std::vector<Rect>{stage}));
            EXPECT_EQ(rig.frontEnd.image.At(32, 24), kPicture);
        } else {
            EXPECT_NE(rig.frontEnd.presented, (std::vector<Rect>{stage}));
        }
        rig.host.PictureReady(picture);
        EXPECT_EQ(background.At(32, 24), c.shown ? kPicture : kPlainRed) << "a picture comes once per set-up";
    }
}

TEST(SceneHost, AnImageThatCannotBeMadeDrawsNothing) {
    HostRig rig(Values{{"SOUND", "0"}});
    rig.frontEnd.imagesCanBeMade = false;
    EXPECT_FALSE(rig.host.Start());
    EXPECT_EQ(rig.frontEnd.steps, (std::vector<std::string>{"image 1024x768"}));
}

TEST(SceneHost, NoPassWhileRestingAndEverythingPresentedOnTheFirstPassAfter) {
    struct Rest {
        const char* name;
        std::function<void(SceneHost&)> begin;
        std::function<void(SceneHost&)> end;
    };
    const Rest rests[] = {
        {"display off", [](SceneHost& host) { host.Rest().DisplayOn(false); },
         [](SceneHost& host) { host.Rest().DisplayOn(true); }},
        {"system asleep", [](SceneHost& host) { host.Rest().Suspended(true); },
         [](SceneHost& host) { host.Rest().Suspended(false); }},
        {"asleep with the display off, woken with it on",
         [](SceneHost& host) {
             host.Rest().DisplayOn(false);
             host.Rest().Suspended(true);
         },
         [](SceneHost& host) {
             host.Rest().Suspended(false);
             EXPECT_TRUE(host.Resting()) << "the display is still off";
             host.Rest().DisplayOn(true);
         }},
    };
    for (const Rest& rest : rests) {
        SCOPED_TRACE(rest.name);
        HostRig rig(Values{{"KAZU", "5"}, {"SWIMSPEED", "400"}});
        ASSERT_TRUE(rig.host.Start());
        double now = 0;
        for (int pass = 0; pass < 3; ++pass) now = *rig.host.Step(now);
        EXPECT_NE(rig.frontEnd.presented, (std::vector<Rect>{{0, 0, 1024, 768}})) << "an ordinary pass";

        rest.begin(rig.host);
        rig.frontEnd.steps.clear();
        for (int pass = 0; pass < 5; ++pass, now += 1.0) {
            EXPECT_FALSE(rig.host.Step(now).has_value());
            EXPECT_FALSE(rig.host.StepAtRefresh(now));
            EXPECT_FALSE(rig.host.PassUnlessResting());
        }
        EXPECT_TRUE(rig.frontEnd.steps.empty()) << "a pass was drawn while resting";
        rest.end(rig.host);
        ASSERT_TRUE(rig.host.Step(now).has_value());
        EXPECT_EQ(rig.frontEnd.Count("frame"), 1);
        EXPECT_EQ(rig.frontEnd.presented, (std::vector<Rect>{{0, 0, 1024, 768}}));
    }
}

TEST(SceneHost, TheNextPassIsDueOnARefreshAtMostSixtyTimesASecond) {
    struct Case {
        double hz;
        int passesInTwoSeconds;
        std::vector<int> refreshesApart;  // between two passes
        double hzBefore = 0;  // a monitor change from this rate to hz
    };
    const Case cases[] = {{60, 120, {1}},       {144, 120, {2, 3}},     {50, 100, {1}},
                          {240, 120, {4}},      {144, 120, {2, 3}, 60}, {50, 100, {1}, 144}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hz << " Hz, before " << c.hzBefore);
        HostRig rig(Values{}, c.hzBefore > 0 ? c.hzBefore : c.hz);
        ASSERT_TRUE(rig.host.Start());
        double now = 1000.0;  // any steady clock
        if (c.hzBefore > 0) {
            while (now < 1000.5) now = *rig.host.Step(now);
            rig.host.RefreshRateChanged(c.hz);
            now += 0.001;
        }
        rig.frontEnd.steps.clear();
        const double start = now;
        std::vector<double> passes;
        while (now < start + 2.0) {
            const int before = rig.frontEnd.Count("frame");
            const double next = *rig.host.Step(now);
            if (rig.frontEnd.Count("frame") > before) passes.push_back(now);
            // A step woken early by an event draws nothing and keeps its time.
            const int drawn = rig.frontEnd.Count("frame");
            EXPECT_EQ(*rig.host.Step((now + next) / 2), next);
            EXPECT_EQ(rig.frontEnd.Count("frame"), drawn);
            ASSERT_GT(next, now);
            now = next;
        }
        EXPECT_NEAR(static_cast<double>(passes.size()), c.passesInTwoSeconds, 1);
        for (std::size_t i = 1; i < passes.size(); ++i) {
            const double refreshes = (passes[i] - passes[i - 1]) * c.hz;
            EXPECT_NEAR(refreshes, std::round(refreshes), 1e-6) << "a pass between two refreshes";
            EXPECT_TRUE(std::find(c.refreshesApart.begin(), c.refreshesApart.end(),
                                  static_cast<int>(std::lround(refreshes))) != c.refreshesApart.end())
                << refreshes << " refreshes apart";
        }
    }
}

TEST(SceneHost, ARefreshThatWakesTheFrontEndHasAPassAtMostSixtyTimesASecond) {
    for (const double hz : {60.0, 144.0, 50.0}) {
        SCOPED_TRACE(hz);
        HostRig rig(Values{}, hz);
        ASSERT_TRUE(rig.host.Start());
        int drawn = 0;
        for (int refresh = 0; refresh < static_cast<int>(2 * hz); ++refresh)
            drawn += rig.host.StepAtRefresh(refresh / hz) ? 1 : 0;
        EXPECT_NEAR(drawn, 2 * std::min(hz, kPassesPerSecond), 1);
    }
}

TEST(SceneHost, ShortCompositorWaitsLeaveNoStutterAndTheCompositorIsTriedAgain) {
    // A 144 Hz display whose compositor wait returns at once now and then (a
    // pass that presented nothing, or ran past its refresh), and for a while
    // every time (composition paused); the loop is the saver's: the
    // compositor's wait while it waits, else the host's time on a timer.
    const double hz = 144;
    const auto returnsAtOnce = [](int wait) { return wait % 17 == 5 || (wait >= 300 && wait < 312); };
    HostRig rig(Values{{"SOUND", "0"}}, hz);
    ASSERT_TRUE(rig.host.Start());
    CompositorRhythm compositor;
    double now = 10.0;
    int waits = 0;
    std::vector<double> passes;
    std::vector<bool> onCompositor;
    const auto step = [&](bool atRefresh) {
        const int drawn = rig.frontEnd.Count("frame");
        const std::optional<double> next = atRefresh ? std::optional<double>(now) : rig.host.Step(now);
        if (atRefresh) rig.host.StepAtRefresh(now);
        if (rig.frontEnd.Count("frame") > drawn) {
            passes.push_back(now);
            onCompositor.push_back(atRefresh);
        }
        return *next;
    };
    while (now < 20.0) {
        if (compositor.UseCompositor()) {
            const double returned = returnsAtOnce(waits++) ? now + 0.0001 : (std::floor(now * hz) + 1) / hz;
            const bool waited = compositor.Waited(returned - now);
            now = returned;
            if (waited) {
                step(true);
                continue;
            }
        }
        // On the timer: until the host's time, and that pass at once.
        now = step(false);
        compositor.TimerPass();
        step(false);
    }
    ASSERT_GT(passes.size(), 300u);
    for (std::size_t i = 1; i < passes.size(); ++i)
        EXPECT_LE(passes[i] - passes[i - 1], 1.5 / kPassesPerSecond) << "a stutter after " << passes[i - 1];
    for (std::size_t i = 60; i < passes.size(); ++i)
        EXPECT_GE(passes[i] - passes[i - 60], 1.0 - 1.0 / hz) << "more than 60 passes in a second";
    // The compositor keeps the rhythm again after the run of short waits.
    EXPECT_GE(std::count(onCompositor.end() - 60, onCompositor.end(), true), 50);
    EXPECT_TRUE(std::find(onCompositor.begin(), onCompositor.end(), false) != onCompositor.end());
}

}  // namespace
}  // namespace pokona

namespace pokona {
namespace {

// Records the lines printed, where, and what they are.
struct PrintedLines : ClockPrinter {
    struct Line {
        int x, y;
        std::string text;
    };
    void SetLook(const ClockAppearance&, int) override {}
    int PrintLine(int x, int y, const std::string& text) override {
        lines.push_back({x, y, text});
        return 16;
    }
    Rect LineBox(int x, int y, const std::string& text) override {
        return {x, y, x + 8 * static_cast<int>(text.size()), y + 16};
    }
    std::vector<Line> lines;
};

// The frame rate shown: each pass timed on the front end's steady clock
// (here every pass takes 2 ms), and once a second is over its lines are
// printed at the bottom left of the primary monitor, the clock's margin
// from its corner, and presented.
TEST(SceneHost, TheFrameRateShownIsTheHostsTimedPassesAtTheBottomLeft) {
    HostRig rig(Values{{"KAZU", "-1"}});
    rig.platform.monitors = {Rect{0, 0, 800, 600}, Rect{800, 0, 1824, 768}};
    ASSERT_TRUE(rig.host.Start());
    PrintedLines rate;
    double now = 0;
    bool passBegun = false;
    rig.host.ShowPassRate(rate, [&] {
        passBegun = !passBegun;
        return passBegun ? now : now + 0.002;
    });
    // Each pass at the time the last step gave. The pass that ends the
    // first second counts it, and the next one prints what it counted.
    int passes = 0;
    while (rate.lines.empty() && passes < 70) {
        now = rig.host.Step(now).value();
        ++passes;
    }
    EXPECT_GE(passes, 61);
    EXPECT_LE(passes, 62);
    ASSERT_EQ(rate.lines.size(), 2u);
    // The last line lowest, printed first.
    EXPECT_EQ(rate.lines[0].text, "Pass: 2.0 ms");
    EXPECT_EQ(rate.lines[0].x, 20);
    EXPECT_EQ(rate.lines[0].y, 600 - 20 - 16);
    EXPECT_EQ(rate.lines[1].text, "FPS: 60.0");
    EXPECT_EQ(rate.lines[1].y, 600 - 20 - 32);
    const Rect box{20, 600 - 52, 20 + 8 * 12, 600 - 20};
    bool presented = false;
    for (const Rect& r : rig.frontEnd.presented) presented = presented || Intersection(r, box) == box;
    EXPECT_TRUE(presented);
    // The same lines over pixels that were not redrawn are not printed again.
    rig.host.Step(now);
    EXPECT_EQ(rate.lines.size(), 2u);
}

}  // namespace
}  // namespace pokona
