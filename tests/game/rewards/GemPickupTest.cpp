// Gem pickups on the real mine scene: the drill drops into a pocket holding a crystal and the wallet, the
// store and the gem toast gain exactly the crystal's gems, once however often the drill touches it; the
// taken crystal is gone when the level starts again while the others stay; and the first shipped level's
// crystals grant their ten gems.
#include "support/GameFixture.h"

#include "content/levels/LevelLoader.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BalanceGemController.h"
#include "game/mine/LoadManager.h"
#include "game/mine/TileOre.h"
#include "game/rewards/GemPickup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using engine::Vector3Int;
using testing_support::Dig;

constexpr int kDepth = 14;

// A dirt field 9 columns by kDepth rows with two pockets two rows high (rows -6 and -7): a big crystal of
// 25 gems at the centre of the upper cell of the pocket in column 2, a small one of 5 in the lower-left
// quarter of the upper cell of the pocket in column -2.
game::LevelItem PocketLevel() {
    auto dirt = std::make_shared<game::TileOre>();
    dirt->health = 50;
    dirt->typeOre = game::TypeTile::Dirt;
    auto level = std::make_shared<content::LevelData>();
    level->width = 9;
    level->height = kDepth;
    level->progressCoutTile = 500;
    for (int c = -4; c <= 4; ++c)
        for (int r = -1; r >= -kDepth; --r) {
            if ((c == 2 || c == -2) && (r == -6 || r == -7)) continue;
            level->cells.push_back({c, r, 0});
            level->tiles.push_back(dirt);
        }
    level->gems.push_back({0, 25, {2, -6, 0}, {2.0f, -5.5f, 0.0f}});
    level->gems.push_back({1, 5, {-2, -6, 0}, {-2.25f, -5.75f, 0.0f}});
    return {content::LevelPrefab(level, 0), level->progressCoutTile};
}

class GemPickupTest : public testing_support::GameFixture {
protected:
    // The real mine scene with every level made of PocketLevel, at level `selected`.
    void EnterPocketLevel(int selected) {
        engine::SceneManager::RegisterScene(content::kMineScene, "mine", [](engine::Scene&) {
            content::BuildMineScene();
            std::vector<game::LevelItem> levels;
            for (int i = 0; i < 15; ++i)
                levels.push_back(PocketLevel());
            GameObject::Find("LoadManager")->GetComponent<game::LoadManager>()->listLevels = levels;
        });
        PlayerPrefs::SetInt("SelectedLevel", selected);
        EnterMineScene();
    }
    static GameObject* Drill() { return GameObject::Find("Drill"); }
    void PutDrill(Vector3 at) {
        GameObject* drill = Drill();
        drill->transform()->SetPosition(at);
        if (auto* body = drill->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0.0f, 0.0f});
        Frames(2);
    }
    // A shaft down a column from the surface to row -5, just over the pocket there, with the drill at
    // its bottom; the drill then falls into the pocket on its own. True once the crystal is taken (at
    // most 2 s).
    bool DropIntoPocket(int column, const game::GemPickup& pickup) {
        for (int row = -1; row >= -5; --row)
            Dig({column, row, 0});
        PutDrill({static_cast<float>(column), -4.5f, 0.0f});
        for (int frame = 0; frame < 120 && !pickup.isTaken; ++frame)
            Frames(1);
        return pickup.isTaken;
    }
    static int Wallet() { return game::BalanceGemController::Instance->balanceGem; }
    static std::string Counter() { return Named("balanceGemText")->GetComponent<engine::Text>()->text; }
};

