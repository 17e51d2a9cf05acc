// The drill vehicle and its tools played through the input model (a held pointer on the play area, the
// joystick dragged from the press point, button taps) on the real mine scene and the shipped level 0.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderers.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/AudioManager.h"
#include "game/mine/DrillController.h"
#include "game/mine/ImprovementsController.h"
#include "game/mine/Jackhammer.h"
#include "game/mine/LoadManager.h"
#include "game/mine/ShovelController.h"
#include "game/mine/TileController.h"
#include "game/mine/TouchController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using game::DrillController;

// The press point on the play area, and where to drag for a full stick in each direction (the handle
// range is 120 canvas pixels).
constexpr Vector2 kPress{540, 900};
constexpr Vector2 kDown{540, 700};
constexpr Vector2 kRight{740, 900};

class DrillPlayTest : public testing_support::GameFixture {
protected:
    // A fresh level 0; the drill is put back at its start 0.5 s in and settles on the field.
    void EnterMine() {
        EnterMineScene();
        ASSERT_NE(DrillController::Instance, nullptr);
    }
    DrillController& drill() { return *DrillController::Instance; }
    engine::Vector3 DrillPosition() { return drill().transform()->position(); }
    engine::Rigidbody2D& body() { return *drill().rb; }
    size_t Dug() { return game::LoadManager::Instance->listItems.size(); }
    int Pieces() {
        int n = 0;
        for (const char* tag : {"Dirt", "Stone", "Coal", "Iron", "Gold"})
            n += static_cast<int>(GameObject::FindGameObjectsWithTag(tag).size());
        return n;
    }
    bool HasTile(int column, int row) {
        return game::TileController::Instance->tilemap->HasTile({column, row, 0});
    }
    // Holds the play area and drags the joystick from the press point.
    void HoldAndSteer(Vector2 to) {
        Press(kPress);
        DragTo(to);
    }
};

TEST_F(DrillPlayTest, HoldingWithTheStickDownDigsAShaftAndTheDrillSinks) {
    EnterMine();
    const float startY = DrillPosition().y;
    EXPECT_NEAR(startY, 0.41f, 0.02f) << "resting on the field's top row";
    EXPECT_EQ(drill().countContact, 1) << "the first shovel points down onto the field";
    for (const auto& ps : drill().listPs)
        EXPECT_FALSE(ps->isPlaying()) << "no dust without a spin";

    HoldAndSteer(kDown);
    EXPECT_TRUE(game::TouchController::isDown);
    auto* stick = GameObject::Find("playArea")->GetComponent<engine::Joystick>();
    EXPECT_FLOAT_EQ(stick->Vertical(), -1.0f);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
    int dusty = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        Frames(1);
        for (const auto& ps : drill().listPs)
            dusty += ps->isPlaying();
    }
    EXPECT_GT(dusty, 30) << "the shovels raise dust while they grind";

    EXPECT_GE(Dug(), 4u);
    EXPECT_EQ(Pieces(), static_cast<int>(Dug())) << "every broken cell dropped its piece";
    EXPECT_FALSE(HasTile(0, -1));
    EXPECT_FALSE(HasTile(0, -2));
    EXPECT_LT(DrillPosition().y, startY - 3.0f) << "the drill follows its shaft down";
    EXPECT_LT(body().rotation(), -360.0f) << "the spin turns the body clockwise";
    EXPECT_NEAR(drill()._speed, 3.5f, 0.05f) << "spun up to the first engine level's ceiling";

    // Letting go: the spin runs down and the dust stops with it.
    Release();
    EXPECT_FALSE(game::TouchController::isDown);
    Seconds(1.6);
    EXPECT_LE(drill()._speed, 0.0f);
    for (const auto& ps : drill().listPs)
        EXPECT_FALSE(ps->isPlaying());
}

TEST_F(DrillPlayTest, HeldSidewaysTheDrillCutsIntoTheWallBothWays) {
    EnterMine();
    HoldAndSteer(kDown);
    Seconds(6.0);
    const float x = DrillPosition().x;
    DragTo({kPress.x + 200, kPress.y - 60}); // right, a little down
    Seconds(10.0);
    EXPECT_GT(DrillPosition().x, x + 0.9f) << "at least a column into the wall";
    const float right = DrillPosition().x;
    DragTo({kPress.x - 200, kPress.y - 60});
    Seconds(10.0);
    EXPECT_LT(DrillPosition().x, right - 0.9f);
}

