// Rewarded ads through the hub and the local ad network, as the game asks for them: the answers and their
// timing, the ad card on screen with the game frozen under it, load retries, interstitial and banner
// requests, revenue reports and what the configuration may and may not do.
#include "support/GameFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/store/Json.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BrenmoorDataManager.h"
#include "game/services/BrenmoorManager.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/ServicesConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;
using engine::Time;
using game::AdsManager;
using game::AdsMode;
using game::BrenmoorManager;
using game::LocalAdNetwork;
using game::ServicesConfig;

// What one rewarded request got: its answers, in order, and whether the first came inside the call.
struct Request {
    // A list and not a single flag, so that a second answer to the same request would show.
    std::vector<bool> answers;
    // Set by Show once ShowRewarded has come back. Until then the callback counts an answer as
    // given inside the call.
    bool returned = false;
    bool answeredInsideTheCall = false;
    std::function<void(bool)> Callback() {
        // The callback keeps a pointer to this Request, so the Request must stay where it is until
        // its ad has been answered.
        return [this](bool earned) {
            if (!returned) answeredInsideTheCall = true;
            answers.push_back(earned);
        };
    }
};

// Show hands a request's callback to the manager, the simulated frames move the network on, and
// the tests read both sides through the accessors. These look up the hub each time, so they stay
// right after a new run, while a reference kept from before it would not.
class AdsManagerTest : public testing_support::GameFixture {
protected:
    // Gives the fixture's first run the same opening frame that NewRun gives later ones, so each
    // test begins with the network initialised.
    AdsManagerTest() { Frames(1); }

    // A new run of the same install, with its first frame run: the network initialises in it.
    void NewRun(const ServicesConfig& config) {
        // This method hides the fixture's own, so the call has to name the base class; without
        // that it would call itself without end.
        GameFixture::NewRun(config);
        Frames(1);
    }
    static ServicesConfig Config(AdsMode mode) {
        ServicesConfig config;
        config.network.ads = mode;
        return config;
    }

    static AdsManager& ads() { return *BrenmoorManager::instance->adsManager; }
    static LocalAdNetwork& network() { return *ads().network; }
    static game::AnalyticsManager& analytics() { return *BrenmoorManager::instance->analyticsManager; }

    bool Show(Request& request) {
        const bool shown = ads().ShowRewarded(request.Callback());
        request.returned = true;
        return shown;
    }
    // The player taps the card's close button; the network hears it in its next update.
    void CloseTheAd() {
        // A failed assertion leaves only this helper, and the test that called it goes on.
        ASSERT_TRUE(TapButton("btnCloseAd"));
        Frames(1);
    }
    static std::string CountdownText() {
        // With no countdown on hand the result is an empty string, so the comparison fails instead
        // of the test crashing.
        return network().textCountdown ? network().textCountdown->text : std::string();
    }
};

TEST_F(AdsManagerTest, ARequestWithNoAdReadyIsAnsweredFalseBeforeItReturns) {
    ASSERT_TRUE(ads().isEnableRewarded);
    ASSERT_FALSE(network().IsRewardedAdReady(ads().config.rewardedAdUnitId))
        << "the first ad is still loading";
    Request request;
    EXPECT_FALSE(Show(request));
    EXPECT_EQ(request.answers, std::vector<bool>{false});
    EXPECT_TRUE(request.answeredInsideTheCall);
    EXPECT_FALSE(ads().aRewarded) << "nothing is left pending";
    // Long enough for the first load to finish, so an ad that becomes ready later must not serve
    // the request already refused.
    Seconds(10.0);
    EXPECT_EQ(request.answers.size(), 1u) << "and it is never answered again";
    EXPECT_FALSE(Shown("adCard"));
}

