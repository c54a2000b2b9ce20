/*
 * Builds a Form1 scene from fixed inputs and draws frames into an image of its own. The inputs are
 * a clock that always reports a default LocalTime, a sink that drops messages, and one monitor of
 * the asked size at 96 dpi. No picture loads and the screen captures as empty. FrameMilliseconds
 * times the frames after the one the constructor draws; FrameChecksum hashes the pixels left by
 * the last frame.
 */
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

// The native benchmark's 1000-fish scene (any count) at width x height,
// its first frame drawn.
class BenchScene {
public:
    // KAZU is set to count - 1, so a count of 1000 is written as "999".
    BenchScene(int count, int width, int height)
        : settings_(std::map<std::string, std::string>{
              {"KAZU", std::to_string(count - 1)}, {"OOKISA", "30"}, {"MANBOUSUGATA", "1"}}),
          platform_(width, height),
          form_(settings_, random_, clock_, messages_, platform_) {
        // InitScene comes first because the window's size is read from the stage it sets up, not
        // from width and height directly.
        form_.InitScene();
        window_ = Image(form_.Stage().ScreenWidthPx, form_.Stage().ScreenHeightPx);
        // This first frame is drawn before any timing starts, so FrameMilliseconds leaves it out
        // of the mean.
        form_.DrawFrame(window_.View());
    }
    void Frame() { form_.DrawFrame(window_.View()); }
    const Image& Window() const { return window_; }

private:
    // form_ is built from the five members above it, which are declared, and so constructed,
    // before it; this order must stay.
    SectionSettings settings_;
    SaverRandom random_;
    FixedClock clock_;
    NoMessages messages_;
    BenchPlatform platform_;
    Form1 form_;
    Image window_;
};

}  // namespace

double FrameMilliseconds(int count, int width, int height, int frames) {
    BenchScene scene(count, width, height);
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) scene.Frame();
    // A frames count of zero or less returns 0 rather than dividing by it.
    return frames > 0 ? (emscripten_get_now() - start) / frames : 0;
}

std::uint32_t FrameChecksum(int count, int width, int height, int frames) {
    BenchScene scene(count, width, height);
    for (int i = 0; i < frames; ++i) scene.Frame();
    // These are FNV-1a's 32-bit offset basis and prime; each whole 32-bit pixel is XORed in and
    // the product wraps modulo 2^32.
    std::uint32_t hash = 2166136261u;
    const Image& window = scene.Window();
    // Pixels are taken row by row, so the same pixels in another order give a different number.
    for (int y = 0; y < window.Height(); ++y)
        for (int x = 0; x < window.Width(); ++x) {
            hash ^= window.At(x, y);
            hash *= 16777619u;
        }
    return hash;
}

}  // namespace pokona
