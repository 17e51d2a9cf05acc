// The drill vehicle played through the input model on the real mine scene and the shipped level 0.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Joystick.h"
#include "game/mine/DrillController.h"
#include "game/mine/LoadManager.h"
#include "game/mine/TileController.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using game::DrillController;

class DrillPlayTest : public testing_support::GameFixture {
protected:
    void EnterMine() {
        engine::SceneManager::LoadSceneAsync(content::kMineScene);
        Frames(2);
        ASSERT_NE(DrillController::Instance, nullptr);
    }
    DrillController& drill() { return *DrillController::Instance; }
    engine::Vector3 DrillPosition() { return drill().transform()->position(); }
    engine::Joystick* Stick() { return GameObject::Find("playArea")->GetComponent<engine::Joystick>(); }
    int Pieces() {
        int n = 0;
        for (const char* tag : {"Dirt", "Stone", "Coal", "Iron"})
            n += static_cast<int>(GameObject::FindGameObjectsWithTag(tag).size());
        return n;
    }
};

TEST_F(DrillPlayTest, Explore) {
    EnterMine();
    Frames(40);
    Press({540, 900});
    Stick()->SetInput(0.0f, -1.0f);
    Seconds(3.0);
    for (int s = 0; s < 40; ++s) {
        if (s == 20) Stick()->SetInput(1.0f, -0.2f);
        if (s == 30) Stick()->SetInput(-1.0f, -0.2f);
        Seconds(0.5);
        auto p = DrillPosition();
        printf("h=%d t=%.1f pos=(%.2f %.2f) rot=%.0f speed=%.2f contacts=%d dug=%zu pieces=%d av=%.0f\n", game::TileController::Instance->gridInfo[{0,-1,0}], 0.5 * (s + 1),
               p.x, p.y, drill().transform()->eulerZ(), drill()._speed, drill().countContact,
               game::LoadManager::Instance->listItems.size(), Pieces(), drill().rb->angularVelocity());
    }
    for (auto& [c, id] : game::TileController::Instance->lastDamageTime)
        printf("cell %d %d id %.0f health %d\n", c.x, c.y, id, game::TileController::Instance->gridInfo[c]);
    for (int i = 1; i <= 4; ++i) {
        auto* slot = drill().transform()->FindDeep("shovelSlot" + std::to_string(i));
        printf("slot %d id %d tag %s active %d\n", i, slot->gameObject()->GetInstanceID(), slot->gameObject()->tag().c_str(), slot->gameObject()->activeSelf());
    }
}

} // namespace
namespace {
TEST_F(DrillPlayTest, ExploreShape) {
    EnterMine();
    Frames(40);
    for (int i = 1; i <= 4; ++i) {
        auto* slot = drill().transform()->FindDeep("shovelSlot" + std::to_string(i));
        auto* c = slot->gameObject()->GetComponent<engine::PolygonCollider2D>();
        auto p = DrillPosition();
        printf("slot %d below %d above %d left %d right %d\n", i, c->OverlapPoint({p.x, p.y - 0.3f}),
               c->OverlapPoint({p.x, p.y + 0.3f}), c->OverlapPoint({p.x - 0.3f, p.y}), c->OverlapPoint({p.x + 0.3f, p.y}));
    }
}
}
