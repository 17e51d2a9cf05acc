// The money wallet in the real mine scene: the first run, paying with and without the check, earning and
// its sparkle, and what a later visit finds in the store.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/BalanceGemController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::PlayerPrefs;
using game::BalanceController;
using game::BalanceGemController;

// A value the wallet never writes and a text it never draws: a write or a redraw replaces them.
constexpr int kStoredSentinel = 12345;
const std::string kTextSentinel = "untouched";

class BalanceControllerTest : public testing_support::GameFixture {
protected:
    void EnterMine() {
        engine::SceneManager::LoadSceneAsync(content::kMineScene);
        Frames(2);
        Seconds(1.0);
        ASSERT_NE(BalanceController::Instance, nullptr);
    }
    static BalanceController& wallet() { return *BalanceController::Instance; }
    static engine::Text& counter() { return *Named("textBalance")->GetComponent<engine::Text>(); }
    static engine::ParticleSystem& sparkle() {
        return *Named("psUpdateBalance")->GetComponent<engine::ParticleSystem>();
    }
    // Marks the store and the counter, so that the test sees whether the wallet writes or redraws.
    static void MarkStoreAndCounter() {
        PlayerPrefs::SetInt("Balance", kStoredSentinel);
        counter().text = kTextSentinel;
    }
};

TEST_F(BalanceControllerTest, AFirstRunShowsTheStartingMoneyAndNoGems) {
    EnterMine();
    EXPECT_EQ(wallet().balance, 750);
    EXPECT_EQ(counter().text, "$ 750");
    ASSERT_NE(BalanceGemController::Instance, nullptr);
    EXPECT_EQ(BalanceGemController::Instance->balanceGem, 0);
    EXPECT_EQ(Named("balanceGemText")->GetComponent<engine::Text>()->text, "0");
    EXPECT_FALSE(Shown("toastBalance"));
    EXPECT_FALSE(sparkle().isPlaying());

    // The marker beside the counter is hidden until some part of the game asks for it.
    EXPECT_FALSE(Shown("iconInfoMoney"));
    wallet().UpdateInfoIconMoneyUI(true);
    EXPECT_TRUE(Shown("iconInfoMoney"));
    wallet().UpdateInfoIconMoneyUI(false);
    EXPECT_FALSE(Shown("iconInfoMoney"));
}

TEST_F(BalanceControllerTest, SubtractPaysOnlyWhatTheBalanceCovers) {
    struct Case {
        int money;
        bool covered;
    };
    const Case cases[] = {
        {751, false}, // short by one: nothing at all happens
        {750, true},  // exactly the balance leaves 0
        {1, true},
        {0, true}, // paying nothing still writes and redraws
    };
    EnterMine();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Subtract(" << c.money << ") from 750");
        wallet().balance = 750;
        MarkStoreAndCounter();
        EXPECT_EQ(wallet().CheckIsHaveMoney(c.money), c.covered);
        wallet().Subtract(c.money);
        if (c.covered) {
            EXPECT_EQ(wallet().balance, 750 - c.money);
            EXPECT_EQ(PlayerPrefs::GetInt("Balance", -1), 750 - c.money);
            EXPECT_EQ(counter().text, "$ " + std::to_string(750 - c.money));
        } else {
            EXPECT_EQ(wallet().balance, 750);
            EXPECT_EQ(PlayerPrefs::GetInt("Balance", -1), kStoredSentinel);
            EXPECT_EQ(counter().text, kTextSentinel);
        }
        EXPECT_FALSE(sparkle().isPlaying()) << "paying does not sparkle";
    }
}

TEST_F(BalanceControllerTest, SubtractWithoutCheckRunsIntoDebtAndADebtCoversNothing) {
    EnterMine();
    wallet().SubtractWithoutCheck(1000);
    EXPECT_EQ(wallet().balance, -250);
    EXPECT_EQ(PlayerPrefs::GetInt("Balance", 0), -250);
    EXPECT_EQ(counter().text, "$ -250");

    // In debt even nothing is out of reach.
    EXPECT_FALSE(wallet().CheckIsHaveMoney(0));
    MarkStoreAndCounter();
    wallet().Subtract(0);
    EXPECT_EQ(wallet().balance, -250);
    EXPECT_EQ(PlayerPrefs::GetInt("Balance", 0), kStoredSentinel);
    EXPECT_EQ(counter().text, kTextSentinel);
}

TEST_F(BalanceControllerTest, AddWritesRedrawsAndSparklesWithoutRestartingASparkleUnderWay) {
    EnterMine();
    ASSERT_GT(sparkle().duration, 0.0f) << "the sparkle must end by itself for the wallet to play it again";
    const int sparkleFrames = static_cast<int>(std::lround(sparkle().duration * 60.0f));
    ASSERT_GT(sparkleFrames, 4);

    MarkStoreAndCounter();
    wallet().Add(0);
    EXPECT_EQ(wallet().balance, 750);
    EXPECT_EQ(PlayerPrefs::GetInt("Balance", -1), 750);
    EXPECT_EQ(counter().text, "$ 750");
    EXPECT_TRUE(sparkle().isPlaying());

    Frames(3);
    wallet().Add(120);
    EXPECT_EQ(PlayerPrefs::GetInt("Balance", -1), 870);
    EXPECT_EQ(counter().text, "$ 870");
    // The sparkle ends when the first one would have: the second Add did not start it over.
    Frames(sparkleFrames - 4);
    EXPECT_TRUE(sparkle().isPlaying());
    Frames(1);
    EXPECT_FALSE(sparkle().isPlaying());
    EXPECT_GT(sparkle().particleCount(), 0);

    wallet().Add(5);
    EXPECT_TRUE(sparkle().isPlaying()) << "a stopped sparkle plays again";
}

TEST_F(BalanceControllerTest, BothWalletsLiveWithTheMineSceneAndTheNextVisitFindsWhatWasStored) {
    EnterMine();
    wallet().Add(250);
    wallet().Subtract(100);
    BalanceGemController::Instance->AddGemToBalance();
    BalanceGemController::Instance->AddGemToBalance();

    EnterMine(); // the mine scene again, as the next level does
    EXPECT_EQ(wallet().balance, 900);
    EXPECT_EQ(counter().text, "$ 900");
    EXPECT_EQ(BalanceGemController::Instance->balanceGem, 2);
    EXPECT_EQ(Named("balanceGemText")->GetComponent<engine::Text>()->text, "2");
    EXPECT_FALSE(Shown("toastBalance")) << "stored gems alone do not show the toast";

    engine::SceneManager::LoadSceneAsync(content::kMenuScene);
    Frames(2);
    EXPECT_EQ(BalanceController::Instance, nullptr);
    EXPECT_EQ(BalanceGemController::Instance, nullptr);
}

} // namespace
