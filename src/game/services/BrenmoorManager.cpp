// The services hub: game start and finish reports, the install's device key, and its screens' back key.
#include "game/services/BrenmoorManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Browser.h"
#include "engine/store/PlayerPrefs.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BrenmoorComponent.h"
#include "game/services/BrenmoorDataManager.h"
#include "game/services/GdprManager.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/ServicesConfig.h"
#include "game/services/SettingManager.h"

#include <cstdint>
#include <random>

namespace game {

namespace {

// Accepts exactly what NewDeviceKey makes: 32 lower-case hex digits. Upper-case digits fail, and
// DeviceKey then replaces the stored key.
bool IsDeviceKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewDeviceKey(std::optional<uint32_t> seed) {
    std::mt19937_64 bits;
    // A configured seed gives the same key every time; without one the generator is seeded from
    // four draws of the system's random device.
    if (seed) {
        bits.seed(*seed);
    } else {
        std::random_device device;
        std::seed_seq sequence{device(), device(), device(), device()};
        bits.seed(sequence);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    // Two 64-bit words give 16 digits each, lowest four bits first: a word ending in 2f starts its
    // half with "f2".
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
    // The services hold this address in a static pointer of their own and test it before use, so
    // it needs clearing as well as instance.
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
    // Cleared before the reports, so a second finish for the same game counts nothing.
    HasGameStarted = false;
    if (analyticsManager) analyticsManager->ReportGameEnd(levelComplete, score);
    if (dataManager) dataManager->IncrementLevelPlayed(levelComplete);
}

bool BrenmoorManager::AnyScreenShown() const {
    return (adsManager && adsManager->network && adsManager->network->isShowing()) ||
           (settingManager && settingManager->isShown()) || (gdprManager && gdprManager->isShown());
}

bool BrenmoorManager::IsCoveringTheGame() const {
    // The saved flag covers a screen that closed during this frame, the live check one that opened
    // since the hub's update.
    return coveredAtFrameStart_ || AnyScreenShown();
}

void BrenmoorManager::Update() {
    // The hub updates before its services and before every scene's objects.
    coveredAtFrameStart_ = AnyScreenShown();
    if (!coveredAtFrameStart_ || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // One press closes one screen, in the order ad, consent, settings. Some screen is known to be
    // shown here, so the last branch needs no check of its own.
    if (adsManager && adsManager->network && adsManager->network->isShowing())
        adsManager->network->CloseAd();
    else if (gdprManager && gdprManager->isShown())
        gdprManager->Close();
    else if (settingManager)
        settingManager->Close();
}

void BrenmoorManager::OpenPrivacyPolicy() {
    engine::Browser::OpenURL(ServicesConfig::Current().privacyPolicyUrl);
}

// The key comes from memory, then from the store, and is made new only when the stored text is
// missing or malformed. The new key is stored at once, since the A/B sample depends on it staying
// the same.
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
