// The services' settings and privacy screen, opened from the pause screen of a real mine visit.
#include "support/GameFixture.h"

#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Selectable.h"
#include "game/mine/DrillController.h"
#include "game/mine/LoadManager.h"
#include "game/services/AdsManager.h"
#include "game/services/BrenmoorManager.h"
#include "game/services/SettingManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The tests enter the mine, tap buttons by name or press keys, and then ask which panels are
// shown. The screens stack: pause at the bottom, settings over it, consent on top, and each close
// must uncover just the one below. A key press belongs to the topmost screen alone, an ad
// included, and the frames between steps matter because input is taken frame by frame. The setting
// manager hangs on the hub, so its screens must also work outside the mine.
class SettingManagerTest : public testing_support::GameFixture {};

TEST_F(SettingManagerTest, ThePauseScreenOpensTheSettingsAndTheirPrivacyScreens) {
    EnterMineScene();
    ASSERT_TRUE(TapButton("btnPause"));
    Frames(1);
    ASSERT_TRUE(TapButton("btnSettings"));
    EXPECT_TRUE(Shown("panelSettings"));
    EXPECT_TRUE(game::BrenmoorManager::instance->settingManager->isShown());

    // The settings screen is over the pause screen: a press on it never reaches the panel below.
    Tap({540, 960});
    EXPECT_TRUE(Shown("panelSettings"));
    EXPECT_TRUE(Shown("panelPause"));

    ASSERT_TRUE(TapButton("btnPrivacyConsent"));
    EXPECT_TRUE(Shown("panelConsent"));
    ASSERT_TRUE(TapButton("btnConsentPolicy"));
    // Without a window the address is only logged, and that line shows that the button reached the
    // browser call with the configured policy page.
    EXPECT_TRUE(Logged("browser: no window, so not opening https://drillville.example.com/privacy"));
    ASSERT_TRUE(TapButton("btnConsentDone"));
    EXPECT_FALSE(Shown("panelConsent"));
    EXPECT_TRUE(Shown("panelSettings"));
    ASSERT_TRUE(TapButton("btnCloseSettings"));
    EXPECT_FALSE(Shown("panelSettings"));
    EXPECT_TRUE(Shown("panelPause")) << "back on the pause screen";
}

TEST_F(SettingManagerTest, TheBackKeyClosesTheTopmostScreenAndOnlyThat) {
    EnterMineScene();
    ASSERT_TRUE(TapButton("btnPause"));
    Frames(1);
    ASSERT_TRUE(TapButton("btnSettings"));
    ASSERT_TRUE(TapButton("btnPrivacyConsent"));
    // Three screens are open here, and one press takes away only the consent screen.
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("panelConsent"));
    EXPECT_TRUE(Shown("panelSettings"));
    EXPECT_TRUE(Shown("panelPause"));
    Frames(1); // the key comes up
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("panelSettings"));
    EXPECT_TRUE(Shown("panelPause")) << "the key that closed the settings does not also continue the game";
    Frames(1);
    // Only the pause screen is left, so the same key now closes that one.
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("panelPause"));
}

TEST_F(SettingManagerTest, AnAdOverTheMineHasTheKeys) {
    EnterMineScene();
    Seconds(1.0); // the first ad has loaded
    // Every answer is collected, so the comparison below also proves that the callback ran once
    // and not again after the close.
    std::vector<bool> answers;
    ASSERT_TRUE(
        game::BrenmoorManager::instance->adsManager->ShowRewarded([&](bool e) { answers.push_back(e); }));
    Frames(1);
    ASSERT_TRUE(Shown("adCard"));
    PressKey(engine::KeyCode::Alpha2); // the vacuum's key
    Frames(1);
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the back key closes the ad early";
    EXPECT_FALSE(Shown("adCard"));
    EXPECT_FALSE(Shown("panelPause")) << "and does not pause the game under it";
    // Time runs at its normal speed once the ad is gone, as it would not on a paused game.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Picking the vacuum would have made its button no longer interactable, so this shows that the
    // 2 pressed during the ad did not reach the mine.
    EXPECT_TRUE(game::DrillController::Instance->vacuumBtn->interactable) << "the vacuum was not picked";
}

TEST_F(SettingManagerTest, TheScreensSurviveSceneChanges) {
    EnterMineScene();
    ASSERT_TRUE(TapButton("btnPause"));
    ASSERT_TRUE(TapButton("btnMenu"));
    // The scene change needs some frames to complete; the check below makes sure the mine has been
    // left before the screen is opened.
    Frames(3);
    ASSERT_EQ(ActiveScene(), 1);
    // Shown straight through the hub, with no pause screen to open it from.
    game::BrenmoorManager::instance->settingManager->Show();
    EXPECT_TRUE(Shown("panelSettings"));
}

} // namespace
