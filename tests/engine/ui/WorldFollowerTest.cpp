// An interface element kept over a moving object of the world, and hidden while the object is off screen.
#include "support/UiScene.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldFollower.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;

class WorldFollowerTest : public ui_testing::UiFixture {};

TEST_F(WorldFollowerTest, TheElementSitsOverItsTargetAndHidesWhileTheTargetIsOffScreen) {
    GameObject* target = nullptr;
    engine::WorldFollower* follower = nullptr;
    LoadScene(0, "follow", [&](engine::Scene&) {
        GameObject* camera = GameObject::Create("camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera->AddComponent<engine::Camera>()->orthographicSize = 8.0f; // 16 units over 960 pixels
        target = GameObject::Create("cart");
        target->transform()->SetPosition({1.0f, 2.0f, 0.0f});
        engine::Canvas* canvas = ui_testing::MakeCanvas("hud");
        GameObject* tag = ui_testing::Box("tag", canvas->transform(), {0, 0, 100, 40});
        follower = tag->AddComponent<engine::WorldFollower>();
        follower->target = target;
        follower->worldOffset = {0.0f, 1.0f, 0.0f};
    });
    Frames(1);
    auto* rect = GameObject::Find("tag")->GetComponent<engine::RectTransform>();
    // (1, 3) is 60 and 180 screen pixels right of and above the middle: 120 and 360 canvas pixels.
    EXPECT_NEAR(rect->anchoredPosition.x, 540.0f + 120.0f, 0.5f);
    EXPECT_NEAR(rect->anchoredPosition.y, 960.0f + 360.0f, 0.5f);
    EXPECT_TRUE(follower->shown());

    target->transform()->SetPosition({1.0f, 20.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(follower->shown());
    EXPECT_FALSE(GameObject::Find("tag")->GetComponent<engine::Image>()->enabled()) << "not drawn at the edge";
    target->transform()->SetPosition({-2.0f, -1.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(GameObject::Find("tag")->GetComponent<engine::Image>()->enabled());
    EXPECT_NEAR(rect->anchoredPosition.x, 540.0f - 240.0f, 0.5f);
}

} // namespace
