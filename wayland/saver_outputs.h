// The saver on a Wayland desktop: a scene on every output, made when the
// output comes and dropped when it goes, the clock and the sound on the
// first output only, and the saver's end on input by the core's rules.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <vector>

#include "saver/saver_presses.h"
#include "wayland/output_scene.h"

namespace pokona {

class SaverOutputs final : public OutputEvents {
public:
    // kind: Layer or Fullscreen, the window each output's scene is shown in;
    // end: what ends the saver (EndSaver, or hiding it again).
    SaverOutputs(GdkDisplay* display, OutputWindow kind, SettingsStore& settings, Clock& clock, MessageSink& messages,
                 SoundPlayer& sound, std::function<void()> end);
    ~SaverOutputs() override;
    SaverOutputs(const SaverOutputs&) = delete;
    SaverOutputs& operator=(const SaverOutputs&) = delete;

    // OutputEvents: the saver ends on a press by SaverPresses' rule (a key
    // held since before the saver began does not end it), a touch, a
    // pointer that moved by Form1's rule, and a window closed while its
    // output is still there.
    void Down(int code) override;
    void Up(int code) override { presses_.Up(code); }
    void Touched() override;
    void PointerAt(OutputScene& output, double x, double y) override;
    void Closed(OutputScene& output) override;

private:
    static void OnMonitorsChanged(GdkDisplay*, GdkMonitor*, gpointer self);
    static gboolean OnCloseSettled(gpointer self);
    // A scene for every output there is now, none for one that is gone;
    // the first output's scene is the one with the clock and the sound.
    void FollowMonitors();
    bool HasMonitor(GdkMonitor* monitor) const;

    GdkDisplay* display_;
    OutputWindow kind_;
    SettingsStore& settings_;
    Clock& clock_;
    MessageSink& messages_;
    SoundPlayer& sound_;
    // The other outputs' settings: the same, with the clock hidden.
    std::unique_ptr<SettingsStore> withoutClock_;
    SunfishArtImages art_;
    std::vector<std::unique_ptr<OutputScene>> outputs_;  // the first output's first
    std::vector<GdkMonitor*> closed_;                    // outputs whose window was closed
    guint closeWait_ = 0;
    SaverPresses presses_;
    std::function<void()> end_;
};

// Ends the saver: the process ends at once with status 0.
[[noreturn]] void EndSaver();

}  // namespace pokona
