// Where the drill vehicle can get to, played through the input model on the real mine scene: it climbs
// an open shaft in every mode, digs down as fast as it always has, cuts nothing while it rests, cannot
// leave the field at the surface, and the pieces of a blast fall into a heap.
#include "support/GameFixture.h"

#include "content/levels/LevelLoader.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "game/mine/DrillController.h"
#include "game/mine/LoadManager.h"
#include "game/mine/TileController.h"
#include "game/mine/TileOre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using game::DrillController;

// The press point on the play area, and a full stick each way from it (the handle's range is 120 canvas
// pixels).
constexpr Vector2 kPress{540, 900};
constexpr Vector2 kUp{540, 1100};
constexpr Vector2 kDown{540, 700};
constexpr Vector2 kLeft{340, 900};
constexpr Vector2 kRight{740, 900};
constexpr Vector2 kUpLeft{400, 1040};
constexpr Vector2 kUpRight{680, 1040};

// A field of dirt (two hits of the first shovel and a third: health 50 | 25) `width` columns across with
// a wall column that cannot be dug at each edge, as every level has (or dirt there too), `depth` rows deep.
std::shared_ptr<content::LevelData> WalledField(int width, int depth, bool walls = true) {
    auto dirt = std::make_shared<game::TileOre>();
    dirt->health = 50;
    dirt->typeOre = game::TypeTile::Dirt;
    auto wall = std::make_shared<game::TileOre>();
    wall->typeOre = game::TypeTile::None;
    auto level = std::make_shared<content::LevelData>();
    level->width = width;
    level->height = depth;
    level->progressCoutTile = width * depth * 10; // never completed here
    const int half = width / 2;
    for (int c = -half; c <= half; ++c)
        for (int r = -1; r >= -depth; --r) {
            level->cells.push_back({c, r, 0});
            level->tiles.push_back(walls && std::abs(c) == half ? wall : dirt);
        }
    return level;
}

class DrillReachTest : public testing_support::GameFixture {
protected:
    // The mine scene with this field as every level, entered with the stored figures.
    void EnterField(std::shared_ptr<content::LevelData> level) {
        UseField(std::move(level));
        EnterMine();
    }
    // The mine scene is built with this field as every level.
    static void UseField(std::shared_ptr<content::LevelData> level) {
        const game::LevelItem item{content::LevelPrefab(level, 0), level->progressCoutTile};
        engine::SceneManager::RegisterScene(content::kMineScene, "mine", [item](engine::Scene&) {
            content::BuildMineScene();
            GameObject::Find("LoadManager")->GetComponent<game::LoadManager>()->listLevels =
                std::vector<game::LevelItem>(15, item);
        });
    }
    // The mine scene with the shipped levels.
    void EnterMine() {
        // A fresh start of level 0: nothing dug, the drill at the top.
        PlayerPrefs::SetString("SaveTileItem_0", "");
        PlayerPrefs::SetFloat("DepthDrillX_0", 0.0f);
        PlayerPrefs::SetFloat("DepthDrillY_0", 1.0f);
        EnterMineScene();
        ASSERT_NE(DrillController::Instance, nullptr);
        ASSERT_NE(game::TileController::Instance, nullptr);
    }
    DrillController& drill() { return *DrillController::Instance; }
    engine::Vector3 DrillPosition() { return drill().transform()->position(); }
    size_t Dug() { return game::LoadManager::Instance->listItems.size(); }
    engine::Tilemap& field() { return *game::TileController::Instance->tilemap; }
    void HoldAndSteer(Vector2 to) {
        Press(kPress);
        DragTo(to);
    }
    std::vector<GameObject*> Pieces() {
        std::vector<GameObject*> all;
        for (const char* tag : {"Dirt", "Stone", "Coal", "Iron", "Gold", "Diamond", "RedStone", "GreenStone"})
            for (GameObject* piece : GameObject::FindGameObjectsWithTag(tag))
                all.push_back(piece);
        return all;
    }
};

