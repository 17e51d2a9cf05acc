// The ore's road at the surface on the real mine scene: pieces thrown up the shaft are caught by the
// conveyor, carried into the cart and sold, and counted by the mine stone; the cart's capacity, prices and
// trip; the conveyor stopping and running again.
#include "support/GameFixture.h"

#include "content/prefabs/OrePieces.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/AreaEffector2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderers.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/Layers.h"
#include "game/foundation/TypeTile.h"
#include "game/mine/CarController.h"
#include "game/mine/EscalatorController.h"
#include "game/mine/MineStone.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using game::CarController;
using game::EscalatorController;
using game::MineStone;
using game::TypeTile;

// Plays the surface haulage in the built mine scene, from a thrown piece to the money in the
// store. A test enters the mine, then either throws real pieces and lets frames run, so that
// conveyor, cart and mine stone act together, or calls the cart's sale or the stone's count
// directly to reach a state without waiting. The results are read from stored preferences, label
// texts and the scene's singletons, so the scene must be entered before the accessors are used.
// Money is compared with a balance taken earlier in the same test.
class HaulageTest : public testing_support::GameFixture {
protected:
    void EnterMine() {
        EnterMineScene();
        // ASSERT_ macros compile only in a function returning void, so this helper has to stay
        // void.
        ASSERT_NE(CarController::Instance, nullptr);
    }
    CarController& car() { return *CarController::Instance; }
    EscalatorController& conveyor() { return *EscalatorController::Instance; }
    // 750 is the fallback when no balance is stored.
    int Balance() { return PlayerPrefs::GetInt("Balance", 750); }

    // A piece of `kind` coming up out of the shaft's mouth as the vacuum throws it: its box's centre at
    // (x, 0.2), rising at `speed` cells a second (a piece thrown from a few cells down passes the mouth
    // at about 30).
    GameObject* Throw(TypeTile kind, float x = 0.0f, float speed = 30.0f) {
        // The prefab list is indexed by the enum's value, so its order must match TypeTile. The
        // object is placed half a cell left of and below its box's centre: x = 0 puts it at (-0.5,
        // -0.3).
        GameObject* piece = engine::Instantiate(content::OrePiecePrefabs()[static_cast<size_t>(kind)],
                                                Vector3(x - 0.5f, 0.2f - 0.5f, 0.0f), engine::EulerZ(0.0f));
        piece->GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, speed});
        return piece;
    }
    std::string LoadText() { return car().progressLoadTruckText->text; }
    int Counted() {
        int n = 0;
        for (const auto& [tag, count] : MineStone::Instance->listCountOre) n += count;
        return n;
    }
};

TEST_F(HaulageTest, APieceFlyingUpTheShaftRidesTheConveyorIntoTheCartAndIsSold) {
    EnterMine();
    const int before = Balance();
    EXPECT_EQ(LoadText(), "0 / 100");
    EXPECT_EQ(car().valueOreText->text, "0 / 100");
    GameObject* piece = Throw(TypeTile::BlueDiamond);
    // A sale destroys the piece, so it is watched through a Ref, which then tests false; the raw
    // pointer would dangle.
    engine::Ref<GameObject> ref = piece;
    bool rode = false;
    for (int i = 0; i < 4 * 60 && ref; ++i) {
        Frames(1);
        // The frame just run may have sold the piece, so the Ref is tested again before it is
        // dereferenced.
        if (!ref) break;
        if (ref->layer() == game::Layers::OreOnConveyor) {
            // Proves that the checks in this branch ran at least once; without it a piece that
            // never changed layer would skip them unnoticed.
            rode = true;
            auto* sprite = ref->GetComponentInChildren<engine::SpriteRenderer>();
            EXPECT_EQ(sprite->sortingOrder, -2) << "drawn inside the conveyor";
            EXPECT_FLOAT_EQ(sprite->color.r, 0.4f);
            EXPECT_FLOAT_EQ(sprite->color.a, 1.0f) << "dimmed, alpha kept";
            EXPECT_FLOAT_EQ(ref->GetComponent<engine::Rigidbody2D>()->gravityScale(), 0.0f);
        }
    }
    EXPECT_TRUE(rode);
    EXPECT_FALSE(ref) << "sold and gone";
    EXPECT_EQ(Balance(), before + 50) << "a blue diamond sells for 50";
    EXPECT_EQ(car().countOre, 1);
    EXPECT_EQ(LoadText(), "1 / 100");
    EXPECT_EQ(MineStone::Instance->listCountOre["BlueDiamond"], 1) << "the mine stone saw it too";
}

