// The date and time over the fish, and the clock's look.
#include "saver/clock_text.h"
#include "saver/form1.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace pokona {

void Form1::DrawClock(ClockPrinter& printer) {
    if (!DateHidden) DateHidden = ReadNumberSetting(settings_, keys::HIDUKEHYOUJI, "0");
    if (!ClockHidden) ClockHidden = ReadNumberSetting(settings_, keys::TOKEIWOHYOUJISURUKA, "0");
    if (*ClockHidden != 0) return;

    const int left = 20 * TwipsPerPixelX;
    int y = 20 * TwipsPerPixelY;
    auto print = [&](const std::string& text) {
        const int lineHeightPx = printer.PrintLine(left / TwipsPerPixelX, y / TwipsPerPixelY, text);
        y += lineHeightPx * TwipsPerPixelY;
    };

    // On the 30- and 29-hour dials the small hours still belong to the day
    // before. Both hours are read, each a reading of its own.
    const int firstHour = clock_.Now().hour;
    const int secondHour = clock_.Now().hour;
    const bool yesterday = (ClockMode == 3 && firstHour < 6) || (ClockMode == 4 && secondHour < 5);

    if (*DateHidden == 0) {
        LocalTime today = clock_.Now();
        if (yesterday) today = PreviousDay(today);
        if (WeekdayStyle == 0 || WeekdayStyle == 1)
            print(FormatDateLine(today, WeekdayStyle));
        else
            messages_.ShowMessage(BugMessageWithValue("3003/20011018", std::to_string(WeekdayStyle)));
    }
    print(FormatClockText(clock_, ClockMode, HideSeconds));
}

ClockAppearance Form1::ReadClockAppearance() {
    ClockAppearance look;
    look.points = ClockPoints;
    // A colour index without a colour (hand-edited) falls back to white, 15.
    auto colour = ToInt16(ReadNumberSetting(settings_, keys::TOKEISHOKU, "15"));
    look.colour = PaletteColour(colour && IsColourIndex(*colour) ? *colour : ColourIndex{15});
    look.font = settings_.ReadSetting(keys::TOKEIFONT, kDefaultClockFont);
    look.bold = ReadNumberSetting(settings_, keys::TOKEIBOLD, "1") != 0;
    look.italic = ReadNumberSetting(settings_, keys::TOKEIITALIC, "1") != 0;
    return look;
}

}  // namespace pokona
