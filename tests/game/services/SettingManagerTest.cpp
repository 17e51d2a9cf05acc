// The services' settings and privacy screen, opened from the pause screen of a real mine visit.
#include "support/GameFixture.h"

#include "game/mine/LoadManager.h"
#include "game/services/BrenmoorManager.h"
#include "game/services/SettingManager.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_TRUE(Logged("browser: no window, so not opening https://drillville.example.com/privacy"));
    ASSERT_TRUE(TapButton("btnConsentDone"));
    EXPECT_FALSE(Shown("panelConsent"));
    EXPECT_TRUE(Shown("panelSettings"));
    ASSERT_TRUE(TapButton("btnCloseSettings"));
    EXPECT_FALSE(Shown("panelSettings"));
    EXPECT_TRUE(Shown("panelPause")) << "back on the pause screen";
}

TEST_F(SettingManagerTest, TheScreensSurviveSceneChanges) {
    EnterMineScene();
    ASSERT_TRUE(TapButton("btnPause"));
    ASSERT_TRUE(TapButton("btnMenu"));
    Frames(3);
    ASSERT_EQ(ActiveScene(), 1);
    game::BrenmoorManager::instance->settingManager->Show();
    EXPECT_TRUE(Shown("panelSettings"));
}

} // namespace