TEST_F(AdsManagerTest, AWatchedAdFreezesTheGameAndAnswersTrueWhenClosed) {
    Seconds(1.1); // the first load takes a second
    ASSERT_TRUE(network().IsRewardedAdReady(ads().config.rewardedAdUnitId));
    Request request;
    ASSERT_TRUE(Show(request));
    EXPECT_TRUE(request.answers.empty());
    EXPECT_FALSE(request.answeredInsideTheCall);

    Frames(1);
    EXPECT_TRUE(Shown("adCard"));
    EXPECT_TRUE(ads().rewardedVisible);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause()) << "the ad holds the game's sound";
    EXPECT_EQ(CountdownText(), "5");
    // Kept for an exact comparison: at a time scale of 0 the game's clock may not move at all
    // while the ad plays.
    const float gameTime = Time::time();

    // Half of the ad's 5 s. Just under 2.5 s are then left, which the text rounds up to 3 while
    // the ring stands at 0.5.
    Seconds(2.5);
    EXPECT_EQ(CountdownText(), "3") << "the countdown runs in real time";
    EXPECT_NEAR(network().imageCountdown->fillAmount(), 0.5f, 0.01f) << "its ring half empty";
    EXPECT_EQ(Time::time(), gameTime) << "the game stands still";
    EXPECT_FALSE(ads().finishRewarded);
    // Brings the total to 5.1 s, past the end of the countdown. The reward is now earned, but the
    // card stays until the player closes it.
    Seconds(2.6);
    EXPECT_TRUE(ads().finishRewarded);
    EXPECT_TRUE(request.answers.empty()) << "the answer waits for the ad to close";
    EXPECT_EQ(network().imageCountdown->fillAmount(), 0.0f);
    EXPECT_TRUE(Shown("adCard"));

    CloseTheAd();
    EXPECT_EQ(request.answers, std::vector<bool>{true});
    EXPECT_FALSE(Shown("adCard"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    // One watched ad counts once in the analytics and once in the data manager.
    EXPECT_EQ(analytics().rewardedShows, 1);
    EXPECT_EQ(BrenmoorManager::instance->dataManager->rewardedCount(), 1);

    // Closing an ad starts the next load, which again takes a second.
    Seconds(1.1);
    EXPECT_TRUE(network().IsRewardedAdReady(ads().config.rewardedAdUnitId)) << "the next ad was requested";
    Seconds(5.0);
    EXPECT_EQ(request.answers.size(), 1u) << "answered once";
}

TEST_F(AdsManagerTest, ClosingEarlyAnswersFalseAndBringsBackTheTimeScaleOfThatMoment) {
    Seconds(1.1);
    // A scale other than 1, so that simply setting it back to 1 after the ad would fail the test.
    Time::SetTimeScale(0.5f);
    Request request;
    ASSERT_TRUE(Show(request));
    Frames(1);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    const float heroAtRest = network().adHero->anchoredPosition.y;
    // Only 2 of the 5 s are watched, so closing now earns nothing.
    Seconds(2.0);
    CloseTheAd();
    EXPECT_EQ(request.answers, std::vector<bool>{false});
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(network().adHero->anchoredPosition.y, heroAtRest) << "the advert's picture is back at rest";
    EXPECT_FALSE(ads().finishRewarded);
    // Longer than a whole ad, so a countdown still running after the close would have time to give
    // a second answer.
    Seconds(6.0);
    EXPECT_EQ(request.answers.size(), 1u);
}

TEST_F(AdsManagerTest, ARequestWhileAnAdIsOnScreenLeavesThatAdsAnswerAlone) {
    Seconds(1.1);
    Request first, second;
    ASSERT_TRUE(Show(first));
    Frames(1);
    // The refused request gets its own false at once. It must not take the place of the first
    // request's callback, which is still waiting for the ad on screen.
    EXPECT_FALSE(Show(second));
    EXPECT_EQ(second.answers, std::vector<bool>{false});
    Seconds(5.1);
    CloseTheAd();
    EXPECT_EQ(first.answers, std::vector<bool>{true});
    EXPECT_EQ(second.answers, std::vector<bool>{false}) << "never answered a second time";
}

TEST_F(AdsManagerTest, InstantAdsCloseAtTheNextFrameWithTheReward) {
    NewRun(Config(AdsMode::Instant));
    // NewRun has already run the frame in which the network initialises; this one gives the first
    // ad time to become ready.
    Frames(1);
    Time::SetTimeScale(0.75f);
    Request request;
    // Show returns true with no answer yet, so a caller can finish its own work before the reward
    // arrives in the next frame.
    ASSERT_TRUE(Show(request));
    EXPECT_TRUE(request.answers.empty()) << "never inside the call";
    Frames(1);
    EXPECT_EQ(request.answers, std::vector<bool>{true});
    EXPECT_FALSE(ads().rewardedVisible);
    EXPECT_FALSE(Shown("adCard"));
    EXPECT_EQ(Time::timeScale(), 0.75f);
    Frames(1);
    Request again;
    EXPECT_TRUE(Show(again)) << "the next ad is ready at once";
    Frames(1);
    EXPECT_EQ(again.answers, std::vector<bool>{true});
}

TEST_F(AdsManagerTest, WithAdsOffEveryRequestIsFalseAndLoadsAreRetriedEveryTwoSecondsInRealTime) {
    NewRun(Config(AdsMode::Off));
    int failures = 0;
    // Added right after the new run's first frame, well before the first load ends at 1 s, so no
    // failure is missed.
    network().OnRewardedLoadFailed.AddListener([&](const std::string&, const std::string&) { ++failures; });
    Time::SetTimeScale(0.0f); // the retries go on while the game is paused
    // Loads end after 1 s, retries 2 s later: failures at 1, 4, 7 and 10 s.
    Seconds(10.05);
    // The extra 0.05 s lets the failure at 10 s be counted; the next would come only at 13 s.
    EXPECT_EQ(failures, 4);
    Request request;
    EXPECT_FALSE(Show(request));
    EXPECT_EQ(request.answers, std::vector<bool>{false});
    EXPECT_TRUE(request.answeredInsideTheCall);
    EXPECT_FALSE(Logged("[Ads] not init")) << "the network is there, it only has no ads";
}

TEST_F(AdsManagerTest, AFailedLoadIsRetriedUntilOneFills) {
    ServicesConfig config;
    config.network.fillRate = 0.0;
    NewRun(config);
    // The first load fails at 1 s and the retry runs from 3 to 4 s, so the rate below changes in
    // the middle of that retry. A further attempt would end only at 7 s, after the check at 6.5 s,
    // so the retry under way has to be the one that fills.
    Seconds(3.5);
    ASSERT_FALSE(network().IsRewardedAdReady(config.rewardedAdUnitId));
    network().settings.fillRate = 1.0; // the network has ads again
    Seconds(3.0);
    EXPECT_TRUE(network().IsRewardedAdReady(config.rewardedAdUnitId));
}

TEST_F(AdsManagerTest, InterstitialsAreNeverShownAndAnswerInsideTheCall) {
    bool called = false;
    EXPECT_FALSE(ads().ShowInterstitial([&] { called = true; }, -1.0f, false));
    // The callback runs although nothing was shown, so a caller waiting for it is not held up.
    EXPECT_TRUE(called);
    EXPECT_TRUE(ads().canDisplayInterstitial);
    EXPECT_FALSE(ads().interstitialVisible);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdsManagerTest, BannersStayHiddenAndWithoutAnyAdUnitNothingStarts) {
    ads().HideBanner(false);
    EXPECT_TRUE(ads().bannerHide);
    EXPECT_FALSE(Logged("[Ads] not init"));

    ServicesConfig none;
    none.rewardedAdUnitId = none.interstitialAdUnitId = none.bannerAdUnitId = "";
    NewRun(none);
    // The start itself logs this once, before anything is asked of the manager.
    EXPECT_EQ(CountLogged("[Ads] not init"), 1);
    EXPECT_FALSE(ads().isEnableRewarded);
    EXPECT_FALSE(network().IsInitialized());
    Seconds(2.0);
    Request request;
    EXPECT_FALSE(Show(request));
    EXPECT_EQ(request.answers, std::vector<bool>{false});
    ads().HideBanner(true);
    // One line more than after the start, for the refused request and the banner call together.
    EXPECT_EQ(CountLogged("[Ads] not init"), 2);
}

TEST_F(AdsManagerTest, SmallRevenuesAddUpUnderTheirKeyAcrossRunsBeforeOneImpressionIsReported) {
    ServicesConfig config = Config(AdsMode::Instant);
    config.network.revenuePerImpression = 0.000051; // a little over half of the smallest report
    NewRun(config);
    // Each call has its own Request, and the ad is answered before that goes out of scope. The
    // opening frame lets an ad become ready, and the second one closes it.
    auto watch = [&] {
        Frames(1);
        Request request;
        ASSERT_TRUE(Show(request));
        Frames(1);
        ASSERT_EQ(request.answers, std::vector<bool>{true});
    };
    watch();
    EXPECT_EQ(CountEvents("ad_impression"), 0);
    // Amounts are gathered by ad format, network name and country, joined without separators: here
    // REWARDEDLocalNetworkUS.
    const std::string key = "REWARDED" + config.network.networkName + config.network.countryCode;
    EXPECT_DOUBLE_EQ(ads().tooSmallRevenuesRR.at(key), 0.000051);
    ASSERT_EQ(analytics().listRewardedAdData.size(), 1u);
    EXPECT_EQ(analytics().listRewardedAdData[0].country_code, "US");
    EXPECT_EQ(analytics().listRewardedAdData[0].network_name, "LocalNetwork");
    EXPECT_EQ(analytics().listRewardedAdData[0].ad_unit_id, config.rewardedAdUnitId);

    NewRun(config); // the pending amount is kept by the data manager
    watch();
    // The second impression brings the sum to 0.000051 + 0.000051 = 0.000102, enough for one
    // report that carries both amounts.
    ASSERT_EQ(CountEvents("ad_impression"), 1);
    // The impression has to be the newest event, since its parameters are read from the back of
    // the list.
    const engine::Json& params = events().back().params;
    EXPECT_DOUBLE_EQ(params["value"].get<double>(), 0.000102);
    EXPECT_EQ(params["ad_platform"], config.mediationPlatform);
    EXPECT_EQ(params["ad_source"], "LocalNetwork");
    EXPECT_EQ(params["ad_unit_name"], config.rewardedAdUnitId);
    EXPECT_EQ(params["ad_format"], "REWARDED");
    EXPECT_EQ(params["currency"], "USD");
    // The report clears the amount in memory and in the store, otherwise the next run would count
    // it again.
    EXPECT_TRUE(ads().tooSmallRevenuesRR.empty());
    EXPECT_EQ(PlayerPrefs::GetString(game::BrenmoorDataManager::kPendingRevenues), "{}");
}

TEST_F(AdsManagerTest, AnImpressionWorthEnoughIsReportedAtOnce) {
    NewRun(Config(AdsMode::Instant));
    Frames(1);
    Request request;
    ASSERT_TRUE(Show(request));
    Frames(1);
    ASSERT_EQ(CountEvents("ad_impression"), 1);
    // The configuration leaves the revenue at its default of 0.012 per impression, which goes out
    // without being gathered first.
    EXPECT_DOUBLE_EQ(events().back().params["value"].get<double>(), 0.012);
}

TEST_F(AdsManagerTest, TheConsentScreenOrThePrivacyPolicy) {
    // The consent dialog applies: the consent screen; its answer reaches the network when it closes.
    ASSERT_TRUE(ads().hasDataPrivacy);
    EXPECT_FALSE(network().hasUserConsent()) << "no consent until the player gives it";
    ads().DisplayGDPR();
    Frames(1);
    ASSERT_TRUE(Shown("panelConsent"));
    EXPECT_EQ(engine::GameObject::Find("btnConsentToggleLabel")->GetComponent<engine::Text>()->text,
              "Personalised ads: Off");
    ASSERT_TRUE(TapButton("btnConsentToggle"));
    // The choice is stored at the tap, though the network hears of it only on closing. With a
    // default of -1, a missing entry cannot pass for a stored one.
    EXPECT_EQ(PlayerPrefs::GetInt(game::BrenmoorDataManager::kConsentForAds, -1), 1);
    EXPECT_EQ(engine::GameObject::Find("btnConsentToggleLabel")->GetComponent<engine::Text>()->text,
              "Personalised ads: On");
    EXPECT_FALSE(network().hasUserConsent()) << "applied when the screen closes";
    ASSERT_TRUE(TapButton("btnConsentDone"));
    EXPECT_FALSE(Shown("panelConsent"));
    EXPECT_TRUE(network().hasUserConsent());
    EXPECT_FALSE(network().isAgeRestricted());

    // A new run reads the stored consent.
    ServicesConfig elsewhere;
    elsewhere.network.consentState = 2; // the dialog does not apply here: the policy opens instead
    NewRun(elsewhere);
    EXPECT_TRUE(network().hasUserConsent());
    EXPECT_FALSE(ads().hasDataPrivacy);
    ads().DisplayGDPR();
    Frames(1);
    EXPECT_FALSE(Shown("panelConsent"));
    // With no window nothing is opened, so the log line is what shows which address was asked for.
    EXPECT_TRUE(Logged("browser: no window, so not opening " + elsewhere.privacyPolicyUrl));
}

TEST_F(AdsManagerTest, APrivacyAddressThatIsNotAWebAddressIsNotOpened) {
    ServicesConfig config;
    config.network.consentState = 2;
    config.privacyPolicyUrl = "file:///home/player/.ssh/id_rsa";
    NewRun(config);
    ads().DisplayGDPR();
    EXPECT_TRUE(Logged("warning: browser: only web addresses (http or https) are opened"));
    // The warning gives the rule but not the refused address, so no part of the path may turn up
    // in any line.
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("id_rsa"), std::string::npos) << line;
}

