// The frame loop's own cost: a scene of idle components, one headless frame per iteration.
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// A behaviour with nothing to do: what most of a level's objects are in most frames.
class Idle : public Component {
protected:
    void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    SceneManager::RegisterScene(0, "bench", [count](Scene&) {
        for (int i = 0; i < count; ++i) {
            auto* go = GameObject::Create("idle");
            go->AddComponent<Idle>();
        }
    });
    SceneManager::LoadSceneAsync(0);
    engine.RunFrames(2);
    for (auto _ : state)
        engine.Frame(Engine::kHeadlessFrameStep);
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
