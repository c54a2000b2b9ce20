/*
 * Linux versions of what the core asks of the system: the local time, messages on standard error,
 * a monotonic clock in seconds, and a per-process salt.
 */
#include "linux/platform.h"

#include <cstdio>
#include <ctime>

#include <unistd.h>

namespace pokona {

LocalTime SystemClock::Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    LocalTime time;
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    // tm_sec can be 60 during a leap second, and the clock's seconds stay in 0 to 59.
    time.second = local.tm_sec < 60 ? local.tm_sec : 59;  // a leap second reads as the one before
    // Nanoseconds truncated to milliseconds, 0 to 999.
    time.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    time.weekday = local.tm_wday;
    return time;
}

void StandardErrorMessages::ShowMessage(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", kApplicationTitle, text.c_str());
}

double SteadySeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::uint64_t ProcessSalt() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t nanoseconds =
        static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
    // The process id is shifted 40 bits and XORed in, so two processes reading the same nanosecond
    // still get different salts.
    return (static_cast<std::uint64_t>(getpid()) << 40) ^ nanoseconds;
}

}  // namespace pokona