TEST_F(DrillReachTest, WithTheStickUpTheVehicleClimbsAnOpenShaftInEveryMode) {
    struct Mode {
        const char* button; // null: the drill, the mode a level starts in
        float mass;
        float steering;
    };
    const Mode modes[] = {
        {nullptr, 1.0125f, 4.0f}, {"vacuumBtn", 100.0f, 750.0f}, {"jackHammerBtn", 50.0f, 200.0f}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.button ? mode.button : "drill");
        PlayerPrefs::SetInt("Rope", 20); // a hose long enough for the whole shaft
        PlayerPrefs::SetInt("AvaibleDrillHammer", 1);
        EnterField(WalledField(11, 20));
        // A shaft 14 cells deep under the start; the resting drill drops to its bottom by itself.
        for (int r = -1; r >= -14; --r)
            testing_support::Dig({0, r, 0});
        Seconds(4.0);
        ASSERT_LT(DrillPosition().y, -12.0f) << "at the bottom of the shaft";
        EXPECT_EQ(Dug(), 14u) << "and it cut nothing on the way";

        if (mode.button) {
            ASSERT_TRUE(TapButton(mode.button));
        }
        // The steering rule is the game's balance: the mode's figures are the ones it always had.
        EXPECT_NEAR(drill().rb->mass(), mode.mass, 1e-4f);
        EXPECT_FLOAT_EQ(drill()._speedMove, mode.steering);
        const float bottom = DrillPosition().y;
        HoldAndSteer(kUp);
        Seconds(3.0);
        const float rise = DrillPosition().y - bottom;
        EXPECT_GE(rise, 3.0f) << "at least a cell a second";
        EXPECT_LT(DrillPosition().y, -1.0f) << "still in the shaft: the rate is the shaft's";

        // Let go, it sinks back under its full weight.
        Release();
        Seconds(2.0);
        EXPECT_LT(DrillPosition().y, bottom + rise - 2.0f);
        EXPECT_FLOAT_EQ(drill().rb->gravityScale(), drill().startGravityScale);
    }
}

TEST_F(DrillReachTest, DiggingStraightDownAtTheFirstEngineIsNoSlowerThanBefore) {
    PlayerPrefs::SetInt("Rope", 20);
    EnterField(WalledField(11, 30));
    HoldAndSteer(kDown);
    Seconds(15.0);
    // 15 s cut 6 cells of this dirt, down to -5.6, before the vehicle could climb: the weight it digs
    // with is the one it always had. Fewer is a slower drill.
    EXPECT_GE(Dug(), 6u);
    EXPECT_LT(DrillPosition().y, -5.0f) << "down its own shaft";
    for (int r = -1; r >= -5; --r)
        EXPECT_FALSE(field().HasTile({0, r, 0})) << "row " << r;
}

TEST_F(DrillReachTest, TheBladesCutOnlyWhileTheEngineTurnsTheHead) {
    // Four of the sharpest shovels, which break a cell of the first levels at one hit.
    for (const char* slot : {"Cell1", "Cell2", "Cell3", "Cell4"})
        PlayerPrefs::SetInt(slot, 5);
    PlayerPrefs::SetInt("Rope", 20);
    EnterField(WalledField(11, 30));
    const float top = DrillPosition().y;
    // Left alone, it rests on the field, blades and all; steered with no finger down (the keyboard's
    // arrows), it rocks and slides on them.
    Seconds(4.0);
    for (engine::KeyCode key : {engine::KeyCode::RightArrow, engine::KeyCode::LeftArrow}) {
        input().InjectKeyDown(key);
        Seconds(1.0);
        input().InjectKeyUp(key);
        Seconds(1.0);
    }
    EXPECT_EQ(Dug(), 0u);
    EXPECT_LE(drill()._speed, 0.0f) << "the head never spun";
    EXPECT_NEAR(DrillPosition().y, top, 0.1f);

    // A finger on the play area spins it up, and it cuts its way down by its weight alone.
    Press(kPress);
    Seconds(8.0);
    EXPECT_GE(Dug(), 6u);
    EXPECT_LT(DrillPosition().y, top - 4.0f);
    // The spin runs down after the finger lifts, and the cutting stops with it.
    Release();
    Seconds(3.0);
    const size_t dug = Dug();
    Seconds(4.0);
    EXPECT_EQ(Dug(), dug);
}