TEST_F(DrillPlayTest, AStrongerEngineDigsFaster) {
    // A long hose, so that neither drill reaches its end.
    PlayerPrefs::SetInt("Rope", 35);
    auto dig = [this](int engineLevel) {
        PlayerPrefs::SetInt("Engine", engineLevel);
        // Each run starts the level afresh: nothing dug, the drill at the top.
        PlayerPrefs::SetString("SaveTileItem_0", "");
        PlayerPrefs::SetFloat("DepthDrillX_0", 0.0f);
        PlayerPrefs::SetFloat("DepthDrillY_0", 1.0f);
        engine::SceneManager::LoadSceneAsync(content::kMineScene);
        Frames(2);
        Seconds(1.0);
        EXPECT_EQ(Dug(), 0u);
        HoldAndSteer(kDown);
        Seconds(15.0);
        Release();
        return Dug();
    };
    const size_t first = dig(1);
    const size_t tenth = dig(10);
    EXPECT_GE(first, 6u);
    EXPECT_GT(tenth, first + 3) << "level 1: " << first << " cells, level 10: " << tenth;
}

TEST_F(DrillPlayTest, TheLevelsWallsKeepTheDrillOverTheField) {
    EnterMine();
    for (Vector2 to : {kRight, Vector2{340, 900}}) {
        // The vacuum first: the spinning head would dig the dirt under it at its first touch.
        ASSERT_TRUE(TapButton("vacuumBtn")) << "the vacuum rides along the top without digging";
        HoldAndSteer(to);
        Seconds(6.0);

        // Level 0's edge columns are its walls, and the drill stays clear of their tops: it stops at the
        // inner face of the wall. The softened box is 0.68 across.
        engine::Tilemap* field = game::TileController::Instance->tilemap;
        const float limit = field->CellToWorld({field->cellBounds().xMax() - 1, 0, 0}).x - 0.34f;
        EXPECT_LE(std::fabs(DrillPosition().x), limit + 0.01f);
        EXPECT_GT(std::fabs(DrillPosition().x), limit - 0.05f) << "it went all the way";
        EXPECT_GT(DrillPosition().y, 0.0f) << "still on the surface";
        ASSERT_TRUE(TapButton("drillBtn"));
        Release();
    }
}

TEST_F(DrillPlayTest, ModesSetMassCollidersRotationAndButtonsAndTheSpinSurvivesThem) {
    EnterMine();
    Press(kPress);
    Seconds(1.0);
    const float spinBefore = drill()._speed;
    EXPECT_GT(spinBefore, 1.0f);

    ASSERT_TRUE(TapButton("vacuumBtn"));
    EXPECT_TRUE(Shown("stickShovel"));
    EXPECT_FALSE(Shown("drill"));
    EXPECT_FLOAT_EQ(body().mass(), 100.0f);
    EXPECT_FLOAT_EQ(drill()._speedMove, 750.0f);
    EXPECT_TRUE(body().constraints() & engine::RigidbodyConstraints2D::FreezeRotation);
    EXPECT_TRUE(drill().bc->enabled());
    EXPECT_FALSE(drill().cc->enabled());
    EXPECT_FALSE(drill().vacuumBtn->interactable);
    EXPECT_TRUE(drill().drillBtn->interactable);
    EXPECT_FALSE(TapButton("vacuumBtn")) << "the tool in use cannot be chosen again";
    Frames(2);
    EXPECT_EQ(drill().countContact, 0) << "hidden shovels took their contacts back";

    // Still held: the spin keeps growing without turning the body.
    Seconds(1.0);
    EXPECT_GT(drill()._speed, spinBefore);
    EXPECT_NEAR(drill().transform()->eulerZ(), 0.0f, 0.01f);
    const float spinInVacuum = drill()._speed;

    ASSERT_TRUE(TapButton("drillBtn"));
    EXPECT_TRUE(Shown("drill"));
    EXPECT_FALSE(Shown("stickShovel"));
    EXPECT_NEAR(body().mass(), 1.0125f, 1e-5f);
    EXPECT_FLOAT_EQ(drill()._speedMove, 4.0f);
    EXPECT_FALSE(body().constraints() & engine::RigidbodyConstraints2D::FreezeRotation);
    EXPECT_TRUE(drill().cc->enabled());
    EXPECT_FALSE(drill().bc->enabled());
    EXPECT_GE(drill()._speed, spinInVacuum) << "the drill starts with the spin the vacuum kept up";
    Seconds(0.5);
    EXPECT_LT(body().angularVelocity(), -100.0f) << "and turns at once";
}

