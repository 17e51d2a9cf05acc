// The road of the ore, played through the input model only on the real mine scene and the shipped level 0:
// dig a shaft straight down and then sideways with the drill, switch to the vacuum and hold. The pieces
// are sucked into the nozzle, fly up the shaft, ride the conveyor into the cart and are sold; the mine
// stone counts them; a full cart stops the conveyor and makes its trip.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/physics2d/AreaEffector2D.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/Layers.h"
#include "game/mine/CarController.h"
#include "game/mine/EscalatorController.h"
#include "game/mine/LoadManager.h"
#include "game/city/StockOre.h"
#include "game/foundation/TypeTile.h"
#include "game/mine/MineStone.h"
#include "game/mine/VacuumPump.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using game::CarController;

constexpr Vector2 kPress{540, 900};
constexpr Vector2 kDown{540, 700};
const char* const kKinds[] = {"Dirt", "Stone", "Coal", "Iron", "Gold"};

class OreRoadTest : public testing_support::GameFixture {
protected:
    void EnterMine() {
        EnterMineScene();
        ASSERT_NE(CarController::Instance, nullptr);
    }
    int Balance() { return PlayerPrefs::GetInt("Balance", 750); }
    CarController& car() { return *CarController::Instance; }

    // The shaft straight down the middle column as far as the hose reaches, then a cut to each side.
    void DigShaftThenSideways() {
        Press(kPress);
        DragTo(kDown);
        Seconds(20.0);
        DragTo({kPress.x + 200, kPress.y - 20});
        Seconds(15.0);
        DragTo({kPress.x - 200, kPress.y - 20});
        Seconds(25.0);
        DragTo(kDown);
        Seconds(3.0);
        Release();
        Frames(2);
    }
    // Every piece lying in the mine, by tag.
    struct Piece {
        engine::Ref<GameObject> object;
        std::string tag;
    };
    std::vector<Piece> Pieces() {
        std::vector<Piece> all;
        for (const char* tag : kKinds)
            for (GameObject* go : GameObject::FindGameObjectsWithTag(tag))
                all.push_back({go, tag});
        return all;
    }
    // Holding the screen in vacuum mode, aiming the nozzle left, down and right in turn.
    void Vacuum(double seconds) {
        Press(kPress);
        const Vector2 aims[] = {{kPress.x - 150, kPress.y}, kPress, {kPress.x + 150, kPress.y}, kPress};
        for (double t = 0.0; t < seconds; t += 4.0) {
            DragTo(aims[static_cast<int>(t / 4.0) % 4]);
            Seconds(4.0);
        }
        Release();
    }
};

TEST_F(OreRoadTest, PiecesAreSuckedUpTheShaftRideTheConveyorAndAreSoldAtTheCartsPrices) {
    EnterMine();
    DigShaftThenSideways();
    const size_t dug = game::LoadManager::Instance->listItems.size();
    ASSERT_GE(dug, 12u) << "a shaft and some";
    std::vector<Piece> pieces = Pieces();
    ASSERT_EQ(pieces.size(), dug) << "every broken cell left its piece";
    const int before = Balance();
    EXPECT_EQ(car().countOre, 0);

    ASSERT_TRUE(TapButton("vacuumBtn"));
    Frames(2);
    auto* pump = Named("stickShovel")->GetComponent<game::VacuumPump>();
    ASSERT_NE(pump, nullptr);
    // Holding with the nozzle aimed left, down and right in turn: the pull is on, pieces go onto the
    // sucked layer, are thrown out of the shaft's mouth and ride the conveyor.
    bool sucked = false, flying = false, riding = false;
    Press(kPress);
    const Vector2 aims[] = {kPress, {kPress.x - 150, kPress.y}, kPress, {kPress.x + 150, kPress.y}};
    for (int f = 0; f < 64 * 60; ++f) {
        if (f % 240 == 0) DragTo(aims[f / 240 % 4]);
        Frames(1);
        EXPECT_TRUE(pump->isEnableVacuum);
        for (const Piece& p : pieces) {
            if (!p.object) continue;
            sucked |= p.object->layer() == game::Layers::OreSucked;
            // (a piece's origin is the corner of the cell it came from, half a cell from its middle)
            flying |=
                p.object->transform()->position().y > 0.0f && p.object->layer() == game::Layers::OrePiece;
            riding |= p.object->layer() == game::Layers::OreOnConveyor;
        }
    }
    Release();
    EXPECT_TRUE(sucked);
    EXPECT_TRUE(flying) << "out of the shaft's mouth";
    EXPECT_TRUE(riding);

    // Every piece that is gone was sold at the cart's price for its ore, and seen by the mine stone.
    int expected = 0, sold = 0;
    std::map<std::string, int> soldByTag;
    for (const Piece& p : pieces)
        if (!p.object) {
            expected += CarController::PriceTable().at(p.tag);
            ++sold;
            ++soldByTag[p.tag];
        }
    EXPECT_GE(sold, static_cast<int>(dug) / 2)
        << "most of what was dug reached the cart (" << sold << " of " << dug << ")";
    EXPECT_EQ(car().countOre, sold);
    EXPECT_EQ(Balance(), before + expected);
    // Every fourth piece of a kind went on to the city's stock, which holds one ore of that kind for it.
    std::map<std::string, int> stocked;
    for (const game::OreItem& item : game::StockOre::Instance->_oreItemsSave)
        ++stocked[std::string(game::TypeTileName(static_cast<game::TypeTile>(item.typeOre)))];
    for (const auto& [tag, n] : soldByTag) {
        EXPECT_EQ(game::MineStone::Instance->listCountOre[tag], n % 4)
            << tag << ": every fourth went to the city";
        EXPECT_EQ(stocked[tag], n / 4) << tag;
    }
}

