// When the saver draws a pass: at one speed on every display, and not at all
// while nobody can see it. The front ends hand the moments (a display
// refresh, the display going off or on) to the scene host
// (saver/scene_host.h), which asks these rules what to do.
#pragma once

#include <optional>

namespace pokona {

// The fish move a stride per pass, so the pass rate is their speed: no more
// than this many passes a second on any display.
inline constexpr double kPassesPerSecond = 60.0;
// The refresh rate taken when the display reports none.
inline constexpr double kDefaultRefreshHz = 60.0;

// Thins the display's refreshes to at most kPassesPerSecond passes a second;
// on a display that refreshes more slowly, one pass per refresh. Passes are
// due on a fixed schedule (one every 1/60 s), and each due pass is drawn at
// the first refresh that comes no more than half a refresh before it, so on
// a 120, 144 or 240 Hz panel the passes average exactly 60 a second while
// each one is still presented on a refresh.
class PassPacer {
public:
    // refreshHz as the display reports it; 1 or less means it reports none.
    explicit PassPacer(double refreshHz);

    // The time between two refreshes, in seconds.
    double RefreshInterval() const { return refreshInterval_; }

    // A refresh has come at nowSeconds (any steady clock): true when a pass
    // belongs to it. The first refresh always has one; a pacer that fell
    // more than a pass behind (a slow pass, a rest) starts its schedule
    // afresh instead of catching up in a burst.
    bool PassAt(double nowSeconds);

    // Whether a refresh at refreshSeconds would have a pass, asked without
    // taking it.
    bool PassDueAt(double refreshSeconds) const;

private:
    double refreshInterval_;
    double passInterval_;
    std::optional<double> due_;
};

// The display's refreshes where the platform cannot wait for one: a steady
// rhythm at the refresh interval. A rhythm that fell more than a refresh
// behind (a slow pass, a wait that woke late) starts afresh from now rather
// than hurrying through the refreshes it missed.
class RefreshRhythm {
public:
    explicit RefreshRhythm(double intervalSeconds) : interval_(intervalSeconds) {}
    // The moment of the next refresh, asked at nowSeconds (any steady clock).
    double Next(double nowSeconds);
    // The moment of the next refresh that has one of passes' passes: a wait
    // for it sleeps through the refreshes that a fast panel's thinning
    // leaves out instead of waking at each.
    double NextPass(double nowSeconds, const PassPacer& passes);

private:
    double interval_;
    std::optional<double> next_;
};

// Whether the compositor's wait for the display's next refresh (DwmFlush on
// Windows) keeps the rhythm. One wait that returns at once says nothing of
// the display (a pass that presented nothing, or ran past its refresh), so
// only a run of such returns sends the passes to the program's own timer,
// and the compositor is tried again a second later: a single short return
// never leaves the saver on the timer for good.
class CompositorRhythm {
public:
    // A wait shorter than this did not wait for a refresh.
    static constexpr double kShortWaitSeconds = 0.001;
    // Short waits in a row that send the passes to the timer.
    static constexpr int kShortWaitsBeforeTimer = 3;
    // Passes on the timer before the compositor is tried again.
    static constexpr int kTimerPassesBeforeRetry = 60;

    // Whether the next refresh is waited for with the compositor.
    bool UseCompositor() const { return timerPassesLeft_ == 0; }
    // The compositor's wait returned after this many seconds: true when it
    // waited for a refresh, false when the pass is to wait on the timer.
    bool Waited(double seconds);
    // A pass waited for on the timer.
    void TimerPass();

private:
    int shortWaits_ = 0;
    int timerPassesLeft_ = 0;
};

// Whether anybody can see the saver: while the display is off, the system
// sleeps, or the user's session is locked, switched away from or
// disconnected, no pass is drawn and no sound played; the pass after the
// rest draws everything, since the screen may have been redrawn meanwhile.
// Each reason comes and goes on its own, and the saver rests while any holds.
class DisplayRest {
public:
    enum class Reason {
        DisplayOff,         // the physical console's display is off
        SessionDisplayOff,  // the display of the user's session is off
        Suspended,          // the system sleeps
        SessionLocked,      // the session is locked
        SessionAway,        // the session is disconnected or switched away from
    };
    void Set(Reason reason, bool holds);

    // The display's state: off, or on (dimmed counts as on).
    void DisplayOn(bool on) { Set(Reason::DisplayOff, !on); }
    // The system going to sleep (true) and waking (false).
    void Suspended(bool suspended) { Set(Reason::Suspended, suspended); }

    bool Resting() const { return held_ != 0; }
    // True once after a rest has ended: the next pass redraws everything.
    bool TakeWake();

private:
    unsigned held_ = 0;  // a bit per reason
    bool woke_ = false;
};

}  // namespace pokona
