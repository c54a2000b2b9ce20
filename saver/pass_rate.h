// The frame rate and the time a pass takes, as a program shows them over its
// scene when asked to (XScreenSaver's programs do with -fps): passes are
// counted over a second at least, and then the lines say how many came a
// second and how long one took on average, until the next second is over.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pokona {

class PassRate {
public:
    // The lines are made again after this many seconds at least.
    static constexpr double kReportSeconds = 1.0;

    // A pass that began at start and ended at end (seconds on a steady
    // clock). The passes of a second are counted from the beginning of its
    // first pass to the beginning of the first pass after it.
    void Passed(double start, double end);
    // The passes stopped (the scene rested, or was set up again): the next
    // pass starts a second afresh, and the lines stay until it is over.
    void Stopped() { secondStart_.reset(); }

    // "FPS: 60.0" and "Pass: 0.40 ms" (or "Pass: 2.5 ms", one digit after
    // the point from a millisecond on) for the last second that is over;
    // none before the first one is.
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::optional<double> secondStart_;
    int passes_ = 0;
    double busySeconds_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace pokona
