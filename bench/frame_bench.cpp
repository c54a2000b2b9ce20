// How much a frame costs beside the floor of a full redraw: one copy of a
// screen-sized buffer. Every case runs in the same process, one after the
// other, and the ratios to the bare copy are printed at the end (processor time of the benchmark thread, which other work on a shared machine disturbs less than wall time), taken from
// the medians when the run is repeated:
//   build/native/bench/pokona_frame_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "art/sunfish_art.h"
#include "bench/bench_settings.h"
#include "saver/form1.h"

namespace {

using namespace pokona;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

class BenchClock : public Clock {
public:
    LocalTime Now() override { return LocalTime{}; }
};

class NoMessages : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

// Monitors of 1920 x 1080 side by side, the first of them the primary.
class BenchPlatform : public SaverPlatform {
public:
    explicit BenchPlatform(int monitors) : monitors_(monitors) {}
    std::vector<Rect> Monitors() override {
        std::vector<Rect> list;
        for (int i = 0; i < monitors_; ++i) list.push_back(RectOfSize(i * kWidth, 0, kWidth, kHeight));
        return list;
    }
    int Dpi() override { return 96; }
    std::optional<DecodedPicture> LoadPicture(const std::string&, PixelSize) override { return std::nullopt; }
    // A screen of many colours, so that the desktop background is copied
    // rather than filled.
    Image CaptureScreen(const Rect& area) override {
        Image screen(area.Width(), area.Height());
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x) screen.At(x, y) = static_cast<std::uint32_t>(x * 0x010203 ^ y * 0x030105) & 0xFFFFFF;
        return screen;
    }
    Image LoadArt(int index) override { return ArtToImage(art_[static_cast<std::size_t>(index)]); }

private:
    int monitors_;
    std::array<ArtPicture, kArtPictureCount> art_ = DrawSunfishArt();
};

// The default settings: one fish, plain background.
const std::map<std::string, std::string> kDefaultScene{};
const std::map<std::string, std::string> k1000Fish{{"KAZU", "999"}, {"OOKISA", "30"}, {"MANBOUSUGATA", "1"}};
// The same over the desktop as it was: a background of many colours.
const std::map<std::string, std::string> k1000FishDesktop{
    {"KAZU", "999"}, {"OOKISA", "30"}, {"MANBOUSUGATA", "1"}, {"HAIKEI", "5"}};

void BM_BareScreenCopy(benchmark::State& state) {
    Image source(kWidth, kHeight, 0x0000FF);
    Image target(kWidth, kHeight);
    for (auto _ : state) {
        std::memcpy(target.Data(), source.Data(), sizeof(std::uint32_t) * kWidth * kHeight);
        benchmark::DoNotOptimize(target.Data());
        benchmark::ClobberMemory();
    }
}

// Frames of one scene on a stage of that many 1920 x 1080 monitors; with
// redrawAll every frame is drawn whole, as before frames followed damage.
void Frames(benchmark::State& state, const std::map<std::string, std::string>& scene, int monitors, bool redrawAll) {
    BenchSettings settings(scene);
    SaverRandom random;
    BenchClock clock;
    NoMessages messages;
    BenchPlatform platform(monitors);
    Form1 form(settings, random, clock, messages, platform);
    form.InitScene();
    Image window(form.Stage().ScreenWidthPx, form.Stage().ScreenHeightPx);
    form.DrawFrame(window.View());
    for (auto _ : state) {
        if (redrawAll) form.RedrawAll();
        form.DrawFrame(window.View());
        benchmark::DoNotOptimize(window.Data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_BareScreenCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, 1000_fish, k1000Fish, 1, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, 1000_fish_full_redraw, k1000Fish, 1, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, 1000_fish_desktop, k1000FishDesktop, 1, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, default_scene, kDefaultScene, 1, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, default_scene_full_redraw, kDefaultScene, 1, true)
    ->Unit(benchmark::kMicrosecond);
// Two 1920 x 1080 monitors side by side: one 3840 x 1080 stage.
BENCHMARK_CAPTURE(Frames, 1000_fish_two_monitors, k1000Fish, 2, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, default_scene_two_monitors, kDefaultScene, 2, false)
    ->Unit(benchmark::kMicrosecond);

// Keeps each case's time per iteration (the median when repeated) and
// prints every case as a multiple of the bare copy at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration && run.repetitions > 1) continue;
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            times_[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
    }
    void PrintRatios() const {
        auto bare = times_.find("BM_BareScreenCopy");
        if (bare == times_.end() || bare->second <= 0) return;
        std::printf("\nper frame, as a multiple of a bare 1920 x 1080 copy (%.1f us):\n", bare->second);
        for (const auto& [name, time] : times_)
            if (name != bare->first) std::printf("  %-40s %.3f\n", name.c_str(), time / bare->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