TEST_F(DrillReachTest, AtTheSurfaceTheVehicleStaysOverTheDiggableColumns) {
    PlayerPrefs::SetInt("Rope", 35); // the longest hose: 100 units
    struct Field {
        const char* name;
        std::shared_ptr<content::LevelData> level; // null: the shipped level 0
        bool walls;                                // its edge columns cannot be dug
    };
    const Field fields[] = {{"shipped level 0", nullptr, true},
                            {"11 columns with walls", WalledField(11, 12), true},
                            {"9 columns of dirt, no walls", WalledField(9, 12, false), false}};
    for (const Field& f : fields) {
        for (const char* mode : {"drill", "vacuumBtn"}) {
            // Under the surface only its cells hold a drill in a field with no wall columns, and it digs
            // them: there the vacuum, which digs nothing, rides along the top.
            if (!f.walls && std::string(mode) == "drill") continue;
            for (Vector2 way : {kLeft, kRight, kUpLeft, kUpRight}) {
                SCOPED_TRACE(std::string(f.name) + ", " + mode + (way.y > kPress.y ? ", up" : "") +
                             (way.x < kPress.x ? ", left" : ", right"));
                if (f.level)
                    EnterField(f.level);
                else
                    EnterMine();
                const engine::BoundsInt b = field().cellBounds();
                // A wall column's inner face, or the field's edge.
                const float leftFace = field().CellToWorld({b.xMin() + (f.walls ? 1 : 0), 0, 0}).x;
                const float rightFace = field().CellToWorld({b.xMax() - (f.walls ? 1 : 0), 0, 0}).x;
                if (std::string(mode) != "drill") {
                    ASSERT_TRUE(TapButton(mode));
                }
                const bool drillMode = std::string(mode) == "drill";
                const float halfWidth = drillMode ? 0.4f : 0.34f;
                // The drill head digs a dirt cell at its first touch while it spins, so it is steered by
                // the keyboard's arrows, with no finger down, to ride along the top; the vacuum, which
                // digs nothing, by a finger.
                std::vector<engine::KeyCode> keys;
                if (drillMode) {
                    keys.push_back(way.x < kPress.x ? engine::KeyCode::LeftArrow : engine::KeyCode::RightArrow);
                    if (way.y > kPress.y) keys.push_back(engine::KeyCode::UpArrow);
                    for (engine::KeyCode key : keys)
                        input().InjectKeyDown(key);
                } else {
                    HoldAndSteer(way);
                }
                float widest = 0.0f, highest = 0.0f;
                for (int frame = 0; frame < 6 * 60; ++frame) {
                    Frames(1);
                    const float x = DrillPosition().x;
                    widest = std::max(widest, std::fabs(x));
                    highest = std::max(highest, DrillPosition().y);
                    // Climbing, it comes out of the field, but no higher than the level's world goes
                    // (10 over the field): the longest hose does not let it fly over the walls.
                    ASSERT_LT(DrillPosition().y, 10.8f) << "frame " << frame;
                    // The drill's circle reaches 0.4 from its centre (its blades a hundredth more), the
                    // vacuum's rounded box 0.34; pressed on a wall, a shape sinks a few hundredths into it.
                    ASSERT_GE(x - halfWidth, leftFace - 0.05f) << "frame " << frame;
                    ASSERT_LE(x + halfWidth, rightFace + 0.05f) << "frame " << frame;
                }
                if (drillMode)
                    for (engine::KeyCode key : keys)
                        input().InjectKeyUp(key);
                else
                    Release();
                EXPECT_GT(widest, rightFace - 1.0f) << "it went all the way to the side";
                if (way.y > kPress.y) {
                    EXPECT_GT(highest, 2.0f) << "and up above its start";
                }
            }
        }
    }
}

