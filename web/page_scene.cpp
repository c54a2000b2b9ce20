#include "web/page_scene.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>

#include "core/picture_header.h"
#include "saver/display.h"
#include "saver/sound_names.h"
#include "saver/stage_cap.h"
#include "settings/background_mode.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {

// The page's half (Module.pokonaPage, web/pokona_page.js).
EM_JS(void, page_now, (int* fields), {
    const now = new Date();
    const f = [now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(), now.getMinutes(),
               now.getSeconds(), now.getMilliseconds(), now.getDay()];
    for (let i = 0; i < 8; ++i) HEAP32[(fields >> 2) + i] = f[i];
});
EM_JS(void, page_console, (const char* text), { console.warn(UTF8ToString(text)); });
// A salt for the random numbers, so that two pages opened at the same moment
// show different scenes.
EM_JS(unsigned, page_salt, (), {
    const word = new Uint32Array(1);
    crypto.getRandomValues(word);
    return word[0];
});
EM_JS(void, page_present, (const std::uint32_t* rgba, int width, int height, int left, int top, const int* rects,
                           int count),
      { Module.pokonaPage.present(rgba, width, height, left, top, rects, count); });
EM_JS(void, page_play_wave, (int n, const std::int16_t* samples, int count, int rate),
      { Module.pokonaPage.playWave(n, samples, count, rate); });
// Asks the page for the picture it holds, at no more than shownWidth x
// shownHeight pixels; it answers later through pokona_picture.
EM_JS(void, page_request_picture, (int shownWidth, int shownHeight),
      { Module.pokonaPage.requestPicture(shownWidth, shownHeight); });

// The core's 0x00RRGGBB as the canvas's bytes R, G, B, A (opaque), which a
// little-endian 32-bit word holds as 0xAABBGGRR.
inline std::uint32_t CanvasPixel(std::uint32_t pixel) {
    return 0xFF000000u | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

}  // namespace

LocalTime PageClock::Now() {
    int f[8] = {};
    page_now(f);
    LocalTime time;
    time.year = f[0];
    time.month = f[1];
    time.day = f[2];
    time.hour = f[3];
    time.minute = f[4];
    time.second = f[5];
    time.millisecond = f[6];
    time.weekday = f[7];
    return time;
}

void ConsoleMessages::ShowMessage(const std::string& text) {
    page_console((std::string(kApplicationTitle) + ": " + text).c_str());
}

PageScene::PageScene()
    : random_(0.0f, page_salt()),
      // The refresh rate is the page's animation frames', which the host
      // follows as it finds it.
      host_(store_, random_, clock_, messages_, {*this, *this, printer_}, SceneDriver::Sound::On, 0) {}

void PageScene::UseSettings(const PageSettings& settings) {
    settings_ = settings;
    store_ = SectionSettings(settings.settings);
    for (const std::string& ignored : settings.ignored)
        page_console(("pokona: a parameter left out, " + ignored).c_str());
    Restart();
}

bool PageScene::PictureWanted() {
    return ReadInt16Setting(store_, keys::HAIKEI, SettingReader::Saver) == ModeNumber(BackgroundMode::Picture);
}

void PageScene::Resize(int width, int height, double ratio) {
    if (width == width_ && height == height_ && ratio == ratio_) return;
    width_ = width;
    height_ = height;
    ratio_ = ratio;
    Restart();
}

void PageScene::Restart() {
    if (width_ <= 0 || height_ <= 0) return;
    stage_ = CappedStage(width_, height_);
    // Everything set up afresh at the canvas's size; the first pass
    // presents all of it.
    if (!host_.Start()) {
        page_console("pokona: too little memory for the page's image");
        image_ = Image();
        view_ = {};
    }
}

bool PageScene::Frame(double seconds) {
    if (!view_.pixels) return false;
    const bool drawn = host_.StepAtRefresh(seconds);
    if (drawn) ++passes_;
    return drawn;
}

void PageScene::Hidden(bool hidden) {
    hidden_ = hidden;
    // A hidden page is a display nobody looks at: the host rests, and the
    // first pass after it draws and presents everything.
    host_.Rest().Set(DisplayRest::Reason::SessionAway, hidden);
}

