// One drawn frame of a small 3D town at 540 x 960 with SDL's software renderer: a perspective camera high
// over the ground looking down at it (as the city's camera does), 300 boxes and 20 cylinders on a ground
// slab, lit by one light. The counters say where the time goes (milliseconds of the last frame drawn, and
// what it drew).
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

using namespace engine;

// Building one of these sets up the whole scene: the constructor fills the world, runs it briefly
// and then opens the renderer. The engine is a member, so it already exists when the constructor's
// body creates the first object.
struct TownOnScreen {
    Engine engine;
    // Borrowed from the engine's own systems, so it must not be used once this struct is gone.
    RenderSystem* renderer = nullptr;

    // Many pieces can share one mesh: each renderer holds its own shared pointer to it, and only
    // the position, heading (degrees about the upright axis) and colour differ.
    static MeshRenderer* Place(std::shared_ptr<const Mesh> mesh, Vector3 at, float heading, Color colour) {
        GameObject* o = GameObject::Create("piece");
        o->transform()->SetPosition(at);
        o->transform()->SetRotation(glm::angleAxis(glm::radians(heading), Vector3(0, 1, 0)));
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->color = colour;
        return r;
    }

    TownOnScreen() {
        Debug::SetQuiet(true);
        Screen::SetSize(540, 960);
        GameObject* eye = GameObject::Create("camera");
        eye->transform()->SetPosition({0.0f, 50.0f, -35.0f});
        // The tilt comes from the position: atan2(50, 35) is about 55 degrees, which turns +Z onto
        // the line from (0, 50, -35) to the origin. Change one and the other has to follow, or the
        // town slides out of the middle.
        eye->transform()->SetRotation(glm::angleAxis(std::atan2(50.0f, 35.0f), Vector3(1, 0, 0)));
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographic = false;
        Camera::SetMain(camera);
        GameObject* sun = GameObject::Create("sun");
        // The right-hand turn applies first: -30 degrees about Y, then 50 about the world's X,
        // which takes +Z to about (-0.50, -0.66, 0.56). Swapping the factors gives another
        // direction.
        sun->transform()->SetRotation(glm::angleAxis(glm::radians(50.0f), Vector3(1, 0, 0)) *
                                      glm::angleAxis(glm::radians(-30.0f), Vector3(0, 1, 0)));
        sun->AddComponent<Light>();

        // One unit thick and centred at -0.5, so its top lies at height 0, where the boxes stand.
        Place(Mesh::Box({60.0f, 1.0f, 60.0f}), {0.0f, -0.5f, 0.0f}, 0.0f, {0.45f, 0.6f, 0.35f, 1.0f});
        // A fixed seed gives each run the same headings and colours, so timings compare like with
        // like.
        Random::InitState(11);
        const std::shared_ptr<const Mesh> ore = Mesh::Box({0.6f, 0.6f, 0.6f});
        for (int i = 0; i < 300; ++i) {
            // Twenty columns by fifteen rows: the last box, i = 299, is column 19, row 14, at x =
            // 15, z = 10.5.
            const float x = -13.5f + 1.5f * static_cast<float>(i % 20);
            const float z = -10.5f + 1.5f * static_cast<float>(i / 20);
            Place(ore, {x, 0.3f, z}, Random::Range(0.0f, 90.0f),
                  {Random::Range(0.3f, 1.0f), Random::Range(0.3f, 1.0f), Random::Range(0.3f, 1.0f), 1.0f});
        }
        const std::shared_ptr<const Mesh> post = Mesh::Cylinder(0.8f, 3.0f);
        for (int i = 0; i < 20; ++i)
            Place(post, {-14.0f + 1.5f * static_cast<float>(i), 1.5f, 13.0f}, 0.0f,
                  {0.8f, 0.8f, 0.85f, 1.0f});
        engine.RunFrames(2);
        std::string error;
        renderer = &engine.GetSystem<RenderSystem>();
        if (!renderer->OpenOffscreen(error)) std::fprintf(stderr, "no renderer: %s\n", error.c_str());
    }
};

void BM_TownFrame(benchmark::State& state) {
    TownOnScreen town;
    // The first draw stays outside the timed loop, so one-off work is not counted.
    town.renderer->DrawFrame();
    for (auto _ : state)
        town.renderer->DrawFrame();
    // No engine frame runs between draws, so the town stands still and the last frame's figures
    // can speak for the rest.
    const RenderStats& s = town.renderer->stats();
    state.counters["total_ms"] = s.total;
    state.counters["clear_ms"] = s.clear;
    state.counters["meshes_ms"] = s.meshes;
    state.counters["fill_ms"] = s.meshFill;
    state.counters["ui_ms"] = s.ui;
    state.counters["meshes"] = s.meshesDrawn;
    state.counters["triangles"] = s.trianglesDrawn;
}
// Each repetition calls the function again and builds a new town; only the aggregates over the
// five are printed.
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
