// The local ad network: loads, the ad card and its events, all on real time.
#include "game/services/LocalAdNetwork.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Runs one rewarded ad at a time as a state machine that Update steps forward. Public calls only
// record a request or change the phase, and Update does the work and fires the events. A load goes
// from Loading to Ready, or back to Idle without a fill; a shown ad goes from ShowPending to
// Showing, then to Rewarded if the countdown ends before a close, and Hide returns it to Idle.
// Loads are refused until an Update has finished the start-up. The phase changes before its event
// fires, so a handler can call straight back in.
constexpr const char* kFormat = "REWARDED";
} // namespace

void LocalAdNetwork::StartNetwork() {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    Log(std::string("initialising (") + NameOf(settings.ads) + " ads)");
}

void LocalAdNetwork::SetUserConsent(bool consent) {
    hasUserConsent_ = consent;
    Log(consent ? "the user consents to personalised ads" : "the user does not consent to personalised ads");
}

void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    if (!initialized_ || adUnitId.empty()) return;
    if (phase_ != Phase::Idle) return; // a load under way, an ad ready or on screen: nothing more to fetch
    unit_ = adUnitId;
    phase_ = Phase::Loading;
    timer_ = settings.ads == AdsMode::Instant ? 0.0 : settings.loadSeconds;
    Log("loading a rewarded ad");
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    return phase_ == Phase::Ready && adUnitId == unit_;
}

void LocalAdNetwork::ShowRewardedAd(const std::string& adUnitId) {
    if (!IsRewardedAdReady(adUnitId)) {
        // The failure is only noted here; the phase stays as it is, so a load under way for
        // another unit carries on.
        failPending_ = true;
        failUnit_ = adUnitId;
        return;
    }
    phase_ = Phase::ShowPending;
}

void LocalAdNetwork::CloseAd() {
    if (isShowing()) closeRequested_ = true;
}

void LocalAdNetwork::ClickAd() {
    if (isShowing()) clickRequested_ = true;
}

void LocalAdNetwork::Update() {
    const double dt = engine::Time::unscaledDeltaTime();
    if (initializing_) {
        initializing_ = false;
        initialized_ = true;
        Log("initialised");
        OnNetworkStarted.Invoke({true, settings.consentState, settings.countryCode});
    }
    if (failPending_) {
        // Cleared before the event, so a handler that tries to show again gets its own report at
        // the next frame.
        failPending_ = false;
        AdInfo ad = CurrentAd();
        ad.adUnitIdentifier = failUnit_;
        Log("no rewarded ad to show");
        OnRewardedShowFailed.Invoke("No ad is ready", ad);
    }
    switch (phase_) {
    case Phase::Loading: {
        timer_ -= dt;
        // Off waits out the load time too before it reports no fill; only Instant skips the wait.
        if (settings.ads != AdsMode::Instant && timer_ > 0.0) break;
        // Scales the generator's output to at least 0 and below 1. The added 1.0 keeps the top
        // value under 1, so a fillRate of 1 fills each time and 0 never does.
        const double draw = double(fill_() - fill_.min()) / (double(fill_.max() - fill_.min()) + 1.0);
        // A copy, because a handler of the failure event may start a new load, which overwrites
        // unit_ while the event still refers to the name.
        const std::string unit = unit_;
        if (settings.ads == AdsMode::Off || draw >= settings.fillRate) {
            phase_ = Phase::Idle;
            Log("no fill");
            OnRewardedLoadFailed.Invoke(unit, "No Fill");
        } else {
            phase_ = Phase::Ready;
            Log("rewarded ad ready");
            OnRewardedLoaded.Invoke(unit);
        }
        break;
    }
    case Phase::ShowPending:
        Display();
        // Instant mode sends shown, revenue, reward and hidden in that order within this one
        // Update, with no countdown.
        if (phase_ == Phase::Showing && settings.ads == AdsMode::Instant) {
            Reward();
            Hide();
        }
        break;
    case Phase::Showing:
    case Phase::Rewarded:
        shownFor_ += dt;
        if (clickRequested_) {
            clickRequested_ = false;
            OnRewardedClicked.Invoke(CurrentAd());
        }
        if (phase_ == Phase::Showing) {
            timer_ -= dt;
            // A close requested before the countdown ends forfeits the reward, even if the timer
            // runs out in this same frame.
            if (timer_ <= 0.0 && !closeRequested_) Reward();
        }
        RefreshCard();
        // Checked last, so a click or reward handler that calls CloseAd hides the ad in this same
        // Update.
        if (closeRequested_) Hide();
        break;
    case Phase::Idle:
    case Phase::Ready:
        break;
    }
}

