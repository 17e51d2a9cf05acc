// Rewarded ads over the ad network: start-up, the ad's life on screen, and revenue reports.
#include "game/services/AdsManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BrenmoorDataManager.h"
#include "game/services/GdprManager.h"
#include "game/services/MmpManager.h"

namespace game {

namespace {
// Revenues below this are kept until they add up to it.
constexpr double kSmallestReport = BrenmoorDataManager::kSmallestReport;
// activeLogs bit 2: the ad network logs verbosely.
constexpr int kVerboseAdsLogBit = 1 << 2;
} // namespace

void AdsManager::Awake() {
    // The base call sets hub and registers this manager there, so it comes before anything that
    // reads hub, such as the device key lookup further down.
    BrenmoorComponent::Awake();
    config = ServicesConfig::Current();
    // One configured ad unit is enough to go on. Without a unit or a network nothing is subscribed
    // or started, and isInitialized() stays false.
    if ((config.rewardedAdUnitId.empty() && config.interstitialAdUnitId.empty() &&
         config.bannerAdUnitId.empty()) ||
        !network) {
        engine::Debug::LogWarning("[Ads] not init");
        return;
    }
    subscribedTo_ = network;
    // Subscribed before StartNetwork, so the startup report is caught however soon it comes.
    auto id = network->OnNetworkStarted.AddListener(
        [this](const NetworkStartup& startup) { OnNetworkStarted(startup); });
    unsubscribe_.push_back([id](LocalAdNetwork& net) { net.OnNetworkStarted.RemoveListener(id); });
    network->SetSdkKey(config.sdkKey);
    // A configured device key wins over the hub's stored one; without a hub the user id is empty.
    network->SetUserId(!config.deviceKey.empty() ? config.deviceKey : hub ? hub->DeviceKey() : std::string());
    network->SetVerboseLogging((config.activeLogs & kVerboseAdsLogBit) != 0);
    network->StartNetwork();
}

void AdsManager::OnNetworkStarted(const NetworkStartup& startup) {
    // Kept first, because the revenue records and the pending keys take their country code from
    // it.
    networkStartup_ = startup;
    if (hub && hub->mmpManager) hub->mmpManager->StartAttribution();
    if (startup.consentState == 1) hasDataPrivacy = true;
    ApplyConsent();
    // Loaded before any rewarded ad can earn. ReportRevenue saves the whole map, so starting from
    // an empty one would overwrite the amounts left from earlier runs.
    tooSmallRevenuesRR =
        hub && hub->dataManager ? hub->dataManager->LoadPendingRevenues() : std::map<std::string, double>{};
    if (!config.rewardedAdUnitId.empty()) InitializeRewardedAds();
    // Banners and interstitials are never loaded, since none is ever shown.
}

// Runs at network startup and again from the consent screen's callback. A missing hub or data
// manager counts as no consent.
void AdsManager::ApplyConsent() {
    if (!network) return;
    network->SetUserConsent(hub && hub->dataManager && hub->dataManager->HasConsentForAds());
    network->SetAgeRestricted(false);
}

void AdsManager::InitializeRewardedAds() {
    // ShowRewarded answers false until this is set, so without a rewarded unit every request fails
    // at once.
    isEnableRewarded = true;
    LocalAdNetwork* net = network;
    // Each listener is paired with its removal, for when the manager goes before the network.
    auto keep = [this, net](auto member, auto listener) {
        // The event is named by a pointer to member, so one helper serves events with different
        // arguments. The stored undo takes the network as a parameter and holds only the member
        // and the listener id.
        auto id = (net->*member).AddListener(std::move(listener));
        unsubscribe_.push_back([member, id](LocalAdNetwork& n) { (n.*member).RemoveListener(id); });
    };
    // Only noted here; the caller hears of it when the ad is hidden, so the grant has to arrive
    // before that.
    keep(&LocalAdNetwork::OnRewardGranted, [this](const AdInfo&) { finishRewarded = true; });
    keep(&LocalAdNetwork::OnRewardedShown, [this](const AdInfo&) {
        rewardedVisible = true;
        // Read before the scale is set to 0. The other way round, 0 would be saved and the game
        // would stay frozen after the ad.
        onDisplayTimeScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
        // Two tallies of the same showing: the analytics one lasts for this run, the data
        // manager's is stored.
        if (hub && hub->analyticsManager) hub->analyticsManager->CountRewardedShow();
        if (hub && hub->dataManager) hub->dataManager->IncrementRewardedCount();
    });
    keep(&LocalAdNetwork::OnRewardedClicked, [](const AdInfo&) {
        if (hub && hub->analyticsManager) hub->analyticsManager->CountRewardedClick();
    });
    keep(&LocalAdNetwork::OnRewardedHidden, [this](const AdInfo&) {
        rewardedVisible = false;
        engine::Time::SetTimeScale(onDisplayTimeScale);
        LoadRewardedAd();
        // Taken out first: the callback is answered once, and may itself ask for the next ad.
        std::function<void(bool)> callback = std::move(aRewarded);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        aRewarded = nullptr;
        if (callback) callback(finishRewarded);
    });
    // A failed load waits kRetrySeconds and loads again; if that fails too, this listener starts
    // the next wait, so the retries go on until a load succeeds.
    keep(&LocalAdNetwork::OnRewardedLoadFailed,
         [this](const std::string&, const std::string&) { StartRoutine(RetryLoad()); });
    keep(&LocalAdNetwork::OnRewardedShowFailed,
         [this](const std::string&, const AdInfo&) { LoadRewardedAd(); });
    keep(&LocalAdNetwork::OnRewardedRevenue, [this](const AdInfo& ad) { OnRewardedRevenue(ad); });
    // The first load comes after the listeners, so that a failure already finds the retry in
    // place.
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    if (network) network->LoadRewardedAd(config.rewardedAdUnitId);
}

engine::Routine AdsManager::RetryLoad() {
    // Real time: the retry goes on while the game is paused.
    co_await engine::Wait::RealSeconds(kRetrySeconds);
    LoadRewardedAd();
}

bool AdsManager::ShowRewarded(std::function<void(bool)> callback) {
    const bool ready = isEnableRewarded && network && network->IsRewardedAdReady(config.rewardedAdUnitId);
    if (!ready) {
        // Answered here and not kept: an ad already on screen still answers its own request.
        if (callback) callback(false);
        return false;
    }
    // Stored before the ad is shown, since the hidden listener takes the callback from here.
    aRewarded = std::move(callback);
    // Cleared for each showing; otherwise a reward earned in the previous ad would count for this
    // one.
    finishRewarded = false;
    network->ShowRewardedAd(config.rewardedAdUnitId);
    return true;
}

// The callback runs before the return, and false means that no ad was shown, not that the callback
// was skipped.
bool AdsManager::ShowInterstitial(std::function<void()> callback, float delay, bool force) {
    (void)force;
    delayInterstitialOverride = delay;
    canDisplayInterstitial = true;
    if (callback) callback();
    return false;
}

void AdsManager::HideBanner(bool hide) {
    (void)hide;
    if (config.bannerAdUnitId.empty()) {
        engine::Debug::LogWarning("[Ads] not init");
        return;
    }
    bannerHide = true;
}

// hasDataPrivacy is set from the startup report, so a call before that report opens the privacy
// policy. Closing the choice through the consent screen's callback passes the new consent to the
// network.
void AdsManager::DisplayGDPR() {
    if (!hasDataPrivacy) {
        if (hub) hub->OpenPrivacyPolicy();
        return;
    }
    if (hub && hub->gdprManager) hub->gdprManager->Show([this] { ApplyConsent(); });
}

// The analytics record is kept for each impression, whatever its size; only the ad_impression
// event waits for the smallest report.
void AdsManager::OnRewardedRevenue(const AdInfo& ad) {
    if (hub && hub->analyticsManager) {
        AnalyticsManager::AdData data;
        data.revenue = ad.revenue;
        data.country_code = networkStartup_.countryCode;
        data.network_name = ad.networkName;
        data.network_placement = ad.networkSlot;
        data.placement = ad.placement;
        data.ad_unit_id = ad.adUnitIdentifier;
        data.creative_id = ad.creative;
        hub->analyticsManager->AddRewardedAdData(std::move(data));
    }
    ReportRevenue(ad);
}

// Small amounts are pooled by ad format, network and country. With a limit of 0.0001, three
// impressions of 0.00004 give totals of 0.00004 and 0.00008, which are kept, then 0.00012, which
// is sent whole while the entry is erased. The ad unit is not in the key, so the event names the
// unit of the last impression.
void AdsManager::ReportRevenue(const AdInfo& ad) {
    const std::string key = ad.adFormat + ad.networkName + networkStartup_.countryCode;
    double total = ad.revenue;
    if (auto it = tooSmallRevenuesRR.find(key); it != tooSmallRevenuesRR.end()) total += it->second;
    if (total >= kSmallestReport) {
        tooSmallRevenuesRR.erase(key);
        if (hub && hub->analyticsManager) {
            engine::Json parameters = engine::Json::object();
            parameters["ad_platform"] = config.mediationPlatform;
            parameters["ad_source"] = ad.networkName;
            parameters["ad_unit_name"] = ad.adUnitIdentifier;
            parameters["ad_format"] = ad.adFormat;
            parameters["value"] = total;
            parameters["currency"] = "USD";
            hub->analyticsManager->LogEvent("ad_impression", std::move(parameters));
        }
    } else {
        tooSmallRevenuesRR[key] = total;
    }
    // Saved after every impression, so that neither a pending amount nor an erased one depends on
    // a clean exit.
    if (hub && hub->dataManager) hub->dataManager->SavePendingRevenues(tooSmallRevenuesRR);
}

void AdsManager::Update() {
    if (iLoader) {
        engine::Transform* t = iLoader->transform();
        // Scaled by the frame time, so the loader turns 270 degrees a second at any frame rate:
        // 4.5 degrees in a frame of 1/60 s.
        t->SetLocalEulerZ(t->localEulerZ() - 270.0f * engine::Time::deltaTime());
    }
}

void AdsManager::Unsubscribe() {
    if (subscribedTo_)
        for (auto& undo : unsubscribe_)
            undo(*subscribedTo_);
    // With the list emptied, a second call has nothing left to undo.
    unsubscribe_.clear();
}

void AdsManager::OnDestroy() {
    // Listeners of a gone manager must not stay on a network that outlives it.
    Unsubscribe();
    // The hidden listener is gone by now and can no longer restore the scale, so an ad still on
    // screen would leave the game at 0.
    if (rewardedVisible) engine::Time::SetTimeScale(onDisplayTimeScale);
    BrenmoorService::OnDestroy();
}

} // namespace game
