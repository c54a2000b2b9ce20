// The scene's life in a program that shows it, written once for every front
// end: the order of set-up (the scene's scale, set-up, an image of the
// stage's size, the first frame, the clock's look, everything presented on
// the first pass), a new size, the rest while nobody can see the scene and
// the wake after it, and when each pass is due. A front end gives the host
// its half of the contract (saver/front_end.h) and keeps only its window,
// its input rules, its messages and how it sleeps until the time that Step
// gives (a timer, a wait on its descriptors, the display's refresh).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/clock.h"
#include "core/messages.h"
#include "core/rect.h"
#include "saver/form1.h"
#include "saver/front_end.h"
#include "saver/pacing.h"
#include "saver/pass_rate.h"
#include "saver/random.h"
#include "saver/scene_driver.h"
#include "settings/settings_store.h"

namespace pokona {

class SceneHost {
public:
    // The front end's half of the contract.
    struct FrontEnd {
        SaverPlatform& platform;
        SceneOutput& output;
        ClockPrinter& printer;
    };

    // refreshHz is the display's refresh rate as it reports it (1 or less:
    // it reports none, and 60 is taken); the passes follow PassPacer's rule.
    SceneHost(SettingsStore& settings, RandomSource& random, Clock& clock, MessageSink& messages, FrontEnd frontEnd,
              SceneDriver::Sound sound, double refreshHz);
    SceneHost(const SceneHost&) = delete;
    SceneHost& operator=(const SceneHost&) = delete;

    // The scene: its stage and its input rules, for the front end's window.
    Form1& Scene() { return driver_.Scene(); }
    const Form1& Scene() const { return driver_.Scene(); }

    // Set-up, in three steps, so that a front end can make and show its
    // window between them:
    // 1. The scene set up at a scale (1 at full size; a miniature takes
    //    PreviewScale's): settings, stage, background, fish. The stage then
    //    says where the window goes and how large it is. A scene in
    //    miniature is a preview in a settings window and is never heard.
    void SetUp(double scale = 1.0);
    // 2. An image of the stage's size from the output, and the first frame
    //    drawn into it before the window is shown. False when the image
    //    cannot be made: nothing is drawn then.
    bool DrawFirstFrame();
    // 3. Once the window is shown: the clock's look, read now, handed to the
    //    printer, and the next pass draws and presents everything, since
    //    nothing tells what the window shows yet.
    void Shown();
    // The three at once: the start of a front end that has nothing to do
    // between them, and a new size of the window, which the stage follows:
    // everything is set up afresh at it.
    bool Start(double scale = 1.0);

    // The picture that set-up asked the platform for without waiting
    // (SaverPlatform::RequestPicture), decoded, or nothing when it could not
    // be. A usable one replaces the plain colour shown meanwhile, and the
    // next pass draws and presents everything; nothing, or a picture that
    // nothing awaits (the scene was set up again since), changes nothing.
    void PictureReady(std::optional<DecodedPicture> picture);

    // The display now refreshes at refreshHz (a monitor change): the passes
    // follow the new rate from the next one on.
    void RefreshRateChanged(double refreshHz);

    // The frame rate and the time a pass takes (PassRate) shown over the
    // scene from now on, at the bottom left of the primary monitor, printed
    // by printer in the look the front end gave it; each pass is timed on
    // seconds, a steady clock.
    void ShowPassRate(ClockPrinter& printer, std::function<double()> seconds);

    // The window's contents were lost or must be shown afresh (an exposure,
    // a repaint request): the next pass draws and presents everything.
    void RedrawAll() { driver_.RedrawAll(); }

    // Whether anybody can see the scene (the display's state, the system's
    // sleep, the session's lock and connection), as the front end hears it.
    // No pass is drawn and no sound played while it rests; the first pass
    // after a rest draws and presents everything.
    DisplayRest& Rest() { return rest_; }
    bool Resting() const { return rest_.Resting(); }

    // The pass step for a front end that sleeps until a time: runs the pass
    // that is due at now (seconds on any steady clock), if one is, and
    // returns when the next is due, always on one of the display's
    // refreshes. Nothing while resting: the front end then sleeps until it
    // hears the rest end. Never waits; a step woken early (by an event)
    // draws nothing and gives the same time again.
    std::optional<double> Step(double now);
    // The pass step for a front end that the display's refresh wakes (a
    // compositor's wait, a frame callback): runs the pass if the refresh
    // at now has one. True when a pass was drawn.
    bool StepAtRefresh(double now);

    // One pass now, outside the pacing (the front end's tests and
    // benchmarks): none while resting, everything after a rest. True when
    // a pass was drawn.
    bool PassUnlessResting();
    // One pass now, resting or not.
    void Pass() { driver_.Pass(); }
    // What the last pass changed and presented.
    const std::vector<Rect>& ChangedRects() { return driver_.ChangedRects(); }

private:
    void RunPass();

    FrontEnd frontEnd_;
    SceneDriver::Sound sound_;
    SceneDriver driver_;
    DisplayRest rest_;
    PassPacer passes_;
    RefreshRhythm rhythm_;
    std::optional<double> nextPass_;
    PassRate passRate_;
    std::function<double()> passSeconds_;  // empty: passes are not timed
};

}  // namespace pokona
