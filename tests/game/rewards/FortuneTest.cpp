// The fortune wheel on the real mine scene: the fortune box of level 0 opened by the drill, the wheel's
// spins (the free one, the rewarded one, a refused ad), where it stops and what each sector pays, and
// closing, which never drops coins the player was shown.
#include "support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleAttractor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenReader.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/BalanceController.h"
#include "game/mine/ImprovementsController.h"
#include "game/rewards/AdsController.h"
#include "game/rewards/BoxWheelFortune.h"
#include "game/menus/AchievementController.h"
#include "game/rewards/FortuneController.h"
#include "game/services/ServicesConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using game::FortuneController;

class FortuneWheel : public testing_support::GameFixture {
protected:
    void Enter(game::AdsMode ads = game::AdsMode::Instant, const std::string& sample = "") {
        game::ServicesConfig config;
        config.deviceKeySeed = 1;
        config.network.ads = ads;
        config.abSample = sample;
        NewRun(config);
        Frames(1);
        EnterMineScene();
    }
    static GameObject* Panel() { return Named("panelUIWheelFortune"); }
    static FortuneController& Wheel() { return *Panel()->GetComponent<FortuneController>(); }
    static engine::ParticleAttractor& Coins() { return *Wheel().particleAttractor.Get(); }
    static float WheelAngle() { return Wheel().wheel->transform()->localEulerZ(); }
    static std::string SpinText() { return Wheel().countSpinText->text; }
    static bool SpinUsable() { return Wheel().btnSpin->interactable; }
    static int32_t Balance() { return game::BalanceController::Instance->balance; }
    static int Dynamite() { return game::ImprovementsController::Instance->countDynamite; }

    // Pops the panel up as an opened box does (closing it first when it is up, so it starts afresh).
    void Open() {
        if (Panel()->activeSelf()) Panel()->SetActive(false);
        game::AdsController::Instance->ShowPanelUIFortune();
        Seconds(0.6);
    }
    // Every spin from now on draws `sector`: the others weigh nothing.
    static void Rig(int sector) {
        Wheel().accumulate.fill(0.0f);
        Wheel().accumulate[static_cast<size_t>(sector)] = 1.0f;
    }
    // Runs until the wheel stands; false if it still turns after 10 s.
    bool UntilStopped() {
        for (int f = 0; f < 600 && Wheel().isStartSpin; ++f)
            Frames(1);
        return !Wheel().isStartSpin;
    }
    bool UntilCoinsLanded() {
        for (int f = 0; f < 300 && Coins().particlesInFlight() > 0; ++f)
            Frames(1);
        return Coins().particlesInFlight() == 0;
    }
    bool UntilClosed() {
        for (int f = 0; f < 600 && Panel()->activeInHierarchy(); ++f)
            Frames(1);
        return !Panel()->activeInHierarchy();
    }
    // The prize picture whose middle is nearest to the pointer's, as the screen shows them.
    static std::string PrizeUnderPointer() {
        const engine::ScreenSnapshot s = engine::ScreenReader::Read();
        const engine::ScreenElement* pointer = s.Find("wheelPointer");
        if (!pointer) return "no pointer";
        std::string best = "none";
        float nearest = std::numeric_limits<float>::max();
        for (int i = 0; i < FortuneController::kSectors; ++i) {
            const engine::ScreenElement* prize = s.Find("prize_" + std::to_string(i));
            if (!prize) continue;
            const engine::Vector2 d = prize->rect.center() - pointer->rect.center();
            if (const float far = std::hypot(d.x, d.y); far < nearest) {
                nearest = far;
                best = prize->name;
            }
        }
        return best;
    }
};

