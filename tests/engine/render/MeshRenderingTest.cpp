// The mesh pass, drawing headless with SDL's software renderer under a perspective camera: what hides what,
// how faces are lit, what is passed over (behind the camera, out of the view, under an orthographic
// camera), how a face crossing the near plane is cut, and that a steady frame allocates nothing.
#include "AllocationCounter.h"
#include "support/UiScene.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"

#include <cmath>

using namespace engine;

namespace {

const Rgba kBlack{0, 0, 0, 255};

Quaternion Heading(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0));
}

// Turned to look along a direction: a heading, then a tilt (a positive turn about x looks down).
Quaternion LookAlong(Vector3 d) {
    d = glm::normalize(d);
    return glm::angleAxis(std::atan2(d.x, d.z), Vector3(0, 1, 0)) *
           glm::angleAxis(-std::asin(d.y), Vector3(1, 0, 0));
}

class MeshDrawing : public ui_testing::UiFixture {
protected:
    Camera* camera = nullptr;

    MeshDrawing() {
        std::string error;
        EXPECT_TRUE(renderer().OpenOffscreen(error)) << error;
    }
    ~MeshDrawing() override {
        Camera::SetMain(nullptr);
        SpriteLibrary::Clear();
    }

    RenderSystem& renderer() { return engine().GetSystem<RenderSystem>(); }

    // A perspective camera at the origin looking along +z, 60 degrees from the bottom edge to the top.
    void MakeCamera() {
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->orthographic = false;
        camera->backgroundColor = Color::Black();
        Camera::SetMain(camera);
    }
    MeshRenderer* MakeMesh(const std::string& name, std::shared_ptr<const Mesh> mesh, Vector3 at,
                           Color colour, Quaternion turn = Quaternion(1, 0, 0, 0)) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        o->transform()->SetRotation(turn);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->color = colour;
        return r;
    }
    Bitmap Draw() {
        renderer().DrawFrame();
        return renderer().ReadPixels();
    }
    static int Drawn(const Bitmap& frame) {
        int n = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (!(frame.Get(x, y) == kBlack)) ++n;
        return n;
    }
};

// Pixels are counted from the top-left corner; the middle of the 540 x 960 picture is (270, 480), and a
// unit at distance z is 831.4 / z pixels.

TEST_F(MeshDrawing, ANearBoxHidesAFarOneWhicheverIsMadeFirst) {
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "the near box made first" : "the far box made first");
        LoadScene(0, "world", [&](Scene&) {
            MakeCamera();
            auto red = [&] { MakeMesh("red", Mesh::Box({1, 1, 1}), {0, 0, 5}, {1, 0, 0, 1}); };
            auto blue = [&] { MakeMesh("blue", Mesh::Box({4, 4, 4}), {0, 0, 12}, {0, 0, 1, 1}); };
            if (nearFirst) {
                red();
                blue();
            } else {
                blue();
                red();
            }
        });
        const Bitmap frame = Draw();
        const Rgba middle = frame.Get(270, 480);
        EXPECT_GT(middle.r, 150);
        EXPECT_EQ(middle.b, 0) << "the far box shows through the near one";
        // Past the near box's edge (92 pixels out) the far one shows, up to its own (166 out).
        const Rgba beside = frame.Get(270 + 130, 480);
        EXPECT_GT(beside.b, 150);
        EXPECT_EQ(beside.r, 0);
        EXPECT_EQ(frame.Get(270 + 200, 480), kBlack);
        EXPECT_EQ(renderer().stats().meshesDrawn, 2);
        // Of each box only the faces turned to the eye: the near face, all that is seen head on.
        EXPECT_EQ(renderer().stats().trianglesDrawn, 4);
    }
}

