// The city played through the input only, on the real mine and city scenes: the city button, the carrier
// walked with a finger on the city's stick into the stock (its bag fills), the refinery's input (a precious
// ore goes in), its output (the refined ore comes out after the batch) and the dock (the car loads; the
// fifteenth ore sells the load at the city's prices). Then a restart: the stock and the refinery's output
// shelf come back, with what was carried back at the stations.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Joystick.h"
#include "engine/store/PlayerPrefs.h"
#include "game/city/FactoryDiamond.h"
#include "game/city/FactoryDiamondOutput.h"
#include "game/city/StockOre.h"
#include "game/city/StockSale.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/TypeTile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;
using game::TypeTile;

class CityPlayTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        PlayerPrefs::SetInt("Tutorial", 1);
        EnterMineScene();
    }

    static engine::InputSystem& Keys() { return engine::Engine::Current().GetSystem<engine::InputSystem>(); }
    static engine::Transform* Carrier() { return GameObject::Find("Player")->transform(); }
    static int Bag() { return GameObject::Find("bagOrePlace")->transform()->childCount(); }
    static int Balance() { return game::BalanceController::Instance->balance; }
    static Vector3 At(const char* name) { return GameObject::Find(name)->transform()->position(); }

    void GoToCity() {
        ASSERT_TRUE(TapButton("btnScrollUpIdle"));
        Seconds(0.6);
    }

    // A finger held low on the city and dragged the way the carrier should go, until it stands within
    // `near` of the point (ground distance) or `limit` seconds pass; then lifted. The stations' tables
    // are solid: the carrier stops at their edge, inside their zone (the stock's and the dock's edge is
    // 2.4 from their middle, the shelves' 1.8). The city camera looks
    // straight up the ground: right on the screen is +x, up the screen is +z.
    bool WalkTo(Vector3 point, float near = 2.6f, double limit = 20.0) {
        const Vector2 anchor{540.0f, 700.0f};
        Press(anchor);
        Frames(1);
        for (double t = 0.0; t < limit; t += 1.0 / 60.0) {
            const Vector3 p = Carrier()->position();
            const Vector2 way{point.x - p.x, point.z - p.z};
            if (glm::length(way) < near) {
                Release();
                Frames(1);
                return true;
            }
            DragTo(anchor + glm::normalize(way) * 120.0f);
            Frames(1);
        }
        Release();
        return false;
    }
    // Stands still until `done` or `limit` seconds.
    template <class F>
    bool WaitFor(F done, double limit) {
        for (double t = 0.0; t < limit; t += 1.0 / 60.0) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};

TEST_F(CityPlayTest, OreCarriedFromTheStockToTheRefineryAndTheDockSellsAtTheCityPrices) {
    auto& stock = *game::StockOre::Instance;
    // The pile, bottom first: a diamond under fourteen iron ores.
    stock.AddSpawnOre(static_cast<int>(TypeTile::Diamond));
    for (int i = 0; i < 14; ++i) stock.AddSpawnOre(static_cast<int>(TypeTile::Iron));
    ASSERT_EQ(stock.oreItems.size(), 15u);
    GoToCity();

    // The stock fills the bag to its ten places, from the top of the pile.
    ASSERT_TRUE(WalkTo(At("StockOre")));
    ASSERT_TRUE(WaitFor([] { return Bag() == 10; }, 2.0));
    Seconds(0.5);
    EXPECT_EQ(Bag(), 10) << "a full bag takes no more";
    EXPECT_EQ(stock.oreItems.size(), 5u);

    // The dock empties it into the car, one ore a step.
    const int before = Balance();
    ASSERT_TRUE(WalkTo(At("StockSale")));
    ASSERT_TRUE(WaitFor([] { return Bag() == 0; }, 2.0));
    GameObject* dockObject = GameObject::Find("StockSale");
    auto& dock = *dockObject->GetComponent<game::StockSale>();
    EXPECT_EQ(dock.carLoadOres.size(), 10u);

    // The rest of the pile: four iron ores and the diamond, which goes into the refinery.
    ASSERT_TRUE(WalkTo(At("StockOre")));
    ASSERT_TRUE(WaitFor([] { return Bag() == 5; }, 2.0));
    ASSERT_TRUE(WalkTo(At("FactoryDiamond"), 2.0f));
    Frames(2);
    EXPECT_EQ(Bag(), 4) << "the diamond went in, the iron stayed";
    auto& output = *game::FactoryDiamondOutput::Instance;
    ASSERT_TRUE(WalkTo(At("StockSale")));
    ASSERT_TRUE(WaitFor([] { return Bag() == 0; }, 2.0));
    EXPECT_EQ(dock.carLoadOres.size(), 14u);
    EXPECT_EQ(Balance(), before) << "fourteen ores do not sell";

    // The batch: a second's wait, then the bar's run (10 s at the first level) and half a second.
    ASSERT_TRUE(WaitFor([&] { return output.curIdx == 1; }, 14.0)) << "the refined diamond comes out";
    ASSERT_TRUE(WalkTo(At("FactoryDiamondOutput"), 2.0f));
    ASSERT_TRUE(WaitFor([] { return Bag() == 1; }, 2.0));
    EXPECT_EQ(GameObject::Find("bagOrePlace")->transform()->GetChild(0)->gameObject()->tag(), "DiamondRefined");

    // The fifteenth ore: the sale when its jump lands, raw at the stock's price, refined at the
    // refinery's.
    ASSERT_TRUE(WalkTo(At("StockSale")));
    ASSERT_TRUE(WaitFor([] { return Bag() == 0; }, 2.0));
    ASSERT_TRUE(WaitFor([&] { return dock.isCarWay; }, 2.0));
    EXPECT_EQ(Balance(), before + 14 * 48 + 150);
    EXPECT_EQ(PlayerPrefs::GetInt("Balance"), Balance()) << "stored at once";
    EXPECT_TRUE(stock._oreItemsSave.empty()) << "everything sold is forgotten";
}

