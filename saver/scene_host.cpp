#include "saver/scene_host.h"

#include <utility>

namespace pokona {

SceneHost::SceneHost(SettingsStore& settings, RandomSource& random, Clock& clock, MessageSink& messages,
                     FrontEnd frontEnd, SceneDriver::Sound sound, double refreshHz)
    : frontEnd_(frontEnd), sound_(sound),
      driver_(settings, random, clock, messages, frontEnd.platform, frontEnd.printer, frontEnd.output),
      passes_(refreshHz), rhythm_(passes_.RefreshInterval()) {}

void SceneHost::SetUp(double scale) {
    passRate_.Stopped();
    driver_.Scene().SetSceneScale(scale);
    driver_.SetUp(scale < 1.0 ? SceneDriver::Sound::Off : sound_);
}

bool SceneHost::DrawFirstFrame() {
    const SaverStage& stage = driver_.Scene().Stage();
    if (!frontEnd_.output.MakeImage(stage.ScreenWidthPx, stage.ScreenHeightPx)) return false;
    driver_.DrawFirstFrame();
    return true;
}

void SceneHost::Shown() {
    frontEnd_.printer.SetLook(driver_.Scene().ReadClockAppearance(), frontEnd_.platform.Dpi());
    driver_.RedrawAll();
}

bool SceneHost::Start(double scale) {
    SetUp(scale);
    if (!DrawFirstFrame()) return false;
    Shown();
    return true;
}

void SceneHost::PictureReady(std::optional<DecodedPicture> picture) {
    // A new background already makes the next pass draw everything.
    driver_.Scene().PictureReady(std::move(picture));
}

void SceneHost::RefreshRateChanged(double refreshHz) {
    passes_ = PassPacer(refreshHz);
    rhythm_ = RefreshRhythm(passes_.RefreshInterval());
    nextPass_.reset();
}

void SceneHost::ShowPassRate(ClockPrinter& printer, std::function<double()> seconds) {
    passSeconds_ = std::move(seconds);
    driver_.ShowPassRate(&printer, &passRate_);
}

void SceneHost::RunPass() {
    if (rest_.TakeWake()) driver_.RedrawAll();
    if (!passSeconds_) {
        driver_.Pass();
        return;
    }
    const double start = passSeconds_();
    driver_.Pass();
    passRate_.Passed(start, passSeconds_());
}

std::optional<double> SceneHost::Step(double now) {
    if (rest_.Resting()) {
        // The schedule and the frame rate's count start afresh after the rest.
        nextPass_.reset();
        passRate_.Stopped();
        return std::nullopt;
    }
    if (nextPass_ && now < *nextPass_) return nextPass_;
    if (passes_.PassAt(now)) RunPass();
    nextPass_ = rhythm_.NextPass(now, passes_);
    return nextPass_;
}

bool SceneHost::StepAtRefresh(double now) {
    if (rest_.Resting()) passRate_.Stopped();
    if (rest_.Resting() || !passes_.PassAt(now)) return false;
    RunPass();
    return true;
}

bool SceneHost::PassUnlessResting() {
    if (rest_.Resting()) return false;
    RunPass();
    return true;
}

}  // namespace pokona
