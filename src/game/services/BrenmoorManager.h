#pragma once
// BrenmoorManager: the publisher services hub. Created before the first scene and kept for the whole run;
// its service components register themselves in it when they are created. The game reaches it through
// the static `instance` and skips the call when it is absent.

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace game {

class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class BrenmoorDataManager;
class GdprManager;
class MmpManager;
class SettingManager;

class BrenmoorManager : public engine::Component {
public:
    static inline BrenmoorManager* instance = nullptr;

    // The install's own random key, kept in the store under this key of the hub's.
    static constexpr std::string_view kDeviceKey = "Brenmoor_DeviceKey";

    AdsManager* adsManager = nullptr;
    ABTestingManager* abTestingManager = nullptr;
    SettingManager* settingManager = nullptr;
    AnalyticsManager* analyticsManager = nullptr;
    BrenmoorDataManager* dataManager = nullptr;
    GdprManager* gdprManager = nullptr;
    MmpManager* mmpManager = nullptr;

    // Set while a game (a level visit) is running: between a start and its finish.
    bool HasGameStarted = false;

    // Reports the start of a game at this level index; ignored while a game is running.
    void OnGameStarted(int level);
    // Reports the end of the running game; ignored when none is running.
    void OnGameFinished(bool levelComplete, int score);

    // True while a services screen (an ad, the settings, the consent screen) covers the game, and for the
    // rest of a frame in which one closed: the key or press that closed it is not the game's.
    bool IsCoveringTheGame() const;

    // Opens the configured privacy policy in the browser (logged instead when there is no window).
    void OpenPrivacyPolicy();

    // This install's random key (32 hex digits): made the first time it is asked for and stored, so it
    // stays the same from run to run. The A/B sample is drawn from it.
    std::string DeviceKey();

protected:
    void Awake() override;
    // The back key (Escape) closes the topmost services screen.
    void Update() override;
    void OnDestroy() override;

private:
    bool AnyScreenShown() const;

    std::string deviceKey_;
    bool coveredAtFrameStart_ = false;
};

} // namespace game
