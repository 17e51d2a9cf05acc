// The orthographic camera's mapping between screen, canvas and world points, and which camera is main.
#include "support/UiScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Checks the camera's point conversions and its choice of main camera against hand-worked numbers.
// Each test builds its cameras inside LoadScene and keeps raw pointers to them, then changes one
// property at a time and asks again, so later expectations rest on the state left by earlier
// lines.
class CameraMapping : public ui_testing::UiFixture {};

// Compares axis by axis with an absolute tolerance, since rotations and divisions leave small
// float errors; a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST_F(CameraMapping, ScreenPointsMapOntoTheOrthographicViewAndBack) {
    Camera* cam = nullptr;
    LoadScene(0, "world", [&](Scene&) {
        cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->transform()->SetPosition({10, 5, -10});
        cam->orthographicSize = 5;
    });
    // 540 x 960: the view is 10 units high and 5.625 wide.
    ExpectNear(cam->ScreenToWorldPoint({270, 480, 10}), {10, 5, 0});
    // Half the width is 5 x 540 / 960 = 2.8125, so the left edge is 10 - 2.8125 = 7.1875. The z
    // passed in is distance ahead of the camera: -10 + 10 = 0.
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {7.1875f, 0, 0});
    ExpectNear(cam->ScreenToWorldPoint({540, 960, 10}), {12.8125f, 10, 0});
    // Canvas x 1080 is the same right edge as screen x 540, the canvas having twice the screen's
    // pixels here.
    ExpectNear(cam->CanvasToWorldPoint({1080, 0}, 10), {12.8125f, 0, 0});
    // The z that comes back is depth from the camera, 3 - (-10) = 13, not world z.
    ExpectNear(cam->WorldToScreenPoint({12.8125f, 0, 3}), {540, 0, 13});

    // Turned a quarter left, the camera's up is the world's -x.
    cam->transform()->SetEulerZ(90);
    // One unit towards -x is now one unit up the screen: 960 / 10 = 96 pixels, so 480 + 96 = 576.
    ExpectNear(cam->WorldToScreenPoint({9, 5, 0}), {270, 576, 10});
    const Vector3 p{11.5f, 3.25f, 2};
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
}

TEST_F(CameraMapping, AMinimumWidthWidensTheViewOnlyWhenTheScreenIsTooNarrow) {
    Camera* cam = nullptr;
    LoadScene(0, "world", [&](Scene&) {
        cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        cam->orthographicSize = 5;
    });
    cam->minViewWidth = 19; // a field 19 cells wide on a 9:16 screen
    ExpectNear(cam->ScreenToWorldPoint({0, 480, 10}), {-9.5f, 0, 0});
    ExpectNear(cam->ScreenToWorldPoint({540, 480, 10}), {9.5f, 0, 0});
    // viewSize is half the height: half the width, 9.5, divided by the aspect 540 / 960 = 0.5625,
    // about 16.89.
    EXPECT_NEAR(cam->viewSize(), 9.5f / 0.5625f, 1e-4);
    cam->minViewWidth = 3; // narrower than the view already is: no change
    EXPECT_FLOAT_EQ(cam->viewSize(), 5.0f);
}

TEST_F(CameraMapping, MainIsTheOneSetElseTheFirstEnabledTaggedCamera) {
    Camera *untagged = nullptr, *off = nullptr, *tagged = nullptr;
    LoadScene(0, "world", [&](Scene&) {
        untagged = GameObject::Create("a")->AddComponent<Camera>();
        auto* o = GameObject::Create("b");
        o->SetTag("MainCamera");
        off = o->AddComponent<Camera>();
        // Disabled yet tagged and created before the expected camera, so a search that ignored the
        // enabled state would return this one.
        off->SetEnabled(false);
        o = GameObject::Create("c");
        o->SetTag("MainCamera");
        tagged = o->AddComponent<Camera>();
    });
    EXPECT_EQ(Camera::main(), tagged);
    Camera::SetMain(untagged);
    EXPECT_EQ(Camera::main(), untagged);
    Destroy(untagged->gameObject());
    Frames(1);
    EXPECT_EQ(Camera::main(), tagged) << "a destroyed main camera falls back to the tag";
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The choice is set through the class, not the fixture, so it is cleared before the test ends.
    Camera::SetMain(nullptr);
}

// SetMain is not called here, so every answer comes from the tag search, with b created before c.
TEST_F(CameraMapping, MainFollowsEveryChangeThatCanMoveIt) {
    Camera *b = nullptr, *c = nullptr;
    LoadScene(0, "world", [&](Scene&) {
        for (const char* name : {"b", "c"}) {
            auto* o = GameObject::Create(name);
            o->SetTag("MainCamera");
            (name[0] == 'b' ? b : c) = o->AddComponent<Camera>();
        }
    });
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), c);
    b->SetEnabled(true);
    EXPECT_EQ(Camera::main(), b) << "enabled, the first tagged camera";
    b->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), c) << "untagged";
    b->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), b) << "tagged again";
    Destroy(b->gameObject());
    EXPECT_EQ(Camera::main(), c) << "on its way out, though it lives to the end of the frame";
    Frames(1);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    c->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), c);
    // A later camera kept through loads moves to the kept scene, which comes first.
    auto* d = GameObject::Create("d");
    d->SetTag("MainCamera");
    Camera* kept = d->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), c);
    DontDestroyOnLoad(d);
    Frames(1);
    EXPECT_EQ(Camera::main(), kept);
    // Only the component is destroyed; its object stays active and tagged, so the tag alone must
    // not be enough.
    Destroy(kept);
    EXPECT_EQ(Camera::main(), c) << "its camera component on its way out";
}

} // namespace
