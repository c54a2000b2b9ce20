#include "wayland/output_scene.h"

#include <gtk-layer-shell.h>

#include <cstdio>

#include "linux/picture_file.h"
#include "linux/platform.h"
#include "saver/display.h"
#include "saver/stage_cap.h"

namespace pokona {

namespace {

// The refresh rate the output reports, in Hertz; 0 for none.
double RefreshHz(GdkMonitor* monitor) { return monitor ? gdk_monitor_get_refresh_rate(monitor) / 1000.0 : 0; }

// The title and the layer's namespace, by which a compositor's rules can
// name the saver's surfaces.
constexpr char kWindowName[] = "pokona";

// A mouse button's input code beside the keys' (SaverPresses): the buttons
// take the codes below 8, which no key has (the keys' codes are the
// compositor's key numbers plus 8).
int ButtonCode(guint button) { return button < 8 ? static_cast<int>(button) : 0; }

}  // namespace

OutputScene::OutputScene(GdkMonitor* monitor, OutputWindow kind, SceneShared shared, SceneDriver::Sound sound)
    : monitor_(monitor),
      kind_(kind),
      shared_(shared),
      heard_(sound == SceneDriver::Sound::On),
      art_(shared.art),
      random_(0.0f, ProcessSalt()),
      host_(shared.settings, random_, shared.clock, shared.messages, {*this, *this, clock_}, sound,
            RefreshHz(monitor)) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(window_);
    gtk_window_set_title(window, kWindowName);
    gtk_widget_set_app_paintable(window_, TRUE);
    switch (kind) {
        case OutputWindow::Layer:
            gtk_layer_init_for_window(window);
            gtk_layer_set_namespace(window, kWindowName);
            gtk_layer_set_layer(window, GTK_LAYER_SHELL_LAYER_OVERLAY);
            gtk_layer_set_monitor(window, monitor);
            for (const GtkLayerShellEdge edge : {GTK_LAYER_SHELL_EDGE_LEFT, GTK_LAYER_SHELL_EDGE_RIGHT,
                                                 GTK_LAYER_SHELL_EDGE_TOP, GTK_LAYER_SHELL_EDGE_BOTTOM})
                gtk_layer_set_anchor(window, edge, TRUE);
            // Over the panels' reserved edges too: the whole output.
            gtk_layer_set_exclusive_zone(window, -1);
            gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_EXCLUSIVE);
            break;
        case OutputWindow::Fullscreen: {
            GdkDisplay* display = gdk_monitor_get_display(monitor);
            for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
                if (gdk_display_get_monitor(display, i) == monitor)
                    gtk_window_fullscreen_on_monitor(window, gtk_widget_get_screen(window_), i);
            gtk_window_set_keep_above(window, TRUE);
            break;
        }
        case OutputWindow::Own: gtk_window_set_default_size(window, 1024, 768); break;
    }
    if (kind != OutputWindow::Own) {
        gtk_widget_add_events(window_, GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK | GDK_BUTTON_PRESS_MASK |
                                           GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                                           GDK_TOUCH_MASK);
        for (const char* signal : {"key-press-event", "key-release-event", "button-press-event",
                                   "button-release-event", "touch-event", "motion-notify-event", "enter-notify-event"})
            g_signal_connect(window_, signal, G_CALLBACK(OnInput), this);
    }
    g_signal_connect(window_, "realize", G_CALLBACK(OnRealize), this);
    g_signal_connect(window_, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(window_, "size-allocate", G_CALLBACK(OnSizeAllocate), this);
    g_signal_connect(window_, "notify::scale-factor", G_CALLBACK(OnScaleChanged), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
    gtk_widget_show(window_);
}

OutputScene::~OutputScene() {
    buffers_.reset();
    gtk_widget_destroy(window_);
    clock_.PrintInto(nullptr);
    ReleaseImage();
}

void OutputScene::ReleaseImage() {
    if (image_) cairo_surface_destroy(image_);
    image_ = nullptr;
}

int OutputScene::Dpi() {
    // A Wayland output says no dots per inch that fonts should follow; its
    // scale is the desktop's choice of size, as Windows' scaling is.
    return kDefaultDpi * scale_;
}

std::optional<DecodedPicture> OutputScene::LoadPicture(const std::string& path, PixelSize shown) {
    std::optional<DecodedPicture> picture = DecodePictureFile(path, shown);
    // Said once, not at every new size of the window.
    if (!picture && !pictureFailureSaid_) {
        std::fprintf(stderr, "pokona-wayland: cannot show the picture \"%s\"; the plain colour is shown instead\n",
                     path.c_str());
        pictureFailureSaid_ = true;
    }
    return picture;
}

bool OutputScene::MakeImage(int width, int height) {
    clock_.PrintInto(nullptr);
    ReleaseImage();
    // CAIRO_FORMAT_RGB24 is a 32-bit pixel 0x??RRGGBB in the machine's byte
    // order: the core's own pixels, so the frame is drawn straight into the
    // surface that Pango prints the clock into.
    image_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(image_) != CAIRO_STATUS_SUCCESS) {
        ReleaseImage();
        return false;
    }
    clock_.PrintInto(image_);
    return true;
}

