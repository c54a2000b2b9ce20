// Build-time program: writes ポコナ1.WAV to ポコナ3.WAV into the folder given
// as its one argument.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "sounds/wave_synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sounds <output folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path folder(argv[1]);
        for (int n = 1; n <= pokona::kSoundCount; ++n) {
            // The name is UTF-8; taken as such so that it is right on any host.
            const std::string name = pokona::SoundFileName(n);
            pokona::WriteWaveFile(folder / std::u8string(name.begin(), name.end()), pokona::MakeSound(n),
                                  pokona::kSoundSampleRate);
        }
    } catch (const std::exception& e) {
        std::cerr << "make_sounds: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
