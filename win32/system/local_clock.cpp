#include "win32/system/local_clock.h"

#include <windows.h>

namespace pokona {

LocalTime SystemClock::Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    LocalTime now;
    now.year = t.wYear;
    now.month = t.wMonth;
    now.day = t.wDay;
    now.hour = t.wHour;
    now.minute = t.wMinute;
    now.second = t.wSecond;
    now.millisecond = t.wMilliseconds;
    now.weekday = t.wDayOfWeek;
    return now;
}

}  // namespace pokona
