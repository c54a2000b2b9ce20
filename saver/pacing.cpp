#include "saver/pacing.h"

namespace pokona {

PassPacer::PassPacer(double refreshHz)
    : refreshInterval_(1.0 / (refreshHz > 1.0 ? refreshHz : kDefaultRefreshHz)), passInterval_(1.0 / kPassesPerSecond) {
}

bool PassPacer::PassDueAt(double refreshSeconds) const {
    // Half a refresh of slack keeps a refresh that the clock reads a hair
    // early (rounding, jitter) from pushing its pass to the next refresh.
    return !due_ || refreshSeconds >= *due_ - refreshInterval_ / 2;
}

bool PassPacer::PassAt(double nowSeconds) {
    if (!PassDueAt(nowSeconds)) return false;
    if (!due_ || nowSeconds > *due_ + passInterval_)
        due_ = nowSeconds + passInterval_;
    else
        *due_ += passInterval_;
    return true;
}

double RefreshRhythm::Next(double nowSeconds) {
    if (!next_) next_ = nowSeconds;
    *next_ += interval_;
    if (nowSeconds > *next_ + interval_) next_ = nowSeconds;
    return *next_;
}

double RefreshRhythm::NextPass(double nowSeconds, const PassPacer& passes) {
    double next = Next(nowSeconds);
    while (!passes.PassDueAt(next)) next = Next(next);
    return next;
}

bool CompositorRhythm::Waited(double seconds) {
    if (seconds >= kShortWaitSeconds) {
        shortWaits_ = 0;
        return true;
    }
    if (++shortWaits_ >= kShortWaitsBeforeTimer) {
        shortWaits_ = 0;
        timerPassesLeft_ = kTimerPassesBeforeRetry;
    }
    return false;
}

void CompositorRhythm::TimerPass() {
    if (timerPassesLeft_ > 0) --timerPassesLeft_;
}

void DisplayRest::Set(Reason reason, bool holds) {
    const bool wasResting = Resting();
    const unsigned bit = 1u << static_cast<unsigned>(reason);
    held_ = holds ? held_ | bit : held_ & ~bit;
    if (wasResting && !Resting()) woke_ = true;
}

bool DisplayRest::TakeWake() {
    const bool woke = woke_;
    woke_ = false;
    return woke;
}

}  // namespace pokona
