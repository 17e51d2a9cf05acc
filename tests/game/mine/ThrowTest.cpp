// The vacuum's throw up the shaft from every depth a hose reaches, on the real mine scene over a deep
// field of dirt of the test's own (so that nothing depends on the shipped levels' shapes): the shaft is
// dug cell by cell, the drill hangs from its hose or stands where it was put, a piece is laid in the
// nozzle's pull and the screen held. A thrown piece reaches the cart and is sold; one that misses (the
// conveyor's intake shut) comes down in open space. Never, on the way up or back down, is a solid piece
// inside a cell of the field.
#include "support/GameFixture.h"

#include "content/levels/LevelLoader.h"
#include "content/prefabs/OrePieces.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/MineHaulage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "game/foundation/Layers.h"
#include "game/foundation/TypeTile.h"
#include "game/mine/CarController.h"
#include "game/mine/EscalatorController.h"
#include "game/mine/LoadManager.h"
#include "game/mine/RopeController.h"
#include "game/mine/ShaftFlight.h"
#include "game/mine/TileController.h"
#include "game/mine/TileOre.h"
#include "game/mine/VacuumPump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;
using game::CarController;

constexpr Vector2 kPress{540, 900};
constexpr int kFieldDepth = 130; // deeper than the longest hose, 120
constexpr int kFieldWidth = 21;

// A field of dirt kFieldWidth columns (centred on the shaft) by kFieldDepth rows, as every level.
std::vector<game::LevelItem> DeepLevels() {
    return std::vector<game::LevelItem>(
        15, testing_support::SmallLevel(kFieldWidth * kFieldDepth, kFieldWidth, kFieldDepth));
}

class ThrowTest : public testing_support::GameFixture {
protected:
    void EnterDeepMine(int ropeLevel) {
        PlayerPrefs::SetInt("Rope", ropeLevel);
        const std::vector<game::LevelItem> levels = DeepLevels();
        engine::SceneManager::RegisterScene(content::kMineScene, "mine", [levels](engine::Scene&) {
            content::BuildMineScene();
            GameObject::Find("LoadManager")->GetComponent<game::LoadManager>()->listLevels = levels;
        });
        EnterMineScene();
        ASSERT_NE(CarController::Instance, nullptr);
        ASSERT_NE(game::TileController::Instance, nullptr);
        field = game::TileController::Instance->tilemap;
        ASSERT_NE(field, nullptr);
    }
    // Digs the cells of column c from row `from` down to row `to`, or of row r from column `from` to `to`.
    static void DigColumn(int c, int from, int to) {
        for (int r = from; r >= to; --r)
            testing_support::Dig({c, r, 0});
    }
    static void DigRow(int r, int from, int to) {
        for (int c = std::min(from, to); c <= std::max(from, to); ++c)
            testing_support::Dig({c, r, 0});
    }
    static GameObject* Drill() { return GameObject::Find("Drill"); }
    static float HoseLength() { return game::RopeController::Instance->distanceJoint2D->distance(); }
    // The hose's length counts from the guide at the shaft's mouth.
    static float FromAnchor(Vector3 p) {
        return std::hypot(p.x - content::kHoseAnchorX, p.y - content::kHoseGuideY);
    }
    // Lets the drill settle where it is (hanging from its hose, or on a floor).
    void Settle() {
        Vector3 last = Drill()->transform()->position();
        for (int i = 0; i < 40; ++i) {
            Seconds(0.25);
            const Vector3 now = Drill()->transform()->position();
            if (glm::length(now - last) < 0.01f) return;
            last = now;
        }
        FAIL() << "the drill never came to rest";
    }
    // A piece of `kind` whose box's middle is at `centre`.
    static GameObject* Piece(Vector2 centre, game::TypeTile kind) {
        return engine::Instantiate(content::OrePiecePrefabs()[static_cast<size_t>(kind)],
                                   Vector3(centre.x - 0.5f, centre.y - 0.5f, 0.0f), engine::EulerZ(0.0f));
    }
    // The first cell of the field a solid piece's box is inside (more than the contact skin deep), if any.
    std::string CellItIsIn(GameObject* piece) const {
        auto* box = piece->GetComponent<engine::BoxCollider2D>();
        if (!box->enabled() || box->isTrigger()) return {};
        engine::Transform* t = piece->transform();
        const Vector3 c = t->TransformPoint({box->offset().x, box->offset().y, 0.0f});
        const float a = glm::radians(t->eulerZ());
        const float half = box->size().x * 0.5f * (std::fabs(std::cos(a)) + std::fabs(std::sin(a))) - 0.03f;
        const Vector3Int lo = field->WorldToCell({c.x - half, c.y - half, 0.0f});
        const Vector3Int hi = field->WorldToCell({c.x + half, c.y + half, 0.0f});
        for (int y = lo.y; y <= hi.y; ++y)
            for (int x = lo.x; x <= hi.x; ++x)
                if (field->HasTile({x, y, 0})) {
                    std::ostringstream where;
                    where << "cell (" << x << ", " << y << ") holds the piece at (" << c.x << ", " << c.y
                          << ")";
                    return where.str();
                }
        return {};
    }
    int Balance() const { return PlayerPrefs::GetInt("Balance", 750); }

