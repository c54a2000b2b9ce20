// The date and time over the fish, the clock's look, and every reader of
// the clock's settings (clock_settings.h).
#include <utility>

#include "core/clock_text.h"
#include "saver/clock_settings.h"
#include "saver/form1.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {
constexpr SettingReader kSaver = SettingReader::Saver;
}  // namespace

// At set-up, each in its place among the scene's keys.
void ReadClockDial(SettingsStore& settings, ClockSettings& clock) {
    clock.ClockMode = ReadInt16Setting(settings, keys::TOKEI, kSaver);
}

void ReadClockSeconds(SettingsStore& settings, ClockSettings& clock) {
    clock.HideSeconds = ReadInt16Setting(settings, keys::BYOUHYOUJI, kSaver);
}

void ReadClockWeekday(SettingsStore& settings, ClockSettings& clock) {
    clock.WeekdayStyle = ReadInt16Setting(settings, keys::YOUBIHYOUJI, kSaver);
}

// At set-up, after the scene's keys: the text size in points, a real number
// held to the key's range, at the scene's scale.
void ReadClockSize(SettingsStore& settings, double sceneScale, ClockSettings& clock) {
    clock.Points = ScaledClockPoints(ReadNumberSetting(settings, keys::MOJIOOKISA, kSaver), sceneScale);
}

// At the first clock.
void ReadClockSwitches(SettingsStore& settings, ClockSettings& clock) {
    if (!clock.DateHidden) clock.DateHidden = ReadNumberSetting(settings, keys::HIDUKEHYOUJI, kSaver);
    if (!clock.ClockHidden) clock.ClockHidden = ReadNumberSetting(settings, keys::TOKEIWOHYOUJISURUKA, kSaver);
}

void Form1::DrawClock(ClockPrinter& printer) {
    ClockSettings& clockSettings = read_.Clock;
    ReadClockSwitches(settings_, clockSettings);
    if (*clockSettings.ClockHidden != 0) return;

    // On the 30- and 29-hour dials the small hours still belong to the day
    // before. Both hours are read, each a reading of its own.
    const int firstHour = clock_.Now().hour;
    const int secondHour = clock_.Now().hour;
    const bool yesterday =
        (clockSettings.ClockMode == 3 && firstHour < 6) || (clockSettings.ClockMode == 4 && secondHour < 5);

    std::string date;  // empty: no date line
    if (*clockSettings.DateHidden == 0) {
        LocalTime today = clock_.Now();
        if (yesterday) today = PreviousDay(today);
        if (clockSettings.WeekdayStyle == 0 || clockSettings.WeekdayStyle == 1)
            date = FormatDateLine(today, clockSettings.WeekdayStyle);
        else
            messages_.ShowMessage(BugMessageWithValue("3003/20011018", std::to_string(clockSettings.WeekdayStyle)));
    }
    std::string time = FormatClockText(clock_, clockSettings.ClockMode, clockSettings.HideSeconds);

    // The same text over pixels that were not redrawn is already there; a
    // clock printed apart goes again over what was.
    if (!clockDirty_ && date == clockDate_ && time == clockTime_) {
        if (clockApart_)
            bands_.ForEachChangedIn(clockBox_, [&](Rect part) { clockLayer_.LayOver(bands_.Frame(), part); });
        return;
    }
    // Not dirty: nothing under the clock was redrawn, so its box holds the
    // background and the old text alone, and the background wipes the text.
    // Fish swim under a clock printed apart, so they are drawn again there.
    if (!clockDirty_) {
        if (clockApart_)
            RedrawUnder(clockBox_);
        else
            bands_.Restore(background_.View(), clockBox_);
    }
    bands_.MarkChanged(clockBox_);
    clockApart_ = printer.PrintsApart();
    clockLayer_.Clear();

    // The clock margin (20 pixels on the saver) right of and below the primary
    // monitor's top-left corner.
    const Rect primary = stage_.Monitors.empty() ? Rect{} : stage_.Monitors.front();
    const int left = clockMarginPx_ * stage_.TwipsPerPixelX;
    int y = clockMarginPx_ * stage_.TwipsPerPixelY;
    Rect box;
    auto print = [&](const std::string& text) {
        const int xPx = primary.left + left / stage_.TwipsPerPixelX, yPx = primary.top + y / stage_.TwipsPerPixelY;
        int lineHeightPx = 0;
        if (clockApart_) {
            PrintedClockLine line = printer.PrintLineApart(xPx, yPx, text);
            box = Bounds(box, line.box);
            lineHeightPx = line.lineHeight;
            clockLayer_.Add(std::move(line));
        } else {
            box = Bounds(box, printer.LineBox(xPx, yPx, text));
            lineHeightPx = printer.PrintLine(xPx, yPx, text);
        }
        y += lineHeightPx * stage_.TwipsPerPixelY;
    };
    if (!date.empty()) print(date);
    print(time);
    if (clockApart_) clockLayer_.LayOver(bands_.Frame(), box);

    bands_.MarkChanged(box);
    clockBox_ = box;
    clockDirty_ = false;
    clockDate_ = std::move(date);
    clockTime_ = std::move(time);
}

// When the front end asks, after the first frame.
ClockAppearance Form1::ReadClockAppearance() {
    ClockAppearance look;
    look.points = read_.Clock.Points;
    // The key's rule gives its default, white, for an index without a colour.
    look.colour = PaletteColour(ReadInt16Setting(settings_, keys::TOKEISHOKU, kSaver));
    look.font = ReadTextSetting(settings_, keys::TOKEIFONT, kSaver);
    look.bold = ReadNumberSetting(settings_, keys::TOKEIBOLD, kSaver) != 0;
    look.italic = ReadNumberSetting(settings_, keys::TOKEIITALIC, kSaver) != 0;
    return look;
}

}  // namespace pokona
