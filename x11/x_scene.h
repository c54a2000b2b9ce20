// The scene in an X window: the scene driver with what it needs from the X
// server (the window image and presenting, the clock through Xft, the
// picture through gdk-pixbuf, the desktop as it was, the art) and the
// window's size as the stage.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "saver/art_layout.h"
#include "saver/form1.h"
#include "saver/scene_driver.h"
#include "x11/presented_image.h"
#include "x11/sound_player.h"
#include "x11/xft_clock.h"

namespace pokona {

// Where the desktop as it was comes from, for the background of mode 5.
enum class DesktopSource {
    Nowhere, // the plain colour is shown instead
    Offered, // the picture XScreenSaver keeps of it on the window, else none
    Root,    // the picture XScreenSaver keeps, else the root window as it is
             // when it is first asked for (before the window is shown)
};

// How large the scene is drawn: as on a screen of the window's size, or as
// the monitor around the window in miniature, the way a settings program's
// small preview window should show the saver.
enum class SceneSize { Window, MonitorInMiniature };

// The sixteen art pictures, drawn once by the art program's own code.
const std::array<Image, kArtPictureCount>& SunfishArt();

class XScene final : public SaverPlatform, public SceneOutput {
public:
    XScene(Display* display, Window window, DesktopSource desktop, SceneSize size, SettingsStore& settings,
           RandomSource& random, Clock& clock, MessageSink& messages, SceneDriver::Sound sound);
    XScene(const XScene&) = delete;
    XScene& operator=(const XScene&) = delete;

    // Sets the scene up at the window's size now (its stage is the window),
    // makes the window image and draws the first frame into it, which the
    // next pass presents. False when the image cannot be made.
    bool SetUp();
    // The window's size when the scene was last set up.
    int Width() const { return width_; }
    int Height() const { return height_; }
    SceneDriver& Driver() { return driver_; }
    // A pass of the driver, once the server has read the frame before.
    void Pass() {
        image_.AwaitPresented();
        driver_.PassUnlessResting();
    }
    // True when the event is the window image's own (a present's end).
    bool TakeEvent(const XEvent& event) { return image_.TakeEvent(event); }
    // Whether the image is shared with the server, and the clock's face.
    bool SharedImage() const { return image_.Shared(); }
    const std::string& ClockFace() const { return clock_.Face(); }

    // SaverPlatform
    std::vector<Rect> Monitors() override;
    int Dpi() override;
    std::optional<DecodedPicture> LoadPicture(const std::string& path, PixelSize shown) override;
    Image CaptureScreen(const Rect& area) override;
    Image LoadArt(int index) override;

    // SceneOutput
    ImageView WindowImage() override { return image_.View(); }
    void Present(const std::vector<Rect>& rects) override { image_.Present(rects); }
    void PlayWave(const std::string& name) override;

private:
    // The desktop in root-window pixels, taken once.
    const Image& Desktop();

    Display* display_;
    Window window_;
    DesktopSource desktopSource_;
    SceneSize size_;
    std::optional<Image> desktop_;
    int width_ = 0, height_ = 0;
    int dpi_;
    PresentedImage image_;
    XftClock clock_;
    std::optional<SoundPlayer> sound_;  // made when the scene has sound
    SceneDriver driver_;
};

}  // namespace pokona
