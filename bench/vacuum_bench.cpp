// The mine with the vacuum running: physics and game logic of one headless frame (1/60 s) of the real mine
// scene, with 300 ore pieces on their way: falling through a cavern as a blast's would, sucked in, thrown
// up the shaft, riding the conveyor, sold, or lying in a heap round the nozzle. Two mines:
// - shallow: level 0, a cavern 9 cells wide and 12 deep dug round the middle column (open to the
//   surface 3 cells wide), the drill at its bottom on the first hose;
// - deep: the deepest hose the shop sells (rope level 35, 100 units), a field of dirt 19 wide and 115
//   deep, a one-cell shaft straight down the middle column to a cavern 9 wide and 12 deep whose floor
//   is as deep as the hose lets the drill hang; every piece flies about 100 cells up the shaft.
// The drill stands at the cavern's bottom in vacuum mode with the screen held and the nozzle swept along
// the floor. Between frames (outside the timing) every piece sold (or come to rest on the surface) is
// replaced by one dropped from the cavern's roof, so that 300 stay in the mine and the vacuum, the throws,
// the conveyor (stopped while the cart is away) and the cart keep working. The "awake" counter says how
// many pieces were moving in an average frame, "flying" how many were on their way up the shaft.
#include "content/levels/LevelLoader.h"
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
#include "game/foundation/Layers.h"
#include "game/mine/CarController.h"
#include "game/mine/DrillController.h"
#include "game/mine/LoadManager.h"
#include "game/mine/TileController.h"
#include "game/mine/TileOre.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kPieces = 300;
constexpr int kCavernHalfWidth = 4;

// Where the vacuum works: a cavern 9 cells wide under a shaft to the surface.
struct Mine {
    int shaftHalfWidth; // the shaft's columns either side of the middle one
    int cavernTop;      // the cavern's highest row (the rows above it are the shaft)
    int cavernBottom;   // its lowest row: the drill stands on its floor
    int ropeLevel;      // the stored "Rope", 0 for none (the first hose)
    int fieldDepth;     // rows of the dirt field the mine is dug in, 0 for the shipped level 0
};
constexpr Mine kShallow{1, -2, -12, 0, 0};
// The hose of 100 units hangs from the head frame's pulley, 3.16 above the surface: the drill stands on
// a floor 97 under it.
constexpr Mine kDeep{0, -86, -97, 35, 115};

// The pieces in the mine, and how many of them are moving (their bodies awake) and flying up the shaft.
// Pieces that came to rest on the surface, having missed the conveyor's intake out of the cavern's wide
// opening, are taken away: they are out of the game's way, and a heap of them by the head frame is no
// part of the mine.
int Pieces(int* awake = nullptr, int* flying = nullptr) {
    int n = 0;
    if (awake) *awake = 0;
    if (flying) *flying = 0;
    for (const char* tag : {"Dirt", "Stone", "Coal", "Iron", "Gold"})
        for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) {
            if (go->IsDestroying()) continue;
            auto* body = go->GetComponent<Rigidbody2D>();
            if (awake && go->transform()->position().y > -0.6f && go->layer() == game::Layers::OrePiece &&
                glm::length(body->velocity()) < 0.3f) {
                Destroy(go);
                continue;
            }
            ++n;
            if (awake && body && !body->IsSleeping()) ++*awake;
            if (flying && go->layer() == game::Layers::OreThrown) ++*flying;
        }
    return n;
}

void TopUp(const Mine& mine, int count) {
    static const std::vector<Prefab> prefabs = content::OrePiecePrefabs();
    static int next = 0;
    // On a grid of 0.4 cells through the cavern, a slot after another, so new pieces do not overlap.
    constexpr int kAcross = kCavernHalfWidth * 5 - 1;
    const int down = (mine.cavernTop - mine.cavernBottom) * 5 / 2;
    for (int i = 0; i < count; ++i, ++next) {
        const int slot = next % (kAcross * down);
        const float x = -static_cast<float>(kCavernHalfWidth) + 0.2f + 0.4f * static_cast<float>(slot % kAcross);
        const float y = static_cast<float>(mine.cavernTop) - 0.4f * static_cast<float>(slot / kAcross);
        Instantiate(prefabs[static_cast<size_t>(next % 5)], Vector3(x - 0.5f, y - 0.5f, 0.0f), EulerZ(0.0f));
    }
}

