// The scene on one Wayland output: a GTK window that is a layer-shell
// surface on the overlay layer over the whole output (or a fullscreen window
// where the compositor has no layer shell, or a plain window of its own to
// try the saver in), and the Wayland half of the scene's contract
// (saver/front_end.h) for it. The window image is a cairo image surface at
// the output's buffer scale, whose own pixels the core draws into, shown
// through buffers of the program's own (SurfaceBuffers); the clock
// is printed into it by Pango (PangoClock); the compositor's refreshes that
// show the buffers (their frame callbacks) step the scene host, and GTK's
// frame clock does where there are no buffers. Input and the window's end
// go to the OutputEvents given.
#pragma once

#include <cairo.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/sunfish_art.h"
#include "core/rect.h"
#include "linux/sound_player.h"
#include "saver/front_end.h"
#include "saver/random.h"
#include "saver/scene_host.h"
#include "wayland/pango_clock.h"
#include "wayland/surface_buffers.h"

namespace pokona {

class OutputScene;

// What an output's window hears that concerns the saver as a whole.
class OutputEvents {
public:
    virtual ~OutputEvents() = default;
    // A key or a mouse button went down or up on the window: its input
    // code (SaverPresses), the key's number or a button's code below 8.
    virtual void Down(int code) = 0;
    virtual void Up(int code) = 0;
    // A finger touched the window.
    virtual void Touched() = 0;
    // The pointer is at (x, y), in the window's logical pixels.
    virtual void PointerAt(OutputScene& output, double x, double y) = 0;
    // The compositor or the user closed the window.
    virtual void Closed(OutputScene& output) = 0;
};

// What kind of window the scene is shown in.
enum class OutputWindow {
    Layer,       // a layer-shell surface over the whole output, on top of everything
    Fullscreen,  // a fullscreen window on the output (no layer shell)
    Own,         // a plain window of its own, of any size
};

// What the scene on an output shares with the scenes on the others.
struct SceneShared {
    SettingsStore& settings;
    Clock& clock;
    MessageSink& messages;
    SunfishArtImages& art;
    OutputEvents& events;
    // One for the program's life: its thread outlives any scene.
    SoundPlayer& sound;
};

class OutputScene final : public SaverPlatform, public SceneOutput {
public:
    // monitor is the output (null for the own window). sound: whether this
    // scene's bubbles are heard (on one output only, not once for each).
    OutputScene(GdkMonitor* monitor, OutputWindow kind, SceneShared shared, SceneDriver::Sound sound);
    ~OutputScene() override;
    OutputScene(const OutputScene&) = delete;
    OutputScene& operator=(const OutputScene&) = delete;

    GdkMonitor* Monitor() const { return monitor_; }
    SceneHost& Host() { return host_; }
    // The output's buffer scale: buffer pixels per logical pixel.
    int Scale() const { return scale_; }

    // SaverPlatform
    std::vector<Rect> Monitors() override { return {stage_}; }
    int Dpi() override;
    std::optional<DecodedPicture> LoadPicture(const std::string& path, PixelSize shown) override;
    // The desktop as it was is not offered to Wayland clients: the plain
    // colour is shown instead.
    Image CaptureScreen(const Rect&) override { return {}; }
    Image LoadArt(int index) override { return art_.At(index); }

    // SceneOutput
    bool MakeImage(int width, int height) override;
    ImageView WindowImage() override;
    void Present(const std::vector<Rect>& rects) override;
    void PlayWave(const std::string& name) override;

private:
    static gboolean OnDraw(GtkWidget*, cairo_t* cairo, gpointer self);
    static void OnSizeAllocate(GtkWidget*, GdkRectangle*, gpointer self);
    static void OnScaleChanged(GObject*, GParamSpec*, gpointer self);
    static void OnRealize(GtkWidget*, gpointer self);
    static gboolean OnTick(GtkWidget*, GdkFrameClock* clock, gpointer self);
    static gboolean OnInput(GtkWidget*, GdkEvent* event, gpointer self);
    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);

    // Sets the scene up afresh when the window's size in buffer pixels or
    // its scale changed.
    void FollowWindow();
    void ReleaseImage();
    // A refresh of the compositor's that shows the buffers: the pass it
    // has, if it has one.
    void Refreshed();

    GdkMonitor* monitor_;
    OutputWindow kind_;
    SceneShared shared_;
    bool heard_;  // this scene's bubbles are heard
    SunfishArtImages& art_;
    GtkWidget* window_ = nullptr;
    int scale_ = 1;
    int width_ = 0, height_ = 0;  // the window in buffer pixels
    Rect stage_;                  // where in the window the stage is (CappedStage)
    cairo_surface_t* image_ = nullptr;
    // The buffers the image is shown through on a Wayland window; none
    // elsewhere (a window of its own on another desktop), where GTK paints
    // the image.
    std::unique_ptr<SurfaceBuffers> buffers_;
    guint ticks_ = 0;  // GTK's frame clock's callback, where there are no buffers
    bool pictureFailureSaid_ = false;
    PangoClock clock_;

    // Each output's own, salted apart, so that no two show the same scene.
    SaverRandom random_;
    SceneHost host_;
};

}  // namespace pokona
