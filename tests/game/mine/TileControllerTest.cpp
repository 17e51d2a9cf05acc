// The tile field driven through real physics contacts: a drill body with digging parts rests on a
// level built from the real level template, and the field takes the parts' hits.
#include "support/GameFixture.h"

#include "content/levels/LevelLoader.h"
#include "content/prefabs/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Layers.h"
#include "game/mine/LoadManager.h"
#include "game/mine/TileController.h"
#include "game/mine/TileOre.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::Vector3Int;
using game::TileController;
using game::TileOre;
using game::TypeTile;

std::shared_ptr<TileOre> Ore(TypeTile kind, int health, bool big = false) {
    auto ore = std::make_shared<TileOre>();
    ore->typeOre = kind;
    ore->health = health;
    ore->isBig = big;
    ore->name = std::string(game::TypeTileName(kind));
    return ore;
}

// A field `width` columns (centred on the shaft) by `depth` rows of one tile, some cells replaced.
std::shared_ptr<content::LevelData> Field(engine::TilePtr fill, int width = 9, int depth = 6,
                                          std::map<Vector3Int, engine::TilePtr> special = {}) {
    auto level = std::make_shared<content::LevelData>();
    level->width = width;
    level->height = depth;
    level->progressCoutTile = 1000;
    for (int c = -(width / 2); c <= width / 2; ++c)
        for (int r = -1; r >= -depth; --r) {
            auto it = special.find({c, r, 0});
            engine::TilePtr tile = it == special.end() ? fill : it->second;
            if (!tile) continue;
            level->cells.push_back({c, r, 0});
            level->tiles.push_back(tile);
        }
    return level;
}

class TileControllerTest : public testing_support::GameFixture {
protected:
    static constexpr int kDrillLayer = 9;
    // A mine with the lifecycle, the given field and nothing else; the field starts a frame later.
    void Play(std::shared_ptr<content::LevelData> level) {
        LoadScene(7, "dig", [level](engine::Scene&) {
            auto* manager = GameObject::Create("LoadManager")->AddComponent<game::LoadManager>();
            manager->listLevels.push_back({content::LevelPrefab(level, 0), level->progressCoutTile});
        });
        Frames(2); // the lifecycle places the level, then the field starts
        ASSERT_NE(TileController::Instance, nullptr);
        field = TileController::Instance;
    }
    // A drill body tagged "Drill" at (x, y) with one digging part per offset, hanging below it.
    GameObject* Drill(float x, float y, std::vector<float> partOffsets, std::string tag = "Shovel_1") {
        GameObject* drill = GameObject::Create("Drill");
        drill->SetTag("Drill");
        // The drill and the pieces pass through each other (the vacuum deals with pieces in the game).
        drill->SetLayer(kDrillLayer);
        engine::Physics2D::IgnoreLayerCollision(kDrillLayer, game::Layers::OrePiece);
        drill->transform()->SetPosition({x, y, 0.0f});
        auto* body = drill->AddComponent<engine::Rigidbody2D>();
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
        // The player's vehicle never sleeps: resting on a cell, it still touches it every step.
        body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
        int n = 0;
        for (float offset : partOffsets) {
            GameObject* part = GameObject::Create("part" + std::to_string(n++), drill->transform());
            part->SetTag(tag);
            part->SetLayer(kDrillLayer);
            part->transform()->SetLocalPosition({offset, -0.3f, 0.0f});
            part->AddComponent<engine::BoxCollider2D>()->SetSize({0.36f, 0.3f});
        }
        return drill;
    }
    int Health(Vector3Int cell) {
        auto it = field->gridInfo.find(cell);
        return it == field->gridInfo.end() ? -1 : it->second;
    }
    engine::Tilemap* map() { return field->tilemap; }
    TileController* field = nullptr;
};

