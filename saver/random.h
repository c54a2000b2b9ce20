// The process-wide random numbers: single-precision values uniform in [0, 1)
// that never reach 1.
#pragma once

#include <cstdint>

namespace pokona {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Seed(float seconds) = 0;
    virtual float Next() = 0;  // a fresh draw in [0, 1)
};

// xoshiro128** (Blackman and Vigna): 32-bit state words, fast, with a period
// of 2^128 - 1 and no weak low bits, far better than the draws need, so the
// distribution of strides, speeds and colours has no visible pattern. A draw
// keeps the top 24 bits, which a float holds exactly, scaled by 2^-24: the
// result is a multiple of 2^-24 in [0, 1 - 2^-24] and can never round to 1.
// The state is seeded from the seed's bits through splitmix64, so nearby
// seeds (consecutive start times) give unrelated sequences.
//
// The scene seeds it from the time of day, as the classic program's
// Randomize did. Two processes started at the same moment (one a monitor,
// as XScreenSaver starts them) would then draw the same scene; a front end
// that can be started so gives each process a salt of its own (its process
// id, a fine clock), which is mixed into every seed. Salt 0, the Windows
// saver's, leaves the seed as it is.
class SaverRandom final : public RandomSource {
public:
    explicit SaverRandom(float seed = 0.0f, std::uint64_t salt = 0) : salt_(salt) { Seed(seed); }
    void Seed(float seconds) override;
    float Next() override;

private:
    std::uint64_t salt_;
    std::uint32_t state_[4]{};
};

}  // namespace pokona
