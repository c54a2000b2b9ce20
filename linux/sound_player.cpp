/*
 * Plays the saver's sounds through PulseAudio's simple API. Every sound is synthesized up front.
 * Play only posts a request under the mutex, and one thread plays it in 10 ms chunks, cutting the
 * current sound short when a new request arrives.
 */
#include "linux/sound_player.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>

#include "sounds/wave_synth.h"

namespace pokona {

namespace {
// Samples written at a time: a new sound waits at most this long (10 ms) to
// cut off the one playing.
constexpr std::size_t kChunk = kSoundSampleRate / 100;
}  // namespace

SoundPlayer::SoundPlayer() {
    // Sound n is stored at index n - 1.
    for (int n = 1; n <= kSoundCount; ++n) sounds_.push_back(MakeSound(n));
    thread_ = std::thread([this] { Run(); });
}

SoundPlayer::~SoundPlayer() { thread_.detach(); }

void SoundPlayer::Play(const std::string& name) {
    for (int n = 1; n <= kSoundCount; ++n) {
        // A name matching no sound is ignored.
        if (name != SoundFileName(n)) continue;
        std::lock_guard lock(mutex_);
        if (serverGone_) return;
        // Only one request is held. A later Play before the thread takes it replaces it, so only
        // the newest is played.
        wanted_ = n - 1;
        wake_.notify_one();
        return;
    }
}

void SoundPlayer::Run() {
    pa_simple* stream = nullptr;
    for (;;) {
        int index = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return wanted_.has_value(); });
            index = *wanted_;
            wanted_.reset();
        }
        // The stream opens on the first sound. If it fails, serverGone_ makes later Play calls
        // return at once, and the thread ends.
        if (!stream) {
            const pa_sample_spec format{PA_SAMPLE_S16LE, kSoundSampleRate, 1};
            int error = 0;
            stream = pa_simple_new(nullptr, "pokona", PA_STREAM_PLAYBACK, nullptr, "bubble", &format, nullptr, nullptr,
                                   &error);
            if (!stream) {
                std::lock_guard lock(mutex_);
                serverGone_ = true;
                wanted_.reset();
                return;
            }
        }
        const std::vector<std::int16_t>& samples = sounds_[static_cast<std::size_t>(index)];
        for (std::size_t at = 0; at < samples.size(); at += kChunk) {
            {
                std::lock_guard lock(mutex_);
                // Checked before each chunk; pa_simple_write blocks until the server takes the
                // data, so a cut-off waits for at most one chunk.
                if (wanted_) break;  // cut off by the next sound
            }
            const std::size_t count = std::min(kChunk, samples.size() - at);
            int error = 0;
            if (pa_simple_write(stream, samples.data() + at, count * sizeof(std::int16_t), &error) < 0) break;
        }
        int error = 0;
        {
            std::lock_guard lock(mutex_);
            // Flushing drops what the server still holds of the cut-off sound, so the next one
            // starts at once. A sound that ends normally is not flushed, and its tail plays out.
            if (wanted_) pa_simple_flush(stream, &error);
        }
    }
}

}  // namespace pokona
