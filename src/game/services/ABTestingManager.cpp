// A/B samples: drawn from the device key, answers kept for the run.
#include "game/services/ABTestingManager.h"

#include "engine/core/Debug.h"
#include "game/services/ServicesConfig.h"

#include <cstdint>

namespace game {

std::string ABTestingManager::AssignSample(const std::string& deviceKey,
                                           const std::vector<std::string>& samples) {
    if (samples.empty()) return {};
    // FNV-1a, then a finaliser, so that keys differing in one digit land anywhere.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : deviceKey) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return samples[h % samples.size()];
}

void ABTestingManager::Awake() {
    BrenmoorComponent::Awake();
    const ServicesConfig& config = ServicesConfig::Current();
    sample = !config.abSample.empty()
                 ? config.abSample
                 : AssignSample(hub ? hub->DeviceKey() : std::string(), config.abSamples);
    engine::Debug::Log("A/B sample: " + (sample.empty() ? std::string("none") : sample));
}

bool ABTestingManager::IsPlayerSample(const std::string& name) {
    if (auto it = answers_.find(name); it != answers_.end()) return it->second;
    const bool answer = !sample.empty() && sample == name;
    answers_.emplace(name, answer);
    return answer;
}

} // namespace game