// A box turned 45 degrees shows two faces, one each side of its near edge; a light travelling along +x
// lights the one facing -x (to the left of the picture) and leaves the other in the ambient light.
TEST_F(MeshDrawing, AFaceTurnedToTheLightIsBrighterThanOneTurnedAway) {
    Light* light = nullptr;
    LoadScene(0, "world", [&](Scene&) {
        MakeCamera();
        MakeMesh("block", Mesh::Box({2, 2, 2}), {0, 0, 6}, Color::White(), Heading(45));
        GameObject* sun = GameObject::Create("sun");
        sun->transform()->SetRotation(Heading(90)); // forward: +x
        light = sun->AddComponent<Light>();
        light->intensity = 0.5f;
        light->ambient = {0.3f, 0.3f, 0.3f, 1.0f};
    });
    struct Case {
        const char* what;
        float heading; // of the light
        int left, right;
    };
    // 0.3 + 0.5 x cos 45 = 0.654 of white; 0.3 alone for a face turned away.
    const Case cases[] = {{"light from the left", 90, 167, 77}, {"light from the right", -90, 77, 167}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        light->transform()->SetRotation(Heading(c.heading));
        const Bitmap frame = Draw();
        const Rgba left = frame.Get(270 - 40, 480), right = frame.Get(270 + 40, 480);
        EXPECT_NEAR(left.r, c.left, 1);
        EXPECT_NEAR(right.r, c.right, 1);
        EXPECT_EQ(left.r, left.b) << "a white light leaves white faces grey";
    }
    // A light's colour tints what it lights; the ambient part stays.
    light->transform()->SetRotation(Heading(90));
    light->color = {1, 0, 0, 1};
    Rgba left = Draw().Get(270 - 40, 480);
    EXPECT_NEAR(left.r, 167, 1);
    EXPECT_NEAR(left.g, 77, 1);
    // A second light, from the right, waits while the first is on and takes over when it goes off.
    GameObject* other = GameObject::Create("other sun");
    other->transform()->SetRotation(Heading(-90));
    Light* second = other->AddComponent<Light>();
    second->ambient = {0.1f, 0.1f, 0.1f, 1.0f};
    EXPECT_NEAR(Draw().Get(270 - 40, 480).g, 77, 1);
    light->SetEnabled(false);
    Bitmap frame = Draw();
    EXPECT_NEAR(frame.Get(270 - 40, 480).r, 26, 1) << "only the second light's ambient";
    EXPECT_NEAR(frame.Get(270 + 40, 480).r, 206, 1) << "0.1 + 1 x cos 45";
    // With no light on, the default one comes from above, the left and the front: the left face is the
    // brighter, both above the default ambient of 0.45.
    other->SetActive(false);
    frame = Draw();
    left = frame.Get(270 - 40, 480);
    const Rgba right = frame.Get(270 + 40, 480);
    EXPECT_GT(left.r, right.r);
    EXPECT_GT(right.r, 115);
}

