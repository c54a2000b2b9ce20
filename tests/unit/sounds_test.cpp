#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "sounds/wave_synth.h"

namespace pokona {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Le(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) {
        v = (v << 8) | b.at(at + i);
    }
    return v;
}

std::string Tag(const Bytes& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SoundWaveFile, WrittenFileParsesBackAsMonoPcm) {
    struct Case {
        int rate;
        std::vector<std::int16_t> samples;
    };
    const Case cases[] = {
        {22050, {0, 1, -1, 32767, -32768, 0x1234}},
        {44100, {}},
    };
    const auto folder = std::filesystem::path(testing::TempDir()) /
                        ("sounds_test_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const auto path = folder / "wave.WAV";
        WriteWaveFile(path, c.samples, c.rate);
        const Bytes b = ReadAll(path);
        const std::uint32_t dataBytes = 2 * static_cast<std::uint32_t>(c.samples.size());

        ASSERT_EQ(b.size(), 44 + dataBytes);
        EXPECT_EQ(Tag(b, 0), "RIFF");
        EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
        EXPECT_EQ(Tag(b, 8), "WAVE");
        EXPECT_EQ(Tag(b, 12), "fmt ");
        EXPECT_EQ(Le(b, 16, 4), 16u);
        EXPECT_EQ(Le(b, 20, 2), 1u);  // PCM
        EXPECT_EQ(Le(b, 22, 2), 1u);  // mono
        EXPECT_EQ(Le(b, 24, 4), static_cast<std::uint32_t>(c.rate));
        EXPECT_EQ(Le(b, 28, 4), static_cast<std::uint32_t>(c.rate) * 2);
        EXPECT_EQ(Le(b, 32, 2), 2u);
        EXPECT_EQ(Le(b, 34, 2), 16u);
        EXPECT_EQ(Tag(b, 36), "data");
        EXPECT_EQ(Le(b, 40, 4), dataBytes);
        for (std::size_t i = 0; i < c.samples.size(); ++i) {
            EXPECT_EQ(static_cast<std::int16_t>(Le(b, 44 + 2 * i, 2)), c.samples[i]) << "sample " << i;
        }
    }
    EXPECT_THROW(WriteWaveFile(folder / "missing" / "wave.WAV", {}, 22050), std::runtime_error);
    std::filesystem::remove_all(folder);
}

TEST(SoundSynth, EachSoundIsAShortSoftBlipWithoutClicks) {
    constexpr double kFullScale = 32768.0;
    const auto ms = [](double v) { return static_cast<std::size_t>(v * kSoundSampleRate / 1000.0); };
    for (int n = 1; n <= kSoundCount; ++n) {
        SCOPED_TRACE(n);
        const std::vector<std::int16_t> s = MakeSound(n);
        const double seconds = static_cast<double>(s.size()) / kSoundSampleRate;
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 1.0);
        ASSERT_GT(s.size(), ms(10));

        const auto loudest = [&s](std::size_t from, std::size_t to) {
            double m = 0.0;
            for (std::size_t i = from; i < to; ++i) {
                m = std::max(m, std::abs(static_cast<double>(s[i])));
            }
            return m;
        };
        double energy = 0.0;
        for (std::int16_t v : s) {
            energy += static_cast<double>(v) * v;
        }
        const double peak = loudest(0, s.size());
        const double rms = std::sqrt(energy / static_cast<double>(s.size()));
        EXPECT_GT(peak, kFullScale * 0.5);   // louder than -6 dBFS
        EXPECT_LT(peak, kFullScale * 0.89);  // headroom: below -1 dBFS
        EXPECT_GT(rms, kFullScale * 0.05);   // a sound, not a single spike

        // It starts from silence and the first millisecond stays far below
        // the peak; the last five are silent: neither end clicks.
        EXPECT_LE(std::abs(s.front()), 0.002 * kFullScale);
        EXPECT_LT(loudest(0, ms(1)), 0.1 * peak);
        EXPECT_LE(loudest(s.size() - ms(5), s.size()), 0.002 * kFullScale);
    }
}

TEST(SoundSynth, TheThreeSoundsDiffer) {
    std::vector<std::int16_t> sounds[kSoundCount];
    for (int n = 1; n <= kSoundCount; ++n) {
        sounds[n - 1] = MakeSound(n);
    }
    // Normalised correlation over the common length: near 1 for the same
    // waveform, near 0 for different pitches or timing.
    for (int a = 0; a < kSoundCount; ++a) {
        for (int b = a + 1; b < kSoundCount; ++b) {
            SCOPED_TRACE(std::to_string(a + 1) + " vs " + std::to_string(b + 1));
            const std::size_t len = std::min(sounds[a].size(), sounds[b].size());
            double ab = 0.0, aa = 0.0, bb = 0.0;
            for (std::size_t i = 0; i < len; ++i) {
                const double x = sounds[a][i], y = sounds[b][i];
                ab += x * y;
                aa += x * x;
                bb += y * y;
            }
            EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb), 0.5);
        }
    }
}

TEST(SoundSynth, RejectsNumbersOutsideOneToThree) {
    EXPECT_THROW(MakeSound(0), std::out_of_range);
    EXPECT_THROW(MakeSound(kSoundCount + 1), std::out_of_range);
}

}  // namespace
}  // namespace pokona
