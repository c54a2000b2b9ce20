#include "sounds/wave_synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>

namespace pokona {

namespace {

// One bubble: a soft sine whose pitch slides quickly up from fromHz towards
// toHz, the way a bubble's note rises as it leaves the mouth and grows.
struct Bubble {
    double startSeconds;   // onset within the sound
    double lengthSeconds;  // from onset until it has died away completely
    double fromHz;         // pitch at the onset
    double toHz;           // pitch the glide settles towards
    double level;          // loudness relative to the other bubbles of the sound
};

constexpr double kAttackSeconds = 0.006;   // long enough not to click, short enough to pop
constexpr double kGlideSeconds = 0.03;     // time constant of the upward pitch slide
constexpr double kReleaseSeconds = 0.02;   // raised-cosine taper that lands each bubble on zero
constexpr double kTailSeconds = 0.01;      // silence after the last bubble
constexpr double kOvertone = 0.12;         // a little second harmonic keeps it round, not a beep
constexpr double kPeakLevel = 0.70795;     // -3 dBFS

// Sound 1: one round, low "pokon".
constexpr Bubble kSound1[] = {
    {0.00, 0.32, 360.0, 620.0, 1.0},
};
// Sound 2: a "po-ko" pair, the second bubble higher and a little softer.
constexpr Bubble kSound2[] = {
    {0.00, 0.22, 520.0, 860.0, 1.0},
    {0.15, 0.26, 680.0, 1120.0, 0.85},
};
// Sound 3: a quick string of five small, high bubbles climbing away.
constexpr Bubble kSound3[] = {
    {0.00, 0.14, 900.0, 1400.0, 0.80},
    {0.08, 0.14, 1050.0, 1600.0, 0.70},
    {0.15, 0.15, 980.0, 1520.0, 0.75},
    {0.24, 0.20, 1200.0, 1850.0, 0.90},
    {0.36, 0.22, 1350.0, 2100.0, 0.70},
};

std::span<const Bubble> BubblesOf(int n) {
    switch (n) {
        case 1: return kSound1;
        case 2: return kSound2;
        case 3: return kSound3;
    }
    throw std::out_of_range("no sound number " + std::to_string(n));
}

// Adds one bubble into mix. The envelope is a sine-squared attack, an
// exponential decay (down to e^-5 by the end) and a closing taper, so the
// bubble starts and ends at exactly zero; the phase is accumulated so the
// glide never jumps.
void AddBubble(std::vector<double>& mix, const Bubble& b, int rate) {
    const auto first = static_cast<std::size_t>(std::lround(b.startSeconds * rate));
    const auto count = static_cast<std::size_t>(std::lround(b.lengthSeconds * rate));
    const double decaySeconds = b.lengthSeconds / 5.0;
    const double dt = 1.0 / rate;
    double phase = 0.0;
    for (std::size_t i = 0; i <= count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) * dt;
        double envelope = std::exp(-t / decaySeconds);
        if (t < kAttackSeconds) {
            const double s = std::sin(0.5 * std::numbers::pi * t / kAttackSeconds);
            envelope *= s * s;
        }
        const double left = b.lengthSeconds - t;
        if (left < kReleaseSeconds) {
            envelope *= 0.5 * (1.0 - std::cos(std::numbers::pi * std::max(left, 0.0) / kReleaseSeconds));
        }
        mix[first + i] += b.level * envelope *
                          (std::sin(phase) + kOvertone * std::sin(2.0 * phase)) / (1.0 + kOvertone);
        const double hz = b.toHz - (b.toHz - b.fromHz) * std::exp(-t / kGlideSeconds);
        phase += 2.0 * std::numbers::pi * hz * dt;
    }
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

}  // namespace

std::vector<std::int16_t> MakeSound(int n) {
    const auto bubbles = BubblesOf(n);
    double endSeconds = 0.0;
    for (const Bubble& b : bubbles) {
        endSeconds = std::max(endSeconds, b.startSeconds + b.lengthSeconds);
    }
    std::vector<double> mix(static_cast<std::size_t>(std::lround((endSeconds + kTailSeconds) * kSoundSampleRate)));
    for (const Bubble& b : bubbles) {
        AddBubble(mix, b, kSoundSampleRate);
    }

    // Overlapping bubbles add up differently in each sound, so each is scaled
    // to the same peak rather than trusting the levels to stay below 1.
    double peak = 0.0;
    for (double v : mix) {
        peak = std::max(peak, std::abs(v));
    }
    const double gain = kPeakLevel * 32767.0 / peak;
    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [gain](double v) { return static_cast<std::int16_t>(std::lround(v * gain)); });
    return samples;
}

std::vector<std::uint8_t> EncodeWave(std::span<const std::int16_t> samples, int sampleRate) {
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBits = 16;
    constexpr std::uint32_t kBlockAlign = kChannels * kBits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);
    const auto rate = static_cast<std::uint32_t>(sampleRate);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutLe(out, 4 + (8 + 16) + (8 + dataBytes), 4);  // "WAVE" plus both chunks
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, kChannels, 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * kBlockAlign, 4);  // bytes per second
    PutLe(out, kBlockAlign, 2);
    PutLe(out, kBits, 2);
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples) {
        PutLe(out, static_cast<std::uint16_t>(s), 2);
    }
    return out;
}

void WriteWaveFile(const std::filesystem::path& path, std::span<const std::int16_t> samples,
                   int sampleRate) {
    const std::vector<std::uint8_t> image = EncodeWave(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace pokona
