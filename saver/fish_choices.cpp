// How a sunfish swims and looks: its direction, its speed and its colouring.
#include <cmath>
#include <string>

#include "saver/form1.h"

namespace pokona {

int Form1::SwimDirection() {
    switch (read_.DirectionMode) {
        case 0: return 1;
        case 1: return static_cast<int>(std::floor(random_.Next() * 2.0)) * 2 - 1;
        case 2: return -1;
        case 3: return clock_.Now().minute % 2 == 0 ? 1 : -1;
        default: return 0;  // no direction: the fish stand still
    }
}

double Form1::NewVelocity() {
    const int k = static_cast<int>(std::floor(random_.Next() * 20.0));
    const int multiplier = k <= 14 ? 1 : (k <= 18 ? 2 : 5);
    const int direction = SwimDirection();
    // A preview's fish cross its area in the time the saver's cross the screen.
    return (read_.SwimSpeed / 100.0) * (direction * multiplier) * sceneScale_;
}

std::int16_t Form1::MakeManboColor() {
    switch (read_.ColourMode) {
        case 0: return 0;
        case 1: return static_cast<std::int16_t>(std::floor(kColourings * static_cast<double>(random_.Next())));
        default:
            messages_.ShowMessage(BugMessageWithValue("3002/20011011", std::to_string(read_.ColourMode)));
            return 0;
    }
}

}  // namespace pokona