// A field of dirt `depth` rows deep, 19 columns wide, as the mine's only level.
void UseDirtField(int depth) {
    auto dirt = std::make_shared<game::TileOre>();
    dirt->health = 50;
    dirt->typeOre = game::TypeTile::Dirt;
    auto level = std::make_shared<content::LevelData>();
    level->width = 19;
    level->height = depth;
    level->progressCoutTile = level->width * depth;
    for (int c = -(level->width / 2); c <= level->width / 2; ++c)
        for (int r = -1; r >= -depth; --r) {
            level->cells.push_back({c, r, 0});
            level->tiles.push_back(dirt);
        }
    std::vector<game::LevelItem> levels(15);
    levels[0] = {content::LevelPrefab(level, 0), level->progressCoutTile};
    SceneManager::RegisterScene(content::kMineScene, "mine", [levels](Scene&) {
        content::BuildMineScene();
        GameObject::Find("LoadManager")->GetComponent<game::LoadManager>()->listLevels = levels;
    });
}

void RunMine(benchmark::State& state, const Mine& mine) {
    Debug::SetQuiet(true);
    PlayerPrefs::OpenInMemory();
    if (mine.ropeLevel > 0) PlayerPrefs::SetInt("Rope", mine.ropeLevel);
    Engine engine;
    content::RegisterGameScenes();
    if (mine.fieldDepth > 0) UseDirtField(mine.fieldDepth);
    content::CreateServicesHub();
    SceneManager::LoadSceneAsync(content::kMineScene);
    engine.RunFrames(2);
    engine.RunSeconds(1.0);
    // The shaft down the middle column, the cavern under it, and the drill at its bottom in vacuum mode.
    Tilemap* field = game::TileController::Instance->tilemap;
    for (int r = -1; r >= mine.cavernBottom; --r)
        for (int c = -kCavernHalfWidth; c <= kCavernHalfWidth; ++c)
            if (std::abs(c) <= mine.shaftHalfWidth || r <= mine.cavernTop) field->SetTile({c, r, 0}, nullptr);
    auto* drill = game::DrillController::Instance;
    drill->transform()->SetPosition({0.0f, static_cast<float>(mine.cavernBottom) + 0.5f, 0.0f});
    drill->DisableDrill();
    auto& input = engine.GetSystem<InputSystem>();
    input.InjectPointerDown({540, 900});
    engine.RunFrames(30);
    TopUp(mine, kPieces - Pieces());
    engine.RunSeconds(2.0);

    double worst = 0.0;
    int64_t awakeSum = 0, flyingSum = 0;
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
        int awake = 0, flying = 0;
        const int live = Pieces(&awake, &flying);
        awakeSum += awake;
        flyingSum += flying;
        if (live < kPieces) TopUp(mine, kPieces - live);
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["pieces"] = Pieces();
    state.counters["sold_per_s"] = benchmark::Counter(sold * 60.0 / frames);
    state.counters["worst_ms"] = worst;
    state.counters["awake"] = static_cast<double>(awakeSum) / frames;
    state.counters["flying"] = static_cast<double>(flyingSum) / frames;
    PlayerPrefs::Close();
}

void BM_MineWithVacuumAnd300PiecesInFlight(benchmark::State& state) {
    RunMine(state, kShallow);
}
BENCHMARK(BM_MineWithVacuumAnd300PiecesInFlight)->UseManualTime()->Iterations(3000)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The same 100 cells down, on the longest hose the shop sells.
void BM_DeepMineWithVacuumAnd300PiecesInFlight(benchmark::State& state) {
    RunMine(state, kDeep);
}
BENCHMARK(BM_DeepMineWithVacuumAnd300PiecesInFlight)->UseManualTime()->Iterations(3000)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace
