// The scene in an X window: the X11 half of the scene's contract
// (saver/front_end.h), with the window's size as the stage: the window image
// and presenting (PresentedImage), the clock through Xft (XftClock), the
// picture through gdk-pixbuf, the desktop as it was, the art and the sounds.
// The scene host runs the scene.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "art/sunfish_art.h"
#include "saver/front_end.h"
#include "saver/scene_host.h"
#include "x11/presented_image.h"
#include "linux/sound_player.h"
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

class XScene final : public SaverPlatform, public SceneOutput {
public:
    // refreshHz as the screen reports it (0 for none).
    XScene(Display* display, Window window, DesktopSource desktop, SceneSize size, SettingsStore& settings,
           RandomSource& random, Clock& clock, MessageSink& messages, SceneDriver::Sound sound, double refreshHz);
    XScene(const XScene&) = delete;
    XScene& operator=(const XScene&) = delete;

    // Sets the scene up at the window's size now (its stage is the window),
    // with its window image and its first frame, which the next pass
    // presents whole. False when the image cannot be made.
    bool SetUp();
    // The window's size when the scene was last set up.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Paints the window black outside the stage, which is smaller than the
    // window when the window is larger than kMaxStagePixels (an exposure
    // there is answered so).
    void ClearAroundStage();
    SceneHost& Host() { return host_; }
    // The frame rate and the time a pass takes shown at the bottom left
    // from now on, printed with Xft as the clock is.
    void ShowPassRate();
    // True when the event is the window image's own (a present's end).
    bool TakeEvent(const XEvent& event) { return image_.TakeEvent(event); }

    // SaverPlatform
    std::vector<Rect> Monitors() override;
    int Dpi() override { return dpi_; }
    std::optional<DecodedPicture> LoadPicture(const std::string& path, PixelSize shown) override;
    Image CaptureScreen(const Rect& area) override;
    Image LoadArt(int index) override { return art_.At(index); }

    // SceneOutput
    bool MakeImage(int width, int height) override;
    // The image once the server has read what was presented from it last,
    // so that the frame may draw over it.
    ImageView WindowImage() override {
        image_.AwaitPresented();
        return image_.View();
    }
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
    bool pictureFailureSaid_ = false;
    int width_ = 0, height_ = 0;
    Rect stage_;  // where in the window the stage is (CappedStage)
    int dpi_;
    SunfishArtImages art_;
    PresentedImage image_;
    XftClock clock_;
    std::optional<XftClock> rateText_;  // made when the frame rate is shown
    std::optional<SoundPlayer> sound_;  // made when the scene has sound
    SceneHost host_;
};

}  // namespace pokona
