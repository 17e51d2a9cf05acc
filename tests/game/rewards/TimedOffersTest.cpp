// The timed money pack on the real mine scene: offered 225 s into a visit for 15 s, every 240 s of real
// time, paused game or not; taken for a rewarded ad it pays 2500. And the HUD's settings button.
#include "support/GameFixture.h"

#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/BalanceController.h"
#include "game/rewards/AdsController.h"
#include "game/services/BrenmoorManager.h"
#include "game/services/SettingManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using engine::PlayerPrefs;

// Enters the mine scene in simulated frames and follows the money pack's button through its cycle.
// EnterWithAds has to come first in a test: it starts the run and sets the moment from which Since
// and Watch count. Watch then turns the button's state into a list of timed changes, which the
// tests compare with the expected schedule. The ad mode given on entry decides whether a tap on
// the pack ends in a payment.
class TimedOffers : public testing_support::GameFixture {
protected:
    void EnterWithAds(game::AdsMode mode) {
        game::ServicesConfig config;
        config.deviceKeySeed = 1;
        config.network.ads = mode;
        NewRun(config);
        Frames(1);
        EnterMineScene();
        // The controller started with the scene, a second ago.
        start_ = engine::Time::unscaledTime() - 1.0f;
    }
    // Unscaled time goes on at a time scale of 0, so the visit can be timed under the pause
    // screen.
    float Since() const { return engine::Time::unscaledTime() - start_; }

    // Runs frame by frame to `until` seconds into the visit, noting when the pack button comes and goes.
    struct Change {
        float at;
        bool shown;
    };
    // Only changes are listed, not the state at the call: a button already on screen first appears
    // here when it goes. Times are read after the frame that showed the change.
    std::vector<Change> Watch(float until) {
        std::vector<Change> changes;
        bool was = Shown("packMoneyBtn");
        while (Since() < until) {
            Frames(1);
            const bool now = Shown("packMoneyBtn");
            if (now != was) changes.push_back({Since(), now});
            was = now;
        }
        return changes;
    }

    float start_ = 0.0f;
};

TEST_F(TimedOffers, ThePackComesAt225AndGoesAt240EveryCycleEvenWhileTheGameIsPaused) {
    EnterWithAds(game::AdsMode::Instant);
    EXPECT_FALSE(Shown("packMoneyBtn"));
    ASSERT_TRUE(TapButton("btnPause"));
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    // The second offer comes at 240 + 225 = 465 s and would go at 480 s, so stopping at 470 s
    // gives exactly three changes.
    const std::vector<Change> changes = Watch(470.0f);
    ASSERT_EQ(changes.size(), 3u);
    const float frame = 1.0f / 60.0f;
    EXPECT_TRUE(changes[0].shown);
    EXPECT_NEAR(changes[0].at, 225.0f, 2 * frame);
    EXPECT_FALSE(changes[1].shown);
    EXPECT_NEAR(changes[1].at, 240.0f, 2 * frame);
    EXPECT_TRUE(changes[2].shown);
    EXPECT_NEAR(changes[2].at, 465.0f, 2 * frame);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the clock ran under the pause screen";
}

TEST_F(TimedOffers, TakingThePackPaysAfterTheAdAndItStaysAwayForTheRestOfItsCycle) {
    struct Case {
        game::AdsMode ads;
        int paid;
    };
    for (const Case c : {Case{game::AdsMode::Instant, 2500}, Case{game::AdsMode::Off, 0}}) {
        PlayerPrefs::OpenInMemory();
        EnterWithAds(c.ads);
        ASSERT_TRUE(TapButton("btnPause"));
        // 230 s lies inside the first offer, which runs from 225 to 240 s.
        Watch(230.0f);
        ASSERT_TRUE(Shown("packMoneyBtn"));
        ASSERT_TRUE(TapButton("btnContinue"));
        const int before = game::BalanceController::Instance->balance;
        ASSERT_TRUE(TapButton("packMoneyBtn"));
        Frames(3);
        EXPECT_EQ(game::BalanceController::Instance->balance, before + c.paid);
        // The default is the old balance, so with a payment of 2500 this passes only if the new
        // balance was really stored.
        EXPECT_EQ(PlayerPrefs::GetInt("Balance", before), before + c.paid) << "stored at once";
        // This holds for both cases: the tap uses up the offer even when the ad pays nothing.
        EXPECT_FALSE(Shown("packMoneyBtn"));
        ASSERT_TRUE(TapButton("btnPause"));
        // Stops just after the offer at 465 s. A button that came back earlier in the first cycle
        // would add changes to the list.
        const std::vector<Change> changes = Watch(466.0f);
        ASSERT_EQ(changes.size(), 1u) << "hidden until the next offer";
        EXPECT_TRUE(changes[0].shown);
        EXPECT_NEAR(changes[0].at, 465.0f, 2.0f / 60.0f);
    }
}

TEST_F(TimedOffers, TheHudSettingsButtonOpensTheSettingsScreenAndThePauseScreensStaysItsOwn) {
    EnterWithAds(game::AdsMode::Off);
    ASSERT_TRUE(Shown("btnSettingsHud"));
    game::SettingManager* settings = game::BrenmoorManager::instance->settingManager;
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->isShown());
    ASSERT_TRUE(TapButton("btnSettingsHud"));
    Frames(1);
    EXPECT_TRUE(settings->isShown());
    EXPECT_FALSE(Shown("panelPause")) << "the HUD's button does not pause the game";
}

} // namespace