TEST_F(HaulageTest, EveryPieceThrownIsSoldAtItsPriceAndCountedWhereverItLeavesTheMouth) {
    EnterMine();
    const int before = Balance();
    // A stream of pieces across the mouth, some slow, some fast, as the vacuum throws them.
    const TypeTile kinds[] = {TypeTile::Dirt, TypeTile::Stone, TypeTile::Coal, TypeTile::Iron, TypeTile::Gold};
    int expected = 0;
    for (int i = 0; i < 40; ++i) {
        const TypeTile kind = kinds[i % 5];
        // Each kind keeps its own place, from -0.3 to 0.3 in steps of 0.15, while the speed cycles
        // through 28, 33, 38 and 43. Cycles of 5 and 4 meet in every pairing within 20 throws, so
        // each kind is thrown twice at each speed.
        Throw(kind, -0.3f + 0.15f * static_cast<float>(i % 5), 28.0f + 5.0f * static_cast<float>(i % 4));
        // Eight of each kind at 2, 4, 7, 12 and 25 add up to 400.
        expected += CarController::PriceTable().at(std::string(game::TypeTileName(kind)));
        Frames(12);
    }
    Seconds(4.0);
    // 40 stays under the capacity of 100, so the cart does not leave and its count is not reset.
    EXPECT_EQ(car().countOre, 40);
    EXPECT_EQ(Balance(), before + expected);
    int seen = 0;
    for (const auto& [tag, count] : MineStone::Instance->listCountOre) seen += count;
    EXPECT_EQ(seen, 5 * (8 % 4)) << "8 of each kind: two stacks each went to the city";
}

TEST(CarTables, CapacityAndPricesHoldTheGameBalance) {
    const std::vector<int> capacity = CarController::MaxCountOreTable();
    // Fatal, because the rows below index up to 38.
    ASSERT_EQ(capacity.size(), 39u);
    struct Row {
        size_t level;
        int max;
    };
    for (const Row& r : {Row{0, 100}, Row{1, 100}, Row{2, 130}, Row{3, 160}, Row{31, 1000}, Row{32, 1050},
                         Row{37, 1300}, Row{38, 1300}})
        EXPECT_EQ(capacity[r.level], r.max) << "level " << r.level;
    const auto prices = CarController::PriceTable();
    struct Price {
        const char* tag;
        int money;
    };
    for (const Price& p : {Price{"Dirt", 2}, Price{"Stone", 4}, Price{"Coal", 7}, Price{"Iron", 12}, Price{"Gold", 25},
                           Price{"Diamond", 30}, Price{"BigStone", 8}, Price{"BigCoal", 14}, Price{"BigIron", 25},
                           Price{"RedStone", 30}, Price{"GreenStone", 35}, Price{"PinkDiamond", 40},
                           Price{"BlueDiamond", 50}})
        EXPECT_EQ(prices.at(p.tag), p.money) << p.tag;
    // As many as the rows above, so a price added to the table without a row here fails.
    EXPECT_EQ(prices.size(), 13u);
}

TEST_F(HaulageTest, UnknownTagsSellForFiveAndTheCapacityFollowsTheCarLevelAtOnce) {
    // Stored before the scene is entered, since the starting capacity comes from this value.
    PlayerPrefs::SetInt("Car", 2);
    EnterMine();
    EXPECT_EQ(car().maxCountOre, 130) << "the stored level";
    const int before = Balance();
    car().Sale("Mystery", nullptr);
    EXPECT_EQ(Balance(), before + 5);
    EXPECT_EQ(LoadText(), "1 / 130");
    // 38 is the table's last index; levels off either end fall back to 50.
    for (auto [level, max] : {std::pair{3, 160}, std::pair{38, 1300}, std::pair{39, 50}, std::pair{-1, 50}}) {
        car().UpdateCountMaxOre(level);
        EXPECT_EQ(car().maxCountOre, max) << "level " << level;
    }
    car().UpdateCountMaxOre(1);
    EXPECT_EQ(LoadText(), "1 / 100") << "redrawn at once";
}

