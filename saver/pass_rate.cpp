#include "saver/pass_rate.h"

#include <cstdio>

namespace pokona {

void PassRate::Passed(double start, double end) {
    if (!secondStart_) {
        secondStart_ = start;
        passes_ = 0;
        busySeconds_ = 0;
    } else if (const double elapsed = start - *secondStart_; elapsed >= kReportSeconds && passes_ > 0) {
        char rate[32], pass[32];
        std::snprintf(rate, sizeof rate, "FPS: %.1f", passes_ / elapsed);
        const double passMs = busySeconds_ / passes_ * 1000.0;
        // Two digits after the point below a millisecond (as two digits
        // round it), where one says little.
        std::snprintf(pass, sizeof pass, "Pass: %.*f ms", passMs < 0.995 ? 2 : 1, passMs);
        lines_ = {rate, pass};
        secondStart_ = start;
        passes_ = 0;
        busySeconds_ = 0;
    }
    ++passes_;
    if (end > start) busySeconds_ += end - start;
}

}  // namespace pokona