TEST_F(MeshDrawing, AMeshBehindTheCameraOrOutOfTheViewDrawsNothing) {
    struct Case {
        const char* what;
        Vector3 at;
        float size;
    };
    const Case cases[] = {
        {"behind", {0, 0, -5}, 2},
        {"behind, filling the view were it ahead", {0, 0, -3}, 4},
        {"off to the right", {40, 0, 5}, 2},
        {"above", {0, 30, 10}, 2},
        {"past the far plane", {0, 0, 1500}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadScene(0, "world", [&](Scene&) {
            MakeCamera();
            MakeMesh("box", Mesh::Box(Vector3(c.size)), c.at, Color::White());
        });
        EXPECT_EQ(Drawn(Draw()), 0);
        EXPECT_EQ(renderer().stats().meshesDrawn, 0);
        EXPECT_EQ(renderer().stats().trianglesDrawn, 0);
        // Turned round, the camera sees it (the far one once the far plane lies past it).
        camera->farClipPlane = 5000;
        camera->transform()->SetRotation(LookAlong(c.at));
        EXPECT_GT(Drawn(Draw()), 100);
    }
}

// A floor running from behind the camera far ahead: its top face crosses the near plane and is cut along
// it, so the ground still shows from the bottom of the picture up to its far edge, and nothing of the part
// behind the eye lands anywhere.
TEST_F(MeshDrawing, AFaceCrossingTheNearPlaneIsCutAlongIt) {
    LoadScene(0, "world", [&](Scene&) {
        MakeCamera();
        // Top at y = -0.9, from z = -10 to 30, 4 wide.
        MakeMesh("floor", Mesh::Box({4, 0.2f, 40}), {0, -1, 10}, {0.2f, 0.8f, 0.2f, 1});
    });
    const Bitmap frame = Draw();
    const Rgba ground{51, 204, 51, 255}; // lit from above past the ambient's reach: the colour itself
    for (const int x : {5, 270, 535})
        EXPECT_EQ(frame.Get(x, 955), ground) << "bottom row, x " << x;
    EXPECT_EQ(frame.Get(270, 480 + 40), ground);
    // Its far edge, 30 ahead, is 25 pixels under the middle; above that there is nothing.
    EXPECT_EQ(frame.Get(270, 480 + 15), kBlack);
    for (const int y : {0, 240, 470})
        EXPECT_EQ(frame.Get(270, y), kBlack) << "row " << y;
    EXPECT_EQ(renderer().stats().meshesDrawn, 1);
    EXPECT_GE(renderer().stats().trianglesDrawn, 2);
}

// Under an orthographic main camera the world is the sprites' and no mesh is drawn; a perspective one
// draws the meshes and no sprites.
TEST_F(MeshDrawing, EachKindOfCameraDrawsItsOwnWorld) {
    LoadScene(0, "world", [&](Scene&) {
        MakeCamera();
        camera->transform()->SetPosition({0, 0, -10});
        Sprite pic;
        pic.pixels = Bitmap(4, 4, Rgba{0, 0, 255, 255});
        pic.pixelsPerUnit = 4;
        SpriteLibrary::Add("test_blue", std::move(pic));
        // The sprite lies left of the middle, the box right of it.
        GameObject* s = GameObject::Create("flat");
        s->transform()->SetPosition({-2, 0, 0});
        s->AddComponent<SpriteRenderer>()->sprite = "test_blue";
        MakeMesh("solid", Mesh::Box({1, 1, 1}), {2, 0, 0}, {1, 0, 0, 1});
    });
    struct Case {
        bool orthographic;
        bool sprite, mesh;
    };
    for (const Case c : {Case{true, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(c.orthographic ? "orthographic" : "perspective");
        camera->orthographic = c.orthographic;
        const Bitmap frame = Draw();
        // Orthographic, 5 units to the top edge: 96 pixels a unit. Perspective, 10 ahead: 83.
        const int spriteX = c.orthographic ? 270 - 192 : 270 - 166;
        const int meshX = c.orthographic ? 270 + 192 : 270 + 166;
        EXPECT_EQ(frame.Get(spriteX, 480).b > 200, c.sprite);
        EXPECT_EQ(frame.Get(meshX, 480).r > 150, c.mesh);
        EXPECT_EQ(Drawn(frame) > 0, true);
        EXPECT_EQ(renderer().stats().meshesDrawn, c.mesh ? 1 : 0);
        EXPECT_EQ(renderer().stats().sprites, c.sprite ? 1 : 0);
    }
}

TEST_F(MeshDrawing, ASteadyFrameAllocatesNothing) {
    LoadScene(0, "world", [&](Scene&) {
        MakeCamera();
        camera->transform()->SetPosition({0, 20, -20});
        camera->transform()->SetRotation(glm::angleAxis(glm::radians(45.0f), Vector3(1, 0, 0)));
        MakeMesh("ground", Mesh::Box({40, 1, 40}), {0, -0.5f, 0}, {0.4f, 0.6f, 0.3f, 1});
        for (int i = 0; i < 50; ++i)
            MakeMesh("ore", Mesh::Box({0.6f, 0.6f, 0.6f}),
                     {static_cast<float>(i % 10) - 5, 0.3f, static_cast<float>(i / 10) - 2},
                     {1, 0.5f, 0.2f, 1}, Heading(static_cast<float>(i) * 7));
        MakeMesh("post", Mesh::Cylinder(0.5f, 3), {3, 1.5f, 4}, Color::White());
        // Half see-through, and cut by the near plane.
        MakeMesh("glass", Mesh::Capsule(1, 4), {0, 18, -17}, {0.5f, 0.8f, 1, 0.5f});
    });
    Draw();
    Draw();
    const int triangles = renderer().stats().trianglesDrawn;
    render_testing::StartCountingAllocations();
    renderer().DrawFrame();
    EXPECT_EQ(render_testing::StopCountingAllocations(), 0);
    EXPECT_EQ(renderer().stats().trianglesDrawn, triangles);
    EXPECT_EQ(renderer().stats().meshesDrawn, 53);
}

} // namespace
