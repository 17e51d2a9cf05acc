// The services hub: game start and finish reports, and the install's device key.
#include "game/services/BrenmoorManager.h"

#include "engine/store/PlayerPrefs.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BrenmoorComponent.h"
#include "game/services/BrenmoorDataManager.h"
#include "game/services/ServicesConfig.h"

#include <cstdint>
#include <random>

namespace game {

namespace {

bool IsDeviceKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewDeviceKey(std::optional<uint32_t> seed) {
    std::mt19937_64 bits;
    if (seed) {
        bits.seed(*seed);
    } else {
        std::random_device device;
        std::seed_seq sequence{device(), device(), device(), device()};
        bits.seed(sequence);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (int word = 0; word < 2; ++word) {
        uint64_t v = bits();
        for (int i = 0; i < 16; ++i, v >>= 4)
            key += kHex[v & 15];
    }
    return key;
}

} // namespace

void BrenmoorManager::Awake() {
    instance = this;
}

void BrenmoorManager::OnDestroy() {
    engine::ClearInstance(instance, this);
    engine::ClearInstance(BrenmoorComponent::hub, this);
}

void BrenmoorManager::OnGameStarted(int level) {
    if (HasGameStarted) return;
    HasGameStarted = true;
    if (analyticsManager) analyticsManager->ReportGameStart(level);
    if (dataManager) dataManager->IncrementPlayerGameCount();
}

void BrenmoorManager::OnGameFinished(bool levelComplete, int score) {
    if (!HasGameStarted) return;
    HasGameStarted = false;
    if (analyticsManager) analyticsManager->ReportGameEnd(levelComplete, score);
    if (dataManager) dataManager->IncrementLevelPlayed(levelComplete);
}

std::string BrenmoorManager::DeviceKey() {
    if (!deviceKey_.empty()) return deviceKey_;
    std::string stored = engine::PlayerPrefs::GetString(kDeviceKey);
    if (!IsDeviceKey(stored)) {
        stored = NewDeviceKey(ServicesConfig::Current().deviceKeySeed);
        engine::PlayerPrefs::SetString(kDeviceKey, stored);
    }
    deviceKey_ = stored;
    return deviceKey_;
}

} // namespace game
