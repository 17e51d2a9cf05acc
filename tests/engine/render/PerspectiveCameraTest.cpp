// A perspective camera's mapping between the world and the screen, and what a screen reading lists of the
// meshes it sees.
#include "support/UiScene.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScreenReader.h"

#include <cmath>

using namespace engine;

namespace {

const float kTan30 = std::tan(glm::radians(30.0f));
const float kTan45 = 1.0f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class PerspectiveCamera : public ui_testing::UiFixture {
protected:
    Camera* camera = nullptr;

    // A perspective main camera; the 540 x 960 screen is 0.5625 as wide as it is tall.
    void MakeCamera(Vector3 at, Quaternion turn, float fov = 60.0f) {
        LoadScene(0, "world", [&](Scene&) {
            GameObject* o = GameObject::Create("camera");
            o->transform()->SetPosition(at);
            o->transform()->SetRotation(turn);
            camera = o->AddComponent<Camera>();
            camera->orthographic = false;
            camera->fieldOfView = fov;
            camera->backgroundColor = Color::Black();
            Camera::SetMain(camera);
        });
    }
    ~PerspectiveCamera() override {
        Camera::SetMain(nullptr);
        SpriteLibrary::Clear();
    }

    MeshRenderer* MakeBox(const std::string& name, Vector3 at, Vector3 size, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform()->SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Box(size);
        return r;
    }
};

// Points given in the camera's own frame (x right, y up, z ahead) land where the field of view says,
// however the camera stands: the middle of the screen straight ahead, the screen's edges at the edges of
// the view, a point behind with a negative distance.
TEST_F(PerspectiveCamera, PointsLandWhereTheFieldOfViewPutsThemAndMapBack) {
    struct Case {
        const char* what;
        float fov;
        Vector3 inView;   // in the camera's frame
        Vector3 onScreen; // screen pixels, origin bottom-left, and the distance
    };
    const float a = 0.5625f;
    const Case cases[] = {
        {"straight ahead", 60, {0, 0, 10}, {270, 480, 10}},
        {"the top edge", 60, {0, 10 * kTan30, 10}, {270, 960, 10}},
        {"the bottom-left corner", 60, {-10 * kTan30 * a, -10 * kTan30, 10}, {0, 0, 10}},
        {"the right edge, farther", 60, {25 * kTan30 * a, 0, 25}, {540, 480, 25}},
        {"halfway up, a wider view", 90, {0, 0.5f * 4 * kTan45, 4}, {270, 720, 4}},
        {"behind", 60, {0, 0, -4}, {270, 480, -4}},
    };
    // Standing somewhere, turned a heading of 30 degrees and tilted down 20.
    const Quaternion turn = glm::angleAxis(glm::radians(30.0f), Vector3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(20.0f), Vector3(1, 0, 0));
    const Vector3 at{1, 2, 3};
    MakeCamera(at, turn);
    for (const Case& c : cases) {
        camera->fieldOfView = c.fov;
        const Vector3 world = at + turn * c.inView;
        const Vector3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(screen, c.onScreen, 0.01f, c.what);
        if (c.inView.z > 0.0f) ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f, c.what);
    }
    camera->fieldOfView = 60.0f;
    // Canvas pixels are twice the screen's: the canvas's middle, 7 units out, lies on the camera's forward.
    ExpectNear(camera->CanvasToWorldPoint({540, 960}, 7), at + turn * Vector3(0, 0, 7), 1e-4f, "canvas");
    // A point off the middle comes back where it was, at any distance.
    for (const Vector3 p : {Vector3(3, -1, 12), Vector3(-4, 6, 30), Vector3(0.5f, 2.5f, 3.5f)}) {
        const Vector3 world = at + turn * p;
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world, 1e-3f, "round trip");
    }
}

// The city's camera: 50 up and 35 back from what it looks at, tilted down by a positive turn about x.
TEST_F(PerspectiveCamera, ACameraTiltedDownOverItsTargetSeesItMidScreen) {
    MakeCamera({4, 50, -35}, glm::angleAxis(std::atan2(50.0f, 35.0f), Vector3(1, 0, 0)));
    const float distance = std::sqrt(50.0f * 50.0f + 35.0f * 35.0f);
    ExpectNear(camera->WorldToScreenPoint({4, 0, 0}), {270, 480, distance}, 0.01f, "the target");
    // A step to the right of the target is a step right on the screen at the target's distance.
    const float focal = 480.0f / kTan30;
    ExpectNear(camera->WorldToScreenPoint({6, 0, 0}), {270 + 2 * focal / distance, 480, distance}, 0.01f,
               "right");
    // Nearer the camera on the ground is lower on the screen.
    EXPECT_LT(camera->WorldToScreenPoint({4, 0, -5}).y, 480.0f);
}

