// A headless run of the real game, as `drillville --headless --input` plays it: a fresh install boots
// into level 0 and an input script digs a shaft, lets the mine rest, then vacuums the pieces up with the
// nozzle swept from side to side. Each benchmark times the frames of one phase of that script (frames
// before the phase run untimed) and reports the cost of a frame and how many times faster than real time
// the phase runs ("x_real_time": a headless frame stands for 1/60 s of play).
#include "content/scenes/GameScenes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/store/PlayerPrefs.h"
#include "game/services/ServicesConfig.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using namespace engine;

// The drill digs from 1 s to 19 s (the hose lets it go about ten rows down in that time). Cells go on
// breaking under the resting drill for a while and the heap of pieces settles by about 44 s, so the idle
// phase is timed from 45 s. The vacuum is switched on at 60 s and the nozzle swept from side to side.
constexpr const char* kScript = R"(
at 1.0 hold 540 560
at 1.1 move 540 420
at 19.0 release
at 60.0 tap vacuumBtn
at 60.5 hold 540 560
at 60.6 move 540 560
at 64.0 move 440 560
at 68.0 move 540 560
at 72.0 move 640 560
at 76.0 move 540 560
at 80.0 move 440 560
at 84.0 move 540 560
at 88.0 move 640 560
at 90.0 release
)";

struct Phase {
    double from; // seconds of the script
    double to;
};
constexpr Phase kDigging{2.0, 19.0};
constexpr Phase kIdle{45.0, 60.0};
constexpr Phase kVacuuming{62.0, 90.0};

int64_t FrameAt(double seconds) {
    return static_cast<int64_t>(std::llround(seconds / Engine::kHeadlessFrameStep));
}

void RunPhase(benchmark::State& state, const Phase& phase) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    Debug::SetQuiet(true);
    std::string error;
    auto script = InputScript::Parse(kScript, error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int64_t first = FrameAt(phase.from);
    const int64_t frames = FrameAt(phase.to) - first;
    double timed = 0.0;
    int64_t timedFrames = 0;
    for (auto _ : state) {
        // Each pass is a new run of a fresh install, so every pass times the same frames.
        state.PauseTiming();
        PlayerPrefs::OpenInMemory();
        Random::InitState(0);
        game::ServicesConfig::SetCurrent(game::ServicesConfig());
        {
            Engine engine;
            engine.GetSystem<InputScriptPlayer>().Load(*script);
            content::StartGame();
            engine.RunFrames(first);
            const auto start = std::chrono::steady_clock::now();
            state.ResumeTiming();
            engine.RunFrames(frames);
            state.PauseTiming();
            timed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            timedFrames += frames;
        }
        PlayerPrefs::Close();
        state.ResumeTiming();
    }
    const double perFrame = timed / static_cast<double>(timedFrames);
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["x_real_time"] = Engine::kHeadlessFrameStep / perFrame;
}

void BM_HeadlessDigging(benchmark::State& state) {
    RunPhase(state, kDigging);
}
void BM_HeadlessIdle(benchmark::State& state) {
    RunPhase(state, kIdle);
}
void BM_HeadlessVacuuming(benchmark::State& state) {
    RunPhase(state, kVacuuming);
}
BENCHMARK(BM_HeadlessDigging)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HeadlessIdle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HeadlessVacuuming)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
