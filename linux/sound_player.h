// The saver's bubble sounds through PulseAudio (or PipeWire's PulseAudio
// server), played on a thread of their own so that the saver never waits for
// them: a sound starts at once, a new one cuts off the one still playing, as
// on Windows. Without a sound server nothing is heard, nothing is said, and
// nothing is tried again.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "saver/sound_names.h"

namespace pokona {

class SoundPlayer {
public:
    SoundPlayer();
    // The process ends without waiting for the thread (the saver ends at
    // once); it is left to go with it.
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts the sound of that name (SoundFileName); any other name plays
    // nothing.
    void Play(const std::string& name);

private:
    void Run();

    // The program's own sounds, made once by the sound program's code.
    std::vector<std::vector<std::int16_t>> sounds_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<int> wanted_;  // index of the sound asked for last
    bool serverGone_ = false;
    std::thread thread_;
};

}  // namespace pokona
