// pokona-wayland: the saver on a Wayland desktop. It covers every output
// with a layer-shell surface on the overlay layer (a fullscreen window per
// output where the compositor has no layer shell, as GNOME's has not), or
// draws in a window of its own ("--window"), and runs until it is told to
// end: a key, a button, a touch or a real pointer movement on any output,
// SIGTERM or SIGINT, or the compositor closing one of its surfaces. An idle
// daemon (swayidle, hypridle) starts it after the idle time, or it waits for
// the idle time itself ("--idle SECONDS") and shows the saver each time.
#include <gtk-layer-shell.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "linux/end_signals.h"
#include "linux/platform.h"
#include "linux/saver_command_line.h"
#include "wayland/idle_wait.h"
#include "wayland/output_scene.h"
#include "wayland/program_options.h"
#include "wayland/saver_outputs.h"

namespace {

using namespace pokona;

void PrintHelp() {
    std::printf(
        "Usage: pokona-wayland [--window | --idle SECONDS] [--settings FILE] [setting options]\n"
        "pokona-wayland: %.*s; a screen saver\n"
        "for Wayland desktops, started by an idle daemon (swayidle, hypridle). A key, a\n"
        "button, a touch or a pointer movement ends it.\n\n",
        static_cast<int>(kProgramSummary.size()), kProgramSummary.data());
    for (const FrontEndOption& option : kProgramOptions)
        if (!option.help.empty()) PrintOption(OptionUsage(option), option.help);
    PrintOption(OptionUsage(kSettingsFileOption), kSettingsFileOption.help);
    std::printf("\n");
    PrintSettingOptions();
}

// The saver shown whenever the seat has been idle for a time, and hidden
// again by what would otherwise end it.
class IdleSaver {
public:
    IdleSaver(GdkDisplay* display, int seconds, SettingsStore& settings, Clock& clock, MessageSink& messages,
              SoundPlayer& sound)
        : display_(display),
          settings_(settings),
          clock_(clock),
          messages_(messages),
          sound_(sound),
          wait_(display, seconds, [this] { Show(); }) {}
    bool Ready() const { return wait_.Ready(); }

private:
    void Show() {
        if (outputs_) return;
        outputs_ = std::make_unique<SaverOutputs>(
            display_, gtk_layer_is_supported() ? OutputWindow::Layer : OutputWindow::Fullscreen, settings_, clock_,
            messages_, sound_, [this] { HideSoon(); });
    }
    // Not from inside the outputs' own event handling: once it is over.
    void HideSoon() {
        if (!hiding_) hiding_ = g_idle_add(Hide, this);
    }
    static gboolean Hide(gpointer self) {
        auto& saver = *static_cast<IdleSaver*>(self);
        saver.outputs_.reset();
        saver.hiding_ = 0;
        return G_SOURCE_REMOVE;
    }

    GdkDisplay* display_;
    SettingsStore& settings_;
    Clock& clock_;
    MessageSink& messages_;
    SoundPlayer& sound_;
    std::unique_ptr<SaverOutputs> outputs_;
    guint hiding_ = 0;
    IdleWait wait_;
};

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
    const CommandLine line = ReadCommandLine(args, kProgramOptions);
    if (!line.error.empty()) {
        std::fprintf(stderr, "pokona-wayland: %s\nTry \"pokona-wayland --help\" for the options.\n",
                     line.error.c_str());
        return kUsageError;
    }
    bool ownWindow = false;
    int idleSeconds = 0;
    for (const auto& [name, value] : line.frontEnd) {
        if (name == "help" || name == "h") {
            PrintHelp();
            return 0;
        }
        if (name == "window") ownWindow = true;
        if (name == "idle") {
            char* end = nullptr;
            const long seconds = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || seconds < 1 || seconds > kMaxIdleSeconds) {
                std::fprintf(stderr, "pokona-wayland: --idle takes whole seconds, 1 to %d, not \"%s\"\n",
                             kMaxIdleSeconds, value.c_str());
                return kUsageError;
            }
            idleSeconds = static_cast<int>(seconds);
        }
    }
    if (ownWindow && idleSeconds) {
        std::fprintf(stderr, "pokona-wayland: --window and --idle do not go together\n");
        return kUsageError;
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
    SoundPlayer sound;
    std::unique_ptr<OwnWindowEvents> ownEvents;
    SunfishArtImages art;
    std::unique_ptr<OutputScene> own;
    std::unique_ptr<SaverOutputs> outputs;
    std::unique_ptr<IdleSaver> idle;
    if (idleSeconds) {
        idle = std::make_unique<IdleSaver>(gdk_display_get_default(), idleSeconds, settings, clock, messages, sound);
        if (!idle->Ready()) {
            std::fprintf(stderr, "pokona-wayland: the compositor tells no idle time (neither "
                                 "ext-idle-notify-v1 nor KDE's idle protocol)\n");
            return 1;
        }
    } else if (ownWindow) {
        ownEvents = std::make_unique<OwnWindowEvents>();
        own = std::make_unique<OutputScene>(nullptr, OutputWindow::Own,
                                            SceneShared{settings, clock, messages, art, *ownEvents, sound},
                                            SceneDriver::Sound::On);
    } else {
        outputs = std::make_unique<SaverOutputs>(
            gdk_display_get_default(), gtk_layer_is_supported() ? OutputWindow::Layer : OutputWindow::Fullscreen,
            settings, clock, messages, sound, EndSaver);
    }
    gtk_main();
    return 0;
}