TEST_F(AdsManagerTest, TheConfigurationIsNeverWrittenToTheLog) {
    ServicesConfig config = Config(AdsMode::Instant);
    // 4 is binary 100, so only bit 2 is set, the one that the network's verbose log depends on.
    config.activeLogs = 4; // the network's verbose log
    config.sdkKey = "sdk-key-7f3a";
    config.deviceKey = "device-key-19c2";
    config.rewardedAdUnitId = "unit-rewarded-55e1";
    NewRun(config);
    Frames(1);
    Request request;
    ASSERT_TRUE(Show(request));
    Frames(2);
    // Shows that the verbose log really was on; with a silent log the search below would find
    // nothing and prove nothing.
    EXPECT_TRUE(Logged("[LocalAds] rewarded ad displayed"));
    // The network did receive the key, so it had it at hand to write out.
    EXPECT_EQ(network().userId(), "device-key-19c2");
    for (const std::string& line : logLines())
        for (const char* secret : {"sdk-key-7f3a", "device-key-19c2", "unit-rewarded-55e1"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;

    // 3 is binary 011: both lower bits are set, yet the network must stay quiet without bit 2.
    config.activeLogs = 3; // bit 2 clear
    NewRun(config);
    Frames(2);
    EXPECT_FALSE(network().verboseLogging());
}

TEST_F(AdsManagerTest, WithoutAConfiguredDeviceKeyTheNetworkKnowsThePlayerByTheInstallsKey) {
    const std::string key = BrenmoorManager::instance->DeviceKey();
    // The same key is seen in three places: the hub gives it, the network uses it as the player's
    // id and the store keeps it for the next run.
    EXPECT_EQ(network().userId(), key);
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(PlayerPrefs::GetString(BrenmoorManager::kDeviceKey), key);
}

} // namespace

namespace {

// Built directly on the fixture, without the extra opening frame of AdsManagerTest, which would
// already have turned the loader.
class AdsManagerLoaderTest : public testing_support::GameFixture {};

TEST_F(AdsManagerLoaderTest, TheLoaderTurnsBackwardsThreeQuartersOfATurnASecondOfGameTime) {
    engine::Image* loader = game::BrenmoorManager::instance->adsManager->iLoader;
    ASSERT_NE(loader, nullptr);
    // Three quarters of a turn is 270 degrees a second, so a third of a second turns it back 90,
    // read as 270. At 60 frames a second one frame is 4.5 degrees, so the tolerance of 0.5 would
    // show a single frame too many.
    Seconds(1.0 / 3.0);
    EXPECT_NEAR(loader->transform()->localEulerZ(), 270.0f, 0.5f); // -90 degrees
    engine::Time::SetTimeScale(0.0f);
    // If the loader followed real time, this second would take it another 270 degrees back, to 0,
    // far from the expected angle.
    Seconds(1.0);
    EXPECT_NEAR(loader->transform()->localEulerZ(), 270.0f, 0.5f) << "it stands with the game";
}

} // namespace
