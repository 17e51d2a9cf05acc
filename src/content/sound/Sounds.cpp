// MakeSounds: the synthesised set, as clips.
#include "content/sound/Sounds.h"

#include "content/sound/SoundSet.h"
#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace content {

namespace {
// Remembers between calls which names the last synthesis added, so the check needs no new
// synthesis.
std::vector<std::string>& MadeNames() {
    static std::vector<std::string> names;
    return names;
}
} // namespace

void MakeSounds() {
    std::vector<std::string>& made = MadeNames();
    // An empty list counts as absent, so the first call goes on to synthesise; later, one missing
    // clip is enough to remake the whole set.
    bool present = !made.empty();
    for (const std::string& name : made)
        present = present && engine::AudioClipLibrary::Find(name);
    if (present) return;
    // Without this, a remake would list every name twice.
    made.clear();
    for (auto& [name, wave] : SynthesiseSoundSet()) {
        engine::AudioClipLibrary::Add(
            engine::AudioClip::Create(name, std::move(wave.samples), wave.sampleRate));
        made.push_back(name);
    }
}

} // namespace content
