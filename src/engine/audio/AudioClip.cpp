// Clips and the clip library.
#include "engine/audio/AudioClip.h"

#include "engine/core/Debug.h"

#include <map>

namespace engine {

// Builds clips and keeps them by name in one process-wide map. Create turns away input that has
// nothing to play or would make length() divide by zero, and the library's methods all work on the
// map that Clips() hands out.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<int16_t> samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) {
        Debug::LogWarning("Audio: the clip '" + name + "' has no samples");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Clips() {
    // Built on first use, so code that runs during static initialisation can already add clips;
    // std::less<> lets Find search with a string_view without building a string.
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    return clips;
}
} // namespace

void AudioClipLibrary::Add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    // Copied first, because the next statement moves the clip away.
    const std::string name = clip->name();
    Clips()[name] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioClipLibrary::Find(std::string_view name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : it->second;
}

std::vector<std::string> AudioClipLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, clip] : Clips())
        names.push_back(name);
    return names;
}

size_t AudioClipLibrary::size() {
    return Clips().size();
}

void AudioClipLibrary::Clear() {
    Clips().clear();
}

} // namespace engine
