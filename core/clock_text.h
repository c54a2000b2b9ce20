// The clock-text module, shared by the saver's clock overlay and the clock
// font dialog's preview: the time line, the date line and their helpers.
//
// Separators are a fixed colon and slash rather than the user's locale
// settings, so the clock reads the same on every system.
#pragma once

#include <cstdint>
#include <string>

#include "core/clock.h"
#include "core/rect.h"

namespace pokona {

// The last two characters of "00" followed by the decimal text of n
// (7 -> "07", 0 -> "00", 59 -> "59").
std::string PadTwo(int n);

// The time line for a dial: 0 24-hour "h:mm:ss", 2 12-hour "AM/PM h:mm:ss",
// 3 30-hour and 4 29-hour (the small hours count as 24 onwards); any other
// mode gives the empty text. hideSeconds 1 drops the last three characters.
// Each part of the time is a separate reading of the clock.
std::string FormatClockText(Clock& clock, std::int16_t mode, std::int16_t hideSeconds);

// The date line "m/d (aaa)" for weekdayStyle 0 (日 to 土) or "m/d (ddd)" for
// weekdayStyle 1 (Sun to Sat). Other styles have no date line.
std::string FormatDateLine(const LocalTime& date, std::int16_t weekdayStyle);

// The calendar day before date (across month and year ends), weekday included.
LocalTime PreviousDay(const LocalTime& date);

// Every pixel that printing a clock line at (xPx, yPx) may paint, from the
// line's advance width and the font's line height (and the overhang a
// platform adds to synthesised italic or bold glyphs): the advance box with
// room for italic and antialiased glyphs that reach beyond it on either side.
Rect ClockLineBox(int xPx, int yPx, int advancePx, int lineHeightPx, int overhangPx = 0);

}  // namespace pokona