TEST_F(GemPickupTest, TheDrillTakesACrystalOnceAndItStaysTakenWhenTheLevelStartsAgain) {
    EnterPocketLevel(3);
    engine::Ref<GameObject> big = GameObject::Find("Gem_0");
    ASSERT_TRUE(big);
    ASSERT_TRUE(GameObject::Find("Gem_1"));
    EXPECT_EQ(Wallet(), 0);
    EXPECT_FALSE(Shown("toastBalance"));
    Seconds(1.0);
    EXPECT_EQ(Wallet(), 0) << "nothing is granted before the drill comes";

    ASSERT_TRUE(DropIntoPocket(2, *big->GetComponent<game::GemPickup>()));
    EXPECT_EQ(Wallet(), 25);
    EXPECT_EQ(Counter(), "25");
    EXPECT_EQ(PlayerPrefs::GetInt("BalanceGem", 0), 25);
    EXPECT_EQ(PlayerPrefs::GetInt("Gem_3_0", 0), 1) << "taken on level 3";
    EXPECT_EQ(PlayerPrefs::GetInt("Gem_3_1", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Gem_0_0", 0), 0);
    EXPECT_TRUE(Shown("toastBalance"));
    EXPECT_TRUE(
        game::AudioManager::Instance->Find(game::AudioManager::Sound::MagicEffect)->source->isPlaying());
    EXPECT_EQ(GameObject::Find("Gem_1")->GetComponent<game::GemPickup>()->isTaken, false);

    // Out of the pocket and straight back onto the crystal while it flies away: nothing more.
    PutDrill({2.0f, -3.5f, 0.0f});
    ASSERT_TRUE(big) << "still flying";
    PutDrill(big->transform()->position());
    ASSERT_TRUE(big);
    Seconds(1.0);
    EXPECT_EQ(Wallet(), 25);
    EXPECT_EQ(PlayerPrefs::GetInt("BalanceGem", 0), 25);
    EXPECT_FALSE(big) << "gone once it has flown away";

    // The level again: the taken crystal is left out, the other one waits, the wallet remembers.
    EnterPocketLevel(3);
    EXPECT_EQ(GameObject::Find("Gem_0"), nullptr);
    ASSERT_NE(GameObject::Find("Gem_1"), nullptr);
    EXPECT_EQ(Wallet(), 25);
    ASSERT_TRUE(DropIntoPocket(-2, *GameObject::Find("Gem_1")->GetComponent<game::GemPickup>()));
    Seconds(1.0);
    EXPECT_EQ(Wallet(), 30);
    EXPECT_EQ(Counter(), "30");
    EXPECT_EQ(PlayerPrefs::GetInt("Gem_3_1", 0), 1);

    // Another level keeps its own crystals.
    EnterPocketLevel(4);
    EXPECT_NE(GameObject::Find("Gem_0"), nullptr);
    EXPECT_NE(GameObject::Find("Gem_1"), nullptr);
}

TEST_F(GemPickupTest, TheFirstLevelsPocketHoldsTenGems) {
    // The fortune box in the same pocket is opened already, so only the crystals meet the drill.
    PlayerPrefs::SetInt("Box_0_0", 1);
    EnterMineScene();
    std::vector<engine::Ref<GameObject>> crystals;
    for (const char* name : {"Gem_0", "Gem_1"}) {
        crystals.emplace_back(GameObject::Find(name));
        ASSERT_TRUE(crystals.back()) << name;
    }
    EXPECT_EQ(GameObject::Find("Gem_2"), nullptr);
    // Both sit in the cell over the box's, in column 2 at row -12.
    for (const auto& crystal : crystals) {
        const Vector3 at = crystal->transform()->position();
        EXPECT_GT(at.x, 1.5f);
        EXPECT_LT(at.x, 2.5f);
        EXPECT_GT(at.y, -12.0f);
        EXPECT_LT(at.y, -11.0f);
    }
    PutDrill({2.0f, -11.5f, 0.0f});
    Seconds(1.0);
    EXPECT_EQ(Wallet(), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("BalanceGem", 0), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("Gem_0_0", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Gem_0_1", 0), 1);
    EXPECT_TRUE(Shown("toastBalance"));
}

} // namespace