TEST(TileControllerDamage, EachDiggingPartHasItsDamage) {
    const std::pair<const char*, int> table[] = {{"Shovel_1", 25}, {"Shovel_2", 35}, {"Shovel_3", 50},
                                                 {"Shovel_4", 60}, {"Shovel_5", 75}, {"Shovel_6", 80},
                                                 {"Drill", 25},    {"Untagged", 25}};
    for (const auto& [tag, damage] : table)
        EXPECT_EQ(TileController::GetDamage(tag), damage) << tag;
}

TEST_F(TileControllerTest, HealthStartsWithABitwiseOrOf25) {
    const std::map<Vector3Int, engine::TilePtr> special = {
        {{-1, -1, 0}, Ore(TypeTile::Stone, 50)},
        {{0, -1, 0}, Ore(TypeTile::Gold, 57)},
        {{1, -1, 0}, Ore(TypeTile::Coal, 25)},
        {{2, -1, 0}, Ore(TypeTile::None, 0)},
        {{3, -1, 0}, nullptr},
    };
    Play(Field(Ore(TypeTile::Dirt, 100), 9, 3, special));
    EXPECT_EQ(Health({-4, -3, 0}), 125); // 100 | 25, not 100 + 25
    EXPECT_EQ(Health({-1, -1, 0}), 59);
    EXPECT_EQ(Health({0, -1, 0}), 57);
    EXPECT_EQ(Health({1, -1, 0}), 25);
    EXPECT_EQ(Health({2, -1, 0}), 25) << "a None tile is a TileOre too: it gets an entry but is never dug";
    EXPECT_EQ(Health({3, -1, 0}), -1);
    EXPECT_EQ(field->gridInfo.size(), 9u * 3u - 1u);
}

TEST_F(TileControllerTest, OnePartRestingOnACellHitsItOnceOnly) {
    Play(Field(Ore(TypeTile::Dirt, 100)));
    Drill(0.0f, 1.0f, {0.0f});
    engine::Engine::Current().RunSeconds(2.0);
    EXPECT_EQ(Health({0, -1, 0}), 100);
    EXPECT_EQ(map()->GetColor({0, -1, 0}), (engine::Color{1, 1, 1, 1})) << "100 / 100 * 0.5 + 0.5";
    EXPECT_TRUE(map()->HasTile({0, -1, 0}));
    EXPECT_EQ(Health({1, -1, 0}), 125) << "the part rests on one cell";
}

// Throws its body upwards in the physics step after the body's first contact.
class LiftOnContact : public engine::Component {
public:
    bool lifted = false;

protected:
    void OnCollisionEnter2D(const engine::Collision2D&) override { touched_ = true; }
    void FixedUpdate() override {
        if (!touched_ || lifted) return;
        GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, 2.0f});
        lifted = true;
    }

private:
    bool touched_ = false;
};

TEST_F(TileControllerTest, APartLeavingTheCellStillHitsTheCellItTouched) {
    // Contacts are found at the start of a step and reported after it: a part that moves off during the
    // step is reported a little way above the cell it touched, and that cell is the one hit.
    Play(Field(Ore(TypeTile::Dirt, 100)));
    GameObject* drill = Drill(0.0f, 0.5f, {0.0f}); // the part's bottom is 0.05 above the cell
    auto* lift = drill->AddComponent<LiftOnContact>();
    for (int frame = 0; frame < 60 && !lift->lifted; ++frame)
        Frames(1);
    ASSERT_TRUE(lift->lifted);
    Frames(3);
    EXPECT_EQ(Health({0, -1, 0}), 100) << "hit once, as it left";
}