TEST_F(DrillReachTest, ASavedPlaceOverTheSurfaceOutsideTheWallsGoesBackToTheStart) {
    // Places a drill could be saved at before the walls stood: on a wall's top, or over it; and two it
    // can be at now, one of them against a wall.
    const struct {
        float x, y;
        bool kept;
    } places[] = {{5.0f, 0.41f, false},
                  {-5.0f, 0.41f, false},
                  {5.2f, 6.0f, false},
                  {3.0f, 0.41f, true},
                  {-3.9f, 0.41f, true}};
    PlayerPrefs::SetInt("Rope", 35);
    UseField(WalledField(11, 12)); // its walls are columns -5 and 5
    for (const auto& p : places) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        ClearLog();
        PlayerPrefs::SetString("SaveTileItem_0", "");
        PlayerPrefs::SetFloat("DepthDrillX_0", p.x);
        PlayerPrefs::SetFloat("DepthDrillY_0", p.y);
        EnterMineScene(); // the saved place is restored 0.5 s in
        const engine::Vector3 restored = DrillPosition();
        if (p.kept) {
            EXPECT_NEAR(restored.x, p.x, 0.1f);
            EXPECT_EQ(CountLogged("FieldBarrier"), 0);
        } else {
            EXPECT_NEAR(restored.x, 0.0f, 0.1f) << "back over the shaft";
            EXPECT_LT(restored.y, 1.1f);
            EXPECT_EQ(CountLogged("FieldBarrier: the drill at"), 1) << "one warning";
        }
        Seconds(2.0);
        EXPECT_LT(std::fabs(DrillPosition().x), 4.5f) << "over the field, between its walls";
        EXPECT_EQ(CountLogged("FieldBarrier: the drill at"), p.kept ? 0 : 1);
    }
}

TEST_F(DrillReachTest, ABlastsPiecesFallAndComeToRestInAHeap) {
    PlayerPrefs::SetInt("Dynamite", 1);
    EnterField(WalledField(21, 30));
    ASSERT_TRUE(TapButton("btnDynamite"));
    Frames(10);
    ASSERT_TRUE(TapButton("btnUseDynamite"));
    struct Spawn {
        GameObject* piece;
        engine::Vector3 at;
    };
    std::vector<Spawn> spawns;
    for (GameObject* piece : Pieces())
        spawns.push_back({piece, piece->transform()->position()});
    ASSERT_GT(spawns.size(), 60u) << "a disc of cells broke into pieces";

    // Within a few seconds every piece lies still.
    Seconds(8.0);
    float drop = 0.0f;
    int onItsColumn = 0;
    for (const Spawn& s : spawns) {
        auto* body = s.piece->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_LT(glm::length(body->velocity()), 0.1f) << "at rest";
        const engine::Vector3 now = s.piece->transform()->position();
        EXPECT_LT(now.y, s.at.y - 0.2f) << "every piece fell";
        drop += s.at.y - now.y;
        if (std::fabs(now.x - s.at.x) < 0.02f) ++onItsColumn;
    }
    const auto n = static_cast<float>(spawns.size());
    // Dropped as they lay, the pieces fell in step and stood in pillars, each column a stack of its own
    // pieces exactly over the cells they came from: all 96 of them.
    EXPECT_LT(onItsColumn, static_cast<int>(n / 4)) << "not in pillars over their cells";
    EXPECT_GT(drop / n, 1.5f) << "down on the crater's floor";
}

TEST_F(DrillReachTest, APieceTheDrillCutsDropsTurning) {
    EnterField(WalledField(11, 30));
    // Each piece as its cell breaks: how fast it turns as it starts to fall.
    std::vector<float> spins;
    const engine::ListenerId listening =
        game::TileController::OnCellBroken.AddListener([this, &spins](engine::Vector3Int cell) {
            const engine::Vector3 at = field().CellToWorld(cell);
            for (GameObject* piece : Pieces())
                if (glm::length(piece->transform()->position() - at) < 1e-4f)
                    if (auto* body = piece->GetComponent<engine::Rigidbody2D>())
                        spins.push_back(std::fabs(body->angularVelocity()));
        });
    HoldAndSteer(kDown);
    Seconds(20.0);
    Release();
    game::TileController::OnCellBroken.RemoveListener(listening);
    ASSERT_GE(spins.size(), 6u) << "the drill dug a shaft";
    // Dropped square and still, the pieces of a column dug from the top landed flat one on the other and
    // stood in a pillar over the cell; turning, they land askew and slide off each other into a heap.
    int square = 0;
    for (float spin : spins)
        if (spin < 1.0f) ++square;
    EXPECT_LT(square, static_cast<int>(spins.size()) / 4) << square << " of " << spins.size() << " still";
}

} // namespace
