#include "saver/random.h"

#include <cstring>

namespace pokona {

namespace {
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void SaverRandom::Seed(float seconds) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    std::uint64_t x = bits;
    if (salt_ != 0) {
        std::uint64_t salt = salt_;
        x ^= SplitMix64(salt);
    }
    std::uint64_t a = SplitMix64(x);
    std::uint64_t b = SplitMix64(x);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;  // all-zero state never leaves zero
}

float SaverRandom::Next() {
    std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return static_cast<float>(result >> 8) * 0x1p-24f;
}

}  // namespace pokona
