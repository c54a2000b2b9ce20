// The date and time over the fish, and the clock's look.
#include "saver/clock_text.h"
#include "saver/form1.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {
constexpr SettingReader kSaver = SettingReader::Saver;
}  // namespace

void Form1::DrawClock(ClockPrinter& printer) {
    if (!DateHidden) DateHidden = ReadNumberSetting(settings_, keys::HIDUKEHYOUJI, kSaver);
    if (!ClockHidden) ClockHidden = ReadNumberSetting(settings_, keys::TOKEIWOHYOUJISURUKA, kSaver);
    if (*ClockHidden != 0) return;

    // On the 30- and 29-hour dials the small hours still belong to the day
    // before. Both hours are read, each a reading of its own.
    const int firstHour = clock_.Now().hour;
    const int secondHour = clock_.Now().hour;
    const bool yesterday = (ClockMode == 3 && firstHour < 6) || (ClockMode == 4 && secondHour < 5);

    std::string date;  // empty: no date line
    if (*DateHidden == 0) {
        LocalTime today = clock_.Now();
        if (yesterday) today = PreviousDay(today);
        if (WeekdayStyle == 0 || WeekdayStyle == 1)
            date = FormatDateLine(today, WeekdayStyle);
        else
            messages_.ShowMessage(BugMessageWithValue("3003/20011018", std::to_string(WeekdayStyle)));
    }
    std::string time = FormatClockText(clock_, ClockMode, HideSeconds);

    // The same text over pixels that were not redrawn is already there.
    if (!clockDirty_ && date == clockDate_ && time == clockTime_) return;
    // Not dirty: nothing under the clock was redrawn, so its box holds the
    // background and the old text alone, and the background wipes the text.
    if (!clockDirty_) RestoreBackground(clockBox_);
    changed_.Mark(clockBox_);

    // ClockMarginPx (20 on the saver) right of and below the primary
    // monitor's top-left corner.
    const ScreenRect primary = Monitors.empty() ? ScreenRect{} : Monitors.front();
    const int left = ClockMarginPx * TwipsPerPixelX;
    int y = ClockMarginPx * TwipsPerPixelY;
    Rect box;
    auto print = [&](const std::string& text) {
        const int xPx = primary.left + left / TwipsPerPixelX, yPx = primary.top + y / TwipsPerPixelY;
        box = Bounds(box, printer.LineBox(xPx, yPx, text));
        const int lineHeightPx = printer.PrintLine(xPx, yPx, text);
        y += lineHeightPx * TwipsPerPixelY;
    };
    if (!date.empty()) print(date);
    print(time);

    changed_.Mark(box);
    clockBox_ = box;
    clockDirty_ = false;
    clockDate_ = std::move(date);
    clockTime_ = std::move(time);
}

ClockAppearance Form1::ReadClockAppearance() {
    ClockAppearance look;
    look.points = ClockPoints;
    // The key's rule gives its default, white, for an index without a colour.
    look.colour = PaletteColour(ReadInt16Setting(settings_, keys::TOKEISHOKU, kSaver));
    look.font = ReadTextSetting(settings_, keys::TOKEIFONT, kSaver);
    look.bold = ReadNumberSetting(settings_, keys::TOKEIBOLD, kSaver) != 0;
    look.italic = ReadNumberSetting(settings_, keys::TOKEIITALIC, kSaver) != 0;
    return look;
}

}  // namespace pokona
