// One drawn frame of the mine at 540 x 960 with SDL's software renderer: the widest field (level index 14)
// wall to wall, 300 ore pieces lying in view, the drill and the HUD. The counters say where the time goes
// (milliseconds of the last frame drawn, and what it drew).
#include "content/levels/LevelLoader.h"
#include "content/prefabs/OrePieces.h"
#include "content/prefabs/ServicesHub.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "game/foundation/Tags.h"
#include "game/mine/TileController.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace engine;

struct MineOnScreen {
    Engine engine;
    RenderSystem* renderer = nullptr;

    MineOnScreen() {
        Debug::SetQuiet(true);
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::SetInt(std::string(game::Tags::SelectedLevel), 14);
        Screen::SetSize(540, 960);
        content::RegisterGameScenes();
        content::CreateServicesHub();
        SceneManager::LoadSceneAsync(content::kMineScene);
        engine.RunSeconds(1.5);
        // 300 pieces on the field in view, frozen where they lie so every frame draws the same picture.
        const std::vector<Prefab> kinds = content::OrePiecePrefabs();
        Camera* camera = Camera::main();
        const Vector3 centre = camera->transform()->position();
        const float halfHeight = camera->viewSize();
        const float halfWidth = halfHeight * Camera::aspect();
        Random::InitState(7);
        for (int i = 0; i < 300; ++i) {
            const Vector3 at{Random::Range(-halfWidth, halfWidth - 1.0f),
                             Random::Range(centre.y - halfHeight, centre.y + halfHeight - 1.0f), 0.0f};
            GameObject* piece = Instantiate(kinds[static_cast<size_t>(i) % kinds.size()], at,
                                            EulerZ(Random::Range(0.0f, 360.0f)));
            piece->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        }
        engine.RunFrames(2);
        std::string error;
        renderer = &engine.GetSystem<RenderSystem>();
        if (!renderer->OpenOffscreen(error)) std::fprintf(stderr, "no renderer: %s\n", error.c_str());
    }
};

void Report(benchmark::State& state, const RenderStats& s) {
    state.counters["total_ms"] = s.total;
    state.counters["clear_ms"] = s.clear;
    state.counters["gather_ms"] = s.gather;
    state.counters["tiles_ms"] = s.tiles;
    state.counters["world_ms"] = s.world;
    state.counters["particles_ms"] = s.particles;
    state.counters["ui_ms"] = s.ui;
    state.counters["sprites"] = s.sprites;
    state.counters["chunks"] = s.tileChunks;
    state.counters["composed"] = s.chunksComposed;
    state.counters["texts_made"] = s.textsRendered;
}

// The steady frame: nothing on the field changed since the last one.
void BM_MineFrame(benchmark::State& state) {
    MineOnScreen mine;
    mine.renderer->DrawFrame();
    for (auto _ : state) mine.renderer->DrawFrame();
    Report(state, mine.renderer->stats());
}
BENCHMARK(BM_MineFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A frame while digging: one cell of the field in view is emptied before each frame, so its chunk is
// composed again.
void BM_MineFrameWhileDigging(benchmark::State& state) {
    MineOnScreen mine;
    Tilemap* field = game::TileController::Instance->tilemap;
    const BoundsInt b = field->cellBounds();
    mine.renderer->DrawFrame();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int column = b.position.x + n % b.size.x;
        const int row = -1 - (n / b.size.x) % 40;
        field->SetTile({column, row, 0}, nullptr);
        ++n;
        state.ResumeTiming();
        mine.renderer->DrawFrame();
    }
    Report(state, mine.renderer->stats());
}
BENCHMARK(BM_MineFrameWhileDigging)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