ImageView OutputScene::WindowImage() {
    // The frame is drawn into the image itself; the buffers shown hold
    // copies.
    if (!image_) return {};
    cairo_surface_flush(image_);
    return {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image_)),
            cairo_image_surface_get_width(image_), cairo_image_surface_get_height(image_),
            cairo_image_surface_get_stride(image_) / 4};
}

void OutputScene::Present(const std::vector<Rect>& rects) {
    if (!image_) return;
    if (buffers_) {
        buffers_->Present(WindowImage(), rects);
        return;
    }
    for (const Rect& rect : rects) {
        cairo_surface_mark_dirty_rectangle(image_, rect.left, rect.top, rect.Width(), rect.Height());
        // The window's logical pixels that hold these buffer pixels.
        const int left = (stage_.left + rect.left) / scale_;
        const int top = (stage_.top + rect.top) / scale_;
        const int right = (stage_.left + rect.right + scale_ - 1) / scale_;
        const int bottom = (stage_.top + rect.bottom + scale_ - 1) / scale_;
        gtk_widget_queue_draw_area(window_, left, top, right - left, bottom - top);
    }
}

void OutputScene::PlayWave(const std::string& name) {
    if (heard_) shared_.sound.Play(name);
}

void OutputScene::FollowWindow() {
    // The window's surface, which the buffers go over, is made with it.
    if (!gtk_widget_get_realized(window_)) return;
    const int scale = gtk_widget_get_scale_factor(window_);
    const int width = gtk_widget_get_allocated_width(window_) * scale;
    const int height = gtk_widget_get_allocated_height(window_) * scale;
    if (width <= 0 || height <= 0 || (width == width_ && height == height_ && scale == scale_)) return;
    scale_ = scale;
    width_ = width;
    height_ = height;
    stage_ = CappedStage(width, height);
    if (!buffers_) {
        buffers_ = std::make_unique<SurfaceBuffers>(gtk_widget_get_window(window_), [this] { Refreshed(); });
        if (!buffers_->Ready()) buffers_.reset();
    }
    if (buffers_ && !buffers_->Resize(stage_.Width(), stage_.Height(), scale, stage_.left, stage_.top)) {
        std::fprintf(stderr, "pokona-wayland: too little memory for the window's buffers\n");
        buffers_.reset();
    }
    // Paced by the subsurface's frame callbacks where there are buffers,
    // else by GTK's frame clock, which wakes at every refresh of its own.
    if (buffers_ && ticks_) gtk_widget_remove_tick_callback(window_, ticks_);
    if (buffers_) ticks_ = 0;
    if (!buffers_ && !ticks_) ticks_ = gtk_widget_add_tick_callback(window_, OnTick, this, nullptr);
    // The stage follows the window: everything is set up afresh at its new
    // size, and the first pass presents all of it.
    if (!host_.Start()) {
        std::fprintf(stderr, "pokona-wayland: too little memory for the window's image\n");
        ReleaseImage();
    }
    gtk_widget_queue_draw(window_);
    // The first frame shown at once, whole: the refreshes that show it call
    // back for the passes after it.
    if (buffers_ && image_) {
        buffers_->Present(WindowImage(), {Rect{0, 0, stage_.Width(), stage_.Height()}});
        buffers_->Show(WindowImage());
    }
}

