// The three wave sounds the saver plays now and then: short bubbly "poko"
// blips, made by code at build time and written as RIFF/WAVE files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "saver/sound_names.h"

namespace pokona {

inline constexpr int kSoundSampleRate = 22050;  // Hz, mono, 16-bit

// The samples of sound n, 1 to kSoundCount: a few hundred milliseconds that
// begin and end at zero and peak at about -3 dBFS. The result is the same on
// every call. Throws std::out_of_range for any other n.
std::vector<std::int16_t> MakeSound(int n);

// A complete RIFF/WAVE file image: a 44-byte header (PCM format tag 1, one
// channel, 16 bits) followed by the samples, little-endian.
std::vector<std::uint8_t> EncodeWave(std::span<const std::int16_t> samples, int sampleRate);

// Writes EncodeWave's image to path, replacing any file there. Throws
// std::runtime_error naming the path if the file cannot be written in full.
void WriteWaveFile(const std::filesystem::path& path, std::span<const std::int16_t> samples,
                   int sampleRate);

}  // namespace pokona
