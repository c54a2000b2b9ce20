// The saver's three wave sounds by name: the files the build makes, the names
// the saver loop asks the platform to play, and the program's own copies.
#pragma once

#include <string>

namespace pokona {

inline constexpr int kSoundCount = 3;

// "ポコナ" followed by the digit n (1 to kSoundCount) and ".WAV", in UTF-8.
inline std::string SoundFileName(int n) { return "ポコナ" + std::to_string(n) + ".WAV"; }

}  // namespace pokona
