// The clock's settings: every key that the clock over the fish reads, what
// it is held as, when it is read and by which reader. The readers are all in
// saver/clock_overlay.cpp, beside the clock. When each key is read, and during
// set-up in what order among the scene's keys, is what the settings store
// sees of the saver, so each reader is called at its own moment:
//
//   key                  held as                read                         by
//   TOKEI                ClockMode              set-up, after HAIKEI         ReadClockDial
//   BYOUHYOUJI           HideSeconds            set-up, after SWIMSPEED      ReadClockSeconds
//   YOUBIHYOUJI          WeekdayStyle           set-up, after MANBOUSUGATA   ReadClockWeekday
//   MOJIOOKISA           Points                 set-up, after all the rest   ReadClockSize
//   HIDUKEHYOUJI         DateHidden             the first clock              ReadClockSwitches
//   TOKEIWOHYOUJISURUKA  ClockHidden            the first clock              ReadClockSwitches
//   TOKEISHOKU           ClockAppearance look   after the first frame        Form1::ReadClockAppearance
//   TOKEIFONT            (colour, font, bold
//   TOKEIBOLD             and italic; its size
//   TOKEIITALIC           is Points)
//
// Set-up (Form1::InitScene) reads its keys each time it runs: once on
// Windows, and again on Linux when the window changes size. The two switches
// are read once, by the first clock (Form1::DrawClock), and kept for the
// scene's life. The look is read by the scene host once the window is
// shown (SceneHost::Shown), and again after each new set-up.
#pragma once

#include <cstdint>
#include <optional>

#include "settings/settings_store.h"

namespace pokona {

struct ClockSettings {
    std::int16_t ClockMode = 0;
    std::int16_t HideSeconds = 0;
    std::int16_t WeekdayStyle = 0;
    // Points at the scene's scale (preview_scale.h).
    double Points = 50;
    // Each a real number compared with 0; empty until the first clock.
    std::optional<double> DateHidden;
    std::optional<double> ClockHidden;
};

void ReadClockDial(SettingsStore& settings, ClockSettings& clock);
void ReadClockSeconds(SettingsStore& settings, ClockSettings& clock);
void ReadClockWeekday(SettingsStore& settings, ClockSettings& clock);
void ReadClockSize(SettingsStore& settings, double sceneScale, ClockSettings& clock);
// Reads each switch not yet read.
void ReadClockSwitches(SettingsStore& settings, ClockSettings& clock);

}  // namespace pokona
