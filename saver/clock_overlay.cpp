// The date and time over the fish, the clock's look, and every reader of
// the clock's settings (clock_settings.h).
#include <utility>
#include <vector>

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

    const bool sameText = date == clockDate_ && time == clockTime_;
    clockApart_ = printer.PrintsApart();
    if (clockApart_) {
        if (!clockDirty_ && sameText) {
            // Whatever went back under the lines has them laid again.
            bands_.ForEachChangedIn(clockBox_, [&](Rect part) { clockLayer_.LayOver(bands_.Frame(), part); });
            return;
        }
        PrintClockApart(printer, date, time);
    } else {
        // The same text over pixels that were not redrawn is already there.
        if (!clockDirty_ && sameText) return;
        PrintClockInPlace(printer, date, time);
    }
    clockDirty_ = false;
    clockDate_ = std::move(date);
    clockTime_ = std::move(time);
}

// Where each line of the clock goes: the clock margin (20 pixels on the
// saver) right of and below the primary monitor's top-left corner, each line
// below the one before.
template <typename PrintLine>
void Form1::LayClockLines(const std::string& date, const std::string& time, PrintLine print) {
    const Rect primary = stage_.Monitors.empty() ? Rect{} : stage_.Monitors.front();
    const int left = clockMarginPx_ * stage_.TwipsPerPixelX;
    int y = clockMarginPx_ * stage_.TwipsPerPixelY;
    auto line = [&](const std::string& text) {
        const int xPx = primary.left + left / stage_.TwipsPerPixelX, yPx = primary.top + y / stage_.TwipsPerPixelY;
        const int lineHeightPx = print(xPx, yPx, text);
        y += lineHeightPx * stage_.TwipsPerPixelY;
    };
    if (!date.empty()) line(date);
    line(time);
}

void Form1::PrintClockInPlace(ClockPrinter& printer, const std::string& date, const std::string& time) {
    // Not dirty: nothing under the clock was redrawn, so its box holds the
    // background and the old text alone, and the background wipes the text.
    if (!clockDirty_) bands_.Restore(background_.View(), clockBox_);
    bands_.MarkChanged(clockBox_);
    Rect box;
    LayClockLines(date, time, [&](int xPx, int yPx, const std::string& text) {
        box = Bounds(box, printer.LineBox(xPx, yPx, text));
        return printer.PrintLine(xPx, yPx, text);
    });
    bands_.MarkChanged(box);
    clockBox_ = box;
}

// Only the lines whose text or place changed are printed; under each, the
// background and the fish go back over its old and new boxes and every line
// is laid again there. Elsewhere the lines go again over whatever the frame
// redrew. After a frame that drew everything (a new image, whose look may
// be new too) every line is printed afresh.
void Form1::PrintClockApart(ClockPrinter& printer, const std::string& date, const std::string& time) {
    if (clockDirty_) clockLayer_.Keep(0);
    std::vector<Rect> redo;
    std::size_t count = 0;
    Rect box;
    LayClockLines(date, time, [&](int xPx, int yPx, const std::string& text) {
        if (!clockLayer_.Holds(count, xPx, yPx, text)) {
            const Rect old = count < clockLayer_.Count() ? clockLayer_.LineBox(count) : Rect{};
            clockLayer_.Set(count, xPx, yPx, text, printer.PrintLineApart(xPx, yPx, text));
            redo.push_back(Bounds(old, clockLayer_.LineBox(count)));
        }
        box = Bounds(box, clockLayer_.LineBox(count));
        return clockLayer_.LineHeight(count++);
    });
    for (std::size_t gone = count; gone < clockLayer_.Count(); ++gone) redo.push_back(clockLayer_.LineBox(gone));
    clockLayer_.Keep(count);

    const ImageView frame = bands_.Frame();
    if (clockDirty_) {
        clockLayer_.LayOver(frame, box);
    } else {
        bands_.ForEachChangedIn(Bounds(clockBox_, box), [&](Rect part) { clockLayer_.LayOver(frame, part); });
        for (const Rect& r : redo) {
            RedrawUnder(r);
            clockLayer_.LayOver(frame, r);
            bands_.MarkChanged(r);
        }
    }
    clockBox_ = box;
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
