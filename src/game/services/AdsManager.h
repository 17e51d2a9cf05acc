#pragma once
// AdsManager: rewarded ads for the game, over the ad network. Banners and interstitials are never shown:
// their requests complete at once. All of its state is per run.
//
//   hub->adsManager->ShowRewarded([](bool earned) { if (earned) GiveReward(); });
//
// The callback comes once, after the ad has closed (true when the reward was earned); with no ad ready it
// comes at once with false, before ShowRewarded returns false. While an ad is on screen the game's time
// scale is 0, and the one in force when it appeared comes back when it closes.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/BrenmoorComponent.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/ServicesConfig.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace game {

class AdsManager : public BrenmoorService<AdsManager, &BrenmoorManager::adsManager> {
public:
    static constexpr float kRetrySeconds = 2.0f;

    // The ad network (set in the scene) and the configuration (read when the manager is created).
    LocalAdNetwork* network = nullptr;
    ServicesConfig config;

    bool isEnableRewarded = false;
    std::function<void(bool)> aRewarded;
    bool finishRewarded = false;
    bool rewardedVisible = false;
    bool interstitialVisible = false;
    float onDisplayTimeScale = 1.0f;
    bool hasDataPrivacy = false;
    std::map<std::string, double> tooSmallRevenuesRR;
    bool canDisplayInterstitial = false;
    float delayInterstitialOverride = -1.0f;
    bool bannerHide = true;
    engine::Image* iLoader = nullptr;

    bool ShowRewarded(std::function<void(bool)> callback);
    bool ShowInterstitial(std::function<void()> callback, float delay = -1.0f, bool force = false);
    void HideBanner(bool hide);
    // The consent screen where the consent dialog applies to this player, the privacy policy otherwise.
    void DisplayGDPR();
    // The data manager's consent flag becomes the network's; never an age-restricted user.
    void ApplyConsent();

    bool isInitialized() const { return networkStartup_.started; }
    const NetworkStartup& networkStartup() const { return networkStartup_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnNetworkStarted(const NetworkStartup& startup);
    void InitializeRewardedAds();
    void LoadRewardedAd();
    engine::Routine RetryLoad();
    void OnRewardedRevenue(const AdInfo& ad);
    void ReportRevenue(const AdInfo& ad);
    void Unsubscribe();

    NetworkStartup networkStartup_;
    engine::Ref<LocalAdNetwork> subscribedTo_;
    std::vector<std::function<void(LocalAdNetwork&)>> unsubscribe_;
};

} // namespace game
