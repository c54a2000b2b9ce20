#include "x11/x_scene.h"

#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <cstdlib>

#include "linux/picture_file.h"
#include "linux/platform.h"
#include "saver/display.h"
#include "saver/preview_scale.h"
#include "saver/stage_cap.h"
#include "x11/x_pixels.h"
#include "x11/x_properties.h"

namespace pokona {

namespace {

// The frame rate's size in points.
constexpr double kPassRatePoints = 12;

XWindowAttributes Attributes(Display* display, Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return attributes;
}

// The dots per inch the desktop asks fonts to be drawn at (the Xft.dpi
// resource that desktops set); the platform's default where none is set.
int DesktopDpi(Display* display) {
    const char* value = XGetDefault(display, "Xft", "dpi");
    const int dpi = value ? static_cast<int>(std::strtod(value, nullptr) + 0.5) : 0;
    return dpi > 0 ? dpi : kDefaultDpi;
}

// The picture of the desktop that XScreenSaver keeps for the programs it
// runs: a pixmap as large as the screen, named by the _SCREENSAVER_SCREENSHOT
// property of its saver window, which is the window it names or one of that
// window's ancestors. None when there is none.
Pixmap OfferedScreenshot(Display* display, Window window) {
    const Atom property = XInternAtom(display, "_SCREENSAVER_SCREENSHOT", False);
    const Window root = DefaultRootWindow(display);
    while (window != None && window != root) {
        if (const auto pixmap = SingleIdProperty(display, window, property, XA_PIXMAP); pixmap && *pixmap != None)
            return static_cast<Pixmap>(*pixmap);
        Window rootReturn = None, parent = None;
        Window* children = nullptr;
        unsigned childCount = 0;
        if (!XQueryTree(display, window, &rootReturn, &parent, &children, &childCount)) break;
        if (children) XFree(children);
        window = parent;
    }
    return None;
}

// The drawable's pixels, or an empty image when they cannot be read.
Image Pixels(Display* display, Drawable drawable) {
    Window root = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth)) return {};
    XImage* image = XGetImage(display, drawable, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return {};
    const XWindowAttributes rootAttributes = Attributes(display, root);
    Image pixels = FromServerImage(image, PixelFormat::Of(rootAttributes.visual, static_cast<int>(depth)));
    XDestroyImage(image);
    return pixels;
}

// RandR's active monitors on the screen of root, the primary first; none
// without RandR.
std::vector<Rect> RandrMonitors(Display* display, Window root) {
    std::vector<Rect> monitors;
    int event = 0, error = 0;
    if (!XRRQueryExtension(display, &event, &error)) return monitors;
    int count = 0;
    XRRMonitorInfo* info = XRRGetMonitors(display, root, True, &count);
    for (int i = 0; i < count; ++i) {
        const Rect monitor = RectOfSize(info[i].x, info[i].y, info[i].width, info[i].height);
        if (info[i].primary)
            monitors.insert(monitors.begin(), monitor);
        else
            monitors.push_back(monitor);
    }
    if (info) XRRFreeMonitors(info);
    return monitors;
}

// Xinerama's screens, the first (its primary) first; none without Xinerama
// or while it is inactive.
std::vector<Rect> XineramaMonitors(Display* display) {
    std::vector<Rect> monitors;
    int event = 0, error = 0;
    if (!XineramaQueryExtension(display, &event, &error) || !XineramaIsActive(display)) return monitors;
    int count = 0;
    XineramaScreenInfo* info = XineramaQueryScreens(display, &count);
    for (int i = 0; i < count; ++i)
        monitors.push_back(RectOfSize(info[i].x_org, info[i].y_org, info[i].width, info[i].height));
    if (info) XFree(info);
    return monitors;
}

// The monitors of the screen of root: RandR's, else Xinerama's (a server
// with Xinerama and no RandR, or a RandR that knows fewer monitors than
// Xinerama does, as nested servers do), else none (the screen is one).
std::vector<Rect> ScreenMonitors(Display* display, Window root) {
    std::vector<Rect> randr = RandrMonitors(display, root);
    std::vector<Rect> xinerama = XineramaMonitors(display);
    return xinerama.size() > randr.size() ? xinerama : randr;
}

// The width of the monitor that holds the window's centre; the screen's
// width where there is none.
int MonitorWidthAround(Display* display, Window window) {
    const XWindowAttributes attributes = Attributes(display, window);
    const Window root = RootWindowOfScreen(attributes.screen);
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display, window, root, attributes.width / 2, attributes.height / 2, &x, &y, &child);
    for (const Rect& monitor : ScreenMonitors(display, root))
        if (Overlaps(monitor, RectOfSize(x, y, 1, 1))) return monitor.Width();
    return WidthOfScreen(attributes.screen);
}

}  // namespace

