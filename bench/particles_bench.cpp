// Particle effects: one step of 5,000 live particles, and a frame's pass over effects with nothing to do.
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// 25 dust emitters of 200 falling, fading, growing particles each, all alive for the whole run.
void BM_StepLiveParticles(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine;
    int live = 0;
    for (int i = 0; i < 25; ++i) {
        auto* ps = GameObject::Create("dust")->AddComponent<ParticleSystem>();
        ps->lifetime = 1e9f;
        ps->gravityModifier = 0.3f;
        ps->endSize = 2.0f;
        ps->Emit(ps->maxParticles);
        live += ps->particleCount();
    }
    ParticleSimulation& sim = engine.GetSystem<ParticleSimulation>();
    for (auto _ : state) {
        sim.Advance(static_cast<float>(Engine::kHeadlessFrameStep));
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = live;
}
BENCHMARK(BM_StepLiveParticles)->Unit(benchmark::kMicrosecond);

// Effects that are enabled but stopped with nothing alive: most of a level's effects most of the time.
void BM_StepIdleEffects(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        GameObject::Create("dust")->AddComponent<ParticleSystem>();
    ParticleSimulation& sim = engine.GetSystem<ParticleSimulation>();
    for (auto _ : state) {
        sim.Advance(static_cast<float>(Engine::kHeadlessFrameStep));
        benchmark::ClobberMemory();
    }
    state.counters["effects"] = count;
}
BENCHMARK(BM_StepIdleEffects)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
