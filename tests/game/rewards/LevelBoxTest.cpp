// The level-complete chest and its reward panel on the real mine scene with small levels: the chest drops
// six rows over the drill, rests on the field or stays held in rock, opens once for the drill, and the
// panel grants its one card; the money card pays every coin it shows.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleAttractor.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BalanceController.h"
#include "game/mine/LoadManager.h"
#include "game/mine/TileController.h"
#include "game/rewards/AdsController.h"
#include "game/mine/TileOre.h"
#include "game/rewards/BoxLvlCompleted.h"
#include "game/rewards/BoxLvlController.h"
#include "game/upgrades/UpdateJackHammer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using engine::Vector3Int;
using testing_support::Dig;

constexpr int kShaftBottom = -8; // the row the drill works in
constexpr int kLevelDepth = 14;

class LevelBoxTest : public testing_support::GameFixture {
protected:
    // The real mine scene with small dirt levels completed by `target` dug cells.
    void EnterSmallLevel(int target, int selected = 0) {
        engine::SceneManager::RegisterScene(content::kMineScene, "mine", [target](engine::Scene&) {
            content::BuildMineScene();
            std::vector<game::LevelItem> levels;
            for (int i = 0; i < 15; ++i)
                levels.push_back(testing_support::SmallLevel(target, 9, kLevelDepth));
            GameObject::Find("LoadManager")->GetComponent<game::LoadManager>()->listLevels = levels;
        });
        PlayerPrefs::SetInt("SelectedLevel", selected);
        EnterMineScene();
    }
    // A shaft down column 0 to kShaftBottom and a tunnel along its bottom row out to column 3, where the
    // drill is put: 8 + 3 dug cells.
    void DigShaftAndTunnel() {
        for (int row = -1; row >= kShaftBottom; --row)
            Dig({0, row, 0});
        for (int column = 1; column <= 3; ++column)
            Dig({column, kShaftBottom, 0});
        PutDrill({3.0f, kShaftBottom + 0.45f, 0.0f});
    }
    void PutDrill(Vector3 at) {
        GameObject* drill = Drill();
        drill->transform()->SetPosition(at);
        if (auto* body = drill->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0.0f, 0.0f});
        Frames(2);
    }
    // Drops the chest as a completed level does, over the drill where it is now.
    GameObject* DropBox() {
        game::TileController::Instance->SpawnBoxLvlCompleted(game::LoadManager::Instance->prefabBoxLvlCompleted);
        return Box();
    }
    static GameObject* Drill() { return GameObject::Find("Drill"); }
    static GameObject* Box() { return GameObject::Find("BoxLvlCompleted"); }
    static game::BoxLvlCompleted& BoxOf(GameObject* box) { return *box->GetComponent<game::BoxLvlCompleted>(); }
    static engine::Tilemap& Map() { return *game::LoadManager::Instance->tilemap; }
    static game::BoxLvlController& Panel() {
        return *Named("panelUIBoxLvlCompleted")->GetComponent<game::BoxLvlController>();
    }
    static engine::ParticleAttractor& Coins() {
        return *Named("safeAreaBalanceEffect")->GetComponent<engine::ParticleAttractor>();
    }
    static engine::AudioSource& Sound(game::AudioManager::Sound name) {
        return *game::AudioManager::Instance->Find(name)->source;
    }
    static int Balance() { return game::BalanceController::Instance->balance; }
    static std::string Text(const std::string& name) { return Named(name)->GetComponent<engine::Text>()->text; }
    static std::vector<std::string> ShownCards() {
        std::vector<std::string> shown;
        // Looked for on the panel: the jackhammer's upgrade panel has a "cardJackHammer" of its own.
        engine::Transform* panel = Named("panelUIBoxLvlCompleted")->transform();
        for (const char* card : {"cardJackHammer", "cardMoney", "cardDynamite"})
            if (panel->FindDeep(card)->gameObject()->activeSelf()) shown.emplace_back(card);
        return shown;
    }
    // Runs frame by frame until `done` holds, at most `seconds`; whether it came.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // A seed whose first draw of engine::Random gives the money card (true) or the dynamite card (false).
    static uint32_t SeedFor(bool money) {
        for (uint32_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            if ((engine::Random::value() <= game::BoxLvlController::kMoneyOdds) == money) return seed;
        }
    }
    // Pops the panel in (as an opened chest does) with the first draw seeded to give this card.
    void OpenPanelWith(bool money) {
        engine::Random::InitState(SeedFor(money));
        game::AdsController::Instance->ShowPanelUIBoxLvlCompleted();
        Seconds(0.6);
    }
};

