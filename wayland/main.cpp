// pokona-wayland: the saver on a Wayland desktop. It covers every output
// with a layer-shell surface on the overlay layer (a fullscreen window per
// output where the compositor has no layer shell, as GNOME's has not), or
// draws in a window of its own ("--window"), and runs until it is told to
// end: a key, a button, a touch or a real pointer movement on any output,
// SIGTERM or SIGINT, or the compositor closing one of its surfaces. An idle
// daemon (swayidle, hypridle) starts it after the idle time.
#include <gtk-layer-shell.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "linux/end_signals.h"
#include "linux/platform.h"
#include "linux/saver_command_line.h"
#include "wayland/output_scene.h"
#include "wayland/saver_outputs.h"

namespace {

using namespace pokona;

constexpr FrontEndOption kFrontEndOptions[] = {{"window", false}, {"help", false}, {"h", false}};

void PrintHelp() {
    std::printf(
        "Usage: pokona-wayland [--window] [--settings FILE] [setting options]\n"
        "Ocean sunfish swim across every output; a screen saver for Wayland desktops,\n"
        "started by an idle daemon (swayidle, hypridle). A key, a button, a touch or a\n"
        "pointer movement ends it.\n\n"
        "  --window          draw in a window of its own to try the saver in; only\n"
        "                    closing the window ends it\n"
        "  --settings FILE   read the settings section of a Windows CONTROL.INI first;\n"
        "                    the options below then win over it\n\n");
    PrintSettingOptions();
}

// The own window's events: closing it ends the saver, input does not.
class OwnWindowEvents final : public OutputEvents {
public:
    void Down(int) override {}
    void Up(int) override {}
    void Touched() override {}
    void PointerAt(OutputScene&, double, double) override {}
    void Closed(OutputScene&) override { EndSaver(); }
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine line = ReadCommandLine(args, kFrontEndOptions);
    if (!line.error.empty()) {
        std::fprintf(stderr, "pokona-wayland: %s\nTry \"pokona-wayland --help\" for the options.\n",
                     line.error.c_str());
        return kUsageError;
    }
    bool ownWindow = false;
    for (const auto& [name, value] : line.frontEnd) {
        if (name == "help" || name == "h") {
            PrintHelp();
            return 0;
        }
        if (name == "window") ownWindow = true;
    }
    SectionSettings settings;
    if (!ReadLineSettings(line, "pokona-wayland", settings)) return kUsageError;

    // SIGTERM and SIGINT end the saver at once from here on, whatever it is
    // doing when they come.
    const EndSignals endSignals;

    // The saver covers Wayland outputs; a window to try it in may be on any
    // desktop GTK reaches.
    if (!ownWindow) gdk_set_allowed_backends("wayland");
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "pokona-wayland: cannot reach a Wayland compositor (WAYLAND_DISPLAY \"%s\")\n",
                     g_getenv("WAYLAND_DISPLAY") ? g_getenv("WAYLAND_DISPLAY") : "");
        return 1;
    }

    SystemClock clock;
    StandardErrorMessages messages;
    std::unique_ptr<OwnWindowEvents> ownEvents;
    SunfishArtImages art;
    std::unique_ptr<OutputScene> own;
    std::unique_ptr<SaverOutputs> outputs;
    if (ownWindow) {
        ownEvents = std::make_unique<OwnWindowEvents>();
        own = std::make_unique<OutputScene>(nullptr, OutputWindow::Own,
                                            SceneShared{settings, clock, messages, art, *ownEvents},
                                            SceneDriver::Sound::On);
    } else {
        outputs = std::make_unique<SaverOutputs>(
            gdk_display_get_default(), gtk_layer_is_supported() ? OutputWindow::Layer : OutputWindow::Fullscreen,
            settings, clock, messages);
    }
    gtk_main();
    return 0;
}
