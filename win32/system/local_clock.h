// The local date and time as Windows keeps them.
#pragma once

#include "core/clock.h"

namespace pokona {

class SystemClock final : public Clock {
public:
    LocalTime Now() override;
};

}  // namespace pokona