TEST_F(LevelBoxTest, TheFirstLevelsChestDropsOverTheDrillOpensForItAndItsJackhammerUnlocksSilently) {
    EnterSmallLevel(12);
    DigShaftAndTunnel();
    ASSERT_EQ(Box(), nullptr);
    Dig({-1, -1, 0}); // the twelfth cell completes the level at the next progress refresh
    const Vector3Int drillCell = Map().WorldToCell(Drill()->transform()->position());
    ASSERT_EQ(drillCell.y, kShaftBottom);
    ASSERT_TRUE(RunUntil([] { return Box() != nullptr; }, 5.0)) << "the chest drops after the completion effect";
    GameObject* box = Box();
    const Vector3 dropped = Map().CellToWorld({0, drillCell.y + 6, 0});
    EXPECT_NEAR(box->transform()->position().x, dropped.x, 1e-3f);
    EXPECT_NEAR(box->transform()->position().y, dropped.y, 0.05f) << "six rows over the drill, in column 0";

    // The shaft is open: it falls to its bottom and rests there, on the field, its middle over the shaft.
    Seconds(2.5);
    const engine::Transform* view = box->transform()->Find("view");
    const Vector3 restCentre = Map().GetCellCenterWorld({0, kShaftBottom, 0});
    EXPECT_NEAR(view->position().x, restCentre.x, 1e-3f);
    EXPECT_NEAR(view->position().y, restCentre.y, 0.06f);
    EXPECT_NEAR(box->GetComponent<engine::Rigidbody2D>()->velocity().y, 0.0f, 0.01f);
    EXPECT_FALSE(BoxOf(box).isHeld());
    EXPECT_TRUE(box->transform()->Find("view/arrowFrame/arrowUp")->gameObject()->activeSelf());

    // The drill drives along its tunnel into it: it shrinks away, then the panel pops in with the
    // jackhammer card alone.
    PutDrill({0.6f, kShaftBottom + 0.45f, 0.0f});
    EXPECT_TRUE(BoxOf(box).isClick);
    EXPECT_TRUE(Sound(game::AudioManager::Sound::OpenBox).isPlaying());
    EXPECT_FALSE(box->transform()->Find("view/arrowFrame/arrowUp")->gameObject()->activeSelf());
    EXPECT_FALSE(Shown("panelUIBoxLvlCompleted"));
    Seconds(1.1);
    ASSERT_TRUE(Shown("panelUIBoxLvlCompleted"));
    EXPECT_EQ(ShownCards(), std::vector<std::string>{"cardJackHammer"});
    Seconds(1.0);
    EXPECT_EQ(Box(), nullptr) << "gone 2 s after it opened";

    // Its claim unlocks the jackhammer without the guided tip, and closing shows the next-level button.
    ASSERT_EQ(PlayerPrefs::GetInt("AvaibleDrillHammer", 0), 0);
    EXPECT_FALSE(Shown("btnBottomNextLvl"));
    ASSERT_TRUE(TapButton("btnClaimJackHammer"));
    EXPECT_EQ(PlayerPrefs::GetInt("AvaibleDrillHammer", 0), 1);
    EXPECT_EQ(game::UpdateJackHammer::Instance->isDrillHammerTutor, 0) << "no tip for a reward";
    EXPECT_FALSE(game::UpdateJackHammer::Instance->isAvailable());
    Seconds(0.6);
    EXPECT_TRUE(Shown("jackHammerBtn"));
    EXPECT_FALSE(Shown("panelUIBoxLvlCompleted"));
    ASSERT_TRUE(Shown("btnBottomNextLvl"));
    // It goes on as the pause screen's "Next level" does: after the first level, to the menu.
    ASSERT_TRUE(TapButton("btnBottomNextLvl"));
    EXPECT_TRUE(RunUntil([this] { return ActiveScene() == content::kMenuScene; }, 3.0));
}