TEST_F(TileControllerTest, PartsTakeTurnsUntilTheCellBreaksIntoAPiece) {
    Play(Field(Ore(TypeTile::Dirt, 100)));
    Drill(0.0f, 1.0f, {-0.22f, 0.22f});
    std::set<int> seen;
    std::set<float> tints;
    for (int frame = 0; frame < 240 && map()->HasTile({0, -1, 0}); ++frame) {
        Frames(1);
        seen.insert(Health({0, -1, 0}));
        tints.insert(map()->GetColor({0, -1, 0}).r);
    }
    ASSERT_FALSE(map()->HasTile({0, -1, 0})) << "two parts taking turns break the cell";
    for (int health : seen)
        EXPECT_TRUE(health == 125 || health == 100 || health == 75 || health == 50 || health == 25 ||
                    health <= 0)
            << health;
    EXPECT_TRUE(tints.count(0.875f) || tints.count(0.625f)) << "the cell darkens as it weakens";

    // The piece of the kind, tagged with its name, drops from the cell's corner; the cell is booked.
    GameObject* piece = GameObject::Find("Dirt");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->tag(), "Dirt");
    EXPECT_EQ(piece->layer(), game::Layers::OrePiece);
    ASSERT_NE(game::LoadManager::Instance, nullptr);
    ASSERT_FALSE(game::LoadManager::Instance->listItems.empty());
    EXPECT_EQ(game::LoadManager::Instance->listItems.front().pos, (Vector3Int{0, -1, 0}));

    // The drill sinks into the hole and goes on digging downwards.
    engine::Engine::Current().RunSeconds(3.0);
    EXPECT_FALSE(map()->HasTile({0, -2, 0}));
    EXPECT_GE(game::LoadManager::Instance->listItems.size(), 2u);
    EXPECT_TRUE(map()->HasTile({-1, -1, 0})) << "the walls of the shaft stand";
}