void OutputScene::Refreshed() {
    if (!image_) return;
    // What the last pass drew, shown on this refresh; then this refresh's
    // pass, shown on the next.
    buffers_->Show(WindowImage());
    host_.StepAtRefresh(static_cast<double>(g_get_monotonic_time()) / 1e6);
}

gboolean OutputScene::OnDraw(GtkWidget*, cairo_t* cairo, gpointer self) {
    auto& scene = *static_cast<OutputScene*>(self);
    // Black around a capped stage (and before the first frame).
    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_paint(cairo);
    // The image's own buffers lie over the window.
    if (!scene.image_ || scene.buffers_) return TRUE;
    // One image pixel on one buffer pixel: the window's surface is at the
    // output's scale.
    cairo_scale(cairo, 1.0 / scene.scale_, 1.0 / scene.scale_);
    cairo_set_source_surface(cairo, scene.image_, scene.stage_.left, scene.stage_.top);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cairo);
    return TRUE;
}

void OutputScene::OnSizeAllocate(GtkWidget*, GdkRectangle*, gpointer self) {
    static_cast<OutputScene*>(self)->FollowWindow();
}

void OutputScene::OnScaleChanged(GObject*, GParamSpec*, gpointer self) {
    static_cast<OutputScene*>(self)->FollowWindow();
}

void OutputScene::OnRealize(GtkWidget* widget, gpointer self) {
    auto& scene = *static_cast<OutputScene*>(self);
    if (scene.kind_ != OutputWindow::Own) {
        // No pointer over the saver.
        GdkWindow* window = gtk_widget_get_window(widget);
        GdkCursor* blank = gdk_cursor_new_for_display(gdk_window_get_display(window), GDK_BLANK_CURSOR);
        gdk_window_set_cursor(window, blank);
        g_object_unref(blank);
    }
    scene.FollowWindow();
}

gboolean OutputScene::OnTick(GtkWidget*, GdkFrameClock* clock, gpointer self) {
    auto& scene = *static_cast<OutputScene*>(self);
    // The pass that this tick of GTK's frame clock has, if it has one; its
    // time is in microseconds.
    if (scene.image_) scene.host_.StepAtRefresh(static_cast<double>(gdk_frame_clock_get_frame_time(clock)) / 1e6);
    return G_SOURCE_CONTINUE;
}

gboolean OutputScene::OnInput(GtkWidget*, GdkEvent* event, gpointer self) {
    auto& scene = *static_cast<OutputScene*>(self);
    OutputEvents& events = scene.shared_.events;
    switch (event->type) {
        case GDK_KEY_PRESS: events.Down(event->key.hardware_keycode); break;
        case GDK_KEY_RELEASE: events.Up(event->key.hardware_keycode); break;
        case GDK_BUTTON_PRESS: events.Down(ButtonCode(event->button.button)); break;
        case GDK_BUTTON_RELEASE: events.Up(ButtonCode(event->button.button)); break;
        case GDK_TOUCH_BEGIN: events.Touched(); break;
        case GDK_MOTION_NOTIFY: events.PointerAt(scene, event->motion.x, event->motion.y); break;
        case GDK_ENTER_NOTIFY: events.PointerAt(scene, event->crossing.x, event->crossing.y); break;
        default: break;
    }
    return TRUE;
}

gboolean OutputScene::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
    auto& scene = *static_cast<OutputScene*>(self);
    scene.shared_.events.Closed(scene);
    return TRUE;  // the window stays until its output's scene goes
}

}  // namespace pokona
