// pokona: the saver as an X11 program, as XScreenSaver runs its programs.
// It draws into the window XScreenSaver names ("--root"), a window given by
// number ("--window-id"), or a window of its own ("--window", the default),
// and runs until it is told to end: SIGTERM or SIGINT, the window manager
// closing its own window, or the window drawn into going away.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <string_view>
#include <optional>
#include <string>
#include <vector>

#include "linux/end_signals.h"
#include "saver/random.h"
#include "version.h"
#include "linux/platform.h"
#include "linux/saver_command_line.h"
#include "x11/program_options.h"
#include "x11/target_window.h"
#include "x11/x_errors.h"
#include "x11/x_scene.h"

namespace {

using namespace pokona;

void PrintHelp() {
    std::printf("Usage: pokona [--window | --root | --window-id ID] [--settings FILE] [options]\n"
                "pokona: %.*s; a screen saver for XScreenSaver.\n\n",
                static_cast<int>(kProgramSummary.size()), kProgramSummary.data());
    for (const FrontEndOption& option : kProgramOptions)
        if (!option.help.empty()) PrintOption(OptionUsage(option), option.help);
    PrintOption(OptionUsage(kSettingsFileOption), kSettingsFileOption.help);
    std::printf("\nTaken as every XScreenSaver program takes them:\n");
    for (const FrontEndOption& option : kXScreenSaverOptions) PrintOption(OptionUsage(option), option.help);
    std::printf("\n");
    PrintSettingOptions();
}

// The refresh rate of the screen as RandR reports it; 0 when it reports none.
double RefreshHz(Display* display) {
    int event = 0, error = 0;
    if (!XRRQueryExtension(display, &event, &error)) return 0;
    XRRScreenConfiguration* configuration = XRRGetScreenInfo(display, DefaultRootWindow(display));
    if (!configuration) return 0;
    const short rate = XRRConfigCurrentRate(configuration);
    XRRFreeScreenConfigInfo(configuration);
    return rate;
}

// The window drawn into went away, or the server did: the saver is over.
int EndOnLostWindow(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) _exit(0);
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "pokona: X error: %s\n", text);
    return 0;
}
int EndOnLostServer(Display*) { _exit(0); }

// Whether the window exists, asked before the handler above takes errors.
bool WindowExists(Display* display, Window window) {
    bool exists = false;
    const bool answered = WithoutXError(display, [&] {
        XWindowAttributes attributes{};
        exists = XGetWindowAttributes(display, window, &attributes) != 0;
    });
    return exists && answered;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<FrontEndOption> options(std::begin(kProgramOptions), std::end(kProgramOptions));
    options.insert(options.end(), std::begin(kXScreenSaverOptions), std::end(kXScreenSaverOptions));
    const CommandLine line = ReadCommandLine(args, options);
    if (!line.error.empty()) {
        std::fprintf(stderr, "pokona: %s\nTry \"pokona --help\" for the options.\n", line.error.c_str());
        return kUsageError;
    }
    enum class Target { Own, Root, Given } target = Target::Own;
    std::optional<Window> given;
    std::optional<std::string> displayName;
    bool showPassRate = false;
    for (const auto& [name, value] : line.frontEnd) {
        if (name == "help" || name == "h") {
            PrintHelp();
            return 0;
        }
        if (name == "root") target = Target::Root;
        if (name == "window") target = Target::Own;
        if (name == "display") displayName = value;
        if (name == "fps") showPassRate = true;
        if (name == "window-id") {
            given = WindowNumber(value);
            if (!given) {
                std::fprintf(stderr, "pokona: \"%s\" is no window number\n", value.c_str());
                return kUsageError;
            }
            target = Target::Given;
        }
    }

    SectionSettings settings;
    if (!ReadLineSettings(line, "pokona", settings)) return kUsageError;

    // SIGTERM and SIGINT end the saver at once from here on, whatever it is
    // doing when they come.
    const EndSignals endSignals;

    const char* const nameGiven = displayName ? displayName->c_str() : nullptr;
    Display* display = XOpenDisplay(nameGiven);
    if (!display) {
        std::fprintf(stderr, "pokona: cannot open the display \"%s\"\n", XDisplayName(nameGiven));
        return 1;
    }
    XSetIOErrorHandler(EndOnLostServer);

    Atom deleteAtom = None;
    Window window = None;
    switch (target) {
        case Target::Own: window = CreateOwnWindow(display, &deleteAtom); break;
        case Target::Root: window = RootTarget(display); break;
        case Target::Given: window = *given; break;
    }
    if (!WindowExists(display, window)) {
        std::fprintf(stderr, "pokona: there is no window 0x%lx\n", window);
        XCloseDisplay(display);
        return 1;
    }
    XSetErrorHandler(EndOnLostWindow);
    const DesktopSource desktop = target == Target::Own ? DesktopSource::Root : DesktopFor(display, window);
    // The window's size, its exposures and its end are watched; another
    // client's window tells every client that asks.
    XSelectInput(display, window, StructureNotifyMask | ExposureMask);
    XSync(display, False);

    SystemClock clock;
    // Salted by the process, so that monitors whose programs start at the
    // same moment show different scenes.
    SaverRandom random(0.0f, ProcessSalt());
    StandardErrorMessages messages;
    // A window XScreenSaver names is its own over a whole monitor, or its
    // settings program's preview, which shows the monitor in miniature (a
    // window as wide as its monitor is drawn at full size either way). The
    // settings program names its preview by number too.
    const SceneSize size = target != Target::Own && XScreenSaverWindow() == window ? SceneSize::MonitorInMiniature
                                                                                    : SceneSize::Window;
    XScene scene(display, window, desktop, size, settings, random, clock, messages, SceneDriver::Sound::On,
                 RefreshHz(display));
    // Set up before its own window is shown, so the desktop it may show is
    // taken without it.
    if (!scene.SetUp()) {
        std::fprintf(stderr, "pokona: too little memory for the window's image\n");
        return 1;
    }
    if (showPassRate) scene.ShowPassRate();
    if (target == Target::Own) XMapWindow(display, window);

    bool setUpAgain = false;
    // The server's events are read once a pass, just before it: a resize,
    // an exposure or the window's end waits a pass at most, and the program
    // wakes once a pass.
    auto handleEvents = [&] {
        for (int queued = XEventsQueued(display, QueuedAfterReading); queued > 0; --queued) {
            XEvent event;
            XNextEvent(display, &event);
            if (scene.TakeEvent(event)) continue;
            switch (event.type) {
                case ConfigureNotify:
                    if (event.xconfigure.window == window &&
                        (event.xconfigure.width != scene.Width() || event.xconfigure.height != scene.Height()))
                        setUpAgain = true;
                    break;
                case Expose:
                    if (event.xexpose.window == window) {
                        scene.ClearAroundStage();
                        scene.Host().RedrawAll();
                    }
                    break;
                case DestroyNotify:
                    if (event.xdestroywindow.window == window) _exit(0);
                    break;
                case ClientMessage:
                    if (event.xclient.window == window && static_cast<Atom>(event.xclient.data.l[0]) == deleteAtom &&
                        deleteAtom != None)
                        _exit(0);
                    break;
                default: break;
            }
        }
    };
    for (;;) {
        handleEvents();
        if (setUpAgain) {
            setUpAgain = false;
            // The stage follows the window: everything is set up afresh at
            // its new size.
            if (!scene.SetUp()) return 1;
        }
        // The pass that is due, if one is, then the wait for the next.
        if (const std::optional<double> next = scene.Host().Step(SteadySeconds()))
            SleepUntil(*next);
        else
            SleepForEver();
    }
}