TEST_F(TileControllerTest, HitsAndBreaksPlayTheSoundOfTheTilesKind) {
    using Sound = game::AudioManagerType::Sound;
    content::CreateSoundManager();
    Frames(1);
    game::AudioManager& sound = *game::AudioManager::Instance;
    auto source = [&sound](Sound name) { return sound.Find(name)->source; };
    const struct {
        TypeTile kind;
        engine::AudioSource* breaks;
    } cases[] = {
        {TypeTile::Dirt, sound.hitGgroundDestroy},
        {TypeTile::Stone, source(Sound::CrunchStone)},
        {TypeTile::Coal, source(Sound::CrunchStone)},
        {TypeTile::Iron, source(Sound::CrunchOre)},
        {TypeTile::Gold, source(Sound::CrunchOre)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(game::TypeTileName(c.kind));
        for (engine::AudioSource* s : {sound.hitGground, source(Sound::CrunchStone), source(Sound::CrunchOre),
                                       sound.hitGgroundDestroy})
            s->Stop(); // the last case's
        Play(Field(Ore(c.kind, 30))); // 31 once placed: two hits of 25
        Drill(0.0f, 1.0f, {-0.22f, 0.22f});
        // The first hit wears the cell (a ground hit); the other part's breaks it.
        for (int frame = 0; frame < 120 && map()->HasTile({0, -1, 0}); ++frame) Frames(1);
        ASSERT_FALSE(map()->HasTile({0, -1, 0}));
        EXPECT_TRUE(sound.hitGground->isPlaying());
        EXPECT_TRUE(c.breaks->isPlaying());
        for (engine::AudioSource* other :
             {source(Sound::CrunchStone), source(Sound::CrunchOre), sound.hitGgroundDestroy})
            if (other != c.breaks) {
                EXPECT_FALSE(other->isPlaying());
            }
    }
}

TEST_F(TileControllerTest, ABigTileWarnsAndPushesTheDrillButStaysWhole) {
    Play(Field(Ore(TypeTile::BigStone, 121, true)));
    GameObject* drill = Drill(0.0f, 0.6f, {0.0f});
    auto* body = drill->GetComponent<engine::Rigidbody2D>();
    int warnings = 0;
    int lastWarningFrame = -100, shortestGap = 1000;
    bool before = false;
    for (int frame = 0; frame < 180; ++frame) {
        Frames(1);
        if (field->isPlaySparkStone && !before) {
            ++warnings;
            shortestGap = std::min(shortestGap, frame - lastWarningFrame);
            lastWarningFrame = frame;
            EXPECT_GT(glm::length(body->velocity()), 0.2f) << "the drill is pushed";
        }
        before = field->isPlaySparkStone;
    }
    EXPECT_GE(warnings, 1);
    EXPECT_GE(shortestGap, 15) << "the warning locks itself for a quarter of a second";
    EXPECT_EQ(Health({0, -1, 0}), 121);
    EXPECT_TRUE(map()->HasTile({0, -1, 0}));
}

TEST_F(TileControllerTest, TheJackhammerBreaksBigTilesWithAPauseBetweenHits) {
    Play(Field(Ore(TypeTile::BigStone, 121, true)));
    Drill(0.0f, 0.5f, {0.0f});
    field->isSelectedJackHammer = true;
    int firstHit = -1, broken = -1;
    for (int frame = 0; frame < 240 && broken < 0; ++frame) {
        Frames(1);
        if (firstHit < 0 && Health({0, -1, 0}) < 121) firstHit = frame;
        if (!map()->HasTile({0, -1, 0})) broken = frame;
    }
    ASSERT_GE(firstHit, 0);
    ASSERT_GE(broken, 0) << "five hits of 25 break 121";
    // After the first two hits each waits about a sixth of a second: far slower than a hit a step.
    EXPECT_GE(broken - firstHit, 25);
    EXPECT_LE(broken - firstHit, 60);
    EXPECT_FALSE(field->isPlaySparkStone) << "no warning with the jackhammer";
    EXPECT_NE(GameObject::Find("BigStone"), nullptr);
}

TEST_F(TileControllerTest, DynamiteBlasts177CellsOfAFullFieldButNotRock) {
    Play(Field(Ore(TypeTile::Gold, 150), 21, 21, {{{2, -11, 0}, Ore(TypeTile::None, 0)}}));
    field->ExplosiveDynamite({0.2f, -10.5f, 0.0f}); // cell (0, -11)
    const int removed = 21 * 21 - map()->tileCount();
    EXPECT_EQ(removed, 176);
    EXPECT_TRUE(map()->HasTile({2, -11, 0}));
    EXPECT_FALSE(map()->HasTile({7, -13, 0})) << "49 + 4 <= 55";
    EXPECT_TRUE(map()->HasTile({7, -14, 0})) << "49 + 9 > 55";
    EXPECT_EQ(game::LoadManager::Instance->listItems.size(), 176u);
    EXPECT_EQ(static_cast<int>(GameObject::FindGameObjectsWithTag("Gold").size()), 176);
    EXPECT_EQ(Health({0, -11, 0}), 159) << "150 | 25: the blast leaves the health table alone";
}

TEST_F(TileControllerTest, TheLevelBoxDropsSixRowsAboveTheDrill) {
    Play(Field(Ore(TypeTile::Dirt, 100)));
    GameObject* drill = Drill(2.3f, -7.6f, {});
    drill->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    field->SpawnBoxLvlCompleted([] { return GameObject::Create("box"); });
    GameObject* box = GameObject::Find("box");
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->transform()->position().x, -0.5f); // column 0's corner
    EXPECT_FLOAT_EQ(box->transform()->position().y, -2.0f); // row -8 + 6
}

TEST_F(TileControllerTest, FortuneBoxesOpenedBeforeAreGoneAndOpeningOneIsStored) {
    auto level = Field(Ore(TypeTile::Dirt, 100));
    level->boxes = {{0, {-2, -3, 0}}, {1, {0, -4, 0}}, {2, {2, -5, 0}}};
    engine::PlayerPrefs::SetInt("Box_0_2", 1);
    Play(level);
    Frames(1);
    EXPECT_NE(GameObject::Find("BoxFortune_0"), nullptr);
    EXPECT_NE(GameObject::Find("BoxFortune_1"), nullptr);
    EXPECT_EQ(GameObject::Find("BoxFortune_2"), nullptr);

    field->UsedBoxFortune(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Box_0_1", 0), 1);
    EXPECT_EQ(TileController::GetStringBoxSave(3, 12), "Box_3_12");
}

} // namespace