TEST_F(CityPlayTest, TheStockAndTheRefinedShelfSurviveARestartWithWhatWasCarriedBackInPlace) {
    auto& stock = *game::StockOre::Instance;
    for (int i = 0; i < 6; ++i) stock.AddSpawnOre(static_cast<int>(TypeTile::Gold));
    ASSERT_TRUE(game::FactoryDiamondOutput::Instance->PutOre("BlueDiamond"));
    GoToCity();
    ASSERT_TRUE(WalkTo(At("StockOre")));
    ASSERT_TRUE(WaitFor([] { return Bag() == 6; }, 2.0));
    ASSERT_TRUE(WalkTo(At("FactoryDiamondOutput"), 2.0f));
    ASSERT_TRUE(WaitFor([] { return Bag() == 7; }, 2.0));
    // The city saves every 15 s of the visit.
    Seconds(16.0);
    EXPECT_EQ(PlayerPrefs::GetString("StockOres"), R"({"Items":[4,4,4,4,4,4]})");
    EXPECT_EQ(PlayerPrefs::GetString("FactoryDiamondOutput"), R"({"Items":["BlueDiamond"]})");

    // Going to the background saves at once what changed since.
    stock.AddSpawnOre(static_cast<int>(TypeTile::Iron));
    engine::Engine::Current().SendApplicationPause(true);
    EXPECT_EQ(PlayerPrefs::GetString("StockOres"), R"({"Items":[4,4,4,4,4,4,3]})");
    engine::Engine::Current().SendApplicationPause(false);

    // A new pile ore after the last save is saved when the scene goes.
    stock.AddSpawnOre(static_cast<int>(TypeTile::Coal));
    NewRun({});
    EXPECT_EQ(PlayerPrefs::GetString("StockOres"), R"({"Items":[4,4,4,4,4,4,3,2]})");
    EnterMineScene();
    ASSERT_NE(game::StockOre::Instance, nullptr);
    EXPECT_EQ(game::StockOre::Instance->oreItems.size(), 8u) << "the carried ores are back on the pile";
    EXPECT_EQ(game::FactoryDiamondOutput::Instance->curIdx, 1) << "and the refined one on its shelf";
    EXPECT_EQ(Bag(), 0);
}

// On a keyboard the arrows walk the carrier in the city view (the mine's stick stays at rest), and the
// drill again once back in the mine.
TEST_F(CityPlayTest, TheArrowKeysWalkTheCarrierInTheCityAndSteerTheDrillInTheMine) {
    GoToCity();
    auto* mineStick = GameObject::Find("playArea")->GetComponent<engine::Joystick>();
    const Vector3 start = Carrier()->position();
    Keys().InjectKeyDown(engine::KeyCode::RightArrow);
    Seconds(0.5);
    EXPECT_GT(Carrier()->position().x, start.x + 1.5f) << "about 6 units a second";
    EXPECT_FLOAT_EQ(mineStick->Horizontal(), 0.0f);
    Keys().InjectKeyUp(engine::KeyCode::RightArrow);
    Frames(2);
    const Vector3 stopped = Carrier()->position();
    Seconds(0.3);
    EXPECT_NEAR(Carrier()->position().x, stopped.x, 1e-3f) << "letting go stops it";

    ASSERT_TRUE(TapButton("btnScrollDownIdle"));
    Frames(1);
    Keys().InjectKeyDown(engine::KeyCode::LeftArrow);
    Frames(2);
    EXPECT_FLOAT_EQ(mineStick->Horizontal(), -1.0f);
    const Vector3 still = Carrier()->position();
    Seconds(0.3);
    EXPECT_NEAR(Carrier()->position().x, still.x, 1e-3f) << "the carrier does not walk under the mine";
    Keys().InjectKeyUp(engine::KeyCode::LeftArrow);
}

} // namespace