// The cart's load is not saved between visits but is read from "CountOreTruck" at the start; a store
// whose cart already holds 93 pieces lets a short dig fill it.
TEST_F(OreRoadTest, TheHundredthPieceFillsTheCartWhichLeavesAndComesBackToLoadAgain) {
    PlayerPrefs::SetInt("CountOreTruck", 93);
    EnterMine();
    EXPECT_EQ(car().countOre, 93);
    DigShaftThenSideways();
    ASSERT_TRUE(TapButton("vacuumBtn"));
    Frames(2);
    auto* conveyor = game::EscalatorController::Instance;
    Press(kPress);
    double t = 0.0;
    while (!car().moveCar && t < 60.0) {
        Frames(1);
        t += 1.0 / 60.0;
    }
    ASSERT_TRUE(car().moveCar) << "the cart filled up";
    EXPECT_GE(car().countOre, 100);
    EXPECT_EQ(car().progressLoadTruckText->text, "100 / 100");
    EXPECT_FLOAT_EQ(conveyor->areaEffector2D->forceMagnitude, 0.0f) << "the conveyor stops";
    const double left = t;
    const int balanceWhenFull = Balance();
    while (car().moveCar && t < left + 40.0) {
        if (static_cast<int>(t * 60.0) % 240 == 0)
            DragTo({kPress.x + (static_cast<int>(t) % 8 < 4 ? -150.0f : 150.0f), kPress.y});
        Frames(1);
        t += 1.0 / 60.0;
    }
    EXPECT_FALSE(car().moveCar);
    EXPECT_NEAR(t - left, 20.0, 1.0) << "about twenty seconds away";
    EXPECT_FLOAT_EQ(conveyor->areaEffector2D->forceMagnitude, 10.0f) << "running again";
    // The vacuum may have cleared the field while the cart was away: dig some more for it to load.
    Release();
    ASSERT_TRUE(TapButton("drillBtn"));
    Press(kPress);
    DragTo({kPress.x - 200, kPress.y - 20});
    Seconds(8.0);
    Release();
    ASSERT_TRUE(TapButton("vacuumBtn"));
    Frames(2);
    const size_t lying = Pieces().size();
    Vacuum(30.0);
    EXPECT_GT(lying, 0u) << "pieces were left to load";
    EXPECT_GT(car().countOre, 0) << "loading again";
    EXPECT_LT(car().countOre, 100);
    EXPECT_GT(Balance(), balanceWhenFull);
}

// The shipped ore-road script, played as the game starts from a fresh install: what its four pictures of the
// cart show. On a fresh save the run sells too few pieces to fill the cart, which waits at the conveyor in
// every picture; from a save whose cart already holds 97 pieces it fills once the vacuum runs and the
// pictures show it driving off full, coming back empty and loading again.
TEST_F(OreRoadTest, TheOreRoadScriptsCartPicturesShowItWaitingOrWithANearlyFullSaveDrivingOff) {
    // What a picture shows the cart doing.
    const std::string waiting = "waiting at the conveyor", off = "driving off full",
                      back = "coming back empty";
    struct Case {
        const char* what;
        int storedLoad; // "CountOreTruck", -1 for none
        std::string pictures[4];
    };
    const Case cases[] = {
        {"a fresh save", -1, {waiting, waiting, waiting, waiting}},
        {"a cart holding 97", 97, {off, off, back, waiting}},
    };
    std::string error;
    std::optional<engine::InputScript> script = engine::InputScript::ParseFile(
        std::string(DRILLVILLE_SOURCE_DIR) + "/scripts/input/ore-road.txt", error);
    ASSERT_TRUE(script) << error;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::OpenInMemory(); // a fresh install, started anew
        if (c.storedLoad >= 0) PlayerPrefs::SetInt("CountOreTruck", c.storedLoad);
        NewRun(game::ServicesConfig::Current());
        auto& player = engine::Engine::Current().GetSystem<engine::InputScriptPlayer>();
        std::map<std::string, std::string> shown;
        bool everLeft = false;
        player.screenshotHook = [&](const std::string& file) {
            if (!CarController::Instance) return;
            const CarController& cart = *CarController::Instance;
            shown[file] = !cart.moveCar ? waiting : cart.isCarFinish ? back : off;
        };
        player.Load(*script);
        engine::SceneManager::LoadSceneAsync(content::kBootScene);
        for (int frame = 0; frame < 140 * 60; ++frame) {
            Frames(1);
            everLeft = everLeft || (CarController::Instance && CarController::Instance->moveCar);
        }
        ASSERT_TRUE(player.finished());
        ASSERT_NE(CarController::Instance, nullptr) << "the fresh install plays level 0";
        const char* files[] = {"road-cart-1.png", "road-cart-2.png", "road-cart-3.png", "road-cart-4.png"};
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(shown.count(files[i])) << files[i];
            EXPECT_EQ(shown[files[i]], c.pictures[i]) << files[i];
        }
        if (c.storedLoad < 0) {
            EXPECT_FALSE(everLeft) << "the cart never left";
            EXPECT_GT(car().countOre, 0) << "but it sold some pieces";
            EXPECT_LT(car().countOre, 100);
        }
        EXPECT_GT(Balance(), 750);
        player.screenshotHook = nullptr;
    }
}

} // namespace
