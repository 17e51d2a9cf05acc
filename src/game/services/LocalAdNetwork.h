#pragma once
// LocalAdNetwork: our stand-in for the outside ad mediation network, with the same shape of interface: a
// key and a user id are set, the network is initialised and says so, rewarded ads are loaded per ad unit,
// shown and reported through events (loaded, load failed, displayed, display failed, clicked, reward
// received, revenue paid, hidden).
//
// Everything it does runs on the engine's real-time clock (an ad on screen freezes the game's time scale),
// and every event comes from its Update, never from inside a call, as a real network's callbacks come
// later on the main thread.
//
// Modes (AdsMode):
// - Off: initialises, but no load ever fills ("no fill" after loadSeconds), so no ad is ever ready.
// - Instant: a load fills at the next frame; a shown ad is displayed, pays, rewards and closes at the
//   next frame.
// - Simulated: a load takes loadSeconds and fills at fillRate. A shown ad is the full-screen card, "Ad"
//   with a countdown of adSeconds; the reward is received when it reaches 0, and the ad is hidden when the
//   player closes the card (at any time; early means no reward). The card holds the game's sound.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/ServicesConfig.h"

#include <cstdint>
#include <random>
#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

// What the network tells the game once it has started.
struct NetworkStartup {
    bool started = false;
    // 0 unknown, 1 the consent dialog applies to this user, 2 it does not.
    int consentState = 0;
    std::string countryCode;
};

// One ad as the network reports it.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkSlot; // where the network ran it (reported as network_placement)
    std::string placement;
    std::string creative; // which advert ran (reported as creative_id)
    double revenue = 0.0;
};

class LocalAdNetwork : public engine::Component {
public:
    // Its behaviour (from the configuration, set before the network is initialised).
    AdNetworkSettings settings;

    // The card (set in the scene): shown while an ad is on screen.
    engine::GameObject* adCard = nullptr;
    engine::Text* textCountdown = nullptr;
    engine::Text* textStatus = nullptr;
    engine::Image* imageCountdown = nullptr; // a radial fill that empties with the countdown
    engine::RectTransform* adHero = nullptr; // the advert's picture, which bobs while it plays

    engine::Event<const NetworkStartup&> OnNetworkStarted;
    engine::Event<const std::string&> OnRewardedLoaded;
    engine::Event<const std::string&, const std::string&> OnRewardedLoadFailed; // unit, error
    engine::Event<const AdInfo&> OnRewardedShown;
    engine::Event<const std::string&, const AdInfo&> OnRewardedShowFailed; // error, ad
    engine::Event<const AdInfo&> OnRewardedClicked;
    engine::Event<const AdInfo&> OnRewardGranted;
    engine::Event<const AdInfo&> OnRewardedRevenue;
    engine::Event<const AdInfo&> OnRewardedHidden;

    void SetSdkKey(const std::string& key) { sdkKey_ = key; }
    void SetUserId(const std::string& id) { userId_ = id; }
    void SetVerboseLogging(bool verbose) { verbose_ = verbose; }
    bool verboseLogging() const { return verbose_; }
    // OnNetworkStarted follows at the next frame; a second call does nothing.
    void StartNetwork();
    bool IsInitialized() const { return initialized_; }
    void SetUserConsent(bool consent);
    bool hasUserConsent() const { return hasUserConsent_; }
    void SetAgeRestricted(bool restricted) { ageRestricted_ = restricted; }
    bool isAgeRestricted() const { return ageRestricted_; }
    const std::string& userId() const { return userId_; }

    // Starts loading an ad for the unit (one unit at a time; a load under way or an ad ready is kept).
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    // Shows the ready ad: it is displayed at the next frame. Without one the display fails (reported at
    // the next frame as well).
    void ShowRewardedAd(const std::string& adUnitId);
    bool isShowing() const { return phase_ == Phase::Showing || phase_ == Phase::Rewarded; }

    // The card's buttons: close it (the ad is hidden), and the ad's own call to action (a click).
    void CloseAd();
    void ClickAd();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { Idle, Loading, Ready, ShowPending, Showing, Rewarded };

    AdInfo CurrentAd() const;
    void Display();
    void Reward();
    void Hide();
    void ShowCard(bool shown);
    void RefreshCard();
    void Log(const std::string& line) const;

    std::string sdkKey_;
    std::string userId_;
    bool verbose_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    bool hasUserConsent_ = false;
    bool ageRestricted_ = false;

    Phase phase_ = Phase::Idle;
    std::string unit_;
    double timer_ = 0.0;       // real seconds left of a load, or of the ad's countdown
    double shownFor_ = 0.0;    // real seconds the ad has been on screen
    float heroY_ = 0.0f;       // where the advert's picture rests
    bool failPending_ = false; // a show without an ad: the failure is reported next frame
    bool closeRequested_ = false;
    bool clickRequested_ = false;
    std::string failUnit_;
    int impressions_ = 0;
    bool pausedAudio_ = false;
    bool audioWasPaused_ = false;
    std::minstd_rand fill_{20261223u}; // its own: the game's random sequence never depends on ads
};

} // namespace game