int PageScene::Dpi() {
    // The display's pixels per CSS pixel are the desktop's choice of size,
    // as Windows' scaling is: 96 dots per inch at 1.
    return static_cast<int>(std::lround(kDefaultDpi * ratio_));
}

std::optional<DecodedPicture> PageScene::LoadPicture(const std::string&, PixelSize) {
    // Every picture comes through RequestPicture.
    return std::nullopt;
}

bool PageScene::RequestPicture(const std::string&, PixelSize shown) {
    // The picture is the one the page holds, whatever path the settings
    // name: a page reads no files of its own.
    page_request_picture(shown.width, shown.height);
    return true;
}

void PageScene::PictureArrived(const std::uint8_t* rgba, int width, int height, PixelSize size) {
    if (!rgba || width <= 0 || height <= 0 || !PictureWithinCap(static_cast<std::uint64_t>(size.width),
                                                                 static_cast<std::uint64_t>(size.height))) {
        host_.PictureReady(std::nullopt);
        return;
    }
    DecodedPicture picture{Image(width, height), size};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
            picture.pixels.At(x, y) = (static_cast<std::uint32_t>(p[0]) << 16) |
                                      (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
        }
    host_.PictureReady(std::move(picture));
}

void PageScene::Watch(bool watching) {
    // The keys and buttons down as full screen begins (the key that asked
    // for it) end nothing until they are let go and pressed again.
    if (watching)
        presses_.emplace(down_);
    else
        presses_.reset();
}

bool PageScene::Down(int code) {
    if (code >= 0 && code < SaverPresses::kCodes) down_.set(static_cast<std::size_t>(code));
    if (!presses_) return false;
    presses_->Down(code);
    return presses_->Pressed();
}

void PageScene::Up(int code) {
    if (code >= 0 && code < SaverPresses::kCodes) down_.reset(static_cast<std::size_t>(code));
    if (presses_) presses_->Up(code);
}

bool PageScene::PointerAt(double x, double y) {
    if (!presses_ || !view_.pixels) return false;
    // CSS pixels to the stage's device pixels, whose rule turns them into
    // twips.
    return host_.Scene().PointerMoveEnds(x * ratio_ - stage_.left, y * ratio_ - stage_.top);
}

bool PageScene::MakeImage(int width, int height) {
    image_ = Image();
    rgba_.clear();
    view_ = {};
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    image_ = Image(width, height);
    rgba_.assign(pixels, 0xFF000000u);
    if (image_.Empty() || rgba_.size() != pixels) return false;
    view_ = image_.View();
    return true;
}

void PageScene::Present(const std::vector<Rect>& rects) {
    if (!view_.pixels) return;
    std::vector<int> boxes;
    boxes.reserve(rects.size() * 4);
    for (const Rect& given : rects) {
        const Rect r = Intersection(given, {0, 0, view_.width, view_.height});
        if (r.Empty()) continue;
        for (int y = r.top; y < r.bottom; ++y) {
            const std::uint32_t* from = view_.Row(y) + r.left;
            std::uint32_t* to = rgba_.data() + static_cast<std::size_t>(y) * view_.width + r.left;
            for (int x = 0; x < r.Width(); ++x) to[x] = CanvasPixel(from[x]);
        }
        boxes.insert(boxes.end(), {r.left, r.top, r.Width(), r.Height()});
    }
    page_present(rgba_.data(), view_.width, view_.height, stage_.left, stage_.top, boxes.data(),
                 static_cast<int>(boxes.size() / 4));
}

void PageScene::PlayWave(const std::string& name) {
    if (hidden_) return;
    for (int n = 1; n <= kSoundCount; ++n) {
        if (name != SoundFileName(n)) continue;
        // The sound program's own samples, made on first use.
        std::vector<std::int16_t>& samples = sounds_[static_cast<std::size_t>(n - 1)];
        if (samples.empty()) samples = MakeSound(n);
        page_play_wave(n, samples.data(), static_cast<int>(samples.size()), kSoundSampleRate);
        return;
    }
}

}  // namespace pokona