TEST_F(FortuneWheel, EverySectorStopsUnderThePointerInsideItsWindowAndPaysItsPrize) {
    struct Case {
        int sector;
        int money;
        int dynamite;
        int coins;
        int perCoin;
    };
    const Case cases[] = {
        {0, 2500, 0, 25, 100},
        {1, 0, 4, 0, 0},
        {2, 1000, 0, 10, 100},
        {3, 0, 2, 0, 0},
        // The 250 is paid in ten coins of 25, not two coins of 100.
        {4, 250, 0, 10, 25},
        {5, 0, 1, 0, 0},
        {6, 500, 0, 5, 100},
        {7, 0, 2, 0, 0},
    };
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE("sector " + std::to_string(c.sector));
        Open();
        ASSERT_EQ(SpinText(), "Spin 2/2");
        Rig(c.sector);
        const int32_t money = Balance();
        const int dynamite = Dynamite();
        ASSERT_TRUE(TapButton("btnSpin"));
        EXPECT_TRUE(Wheel().isStartSpin);
        EXPECT_FALSE(SpinUsable()) << "no spin during a spin";
        ASSERT_TRUE(UntilStopped());

        const float target =
            static_cast<float>(FortuneController::kAngelWheel[static_cast<size_t>(c.sector)]);
        const float off = Wheel().offsetAngel;
        EXPECT_GE(off, 2.0f);
        EXPECT_LE(off, 9.0f);
        EXPECT_EQ(off, std::floor(off)) << "a whole number of degrees";
        const float angle = WheelAngle();
        EXPECT_GE(angle, target - off);
        EXPECT_LE(angle, target + off);
        EXPECT_EQ(PrizeUnderPointer(), "prize_" + std::to_string(c.sector));

        EXPECT_EQ(Coins().particlesInFlight(), c.coins);
        if (c.coins > 0) {
            EXPECT_EQ(Wheel().emitMoney, c.perCoin);
        }
        ASSERT_TRUE(UntilCoinsLanded());
        EXPECT_EQ(Balance() - money, c.money);
        EXPECT_EQ(Dynamite() - dynamite, c.dynamite);
        EXPECT_EQ(SpinText(), "Spin 1/2");
        EXPECT_TRUE(Shown("iconAds")) << "the next spin costs an ad";
    }
}

TEST_F(FortuneWheel, TheSecondSpinCostsAnAdAndARefusedAdLeavesItUnspent) {
    struct Case {
        game::AdsMode ads;
        bool spins;
    };
    for (const Case c : {Case{game::AdsMode::Off, false}, Case{game::AdsMode::Instant, true}}) {
        SCOPED_TRACE(c.spins ? "ad watched" : "ad refused");
        PlayerPrefs::OpenInMemory();
        Enter(c.ads);
        Open();
        ASSERT_TRUE(TapButton("btnSpin"));
        ASSERT_TRUE(UntilStopped());
        ASSERT_TRUE(UntilCoinsLanded());
        ASSERT_EQ(SpinText(), "Spin 1/2");
        ASSERT_TRUE(SpinUsable());
        const float angle = WheelAngle();

        ASSERT_TRUE(TapButton("btnSpin"));
        Frames(3);
        EXPECT_EQ(Wheel().isStartSpin, c.spins);
        EXPECT_EQ(SpinText(), c.spins ? "Spin 0/2" : "Spin 1/2");
        EXPECT_EQ(SpinUsable(), !c.spins);
        EXPECT_TRUE(Shown("iconAds"));
        if (!c.spins) {
            EXPECT_EQ(WheelAngle(), angle) << "the wheel did not move";
            EXPECT_TRUE(Shown("panelUIWheelFortune"));
        }
    }
}

TEST_F(FortuneWheel, ReopenedAfterBothSpinsItStartsAgainAtTwoSpinsWithTheWheelAtRest) {
    Enter(game::AdsMode::Instant);
    Open();
    for (int spin = 0; spin < 2; ++spin) {
        ASSERT_TRUE(TapButton("btnSpin"));
        Frames(2);
        ASSERT_TRUE(UntilStopped());
    }
    EXPECT_EQ(SpinText(), "Spin 0/2");
    EXPECT_FALSE(SpinUsable());
    // It closes by itself once the last prize is in.
    ASSERT_TRUE(UntilClosed());
    EXPECT_FALSE(Shown("safeAreaBalanceEffectFortune"));

    Open();
    EXPECT_EQ(SpinText(), "Spin 2/2");
    EXPECT_TRUE(SpinUsable());
    EXPECT_FALSE(Wheel().isStartSpin);
    EXPECT_NEAR(std::fmod(WheelAngle(), 360.0f), 0.0f, 1e-3f);
    EXPECT_FALSE(Shown("iconAds"));
    EXPECT_TRUE(Shown("safeAreaBalanceEffectFortune"));
    EXPECT_EQ(PrizeUnderPointer(), "prize_0");
}