TEST_F(LevelBoxTest, AChestInUndugGroundStaysPutUntilItsCellIsDugThenFallsToTheFloor) {
    EnterSmallLevel(500);
    // A pocket deep down at column 3, nothing dug over it: the chest appears in rock in column 0.
    for (int column = 2; column <= 4; ++column)
        Dig({column, -12, 0});
    PutDrill({3.0f, -12.0f + 0.45f, 0.0f});
    GameObject* box = DropBox();
    ASSERT_NE(box, nullptr);
    const Vector3 placed = box->transform()->position();
    ASSERT_TRUE(Map().HasTile(Map().WorldToCell(placed)));
    Seconds(2.0);
    EXPECT_TRUE(BoxOf(box).isHeld());
    EXPECT_EQ(box->transform()->position(), placed) << "not pushed out of the rock, not a jitter";

    // Its cell and the two under it are dug: it falls and rests on the cell below them.
    const int row = Map().WorldToCell(placed).y;
    for (int r = row; r > row - 3; --r)
        Dig({0, r, 0});
    Seconds(2.0);
    EXPECT_FALSE(BoxOf(box).isHeld());
    EXPECT_NEAR(box->transform()->Find("view")->position().y, Map().GetCellCenterWorld({0, row - 2, 0}).y, 0.06f);
    EXPECT_NEAR(box->transform()->position().x, placed.x, 1e-3f);
}

TEST_F(LevelBoxTest, AChestDroppedOverTheSurfaceLandsInTheFieldWhereTheDrillCanReachIt) {
    EnterSmallLevel(500);
    // A drill three rows down its shaft: six rows over it is in the air over the head frame and the
    // conveyor, which would throw the chest off over the surface.
    for (int row = -1; row >= -3; --row)
        Dig({0, row, 0});
    PutDrill({0.0f, -3.0f + 0.45f, 0.0f});
    GameObject* box = DropBox();
    ASSERT_NE(box, nullptr);
    engine::Ref<GameObject> ref = box;
    Frames(2);
    // It starts at the top of the shaft, inside the field, and falls down it onto the drill, which opens it.
    EXPECT_LT(box->transform()->Find("view")->position().y, 0.0f);
    EXPECT_NEAR(box->transform()->Find("view")->position().x, 0.0f, 0.05f);
    ASSERT_TRUE(RunUntil([&] { return ref && BoxOf(ref.Get()).isClick; }, 3.0));
    Seconds(1.1);
    EXPECT_TRUE(Shown("panelUIBoxLvlCompleted"));
}

TEST_F(LevelBoxTest, AChestDroppedIntoRockThatNothingDigsGoesUpToGroundTheDrillCanReach) {
    EnterSmallLevel(500);
    Dig({3, -12, 0});
    PutDrill({3.0f, -12.0f + 0.45f, 0.0f});
    // Six rows over the drill, in column 0, two cells of rock that no tool breaks.
    auto rock = std::make_shared<game::TileOre>();
    rock->name = "None";
    rock->typeOre = game::TypeTile::None;
    Map().SetTile({0, -6, 0}, rock);
    Map().SetTile({0, -5, 0}, rock);
    GameObject* box = DropBox();
    ASSERT_NE(box, nullptr);
    Frames(2);
    const Vector3Int cell = Map().WorldToCell(box->transform()->Find("view")->position());
    EXPECT_EQ(cell, (Vector3Int{0, -4, 0})) << "the first cell over the rock";
    EXPECT_TRUE(BoxOf(box).isHeld()) << "in the dirt there, which the drill digs";
}

TEST_F(LevelBoxTest, TwoQuickTouchesOpenTheChestOnceWithOneSound) {
    EnterSmallLevel(500);
    DigShaftAndTunnel();
    GameObject* box = DropBox();
    Seconds(2.5);
    engine::AudioSource& open = Sound(game::AudioManager::Sound::OpenBox);
    PutDrill({0.6f, kShaftBottom + 0.45f, 0.0f});
    ASSERT_TRUE(BoxOf(box).isClick);
    ASSERT_TRUE(open.isPlaying());
    open.Stop();
    PutDrill({3.0f, kShaftBottom + 0.45f, 0.0f});
    PutDrill({0.6f, kShaftBottom + 0.45f, 0.0f});
    EXPECT_FALSE(open.isPlaying()) << "the second touch played the sound again";
    Seconds(1.1);
    EXPECT_TRUE(Shown("panelUIBoxLvlCompleted"));
}

