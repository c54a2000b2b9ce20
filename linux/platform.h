// What the core asks of the system besides the X server: the local clock and
// the program's messages.
#pragma once

#include <cstdint>
#include <string>

#include "core/clock.h"
#include "core/messages.h"

namespace pokona {

class SystemClock final : public Clock {
public:
    LocalTime Now() override;
};

// The program's messages (the saver's 3002 and 3003) on standard error,
// titled as the Windows boxes are; nothing waits for them.
class StandardErrorMessages final : public MessageSink {
public:
    void ShowMessage(const std::string& text) override;
};

// Seconds on a steady clock.
double SteadySeconds();

// A salt for the random numbers (SaverRandom) that sets this process apart
// from any other started at the same moment: its process id and the steady
// clock's nanoseconds.
std::uint64_t ProcessSalt();

}  // namespace pokona
