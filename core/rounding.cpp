#include "core/rounding.h"

#include <cmath>

namespace pokona {

double RoundHalfEven(double value) {
    const double nearest = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) != 0.5) return nearest;
    return 2.0 * std::round(value / 2.0);  // a half: the even neighbour
}

}  // namespace pokona
