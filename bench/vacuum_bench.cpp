// The mine with the vacuum running: physics and game logic of one headless frame (1/60 s) of the real mine
// scene on level 0. A cavern 9 cells wide and 12 deep is dug round the middle column (open to the surface
// 3 cells wide), the drill stands at its bottom in vacuum mode with the screen held and the nozzle swept
// along the floor, and 300 ore pieces are on their way: falling through the cavern as a blast's would,
// sucked in, thrown up the shaft, riding the conveyor, sold, or lying in a heap round the nozzle. Between
// frames (outside the timing) every piece sold (or come to rest on the surface) is replaced by one
// dropped from the cavern's roof, so that 300 stay in the mine and the vacuum, the throws, the conveyor
// (stopped while the cart is away) and the cart keep working. The "awake" counter says how many pieces
// were moving in an average frame.
#include "content/prefabs/OrePieces.h"
#include "content/prefabs/ServicesHub.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "game/mine/CarController.h"
#include "game/mine/DrillController.h"
#include "game/mine/TileController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using namespace engine;

constexpr int kPieces = 300;
constexpr int kShaftDepth = 12;
constexpr int kCavernHalfWidth = 4;

// The pieces in the mine, and how many of them are moving (their bodies awake). Pieces that came to rest
// on the surface, having missed the conveyor's intake out of the cavern's wide opening, are taken away:
// they are out of the game's way, and a heap of them by the head frame is no part of the mine.
int Pieces(int* awake = nullptr) {
    int n = 0;
    if (awake) *awake = 0;
    for (const char* tag : {"Dirt", "Stone", "Coal", "Iron", "Gold"})
        for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) {
            if (go->IsDestroying()) continue;
            auto* body = go->GetComponent<Rigidbody2D>();
            if (awake && go->transform()->position().y > -0.6f && go->layer() == 8 &&
                glm::length(body->velocity()) < 0.3f) {
                Destroy(go);
                continue;
            }
            ++n;
            if (awake && body && !body->IsSleeping()) ++*awake;
        }
    return n;
}

void TopUp(int count) {
    static const std::vector<Prefab> prefabs = content::OrePiecePrefabs();
    static int next = 0;
    // On a grid of 0.4 cells through the cavern, a slot after another, so new pieces do not overlap.
    constexpr int kAcross = kCavernHalfWidth * 5 - 1;
    constexpr int kDown = (kShaftDepth - 2) * 5 / 2;
    for (int i = 0; i < count; ++i, ++next) {
        const int slot = next % (kAcross * kDown);
        const float x = -static_cast<float>(kCavernHalfWidth) + 0.2f + 0.4f * static_cast<float>(slot % kAcross);
        const float y = -2.0f - 0.4f * static_cast<float>(slot / kAcross);
        Instantiate(prefabs[static_cast<size_t>(next % 5)], Vector3(x - 0.5f, y - 0.5f, 0.0f), EulerZ(0.0f));
    }
}

void BM_MineWithVacuumAnd300PiecesInFlight(benchmark::State& state) {
    Debug::SetQuiet(true);
    PlayerPrefs::OpenInMemory();
    Engine engine;
    content::RegisterGameScenes();
    content::CreateServicesHub();
    SceneManager::LoadSceneAsync(content::kMineScene);
    engine.RunFrames(2);
    engine.RunSeconds(1.0);
    // A straight shaft down the middle column, and the drill at its bottom in vacuum mode.
    Tilemap* field = game::TileController::Instance->tilemap;
    for (int r = -1; r >= -kShaftDepth; --r)
        for (int c = -kCavernHalfWidth; c <= kCavernHalfWidth; ++c)
            if (std::abs(c) <= 1 || r < -1) field->SetTile({c, r, 0}, nullptr);
    auto* drill = game::DrillController::Instance;
    drill->transform()->SetPosition({0.0f, -static_cast<float>(kShaftDepth) + 0.5f, 0.0f});
    drill->DisableDrill();
    auto& input = engine.GetSystem<InputSystem>();
    input.InjectPointerDown({540, 900});
    engine.RunFrames(30);
    TopUp(kPieces - Pieces());
    engine.RunSeconds(2.0);

    double worst = 0.0;
    int64_t awakeSum = 0;
    int sold = 0;
    auto* car = game::CarController::Instance;
    int lastCount = car->countOre;
    int64_t frame = 0;
    for (auto _ : state) {
        // The player sweeps the nozzle along the floor: left, down, right, down, four seconds each.
        if (frame++ % 240 == 0) {
            static const float aims[] = {-150.0f, 0.0f, 150.0f, 0.0f};
            input.InjectPointerMove({540.0f + aims[(frame / 240) % 4], 900.0f});
        }
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(Engine::kHeadlessFrameStep);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        if (ms > worst) worst = ms;
        state.PauseTiming();
        if (car->countOre > lastCount) sold += car->countOre - lastCount;
        lastCount = car->countOre;
        int awake = 0;
        const int live = Pieces(&awake);
        awakeSum += awake;
        if (live < kPieces) TopUp(kPieces - live);
        state.ResumeTiming();
    }
    state.counters["pieces"] = Pieces();
    state.counters["sold_per_s"] = benchmark::Counter(sold * 60.0 / static_cast<double>(state.iterations()));
    state.counters["worst_ms"] = worst;
    state.counters["awake"] = static_cast<double>(awakeSum) / static_cast<double>(state.iterations());
    PlayerPrefs::Close();
}
BENCHMARK(BM_MineWithVacuumAnd300PiecesInFlight)->UseManualTime()->Iterations(3000)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace
