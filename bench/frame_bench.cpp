// How much a frame costs beside the floor it cannot go below: one copy of a
// screen-sized buffer. Run: build/native/bench/pokona_frame_bench
#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>

#include "art/sunfish_art.h"
#include "saver/form1.h"

namespace {

using namespace pokona;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

class BenchSettings : public SettingsStore {
public:
    std::string ReadSetting(const std::string& key, const std::string& defaultText) override {
        if (key == "KAZU") return "999";
        if (key == "OOKISA") return "30";
        if (key == "MANBOUSUGATA") return "1";
        return defaultText;
    }
    void WriteSetting(const std::string&, const std::string&) override {}
};

class BenchClock : public Clock {
public:
    LocalTime Now() override { return LocalTime{}; }
};

class NoMessages : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

class BenchPlatform : public SaverPlatform {
public:
    int ScreenWidthPx() override { return kWidth; }
    int ScreenHeightPx() override { return kHeight; }
    double TwipsPerPixelX() override { return 15; }
    double TwipsPerPixelY() override { return 15; }
    std::optional<Image> LoadPicture(const std::string&) override { return std::nullopt; }
    Image CaptureScreen() override { return Image(kWidth, kHeight); }
    Image LoadArt(int index) override { return ArtToImage(art_[static_cast<std::size_t>(index)]); }

private:
    std::array<ArtPicture, kArtPictureCount> art_ = DrawSunfishArt();
};

void BM_BareScreenCopy(benchmark::State& state) {
    Image source(kWidth, kHeight, 0x0000FF);
    Image target(kWidth, kHeight);
    for (auto _ : state) {
        std::memcpy(target.Data(), source.Data(), sizeof(std::uint32_t) * kWidth * kHeight);
        benchmark::DoNotOptimize(target.Data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareScreenCopy)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame1000Fish(benchmark::State& state) {
    BenchSettings settings;
    SaverRandom random;
    BenchClock clock;
    NoMessages messages;
    BenchPlatform platform;
    Form1 form(settings, random, clock, messages, platform);
    form.InitScene();
    Image window(kWidth, kHeight);
    for (auto _ : state) {
        form.DrawFrame(window.View());
        benchmark::DoNotOptimize(window.Data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFrame1000Fish)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
