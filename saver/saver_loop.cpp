// The rules of the saver loop's pass and of its exit on mouse movement.
#include <cmath>

#include "core/rounding.h"
#include "saver/form1.h"
#include "saver/sound_names.h"
#include "settings/setting_value.h"

namespace pokona {

std::optional<std::string> Form1::SoundChance() {
    const float chance = random_.Next() * 100.0f;
    if (!(read_.SoundLevel > chance)) return std::nullopt;
    const int n = static_cast<int>(std::floor(random_.Next() * kSoundCount)) + 1;
    return SoundFileName(n);
}

bool Form1::MouseMoveEnds(double x, double y) {
    const float d = static_cast<float>(std::fabs(lastMouseX_ - x) + std::fabs(lastMouseY_ - y));
    if (d < 1.0f || firstMouseMove_) {
        firstMouseMove_ = false;
        lastMouseX_ = static_cast<std::int32_t>(RoundHalfEven(x));
        lastMouseY_ = static_cast<std::int32_t>(RoundHalfEven(y));
        return false;
    }
    return true;
}

}  // namespace pokona