TEST_F(LevelBoxTest, TheArrowNodsAtTheChestForTenSecondsThenGoes) {
    EnterSmallLevel(500);
    // The drill in a pocket away from column 0, so nothing opens the chest.
    Dig({3, -12, 0});
    PutDrill({3.0f, -12.0f + 0.45f, 0.0f});
    GameObject* box = DropBox();
    const engine::Transform* arrow = box->transform()->Find("view/arrowFrame/arrowUp");
    const float rest = arrow->localPosition().y;
    Seconds(1.0);
    EXPECT_NEAR(arrow->localPosition().y, game::BoxLvlCompleted::kArrowLowY, 0.1f);
    const float chestTop = box->transform()->Find("view")->position().y + 0.42f;
    EXPECT_GT(arrow->position().y - 0.3f, chestTop) << "at the bottom of its nod the tip is above the lid";
    Seconds(1.0);
    EXPECT_NEAR(arrow->localPosition().y, rest, 0.1f);
    Seconds(8.1);
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_NEAR(arrow->localPosition().y, rest, 1e-3f);
}

TEST_F(LevelBoxTest, TheRaysTurnClockwiseAndTheirAngleWrapsPast360) {
    EnterSmallLevel(500);
    GameObject* box = DropBox();
    Frames(1);
    game::BoxLvlCompleted& chest = BoxOf(box);
    const engine::Transform* rays = box->transform()->Find("view/decorEffectRotate");
    struct Case {
        float from, after, raysZ;
    };
    const float step = game::BoxLvlCompleted::kRaysDegreesPerSecond / 60.0f;
    for (const Case c : {Case{10.0f, 10.0f + step, 360.0f - 10.0f - step}, Case{359.5f, 0.0f, 0.0f},
                         Case{360.0f - step, 360.0f, 0.0f}}) {
        chest.rotateZ = c.from;
        Frames(1);
        EXPECT_NEAR(chest.rotateZ, c.after, 1e-3f) << "from " << c.from;
        const float z = rays->localEulerZ();
        EXPECT_NEAR(z >= 359.99f ? z - 360.0f : z, c.raysZ >= 359.99f ? 0.0f : c.raysZ, 1e-2f) << "from " << c.from;
    }
}

TEST_F(LevelBoxTest, TheCardIsDrawnByTheLevelsOdds) {
    EnterSmallLevel(500);
    game::BoxLvlController& panel = Panel();
    // The first level never draws: the sequence goes on from where it was.
    engine::Random::InitState(77);
    const float first = engine::Random::value();
    engine::Random::InitState(77);
    game::LoadManager::Instance->selectedLvl = 0;
    panel.ChooseCard();
    EXPECT_EQ(ShownCards(), std::vector<std::string>{"cardJackHammer"});
    EXPECT_EQ(engine::Random::value(), first) << "level index 0 drew a random number";

    struct Case {
        int level;
        std::set<int> money; // every amount the card may show
    };
    std::set<int> upTo1500;
    for (int m = 200; m <= 1500; m += 100)
        upTo1500.insert(m);
    for (const Case& c : {Case{1, {200, 300, 400}}, Case{4, {200, 300, 400}}, Case{5, upTo1500}, Case{14, upTo1500}}) {
        game::LoadManager::Instance->selectedLvl = c.level;
        std::set<int> money, sticks;
        int moneyCards = 0;
        const int draws = 400;
        for (int seed = 1; seed <= draws; ++seed) {
            engine::Random::InitState(static_cast<uint32_t>(seed));
            panel.ChooseCard();
            const std::vector<std::string> shown = ShownCards();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(panel.currentLvl, c.level);
            if (shown[0] == "cardMoney") {
                ++moneyCards;
                money.insert(panel.cashValue * 100);
                EXPECT_EQ(Text("cardMoneyValueText"), "+" + std::to_string(panel.cashValue * 100) + "$");
                EXPECT_TRUE(Named("safeAreaBalanceEffect")->activeSelf());
            } else {
                ASSERT_EQ(shown[0], "cardDynamite");
                sticks.insert(panel.dynamiteValue);
                EXPECT_EQ(Text("cardDynamiteValueText"), "+" + std::to_string(panel.dynamiteValue));
            }
        }
        EXPECT_EQ(money, c.money) << "level index " << c.level;
        EXPECT_EQ(sticks, (std::set<int>{1, 2, 3})) << "level index " << c.level;
        EXPECT_NEAR(static_cast<double>(moneyCards) / draws, 0.7, 0.07) << "level index " << c.level;
    }
}

