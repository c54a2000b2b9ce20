// SIGTERM and SIGINT, the signals that end a saver on Linux. A thread of
// their own waits for them on a descriptor and ends the process the moment
// either comes, whatever the program is doing then: a long pass, the
// scene's set-up or a big picture's decoding never holds the end up.
//
// A thread rather than a look at the descriptor between a pass's steps:
// the slow steps are many and in the core (fish, bands, the clock, the
// set-up, a decoder in a library), which knows nothing of signals, and a
// look between them would bound the wait only by the slowest step that
// cannot be cut (one decoder call, one band of a huge window). The program
// keeps nothing that must be written or tidied at its end (no settings are
// written; the X server frees what the connection held), so ending at once
// from the watching thread is safe.
#pragma once

#include <thread>

namespace pokona {

class EndSignals {
public:
    // Blocks both signals for the process (threads started later inherit
    // that), reads them from a descriptor instead and starts the thread that
    // waits on it. Made before any other thread is started.
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    int descriptor_;
    int stop_[2] = {-1, -1};  // a pipe that ends the waiting thread
    std::thread watcher_;
};

// Sleeps until the moment `until` on SteadySeconds' clock, for ever with
// none (EndSignals ends the program meanwhile).
void SleepUntil(double until);
void SleepForEver();

}  // namespace pokona
