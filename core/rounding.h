// Rounding as the saver's arithmetic does it.
#pragma once

namespace pokona {

// Rounds to the nearest integer, ties to the even one (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

}  // namespace pokona
