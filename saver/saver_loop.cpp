// The rules of the saver loop's pass and of its exit on mouse movement.
#include <cmath>

#include "saver/form1.h"
#include "saver/sound_names.h"
#include "settings/setting_value.h"

namespace pokona {

std::optional<std::string> Form1::SoundChance() {
    const float chance = random_.Next() * 100.0f;
    if (!(SoundLevel > chance)) return std::nullopt;
    const int n = static_cast<int>(std::floor(random_.Next() * kSoundCount)) + 1;
    return SoundFileName(n);
}

bool Form1::MouseMoveEnds(double x, double y) {
    const float d = static_cast<float>(std::fabs(LastMouseX - x) + std::fabs(LastMouseY - y));
    if (d < 1.0f || FirstMouseMove) {
        FirstMouseMove = false;
        LastMouseX = static_cast<std::int32_t>(RoundHalfEven(x));
        LastMouseY = static_cast<std::int32_t>(RoundHalfEven(y));
        return false;
    }
    return true;
}

}  // namespace pokona
