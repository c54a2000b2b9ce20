// SIGTERM and SIGINT, the signals that end a saver on Linux, read from a
// descriptor so that the wait between passes ends at once for either.
#pragma once

#include <optional>

namespace pokona {

class EndSignals {
public:
    // Blocks both signals for the process (threads started later inherit
    // that) and reads them from a descriptor instead.
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Sleeps until the moment `until` on SteadySeconds' clock (for ever with
    // none): true at once when an end signal came.
    bool CameBefore(std::optional<double> until) const;

private:
    int descriptor_;
};

}  // namespace pokona
