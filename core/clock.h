// The current local date and time. Every call is one separate reading of the
// clock, so code that reads the hour and then the minute makes two calls.
#pragma once

namespace pokona {

struct LocalTime {
    int year = 2001;
    int month = 1;    // 1-12
    int day = 1;      // 1-31
    int hour = 0;     // 0-23
    int minute = 0;   // 0-59
    int second = 0;   // 0-59
    int millisecond = 0;
    int weekday = 1;  // 0 Sunday to 6 Saturday

    // Seconds since midnight, fraction included.
    double SecondsSinceMidnight() const { return hour * 3600.0 + minute * 60.0 + second + millisecond / 1000.0; }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() = 0;
};

}  // namespace pokona