TEST_F(DrillPlayTest, TwoSticksOfDynamiteBlastTwoHolesThenTheDrillComesBack) {
    PlayerPrefs::SetInt("Dynamite", 2);
    EnterMine();
    ASSERT_TRUE(Shown("btnDynamite"));
    EXPECT_EQ(Named("countDynamiteText")->GetComponent<engine::Text>()->text, "2");
    EXPECT_FALSE(Shown("panelTopDynamiteBtn"));

    ASSERT_TRUE(TapButton("btnDynamite"));
    EXPECT_TRUE(Shown("dynamite"));
    EXPECT_FALSE(Shown("drill"));
    EXPECT_TRUE(Shown("panelTopDynamiteBtn"));
    EXPECT_FLOAT_EQ(body().mass(), 1.0f);
    EXPECT_FLOAT_EQ(drill()._speedMove, 10.0f);
    EXPECT_TRUE(drill().drillBtn->interactable && drill().vacuumBtn->interactable)
        << "every tool button works";
    Frames(10);

    ASSERT_TRUE(TapButton("btnUseDynamite"));
    const size_t first = Dug();
    EXPECT_GT(first, 60u) << "a disc of the field is gone";
    EXPECT_FALSE(HasTile(0, -1));
    EXPECT_FALSE(HasTile(0, -6));
    EXPECT_FALSE(HasTile(-6, -2));
    EXPECT_TRUE(HasTile(0, -9)) << "the disc reaches about 7.4 cells";
    EXPECT_EQ(PlayerPrefs::GetInt("Dynamite", -1), 1);
    EXPECT_EQ(Named("countDynamiteText")->GetComponent<engine::Text>()->text, "1");
    EXPECT_TRUE(Shown("dynamite")) << "a stick is left: still dynamite";
    EXPECT_NE(GameObject::Find("FxExplode"), nullptr);
    EXPECT_TRUE(game::AudioManager::Instance->Find(game::AudioManagerType::Sound::DynamiteExplosion)
                    ->source->isPlaying());

    // The drill falls into the crater; the next blast goes off lower down.
    Seconds(2.0);
    EXPECT_LT(DrillPosition().y, -4.0f);
    ASSERT_TRUE(TapButton("btnUseDynamite"));
    EXPECT_GT(Dug(), first + 30) << "a second disc";
    EXPECT_FALSE(HasTile(0, -9));
    EXPECT_EQ(PlayerPrefs::GetInt("Dynamite", -1), 0);
    EXPECT_TRUE(Shown("drill")) << "the last stick returns to the drill head";
    EXPECT_FALSE(Shown("dynamite"));
    EXPECT_FALSE(Shown("panelTopDynamiteBtn"));
    EXPECT_FALSE(Shown("btnDynamite"));
    EXPECT_FALSE(drill().drillBtn->interactable);

    // With no sticks, using one changes nothing.
    game::ImprovementsController::Instance->SubtractDynamite();
    EXPECT_EQ(game::ImprovementsController::Instance->countDynamite, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Dynamite", -1), 0);
}

TEST_F(DrillPlayTest, TheJackhammerPumpsWhileHeldAndTurnsWhereTheStickPoints) {
    PlayerPrefs::SetInt("AvaibleDrillHammer", 1);
    EnterMine();
    ASSERT_TRUE(TapButton("jackHammerBtn"));
    EXPECT_TRUE(Shown("jackHammer"));
    EXPECT_FLOAT_EQ(body().mass(), 50.0f);
    EXPECT_FLOAT_EQ(drill()._speedMove, 200.0f) << "jackhammer engine level 1";
    EXPECT_FALSE(drill().cc->enabled());
    EXPECT_FALSE(drill().bc->enabled());
    EXPECT_TRUE(game::TileController::Instance->isSelectedJackHammer);
    game::Jackhammer& hammer = *game::Jackhammer::Instance;
    EXPECT_FLOAT_EQ(hammer.speedEngine, 2.5f);

    // Chosen but not worked, it stands on its housing and digs nothing.
    const size_t before = Dug();
    Seconds(2.0);
    EXPECT_EQ(Dug(), before);
    EXPECT_GT(DrillPosition().y, 0.9f) << "standing on the field's top, 1.06 above it";
    EXPECT_FALSE(hammer.isEnableDrill);

    HoldAndSteer(kRight);
    EXPECT_TRUE(hammer.isEnableDrill);
    float low = 0.0f, high = -10.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float y = hammer.stick->transform()->localPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(low, -1.4f, 0.05f);
    EXPECT_NEAR(high, -0.8f, 0.05f);
    EXPECT_NEAR(hammer.transform()->eulerZ(), 60.0f, 1.0f) << "a full stick right aims 60 degrees round";

    // Aimed down, its bit breaks the cells under it and the vehicle follows.
    const size_t dug = Dug();
    const float y = DrillPosition().y;
    DragTo(kDown);
    Seconds(5.0);
    EXPECT_NEAR(hammer.transform()->eulerZ(), 0.0f, 0.5f);
    EXPECT_GE(Dug(), dug + 5);
    EXPECT_LT(DrillPosition().y, y - 4.0f);

    Release();
    EXPECT_FALSE(hammer.isEnableDrill);
    const float parked = hammer.stick->transform()->localPosition().y;
    Seconds(0.3);
    EXPECT_EQ(hammer.stick->transform()->localPosition().y, parked) << "the stick rests while not held";
}

// The jackhammer's bit takes the tag of its stored level, and a stored level the panel never writes gets the
// top bit's: whatever the save holds, the bit digs.
TEST_F(DrillPlayTest, TheJackhammerBitDigsWithTheTagOfItsStoredLevelOrTheTopOne) {
    struct Case {
        int stored; // "Cell5"
        const char* tag;
    };
    const Case cases[] = {
        {0, "Shovel_6"},
        {-1, "Shovel_6"},
        {1, "Shovel_1"},
        {2, "Shovel_2"},
        {3, "Shovel_3"},
        {4, "Shovel_4"},
        {5, "Shovel_5"},
        {6, "Shovel_6"},
        {7, "Shovel_6"},
        {1000000, "Shovel_6"},
        {std::numeric_limits<int32_t>::min(), "Shovel_6"},
    };
    PlayerPrefs::SetInt("AvaibleDrillHammer", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored level " << c.stored);
        PlayerPrefs::SetInt("Cell5", c.stored);
        EnterMine(); // a fresh level 0 each time: no case runs up to the first timed save
        ASSERT_EQ(Dug(), 0u);
        ASSERT_TRUE(TapButton("jackHammerBtn"));
        GameObject* bit = game::Jackhammer::Instance->stick.Get();
        ASSERT_NE(bit, nullptr);
        EXPECT_EQ(bit->tag(), c.tag);

        HoldAndSteer(kDown);
        Seconds(2.0);
        Release();
        EXPECT_GE(Dug(), 1u) << "the bit broke the cells under it";
    }
}

TEST_F(DrillPlayTest, TouchesThatBeginOnAButtonDoNotWorkTheTools) {
    PlayerPrefs::SetInt("AvaibleDrillHammer", 1);
    EnterMine();
    ASSERT_TRUE(TapButton("jackHammerBtn"));
    GameObject* button = Named("jackHammerBtn");
    const auto* rect = button->GetComponent<engine::RectTransform>();
    Press(rect->GetWorldRect().center());
    Seconds(0.5);
    EXPECT_FALSE(game::TouchController::isDown);
    EXPECT_FALSE(game::Jackhammer::Instance->isEnableDrill);
    EXPECT_GT(drill()._speed, 0.0f) << "the spin only asks whether the screen is held";
    Release();

    // A press whose play area is hidden before its release is over with it.
    Press(kPress);
    EXPECT_TRUE(game::TouchController::isDown);
    GameObject* area = GameObject::Find("playArea");
    area->SetActive(false);
    Release();
    area->SetActive(true);
    Press(rect->GetWorldRect().center());
    Seconds(0.2);
    EXPECT_FALSE(game::TouchController::isDown);
    EXPECT_FALSE(game::Jackhammer::Instance->isEnableDrill);
}

TEST_F(DrillPlayTest, TheCityViewParksTheToolsAndBringsTheOneInUseBack) {
    PlayerPrefs::SetInt("AvaibleDrillHammer", 1);
    PlayerPrefs::SetInt("Dynamite", 1);
    EnterMine();

    ASSERT_TRUE(TapButton("jackHammerBtn"));
    Seconds(1.0); // up on the jackhammer's housing
    const engine::Vector3 before = DrillPosition();
    drill().DisableTools();
    EXPECT_FALSE(Shown("jackHammer"));
    EXPECT_EQ(drill().prevUseIdTools, 2);
    Seconds(2.0);
    EXPECT_NEAR(DrillPosition().y, before.y, 0.01f) << "parked without its stick, the body is held";
    drill().EnableTools();
    EXPECT_TRUE(Shown("jackHammer"));
    Seconds(0.5);
    EXPECT_FALSE(body().constraints() & engine::RigidbodyConstraints2D::FreezePosition);
    EXPECT_TRUE(body().constraints() & engine::RigidbodyConstraints2D::FreezeRotation);
    EXPECT_NEAR(DrillPosition().y, before.y, 0.02f) << "standing on its housing again";

    // In dynamite mode the drill head comes back while the mode stays dynamite.
    ASSERT_TRUE(TapButton("btnDynamite"));
    drill().DisableTools();
    EXPECT_EQ(drill().prevUseIdTools, 0);
    EXPECT_TRUE(Shown("dynamite")) << "the dynamite is left as it is";
    drill().EnableTools();
    EXPECT_TRUE(Shown("drill"));
    EXPECT_FLOAT_EQ(drill()._speedMove, 10.0f);

    // Parked, a held screen does not spin the drill up.
    drill().DisableTools();
    const float spin = drill()._speed;
    Press(kPress);
    Seconds(0.5);
    EXPECT_LE(drill()._speed, spin);
}

} // namespace
