// Form3, the credits screen: full screen, black, six lines of text that fade
// in from black to white, hold for a second, fade out and close the screen by
// themselves. No key or mouse action closes it or shortens the fade.
#pragma once

#include <string>

#include "dialogs/dialog_model.h"

namespace pokona {

// The six lines of the credits, each ending with a carriage return alone.
std::string CreditsText();

class Form3 final : public DialogModel {
public:
    static constexpr int kFadeStep = 8;

    explicit Form3(Application& app);

    // The screen's load has no steps of its own: the timer runs from here.
    void Load() override {}
    // The screen has no close handling: it closes only by itself.
    void CloseBox() override {}
    // Nor any key: the help key opens nothing over the credits.
    void HelpKey() override {}

    // The screen became the program's active window (once per showing): the
    // credits are set, centred, black, and shown.
    void Activate() override;
    // Every 100 ms: one step of the fade; the hold and the close at its ends.
    void TimerTick();
    // Waits, letting no event run, until more than Byou seconds have passed
    // on the clock, also across midnight.
    void Delay(float Byou);

    // The change of the grey level per tick: 0 at rest, +8 rising, -8 falling.
    int FadeStep = 0;
    // The grey level of the text: 0 at rest, 8 up to 256 and back to 0.
    int FadeLevel = 0;

    StyledLabel Label1;
    Timer Timer1;

private:
    bool activated_ = false;
};

}  // namespace pokona