// A disabled panel credits no coin, so every way the panel closes waits for the wheel to stand and for
// the last coin shown to land: the close button, and the close 2 s after the last prize even when the
// coins take longer than that.
TEST_F(FortuneWheel, ThePanelClosesOnlyOnceTheWheelStandsAndEveryCoinHasLanded) {
    Enter(game::AdsMode::Instant);
    Open();
    Rig(0);
    int32_t money = Balance();
    ASSERT_TRUE(TapButton("btnSpin"));
    Frames(5);
    EXPECT_FALSE(TapButton("btnCloseFortune")) << "the close button waits while the wheel turns";
    ASSERT_TRUE(UntilStopped());
    ASSERT_EQ(Coins().particlesInFlight(), 25);
    ASSERT_TRUE(TapButton("btnCloseFortune"));
    Frames(1);
    EXPECT_TRUE(Shown("panelUIWheelFortune")) << "coins are still on their way";
    EXPECT_FALSE(SpinUsable()) << "no spin once closing";
    ASSERT_TRUE(UntilClosed());
    EXPECT_EQ(Balance() - money, 2500);

    // Slow coins after the last spin: still flying when the 2 s are up.
    Open();
    Rig(2);
    Coins().flightTime = 3.0f;
    Coins().flightTimeRange = 0.0f;
    ASSERT_TRUE(TapButton("btnSpin"));
    ASSERT_TRUE(UntilStopped());
    ASSERT_TRUE(UntilCoinsLanded());
    money = Balance();
    ASSERT_TRUE(TapButton("btnSpin")); // the ad spin
    Frames(2);
    ASSERT_TRUE(UntilStopped());
    Seconds(FortuneController::kCloseDelay + 0.2);
    EXPECT_GT(Coins().particlesInFlight(), 0);
    EXPECT_TRUE(Shown("panelUIWheelFortune"));
    ASSERT_TRUE(UntilClosed());
    EXPECT_EQ(Balance() - money, 1000);

    // The rule all this keeps: coins that land after the panel has gone pay nothing.
    Coins().flightTime = 0.8f;
    Open();
    Rig(6);
    money = Balance();
    ASSERT_TRUE(TapButton("btnSpin"));
    ASSERT_TRUE(UntilStopped());
    Panel()->SetActive(false);
    Seconds(2.0);
    EXPECT_EQ(Balance(), money);
}

TEST_F(FortuneWheel, TheLevelsFortuneBoxOpensTheWheelWhenTheDrillDrivesInAndIsNotPlacedAgain) {
    // A player of the first achievements sample at its second group, which asks for a treasure chest.
    PlayerPrefs::SetInt("AchievCurrentGroup", 1);
    Enter(game::AdsMode::Instant, "Achiev1");
    game::AchievItem* chest = nullptr;
    for (game::AchievItem& item : game::AchievementController::Instance->listGroupAchievItems[1].listAchiev)
        if (item.typeAchiev == game::TypeAchiev::BoxFortune) chest = &item;
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->value, 0);
    engine::Ref<GameObject> box = GameObject::Find("BoxFortune_0");
    ASSERT_TRUE(box);
    const auto* opener = box->GetComponent<game::BoxWheelFortune>();
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->numberBox, 0);
    // The rays turn clockwise, 45 degrees a second.
    engine::Transform* rays = opener->decorEffectRotate->transform();
    const float before = rays->localEulerZ();
    Seconds(1.0);
    EXPECT_NEAR(std::fmod(before - rays->localEulerZ() + 360.0f, 360.0f), 45.0f, 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Box_0_0", 0), 0);
    EXPECT_FALSE(Shown("panelUIWheelFortune"));

    GameObject::Find("Drill")->transform()->SetPosition(box->transform()->position());
    Frames(3);
    EXPECT_TRUE(opener->isClick);
    EXPECT_EQ(PlayerPrefs::GetInt("Box_0_0", 0), 1) << "stored as soon as it opens";
    EXPECT_FALSE(Shown("panelUIWheelFortune")) << "the box shrinks away first";
    Seconds(1.2);
    EXPECT_TRUE(Shown("panelUIWheelFortune"));
    EXPECT_EQ(SpinText(), "Spin 2/2");
    EXPECT_EQ(chest->value, 1) << "the opened wheel counts for the achievements";
    Seconds(1.0);
    EXPECT_FALSE(box) << "gone 2 s after it opened";

    // The next visit of the level leaves the opened box out.
    EnterMineScene();
    EXPECT_EQ(GameObject::Find("BoxFortune_0"), nullptr);
    EXPECT_NE(GameObject::Find("Level_0"), nullptr);
    EXPECT_FALSE(Shown("panelUIWheelFortune"));
}

} // namespace
