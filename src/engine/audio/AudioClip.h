#pragma once
// AudioClip: a sound held in memory as mono 16-bit samples. Clips are shared: a source holds its clip by
// shared pointer, and the sound layer uploads each clip to the mixer the first time it is played there.
// AudioClipLibrary keeps the game's clips by name, as the sprite library keeps its pictures.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // An empty sample list or a rate of 0 or less makes no clip (nullptr, with a warning).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<int16_t> samples, int sampleRate);

    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    int frequency() const { return sampleRate_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

    // --- the sound layer's upload cache ---
    uint32_t mixerBuffer = 0;     // the mixer's buffer holding these samples
    uint64_t mixerGeneration = 0; // the mixer the buffer belongs to (0: none yet)

    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int sampleRate_;
};

class AudioClipLibrary {
public:
    // Adds or replaces a clip; a null clip adds nothing.
    static void Add(std::shared_ptr<AudioClip> clip);
    // nullptr when there is none by that name.
    static std::shared_ptr<AudioClip> Find(std::string_view name);
    static std::vector<std::string> Names();
    static size_t size();
    // Removes every clip (tests).
    static void Clear();
};

} // namespace engine
