#include "core/clock_text.h"

#include <array>

namespace pokona {

std::string PadTwo(int n) {
    std::string text = "00" + std::to_string(n);
    return text.substr(text.size() - 2);
}

std::string FormatClockText(Clock& clock, std::int16_t mode, std::int16_t hideSeconds) {
    std::string text;
    if (mode == 0) {
        LocalTime now = clock.Now();
        text = std::to_string(now.hour) + ":" + PadTwo(now.minute) + ":" + PadTwo(now.second);
    } else if (mode == 2) {
        LocalTime now = clock.Now();
        int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
        text = std::string(now.hour < 12 ? "AM " : "PM ") + std::to_string(hour12) + ":" + PadTwo(now.minute) + ":" +
               PadTwo(now.second);
    } else if (mode == 3 || mode == 4) {
        int limit = mode == 3 ? 6 : 5;
        int hour = clock.Now().hour;
        if (hour < limit) hour += 24;
        int minute = clock.Now().minute;
        int second = clock.Now().second;
        text = std::to_string(hour) + ":" + PadTwo(minute) + ":" + PadTwo(second);
    }
    if (hideSeconds == 1 && text.size() >= 3) text.resize(text.size() - 3);
    return text;
}

std::string FormatDateLine(const LocalTime& date, std::int16_t weekdayStyle) {
    static const std::array<const char*, 7> japanese{"日", "月", "火", "水", "木", "金", "土"};
    static const std::array<const char*, 7> english{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const auto& names = weekdayStyle == 0 ? japanese : english;
    if (weekdayStyle != 0 && weekdayStyle != 1) return {};
    return std::to_string(date.month) + "/" + std::to_string(date.day) + " (" +
           names[static_cast<std::size_t>((date.weekday % 7 + 7) % 7)] + ")";
}

namespace {
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}
}  // namespace

LocalTime PreviousDay(const LocalTime& date) {
    LocalTime day = date;
    if (--day.day < 1) {
        if (--day.month < 1) {
            day.month = 12;
            --day.year;
        }
        day.day = DaysInMonth(day.year, day.month);
    }
    day.weekday = (date.weekday + 6) % 7;
    return day;
}

Rect ClockLineBox(int xPx, int yPx, int advancePx, int lineHeightPx, int overhangPx) {
    const int slack = lineHeightPx / 4 + overhangPx + 2;
    return {xPx - slack, yPx - 2, xPx + advancePx + lineHeightPx / 2 + slack, yPx + lineHeightPx + 2};
}

}  // namespace pokona
