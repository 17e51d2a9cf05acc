// An interface element kept over a moving object of the world, and hidden while the object is off screen.
#include "support/UiScene.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/WorldFollower.h"

#include <gtest/gtest.h>

#include <cmath>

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

// A button on a scrolling map keeps being drawn while its point is past the edge (half of it still shows),
// and goes on following; it still gives way to the HUD.
TEST_F(WorldFollowerTest, AnElementThatDoesNotHideOffScreenStaysDrawnPastTheEdgeButNotOverTheHud) {
    GameObject* target = nullptr;
    engine::WorldFollower* follower = nullptr;
    LoadScene(0, "follow", [&](engine::Scene&) {
        GameObject* camera = GameObject::Create("camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera->AddComponent<engine::Camera>()->orthographicSize = 8.0f;
        target = GameObject::Create("stop");
        engine::Canvas* canvas = ui_testing::MakeCanvas("map");
        GameObject* button = ui_testing::Box("button", canvas->transform(), {0, 0, 200, 200});
        follower = button->AddComponent<engine::WorldFollower>();
        follower->target = target;
        follower->hideOffScreen = false;
        ui_testing::Box("hud", canvas->transform(), {0, 1800, 1080, 120})->AddComponent<engine::KeepClear>();
    });
    auto* image = GameObject::Find("button")->GetComponent<engine::Image>();
    auto* rect = GameObject::Find("button")->GetComponent<engine::RectTransform>();
    struct Case {
        float y;        // the target's height: 8 is the top edge, -8 the bottom
        float canvasY;  // where the element goes
        bool drawn;
    };
    const Case cases[] = {
        {0.0f, 960.0f, true},
        {-8.3f, -36.0f, true},  // its centre just under the bottom edge, its top half on the screen
        {-20.0f, -1440.0f, true},
        {5.0f, 1560.0f, true},  // clear of the HUD band along the top
        {6.5f, 1740.0f, false}, // under the HUD
        {0.0f, 960.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        target->transform()->SetPosition({0.0f, c.y, 0.0f});
        Frames(1);
        EXPECT_NEAR(rect->anchoredPosition.y, c.canvasY, 0.5f);
        EXPECT_EQ(follower->shown(), c.drawn);
        EXPECT_EQ(image->enabled(), c.drawn);
    }
}

// A label over a 3D object seen by a tilted perspective camera, as in the city: it sits where the camera
// shows the object, follows it across the ground, and hides (staying put) once the object is behind the
// camera, even as a part of a scrolling picture, since a point there has no place on the screen.
TEST_F(WorldFollowerTest, UnderAPerspectiveCameraTheElementFollowsTheProjectedPointAndHidesBehindTheCamera) {
    GameObject* target = nullptr;
    engine::WorldFollower* follower = nullptr;
    LoadScene(0, "follow", [&](engine::Scene&) {
        GameObject* camera = GameObject::Create("camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0.0f, 50.0f, -35.0f});
        camera->transform()->SetRotation(glm::angleAxis(std::atan2(50.0f, 35.0f), Vector3(1.0f, 0.0f, 0.0f)));
        camera->AddComponent<engine::Camera>()->orthographic = false;
        target = GameObject::Create("shop");
        engine::Canvas* canvas = ui_testing::MakeCanvas("labels");
        GameObject* label = ui_testing::Box("label", canvas->transform(), {0, 0, 100, 40});
        follower = label->AddComponent<engine::WorldFollower>();
        follower->target = target;
        follower->hideOffScreen = false;
    });
    auto* rect = GameObject::Find("label")->GetComponent<engine::RectTransform>();
    // The camera looks at the origin from 61 away; a unit across there is 831.4 / 61 screen pixels.
    const float distance = std::sqrt(50.0f * 50.0f + 35.0f * 35.0f);
    const float perUnit = 2.0f * (480.0f / std::tan(glm::radians(30.0f))) / distance; // canvas pixels
    struct Case {
        Vector3 at;
        float canvasX, canvasY;
        bool shown;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 540.0f, 960.0f, true},
        {{5.0f, 0.0f, 0.0f}, 540.0f + 5.0f * perUnit, 960.0f, true},
        {{-3.0f, 0.0f, 0.0f}, 540.0f - 3.0f * perUnit, 960.0f, true},
        {{-3.0f, 50.0f, -60.0f}, 540.0f - 3.0f * perUnit, 960.0f, false}, // behind: stays put, hidden
        {{0.0f, 0.0f, 0.0f}, 540.0f, 960.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.z);
        target->transform()->SetPosition(c.at);
        Frames(1);
        EXPECT_NEAR(rect->anchoredPosition.x, c.canvasX, 0.5f);
        EXPECT_NEAR(rect->anchoredPosition.y, c.canvasY, 0.5f);
        EXPECT_EQ(follower->shown(), c.shown);
    }
}

} // namespace