    // Vacuums the piece (held screen) until `done` holds or `seconds` pass, checking every frame that the
    // piece is never solid inside a cell. False when it ran out of time.
    template <class Done>
    bool VacuumUntil(const engine::Ref<GameObject>& piece, double seconds, Done done,
                     bool releaseOnThrow = false) {
        Press(kPress);
        bool held = true;
        for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
            Frames(1);
            if (piece) {
                const std::string in = CellItIsIn(piece.Get());
                EXPECT_TRUE(in.empty()) << in << " after " << f << " frames";
                if (!in.empty()) break;
                if (held && releaseOnThrow && piece->layer() == game::Layers::OreThrown) {
                    Release();
                    held = false;
                }
            }
            if (done()) {
                if (held) Release();
                return true;
            }
        }
        if (held) Release();
        return false;
    }

    engine::Tilemap* field = nullptr;
};

// At the full length of the hose of each of these rope levels, straight down the middle column: the shop's
// first, two on the way, its last (100 units) and the longest of the table (120).
TEST_F(ThrowTest, APieceSuckedAtTheHosesFullLengthReachesTheCartAndIsSold) {
    struct Case {
        int rope;
        float length;
    };
    const Case cases[] = {{1, 15.0f}, {10, 37.5f}, {20, 62.5f}, {35, 100.0f}, {38, 120.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("rope level " + std::to_string(c.rope));
        PlayerPrefs::OpenInMemory();
        NewRun(game::ServicesConfig::Current());
        EnterDeepMine(c.rope);
        ASSERT_FLOAT_EQ(HoseLength(), c.length);
        DigColumn(0, -1, -static_cast<int>(c.length) - 8);
        Settle();
        const Vector3 hanging = Drill()->transform()->position();
        ASSERT_NEAR(FromAnchor(hanging), c.length, 0.5f) << "the drill hangs at the hose's full length";
        ASSERT_TRUE(TapButton("vacuumBtn"));
        Frames(2);
        const Vector3 drill = Drill()->transform()->position();
        engine::Ref<GameObject> piece = Piece({0.0f, drill.y - 1.9f}, game::TypeTile::Gold);
        const int before = Balance();
        const int count = CarController::Instance->countOre;
        const bool sold = VacuumUntil(piece, 20.0, [&] { return CarController::Instance->countOre > count; });
        ASSERT_TRUE(sold) << "the piece ended at (" << (piece ? piece->transform()->position().x : 0.0f)
                          << ", " << (piece ? piece->transform()->position().y : 0.0f) << ")";
        EXPECT_EQ(CarController::Instance->countOre, count + 1);
        EXPECT_EQ(Balance(), before + CarController::PriceTable().at("Gold"));
        Frames(10);
        EXPECT_FALSE(piece) << "the cart took it";
    }
}

// Shafts that are not straight: the drill works at the bottom of a side tunnel, or of a shaft dug down
// beside the head frame with the middle column under the surface left whole. The throw goes back to the
// middle column as it rises, through the rock between. With the conveyor's intake open the piece is
// sold; with it shut, the piece rises into the head frame, falls back and comes to rest in open space:
// on the floor of the tunnel it fell into, or on the rock at the surface.
TEST_F(ThrowTest, AThrowFromACrookedShaftReachesTheCartOrMissingItComesToRestInOpenSpace) {
    struct Shape {
        const char* what;
        void (*dig)();
        Vector3 drillAt;   // where the drill is put; it hangs from its hose below
        float restAtMostY; // a piece that misses comes to rest no higher than this
    };
    const Shape shapes[] = {
        {"a side tunnel 6 columns across, 10 rows down",
         [] {
             DigColumn(0, -1, -10);
             DigRow(-10, 0, 6);
             DigColumn(6, -11, -45);
         },
         {6.0f, -15.0f, 0.0f},
         -9.5f},
        {"a shaft 3 columns off the middle, which is left whole",
         [] { DigColumn(3, -1, -45); },
         {3.0f, -8.0f, 0.0f},
         0.5f},
    };
    for (const Shape& shape : shapes)
        for (const bool shut : {false, true}) {
            SCOPED_TRACE(std::string(shape.what) + (shut ? ", the intake shut" : ", the intake open"));
            PlayerPrefs::OpenInMemory();
            NewRun(game::ServicesConfig::Current());
            EnterDeepMine(10); // a hose of 37.5
            shape.dig();
            Drill()->transform()->SetPosition(shape.drillAt);
            Settle();
            const Vector3 hanging = Drill()->transform()->position();
            ASSERT_NEAR(FromAnchor(hanging), HoseLength(), 0.5f) << "the drill hangs from its hose";
            ASSERT_LT(hanging.y, -25.0f) << "deeper than a throw the physics alone could carry";
            if (shut)
                game::EscalatorController::Instance->GetComponent<engine::PolygonCollider2D>()->SetEnabled(
                    false);
            ASSERT_TRUE(TapButton("vacuumBtn"));
            Frames(2);
            const Vector3 drill = Drill()->transform()->position();
            engine::Ref<GameObject> piece = Piece({shape.drillAt.x, drill.y - 1.9f}, game::TypeTile::Iron);
            const int before = Balance();
            const int count = CarController::Instance->countOre;
            if (!shut) {
                ASSERT_TRUE(
                    VacuumUntil(piece, 20.0, [&] { return CarController::Instance->countOre > count; }));
                EXPECT_EQ(Balance(), before + CarController::PriceTable().at("Iron"));
                continue;
            }
            // Let go once it is thrown, so that it is not sucked again if it lands in reach.
            bool thrown = false;
            const bool rests = VacuumUntil(
                piece, 30.0,
                [&] {
                    thrown = thrown || piece->layer() == game::Layers::OreThrown;
                    auto* body = piece->GetComponent<engine::Rigidbody2D>();
                    return thrown && piece->layer() == game::Layers::OrePiece && body->IsSleeping();
                },
                true);
            ASSERT_TRUE(piece);
            const Vector3 at = piece->transform()->TransformPoint({0.5f, 0.5f, 0.0f});
            ASSERT_TRUE(rests) << "the piece is still moving at (" << at.x << ", " << at.y << ")";
            EXPECT_TRUE(CellItIsIn(piece.Get()).empty());
            EXPECT_LT(at.y, shape.restAtMostY) << "it fell back";
            EXPECT_NEAR(at.x, 0.0f, 0.5f) << "over the middle column";
            EXPECT_EQ(CarController::Instance->countOre, count);
        }
}

// A nozzle turned to the side throws from its rotor, that far off the drill's middle, and the drill drives
// sideways as the stick aims it: from a cavern at the bottom of the hose, the pieces still come out of the
// shaft's top and into the intake, turned square to either side or half way.
TEST_F(ThrowTest, ThrowsFromANozzleTurnedToTheSideReachTheCart) {
    struct Aim {
        const char* what;
        Vector2 stick; // where the finger goes from the press, on the canvas (up is +y)
        float atLeast; // how far the nozzle turns from straight down, degrees
    };
    const Aim aims[] = {
        {"right and a little up", {120.0f, 150.0f}, 85.0f},
        {"left and a little up", {-120.0f, 150.0f}, 85.0f},
        {"right and down", {120.0f, -30.0f}, 40.0f},
    };
    constexpr int kThrows = 6;
    for (const Aim& aim : aims) {
        SCOPED_TRACE(aim.what);
        PlayerPrefs::OpenInMemory();
        NewRun(game::ServicesConfig::Current());
        EnterDeepMine(10);
        DigColumn(0, -1, -29);
        for (int r = -30; r >= -37; --r)
            DigRow(r, -9, 9);
        Drill()->transform()->SetPosition({0.0f, -32.0f, 0.0f});
        Settle();
        ASSERT_TRUE(TapButton("vacuumBtn"));
        Frames(2);
        // Aim, then let go: the nozzle stays turned.
        Press(kPress);
        DragTo(kPress + aim.stick);
        Seconds(0.6);
        Release();
        Seconds(0.5);
        engine::Transform* nozzle = Named("stickShovel")->transform();
        const float turned = std::fabs(engine::Mathf::Repeat(nozzle->eulerZ() + 180.0f, 360.0f) - 180.0f);
        ASSERT_GE(turned, aim.atLeast);
        // Pieces laid in the nozzle's mouth, one after another.
        const int count = CarController::Instance->countOre;
        std::vector<engine::Ref<GameObject>> pieces;
        for (int i = 0; i < kThrows; ++i) {
            const Vector3 mouth = nozzle->TransformPoint({0.0f, -0.9f, 0.0f});
            pieces.emplace_back(Piece({mouth.x, mouth.y}, game::TypeTile::Coal));
            for (int f = 0; f < 20; ++f) {
                Frames(1);
                for (const auto& p : pieces) {
                    if (p) {
                        ASSERT_EQ(CellItIsIn(p.Get()), "");
                    }
                }
            }
        }
        for (int f = 0; f < 6 * 60 && CarController::Instance->countOre < count + kThrows; ++f)
            Frames(1);
        EXPECT_EQ(CarController::Instance->countOre, count + kThrows);
    }
}

// The cart is away with a full load: the conveyor holds what comes up the shaft, and the cart takes it
// as it comes back.
TEST_F(ThrowTest, AThrowWhileTheCartIsAwayWaitsOnTheConveyorAndIsSoldWhenItIsBack) {
    PlayerPrefs::SetInt("CountOreTruck", 99);
    EnterDeepMine(20); // a hose of 62.5
    DigColumn(0, -1, -70);
    Settle();
    ASSERT_TRUE(TapButton("vacuumBtn"));
    Frames(2);
    auto& cart = *CarController::Instance;
    ASSERT_EQ(cart.countOre, 99);
    const float below = Drill()->transform()->position().y - 1.9f;
    engine::Ref<GameObject> first = Piece({0.0f, below}, game::TypeTile::Gold);
    ASSERT_TRUE(VacuumUntil(first, 20.0, [&] { return cart.moveCar; }))
        << "the hundredth piece fills the cart";

    engine::Ref<GameObject> second = Piece({0.0f, below}, game::TypeTile::Coal);
    ASSERT_TRUE(
        VacuumUntil(second, 10.0, [&] { return second && second->layer() == game::Layers::OreOnConveyor; }));
    ASSERT_TRUE(cart.moveCar);
    const int balance = Balance();
    // It waits there while the cart drives its round, and goes into it as the cart comes back emptied.
    double waited = 0.0;
    ASSERT_TRUE(VacuumUntil(second, 30.0, [&] {
        waited += 1.0 / 60.0;
        return !second;
    }));
    EXPECT_GT(waited, 10.0) << "it waited for the cart";
    EXPECT_TRUE(!cart.moveCar || cart.isCarFinish) << "the cart is back, or on its way back";
    EXPECT_EQ(cart.countOre, 1);
    EXPECT_EQ(Balance(), balance + CarController::PriceTable().at("Coal"));
}

// The flight is the shaft's, not the tool's: switching to the drill while a piece flies up leaves it
// flying, and it is sold.
TEST_F(ThrowTest, PuttingTheVacuumAwayWhileAPieceFliesUpLetsItFlyOn) {
    EnterDeepMine(20);
    DigColumn(0, -1, -70);
    Settle();
    ASSERT_TRUE(TapButton("vacuumBtn"));
    Frames(2);
    const int count = CarController::Instance->countOre;
    engine::Ref<GameObject> piece =
        Piece({0.0f, Drill()->transform()->position().y - 1.9f}, game::TypeTile::Stone);
    ASSERT_TRUE(VacuumUntil(piece, 10.0, [&] { return piece && piece->layer() == game::Layers::OreThrown; }));
    ASSERT_TRUE(TapButton("drillBtn"));
    for (int f = 0; f < 10 * 60 && CarController::Instance->countOre == count; ++f) {
        Frames(1);
        if (piece) {
            ASSERT_EQ(CellItIsIn(piece.Get()), "");
        }
    }
    EXPECT_EQ(CarController::Instance->countOre, count + 1);
}

// The flight on its own, with the nozzle of the vacuum over a shaft with no field round it: a throw from
// any depth rises out of the shaft to about the same height over the surface (into the conveyor's intake,
// 1.2 to 3 over it) and ends over the middle column, having drifted by exactly minus the nozzle's x.
class ThrowFlightTest : public testing_support::EngineFixture {
protected:
    // The nozzle at (x, 0.8 - depth), its rotor 0.55 below it, the surface mark at 0.8, and the flight.
    void Build(float x, float depth) {
        LoadScene(1, "throw", [x, depth](engine::Scene&) {
            GameObject* target = GameObject::Create("targetPos");
            target->transform()->SetPosition({0.0f, content::kShaftTargetHeight, 0.0f});
            GameObject* tool = GameObject::Create("tool");
            tool->transform()->SetPosition({x, content::kShaftTargetHeight - depth, 0.0f});
            auto* mouth = tool->AddComponent<engine::BoxCollider2D>();
            mouth->SetIsTrigger(true);
            mouth->SetOffset({0.0f, -0.6f});
            mouth->SetSize({0.7f, 0.4f});
            GameObject* rotor = GameObject::Create("enginePump", tool->transform());
            rotor->transform()->SetLocalPosition({0.0f, -0.55f, 0.0f});
            auto* pump = tool->AddComponent<game::VacuumPump>();
            pump->targetPos = target;
            pump->enginePump = rotor;
            GameObject::Create("shaftFlight")->AddComponent<game::ShaftFlight>();
        });
    }
};

TEST_F(ThrowFlightTest, AThrowFromAnyDepthRisesToTheSameHeightOverTheMiddleColumn) {
    const float depths[] = {5.0f, 17.0f, 40.0f, 80.0f, 120.0f};
    for (const float depth : depths) {
        SCOPED_TRACE("thrown from " + std::to_string(depth) + " under the surface mark");
        Build(3.0f, depth);
        const Vector3 tool = GameObject::Find("tool")->transform()->position();
        GameObject* piece =
            engine::Instantiate(content::OrePiecePrefabs()[0],
                                Vector3(tool.x - 0.5f, tool.y - 0.8f - 0.5f, 0.0f), engine::EulerZ(0.0f));
        auto* body = piece->GetComponent<engine::Rigidbody2D>();
        int frames = 0;
        while (piece->layer() != game::Layers::OreThrown && frames++ < 10)
            Frames(1);
        ASSERT_EQ(piece->layer(), game::Layers::OreThrown);
        // The throw itself: (-x of the nozzle, its depth under the mark + 3) on a piece at rest.
        EXPECT_NEAR(body->velocity().x, -3.0f / body->mass(), 1e-3f);
        EXPECT_NEAR(body->velocity().y, (depth + 3.0f) / body->mass(), 1e-2f);
        // Up to the top of its flight.
        Vector3 top{0.0f, -1e9f, 0.0f};
        for (int f = 0; f < 5 * 60; ++f) {
            Frames(1);
            const Vector3 centre = piece->transform()->TransformPoint({0.5f, 0.5f, 0.0f});
            if (centre.y > top.y) top = centre;
        }
        EXPECT_EQ(piece->layer(), game::Layers::OrePiece) << "back in the physics";
        EXPECT_FALSE(piece->GetComponent<engine::BoxCollider2D>()->isTrigger());
        EXPECT_GT(top.y, 1.45f) << "into the intake";
        EXPECT_LT(top.y, 2.3f) << "under the hood";
        EXPECT_NEAR(top.x, 0.0f, 0.01f) << "over the middle column";
    }
}

} // namespace
