#include "saver/scene_driver.h"

namespace pokona {

SceneDriver::SceneDriver(SettingsStore& settings, RandomSource& random, Clock& clock, MessageSink& messages,
                         SaverPlatform& platform, ClockPrinter& printer, SceneOutput& output)
    : printer_(printer), output_(output), form_(settings, random, clock, messages, platform) {}

void SceneDriver::Pass() {
    if (sound_ == Sound::On)
        if (auto sound = form_.SoundChance()) output_.PlayWave(*sound);
    form_.DrawFrame(output_.WindowImage());
    if (ratePrinter_ && rate_)
        form_.DrawClockAndPassRate(printer_, *ratePrinter_, rate_->Lines());
    else
        form_.DrawClock(printer_);
    const std::vector<Rect>& changed = form_.ChangedRects();
    if (!changed.empty()) output_.Present(changed);
}

}  // namespace pokona
