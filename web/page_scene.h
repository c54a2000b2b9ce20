// The scene in the page's canvas: the browser's half of the scene's
// contract (saver/front_end.h). The window image lives in the module's
// memory; the changed rectangles are turned into the canvas's RGBA order
// in an image beside it, over which the page keeps one ImageData and puts
// only those rectangles (web/pokona_page.js). The canvas is the page's
// window in device pixels, so the scene is as sharp as the display, and the
// page's animation frames step the scene host. Every call from the page
// comes through web/page_exports.cpp.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art/sunfish_art.h"
#include "core/clock.h"
#include "core/messages.h"
#include "saver/front_end.h"
#include "saver/random.h"
#include "saver/saver_presses.h"
#include "saver/scene_host.h"
#include "settings/section_settings.h"
#include "sounds/wave_synth.h"
#include "web/canvas_clock.h"
#include "web/page_settings.h"

namespace pokona {

// The local time from the browser's Date.
class PageClock final : public Clock {
public:
    LocalTime Now() override;
};

// The saver's messages on the browser's console; nothing waits for them.
class ConsoleMessages final : public MessageSink {
public:
    void ShowMessage(const std::string& text) override;
};

class PageScene final : public SaverPlatform, public SceneOutput {
public:
    PageScene();
    PageScene(const PageScene&) = delete;
    PageScene& operator=(const PageScene&) = delete;

    // The settings the scene runs with from now on (the page's query), the
    // scene set up afresh with them once the canvas has a size.
    void UseSettings(const PageSettings& settings);
    const PageSettings& Settings() const { return settings_; }
    // Whether the settings ask for a picture background.
    bool PictureWanted();

    // The canvas is width x height device pixels at devicePixelRatio ratio:
    // the stage follows it, set up afresh.
    void Resize(int width, int height, double ratio);
    // Sets the scene up afresh at the canvas's size.
    void Restart();
    // An animation frame at seconds: the pass that this refresh has, if any.
    bool Frame(double seconds);
    // Whether the page is hidden (another tab, a minimised window): no pass
    // is drawn and no sound played while it is.
    void Hidden(bool hidden);
    // Passes drawn since the page began.
    long Passes() const { return passes_; }

    // The picture that set-up asked the page for (RequestPicture): its
    // pixels as RGBA, width x height, standing for a picture of the size
    // given; or none (null pixels), which leaves the plain colour.
    void PictureArrived(const std::uint8_t* rgba, int width, int height, PixelSize size);

    // Input in full screen, by the saver's rules; true when it ends the
    // saver (the page leaves full screen). Codes are SaverPresses' (a key's
    // code, or a mouse button's below 8); the pointer is in CSS pixels of
    // the page.
    void Watch(bool watching);
    bool Down(int code);
    void Up(int code);
    bool PointerAt(double x, double y);

    // SaverPlatform
    std::vector<Rect> Monitors() override { return {RectOfSize(0, 0, stage_.Width(), stage_.Height())}; }
    int Dpi() override;
    std::optional<DecodedPicture> LoadPicture(const std::string& path, PixelSize shown) override;
    bool RequestPicture(const std::string& path, PixelSize shown) override;
    // A page is never shown the desktop: the plain colour instead.
    Image CaptureScreen(const Rect&) override { return {}; }
    Image LoadArt(int index) override { return art_.At(index); }

    // SceneOutput
    bool MakeImage(int width, int height) override;
    ImageView WindowImage() override { return view_; }
    void Present(const std::vector<Rect>& rects) override;
    void PlayWave(const std::string& name) override;

private:
    PageSettings settings_;
    SectionSettings store_;
    PageClock clock_;
    ConsoleMessages console_;
    MessagesShownOnce messages_{console_};
    SunfishArtImages art_;
    std::array<std::vector<std::int16_t>, kSoundCount> sounds_;
    int width_ = 0, height_ = 0;  // the canvas in device pixels
    double ratio_ = 1;
    Rect stage_;  // where on the canvas the stage is (CappedStage)
    Image image_;
    ImageView view_;
    // The image's pixels in the canvas's byte order (R, G, B, A).
    std::vector<std::uint32_t> rgba_;
    bool hidden_ = false;
    long passes_ = 0;
    // Keys and buttons down now, and the saver's rule while the page is in
    // full screen.
    std::bitset<SaverPresses::kCodes> down_;
    std::optional<SaverPresses> presses_;
    SaverRandom random_;
    CanvasClock printer_{view_};
    SceneHost host_;
};

}  // namespace pokona