AdInfo LocalAdNetwork::CurrentAd() const {
    AdInfo ad;
    ad.adUnitIdentifier = unit_;
    ad.adFormat = kFormat;
    ad.networkName = settings.networkName;
    ad.networkSlot = "local_video";
    ad.creative = "drillville-house-" + std::to_string(impressions_);
    ad.revenue = settings.revenuePerImpression;
    return ad;
}

void LocalAdNetwork::Display() {
    ++impressions_;
    phase_ = Phase::Showing;
    timer_ = settings.adSeconds;
    shownFor_ = 0.0;
    // The resting height must be read before RefreshCard moves the picture; Hide puts it back, so
    // the bobbing does not add up from ad to ad.
    if (adHero) heroY_ = adHero->anchoredPosition.y;
    closeRequested_ = false;
    clickRequested_ = false;
    ShowCard(true);
    RefreshCard();
    Log("rewarded ad displayed");
    const AdInfo ad = CurrentAd();
    OnRewardedShown.Invoke(ad);
    OnRewardedRevenue.Invoke(ad);
}

void LocalAdNetwork::Reward() {
    phase_ = Phase::Rewarded;
    RefreshCard();
    Log("reward received");
    OnRewardGranted.Invoke(CurrentAd());
}

void LocalAdNetwork::Hide() {
    // Taken while unit_ still names this ad: a handler of the hidden event may already load the
    // next one.
    const AdInfo ad = CurrentAd();
    phase_ = Phase::Idle;
    if (adHero) adHero->anchoredPosition.y = heroY_;
    closeRequested_ = false;
    clickRequested_ = false;
    ShowCard(false);
    Log("rewarded ad hidden");
    OnRewardedHidden.Invoke(ad);
}

void LocalAdNetwork::ShowCard(bool shown) {
    if (adCard) adCard->SetActive(shown);
    // The ad has the screen and the speaker: the game's sound waits under it.
    if (shown && !pausedAudio_) {
        // Remembers whether the sound was already paused, so hiding the ad does not switch on
        // sound that was off before it.
        audioWasPaused_ = engine::AudioListener::pause();
        engine::AudioListener::SetPause(true);
        pausedAudio_ = true;
    } else if (!shown && pausedAudio_) {
        engine::AudioListener::SetPause(audioWasPaused_);
        pausedAudio_ = false;
    }
}

void LocalAdNetwork::RefreshCard() {
    const bool rewarded = phase_ == Phase::Rewarded;
    // Rounded up: 4.2 seconds left shows 5, and the last second shows 1.
    if (textCountdown)
        textCountdown->text =
            rewarded ? "\u2713" : std::to_string(static_cast<int>(std::ceil(std::max(0.0, timer_))));
    if (textStatus)
        textStatus->text =
            rewarded ? "Reward earned! Close the ad to collect it." : "Your reward is on its way";
    // With 2.5 of 5 seconds left the fill is 0.5; an adSeconds of 0 is caught first to avoid a
    // division by zero.
    if (imageCountdown)
        imageCountdown->SetFillAmount(
            rewarded || settings.adSeconds <= 0.0f ? 0.0f : static_cast<float>(timer_ / settings.adSeconds));
    if (adHero) adHero->anchoredPosition.y = heroY_ + 14.0f * static_cast<float>(std::sin(shownFor_ * 4.0));
}

void LocalAdNetwork::Log(const std::string& line) const {
    if (verbose_) engine::Debug::Log("[LocalAds] " + line);
}

void LocalAdNetwork::OnDestroy() {
    // If the component goes while an ad is up, Hide will not run, so the sound's earlier state is
    // restored here.
    if (pausedAudio_) engine::AudioListener::SetPause(audioWasPaused_);
    pausedAudio_ = false;
}

} // namespace game
