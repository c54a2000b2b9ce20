#include "wayland/saver_outputs.h"

#include <unistd.h>

#include <algorithm>

#include "settings/setting_keys.h"
#include "settings/setting_options.h"

namespace pokona {

namespace {

// The settings with the clock switched off and everything else as read.
class ClockHidden final : public SettingsStore {
public:
    explicit ClockHidden(SettingsStore& settings) : settings_(settings) {}
    std::string ReadSetting(const std::string& key, const std::string& defaultText) override {
        if (key == keys::TOKEIWOHYOUJISURUKA.name) return SwitchText(keys::TOKEIWOHYOUJISURUKA, false);
        return settings_.ReadSetting(key, defaultText);
    }
    bool Save(const std::vector<SettingWrite>&) override { return false; }

private:
    SettingsStore& settings_;
};

// How long a window closed by the compositor waits for its output to be
// announced gone before the close counts as the compositor's end of the
// saver: an output that goes away closes its surface first.
constexpr guint kCloseSettleMs = 300;

}  // namespace

void EndSaver() { _exit(0); }

SaverOutputs::SaverOutputs(GdkDisplay* display, OutputWindow kind, SettingsStore& settings, Clock& clock,
                           MessageSink& messages, SoundPlayer& sound, std::function<void()> end)
    : display_(display),
      kind_(kind),
      settings_(settings),
      clock_(clock),
      messages_(messages),
      sound_(sound),
      withoutClock_(std::make_unique<ClockHidden>(settings)),
      end_(std::move(end)) {
    g_signal_connect(display, "monitor-added", G_CALLBACK(OnMonitorsChanged), this);
    g_signal_connect(display, "monitor-removed", G_CALLBACK(OnMonitorsChanged), this);
    FollowMonitors();
}

SaverOutputs::~SaverOutputs() {
    g_signal_handlers_disconnect_by_data(display_, this);
    if (closeWait_) g_source_remove(closeWait_);
}

bool SaverOutputs::HasMonitor(GdkMonitor* monitor) const {
    for (int i = 0; i < gdk_display_get_n_monitors(display_); ++i)
        if (gdk_display_get_monitor(display_, i) == monitor) return true;
    return false;
}

void SaverOutputs::FollowMonitors() {
    const int count = gdk_display_get_n_monitors(display_);
    GdkMonitor* first = count > 0 ? gdk_display_get_monitor(display_, 0) : nullptr;
    // Gone outputs lose their scene, and so does a scene whose output is no
    // longer (or now is) the first: it gains or loses the clock.
    const OutputScene* hadClock = outputs_.empty() ? nullptr : outputs_.front().get();
    std::erase_if(outputs_, [&](const std::unique_ptr<OutputScene>& output) {
        return !HasMonitor(output->Monitor()) || (output.get() == hadClock) != (output->Monitor() == first);
    });
    for (int i = 0; i < count; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display_, i);
        const bool shown = std::any_of(outputs_.begin(), outputs_.end(),
                                       [&](const auto& output) { return output->Monitor() == monitor; });
        if (shown) continue;
        const bool isFirst = monitor == first;
        SceneShared shared{isFirst ? settings_ : *withoutClock_, clock_, messages_, art_, *this, sound_};
        auto scene = std::make_unique<OutputScene>(monitor, kind_, shared,
                                                   isFirst ? SceneDriver::Sound::On : SceneDriver::Sound::Off);
        outputs_.insert(isFirst ? outputs_.begin() : outputs_.end(), std::move(scene));
    }
}

void SaverOutputs::OnMonitorsChanged(GdkDisplay*, GdkMonitor*, gpointer self) {
    static_cast<SaverOutputs*>(self)->FollowMonitors();
}

void SaverOutputs::Down(int code) {
    if (code <= 0 || code >= SaverPresses::kCodes) return;
    presses_.Down(code);
    if (presses_.Pressed()) end_();
}

void SaverOutputs::Touched() { end_(); }

void SaverOutputs::PointerAt(OutputScene& output, double x, double y) {
    if (outputs_.empty()) return;
    // One pointer over every output: its place on the desktop, in the
    // output's buffer pixels, goes to the first output's scene, whose rule
    // says whether it moved.
    GdkRectangle area{};
    gdk_monitor_get_geometry(output.Monitor(), &area);
    Form1& rule = outputs_.front()->Host().Scene();
    const double scale = output.Scale();
    if (rule.PointerMoveEnds((area.x + x) * scale, (area.y + y) * scale)) end_();
}

void SaverOutputs::Closed(OutputScene& output) {
    closed_.push_back(output.Monitor());
    if (!closeWait_) closeWait_ = g_timeout_add(kCloseSettleMs, OnCloseSettled, this);
}

gboolean SaverOutputs::OnCloseSettled(gpointer self) {
    auto& outputs = *static_cast<SaverOutputs*>(self);
    outputs.closeWait_ = 0;
    // A window closed while its output is still there: the compositor (or
    // the user) ends the saver.
    std::vector<GdkMonitor*> closed;
    closed.swap(outputs.closed_);
    for (GdkMonitor* monitor : closed)
        if (outputs.HasMonitor(monitor)) {
            outputs.end_();
            break;
        }
    return G_SOURCE_REMOVE;
}

}  // namespace pokona
