#pragma once
// The game's sounds, synthesised in code at start-up (no binary assets): interface clicks and chimes, the
// digging and crunching, the machines' loops, the rewards and the background music, as 16-bit mono PCM
// ready for the audio layer to wrap into clips.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content {

struct SoundWave {
    std::vector<int16_t> samples; // mono, 16-bit
    int sampleRate = 22050;       // the same for every sound of the set
    bool loop = false;            // made to loop seamlessly
};

// Every sound of the game, by name, in a fixed order. Deterministic: the same bytes every call.
std::vector<std::pair<std::string, SoundWave>> SynthesiseSoundSet();

// The names of the set, in its order, and one sound on its own (empty for a name not in the set); the
// same bytes as in the whole set.
std::vector<std::string> SoundNames();
SoundWave SynthesiseSound(std::string_view name);

} // namespace content