TEST_F(HaulageTest, AFullCartStopsTheConveyorDrivesOffAndComesBackEmptyAboutTwentySecondsLater) {
    EnterMine();
    auto* push = conveyor().areaEffector2D.Get();
    ASSERT_NE(push, nullptr);
    EXPECT_FLOAT_EQ(push->forceMagnitude, 10.0f);
    EXPECT_TRUE(conveyor().anim->enabled());
    // One short of the capacity. No frame runs between these sales, so the state changes checked
    // below come from the sale itself.
    for (int i = 0; i < 99; ++i) car().Sale("Dirt", nullptr);
    EXPECT_FALSE(car().moveCar);
    car().Sale("Dirt", nullptr); // the 100th
    EXPECT_TRUE(car().moveCar);
    EXPECT_FLOAT_EQ(push->forceMagnitude, 0.0f) << "the conveyor stops";
    EXPECT_FALSE(conveyor().anim->enabled()) << "and its belt with it";
    EXPECT_FLOAT_EQ(car().carOnWayIcon->fillAmount(), 1.0f);
    car().Sale("Dirt", nullptr); // one more arrives as it leaves
    EXPECT_EQ(car().countOre, 101);
    EXPECT_EQ(LoadText(), "100 / 100") << "never more than the capacity";

    // The trip: left to -10, round to +10 (emptied there), back to the loading spot.
    engine::Transform* cart = car().transform();
    const float y = cart->position().y;
    // A negative wrappedAt means the cart has not wrapped yet, which limits the checks at the wrap
    // to its first frame at positive x.
    float wrappedAt = -1.0f, lowest = 0.0f, highest = 0.0f;
    double t = 0.0;
    const float wheel = car().wheel1->transform()->localEulerZ();
    // The 30 s limit ends the loop if the cart never gets back.
    while (car().moveCar && t < 30.0) {
        Frames(1);
        t += 1.0 / 60.0;
        if (wrappedAt < 0.0f && cart->position().x > 0.0f) {
            wrappedAt = static_cast<float>(t);
            EXPECT_EQ(car().countOre, 0) << "emptied when it wraps";
            EXPECT_EQ(LoadText(), "0 / 100");
            EXPECT_FLOAT_EQ(cart->position().x, 10.0f);
        }
        const float bob = car().carBase->transform()->localPosition().y;
        lowest = std::min(lowest, bob);
        highest = std::max(highest, bob);
    }
    // Both times fit a steady speed of about one unit a second: 9.5 s to reach -10, then some 10.5
    // s from +10 back to the loading spot.
    EXPECT_NEAR(wrappedAt, 9.5f, 0.1f);
    EXPECT_NEAR(t, 20.0, 0.2) << "the whole trip";
    // The cart moves in steps, so it may stop slightly past the spot, but by less than 0.05.
    EXPECT_LE(cart->position().x, CarController::kLoadingSpotX);
    EXPECT_GT(cart->position().x, CarController::kLoadingSpotX - 0.05f);
    // The bobbing moves the body's local position, not the cart itself.
    EXPECT_FLOAT_EQ(cart->position().y, y);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 0.05f + 1e-4f);
    EXPECT_GT(highest, 0.04f) << "the body bobs while it drives";
    EXPECT_NE(car().wheel1->transform()->localEulerZ(), wheel) << "the wheels turned";
    EXPECT_EQ(car().countOre, 0);
    EXPECT_FLOAT_EQ(push->forceMagnitude, 10.0f) << "the conveyor runs again";
    EXPECT_TRUE(conveyor().anim->enabled());
    EXPECT_FLOAT_EQ(car().carOnWayIcon->fillAmount(), 0.0f);
}

TEST_F(HaulageTest, WhileTheCartIsAwayTheConveyorHoldsItsPiecesAndDeliversThemWhenItReturns) {
    EnterMine();
    for (int i = 0; i < 100; ++i) car().Sale("Dirt", nullptr);
    ASSERT_TRUE(car().moveCar);
    Seconds(3.0); // well away
    std::vector<engine::Ref<GameObject>> held;
    for (int i = 0; i < 5; ++i) {
        held.emplace_back(Throw(TypeTile::Coal, -0.2f + 0.1f * static_cast<float>(i)));
        Frames(10);
    }
    Seconds(3.0);
    for (const auto& piece : held) {
        // Fatal, because the next checks dereference the piece.
        ASSERT_TRUE(piece) << "not sold while the cart is away";
        EXPECT_EQ(piece->layer(), game::Layers::OreOnConveyor);
        EXPECT_LT(piece->GetComponent<engine::Rigidbody2D>()->velocity().x, 0.05f);
        EXPECT_GT(piece->GetComponent<engine::Rigidbody2D>()->velocity().x, -0.05f) << "held still";
    }
    // Taken after the 100 dirt sales, so just the five coals at 7 each, 35 in all, make the
    // difference.
    const int before = Balance();
    // With the 3 s, the five throws of 10 frames and the second 3 s, this comes to about 22.8 s
    // since departure, past the 20 s trip.
    Seconds(16.0); // the cart is back; the conveyor runs again
    ASSERT_FALSE(car().moveCar);
    for (const auto& piece : held) EXPECT_FALSE(piece);
    // They are sold as the cart rolls in under the tube's end; the count then starts afresh where the
    // cart stops.
    EXPECT_EQ(Balance(), before + 5 * 7);
}

TEST_F(HaulageTest, EveryFourthPieceOfAKindGoesToTheCityAndOtherTagsNever) {
    EnterMine();
    MineStone& stone = *MineStone::Instance;
    // Each entry packs the call's number and the returned kind: the 4th call giving kind 3 is 403.
    std::vector<int> yielded;
    for (int i = 1; i <= 8; ++i)
        if (const std::optional<int> kind = stone.CheckIsFullStack("Iron")) yielded.push_back(i * 100 + *kind);
    EXPECT_EQ(yielded, (std::vector<int>{400 + 3, 800 + 3})) << "the 4th and the 8th, as Iron (3)";
    EXPECT_EQ(stone.listCountOre["Iron"], 0);
    for (int i = 0; i < 3; ++i) stone.CheckIsFullStack("Iron");
    EXPECT_EQ(stone.listCountOre["Iron"], 3) << "seven in all since the last stack";
    // Eight calls would fill two stacks of a known kind.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(stone.CheckIsFullStack("Mystery").has_value());
    EXPECT_EQ(stone.listCountOre["Gold"], 0) << "kinds count apart";
}

} // namespace