XScene::XScene(Display* display, Window window, DesktopSource desktop, SceneSize size, SettingsStore& settings,
               RandomSource& random, Clock& clock, MessageSink& messages, SceneDriver::Sound sound, double refreshHz)
    : display_(display),
      window_(window),
      desktopSource_(desktop),
      size_(size),
      dpi_(DesktopDpi(display)),
      image_(display, window, Attributes(display, window).visual, Attributes(display, window).depth),
      clock_(display, XScreenNumberOfScreen(Attributes(display, window).screen), image_),
      host_(settings, random, clock, messages, {*this, *this, clock_}, sound, refreshHz) {
    if (sound == SceneDriver::Sound::On) sound_.emplace();
}

bool XScene::SetUp() {
    const XWindowAttributes attributes = Attributes(display_, window_);
    width_ = attributes.width;
    height_ = attributes.height;
    stage_ = CappedStage(width_, height_);
    // A window drawn into may be on the screen already, and no exposure
    // need come: the host presents all of it on the first pass, and what
    // lies outside a capped stage is made black now.
    const bool started = host_.Start(size_ == SceneSize::MonitorInMiniature
                                         ? PreviewScale(width_, MonitorWidthAround(display_, window_))
                                         : 1.0);
    if (started) ClearAroundStage();
    return started;
}

void XScene::ShowPassRate() {
    if (!rateText_)
        rateText_.emplace(display_, XScreenNumberOfScreen(Attributes(display_, window_).screen), image_,
                          XftClock::Shadow::Black);
    // White figures of a fixed size, whatever the scene's scale, with a
    // black shadow, so that they show over any background.
    ClockAppearance look;
    look.points = kPassRatePoints;
    look.colour = {255, 255, 255};
    look.font = "monospace";
    look.bold = true;
    look.italic = false;
    rateText_->SetLook(look, dpi_);
    host_.ShowPassRate(*rateText_, SteadySeconds);
}

bool XScene::MakeImage(int width, int height) {
    // The image's pixels go to the stage's place in the window.
    const SaverStage& stage = host_.Scene().Stage();
    image_.PlaceAt(stage.StageLeftPx, stage.StageTopPx);
    return image_.Resize(width, height);
}

void XScene::ClearAroundStage() {
    const SaverStage& stage = host_.Scene().Stage();
    image_.ClearAround(RectOfSize(stage.StageLeftPx, stage.StageTopPx, stage.ScreenWidthPx, stage.ScreenHeightPx),
                       width_, height_);
}

std::vector<Rect> XScene::Monitors() {
    // The window is one stage (capped, centred) and its monitors lie in it.
    const Rect whole = stage_;
    std::vector<Rect> monitors;
    // On the root window the monitors are the screen's, the primary first;
    // any other window is one monitor.
    if (window_ == DefaultRootWindow(display_))
        for (const Rect& screens : ScreenMonitors(display_, window_)) {
            const Rect monitor = Intersection(screens, whole);
            if (!monitor.Empty()) monitors.push_back(monitor);
        }
    if (monitors.empty()) monitors.push_back(whole);
    return monitors;
}

std::optional<DecodedPicture> XScene::LoadPicture(const std::string& path, PixelSize shown) {
    std::optional<DecodedPicture> picture = DecodePictureFile(path, shown);
    // Said once, not at every new size of the window.
    if (!picture && !pictureFailureSaid_) {
        std::fprintf(stderr, "pokona: cannot show the picture \"%s\"; the plain colour is shown instead\n",
                     path.c_str());
        pictureFailureSaid_ = true;
    }
    return picture;
}

const Image& XScene::Desktop() {
    if (!desktop_) {
        desktop_.emplace();
        if (desktopSource_ != DesktopSource::Nowhere) {
            if (const Pixmap offered = OfferedScreenshot(display_, window_))
                *desktop_ = Pixels(display_, offered);
            else if (desktopSource_ == DesktopSource::Root)
                *desktop_ = Pixels(display_, DefaultRootWindow(display_));
        }
    }
    return *desktop_;
}

Image XScene::CaptureScreen(const Rect& area) {
    const Image& desktop = Desktop();
    if (desktop.Empty()) return {};
    // The window's place on the root window: the desktop's pixels under it.
    int left = 0, top = 0;
    Window child = None;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &left, &top, &child);
    Image pixels(area.Width(), area.Height());
    for (int y = 0; y < area.Height(); ++y) {
        const int fromY = top + area.top + y;
        if (fromY < 0 || fromY >= desktop.Height()) continue;
        for (int x = 0; x < area.Width(); ++x) {
            const int fromX = left + area.left + x;
            if (fromX >= 0 && fromX < desktop.Width()) pixels.At(x, y) = desktop.At(fromX, fromY);
        }
    }
    return pixels;
}

void XScene::PlayWave(const std::string& name) {
    if (sound_) sound_->Play(name);
}

}  // namespace pokona
