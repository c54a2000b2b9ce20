#include "web/frame_benchmark.h"

#include <emscripten.h>

#include <map>
#include <string>

#include "art/sunfish_art.h"
#include "saver/form1.h"
#include "settings/section_settings.h"

namespace pokona {

namespace {

class FixedClock final : public Clock {
public:
    LocalTime Now() override { return LocalTime{}; }
};

class NoMessages final : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

class BenchPlatform final : public SaverPlatform {
public:
    BenchPlatform(int width, int height) : width_(width), height_(height) {}
    std::vector<Rect> Monitors() override { return {RectOfSize(0, 0, width_, height_)}; }
    int Dpi() override { return 96; }
    std::optional<DecodedPicture> LoadPicture(const std::string&, PixelSize) override { return std::nullopt; }
    Image CaptureScreen(const Rect&) override { return {}; }
    Image LoadArt(int index) override { return art_.At(index); }

private:
    int width_, height_;
    SunfishArtImages art_;
};

}  // namespace

double FrameMilliseconds(int count, int width, int height, int frames) {
    // The settings of the native benchmark's 1000-fish case.
    SectionSettings settings(std::map<std::string, std::string>{
        {"KAZU", std::to_string(count - 1)}, {"OOKISA", "30"}, {"MANBOUSUGATA", "1"}});
    SaverRandom random;
    FixedClock clock;
    NoMessages messages;
    BenchPlatform platform(width, height);
    Form1 form(settings, random, clock, messages, platform);
    form.InitScene();
    Image window(form.Stage().ScreenWidthPx, form.Stage().ScreenHeightPx);
    form.DrawFrame(window.View());
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) form.DrawFrame(window.View());
    return frames > 0 ? (emscripten_get_now() - start) / frames : 0;
}

}  // namespace pokona