TEST_F(LevelBoxTest, AMoneyClaimPaysEveryCoinItShowsBeforeThePanelCloses) {
    EnterSmallLevel(500, 4);
    OpenPanelWith(true);
    ASSERT_EQ(ShownCards(), std::vector<std::string>{"cardMoney"});
    Panel().cashValue = 7;
    const int before = Balance();
    ASSERT_TRUE(TapButton("btnClaimMoney"));
    EXPECT_EQ(Coins().particlesInFlight(), 14);
    EXPECT_TRUE(Sound(game::AudioManager::Sound::Purchase).isPlaying());
    // A second tap while the coins fly claims nothing more.
    Frames(5);
    ASSERT_TRUE(Shown("btnClaimMoney"));
    TapButton("btnClaimMoney");
    EXPECT_LE(Coins().particlesInFlight(), 14);
    // The panel waits for its coins: every one that lands pays 50 while it is enabled.
    Seconds(0.6);
    EXPECT_TRUE(Shown("panelUIBoxLvlCompleted"));
    EXPECT_FALSE(Shown("btnBottomNextLvl"));
    ASSERT_TRUE(RunUntil([] { return Coins().particlesInFlight() == 0; }, 5.0));
    EXPECT_EQ(Balance(), before + 700);
    EXPECT_EQ(PlayerPrefs::GetInt("Balance", 0), before + 700);
    Seconds(0.6);
    EXPECT_FALSE(Shown("panelUIBoxLvlCompleted"));
    EXPECT_FALSE(Named("safeAreaBalanceEffect")->activeSelf());
    EXPECT_TRUE(Shown("btnBottomNextLvl"));
    Seconds(2.0);
    EXPECT_EQ(Balance(), before + 700);
}

TEST_F(LevelBoxTest, APanelDisabledWhileItsCoinsFlyCreditsNoMore) {
    EnterSmallLevel(500, 6);
    OpenPanelWith(true);
    ASSERT_EQ(ShownCards(), std::vector<std::string>{"cardMoney"});
    Panel().cashValue = 10;
    const int before = Balance();
    ASSERT_TRUE(TapButton("btnClaimMoney"));
    ASSERT_TRUE(RunUntil([before] { return Balance() > before; }, 3.0));
    Named("panelUIBoxLvlCompleted")->SetActive(false);
    const int paid = Balance() - before;
    EXPECT_LT(paid, 1000);
    EXPECT_EQ(Coins().onParticleArrived.listenerCount(), 0);
    EXPECT_FALSE(Named("safeAreaBalanceEffect")->activeSelf());
    Seconds(3.0);
    EXPECT_EQ(Balance() - before, paid);
}

TEST_F(LevelBoxTest, TheDynamiteClaimAddsTheDrawnSticks) {
    PlayerPrefs::SetInt("Dynamite", 1);
    EnterSmallLevel(500, 3);
    OpenPanelWith(false);
    ASSERT_EQ(ShownCards(), std::vector<std::string>{"cardDynamite"});
    const int sticks = Panel().dynamiteValue;
    ASSERT_GE(sticks, 1);
    EXPECT_EQ(Text("cardDynamiteValueText"), "+" + std::to_string(sticks));
    ASSERT_TRUE(TapButton("btnClaimDynamite"));
    EXPECT_EQ(PlayerPrefs::GetInt("Dynamite", 0), 1 + sticks);
    EXPECT_EQ(Text("countDynamiteText"), std::to_string(1 + sticks));
    Seconds(0.6);
    ASSERT_TRUE(Shown("btnBottomNextLvl"));
    EXPECT_FALSE(Shown("panelUIBoxLvlCompleted"));

    // An upgrade panel opened over it covers it: a press there stays on the panel.
    ASSERT_TRUE(TapButton("btnShop"));
    Seconds(0.6);
    ASSERT_TRUE(Shown("panelShop"));
    const engine::Rect next = Named("btnBottomNextLvl")->GetComponent<engine::RectTransform>()->GetWorldRect();
    Tap(next.center());
    Frames(10);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel", -1), 3) << "it went on to the next level";
}

} // namespace