TEST_F(PerspectiveCamera, TheReadingListsTheMeshesInFrontWithARectRoundEach) {
    MakeCamera({0, 0, 0}, Quaternion(1, 0, 0, 0));
    GameObject* shelf = GameObject::Create("shelf");
    MeshRenderer* crate = MakeBox("crate", {0, 0, 10}, {2, 2, 2}, shelf->transform());
    crate->gameObject()->SetTag("Ore");
    MakeBox("behind", {0, 0, -10}, {2, 2, 2});
    MakeBox("aside", {30, 0, 10}, {2, 2, 2});
    MakeBox("hidden", {0, 1, 10}, {2, 2, 2})->gameObject()->SetActive(false);
    MakeBox("clear", {0, -1, 10}, {2, 2, 2})->color.a = 0.0f;
    // Its near face lies behind the near plane (0.3): the rect is round the mesh as that plane cuts it.
    MakeBox("close", {0, 0, 0.8f}, {2, 2, 2});
    Frames(1);

    const ScreenSnapshot snap = ScreenReader::Read();
    ASSERT_TRUE(snap.view.valid);
    EXPECT_TRUE(snap.view.perspective);
    std::vector<std::string> names;
    for (const ScreenMesh& m : snap.meshes)
        names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"crate", "close"}));

    const ScreenMesh* m = snap.FindMesh("crate");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->parent, "shelf");
    EXPECT_EQ(m->tag, "Ore");
    EXPECT_FLOAT_EQ(m->depth, 10.0f);
    EXPECT_NEAR(m->center.x, 540.0f, 0.01f);
    EXPECT_NEAR(m->center.y, 960.0f, 0.01f);
    // Its near face, 9 ahead, is the widest: 1 unit each way, at 2 canvas pixels a screen pixel.
    const float half = 2.0f * (480.0f / kTan30) / 9.0f;
    EXPECT_NEAR(m->rect.xMin(), 540.0f - half, 0.05f);
    EXPECT_NEAR(m->rect.xMax(), 540.0f + half, 0.05f);
    EXPECT_NEAR(m->rect.yMin(), 960.0f - half, 0.05f);
    EXPECT_NEAR(m->rect.yMax(), 960.0f + half, 0.05f);

    const ScreenMesh* close = snap.FindMesh("close");
    ASSERT_NE(close, nullptr);
    const float cut = 2.0f * (480.0f / kTan30) / 0.3f;
    EXPECT_NEAR(close->rect.xMin(), 540.0f - cut, 0.5f);
    EXPECT_NEAR(close->rect.yMax(), 960.0f + cut, 0.5f);
    EXPECT_EQ(snap.FindMesh("behind"), nullptr);

    // The view's own projection agrees, and has no place for a point behind the camera.
    const std::optional<Vector2> ahead = snap.view.ProjectToCanvas({1, 0, 10});
    ASSERT_TRUE(ahead.has_value());
    EXPECT_NEAR(ahead->x, 540.0f + 2.0f * (480.0f / kTan30) / 10.0f, 0.01f);
    EXPECT_NEAR(ahead->y, 960.0f, 0.01f);
    EXPECT_FALSE(snap.view.ProjectToCanvas({0, 0, -10}).has_value());
}

// Each camera lists what it draws: an orthographic one the sprites and no meshes, a perspective one the
// meshes and no sprites.
TEST_F(PerspectiveCamera, EachKindOfCameraListsWhatItDraws) {
    MakeCamera({0, 0, -10}, Quaternion(1, 0, 0, 0));
    Sprite pic;
    pic.pixels = Bitmap(4, 4, Rgba{255, 0, 0, 255});
    pic.pixelsPerUnit = 4;
    SpriteLibrary::Add("test_pic", std::move(pic));
    auto* s = GameObject::Create("flat")->AddComponent<SpriteRenderer>();
    s->sprite = "test_pic";
    MakeBox("solid", {0, 0, 0}, {1, 1, 1});
    Frames(1);
    for (const bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        camera->orthographic = ortho;
        const ScreenSnapshot snap = ScreenReader::Read();
        EXPECT_EQ(snap.view.perspective, !ortho);
        EXPECT_EQ(snap.FindSprite("flat") != nullptr, ortho);
        EXPECT_EQ(snap.FindMesh("solid") != nullptr, !ortho);
        // Either way the object's middle projects to the canvas's.
        const std::optional<Vector2> mid = snap.view.ProjectToCanvas({0, 0, 0});
        ASSERT_TRUE(mid.has_value());
        EXPECT_NEAR(mid->x, 540.0f, 0.01f);
        EXPECT_NEAR(mid->y, 960.0f, 0.01f);
    }
}

} // namespace
