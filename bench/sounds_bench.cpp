// The sound set: the whole set as the game makes it at start-up, and each sound on its own to show
// where the time goes.
#include "content/sound/SoundSet.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_SynthesiseSoundSet(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        auto set = content::SynthesiseSoundSet();
        samples = 0;
        for (const auto& [name, wave] : set)
            samples += wave.samples.size();
        benchmark::DoNotOptimize(set.data());
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesiseSoundSet)->Unit(benchmark::kMillisecond);

void BM_SynthesiseSound(benchmark::State& state, const std::string& name) {
    for (auto _ : state) {
        auto wave = content::SynthesiseSound(name);
        benchmark::DoNotOptimize(wave.samples.data());
    }
}

// One benchmark a sound, named after it.
const int kRegistered = [] {
    for (const std::string& name : content::SoundNames())
        benchmark::RegisterBenchmark(("BM_SynthesiseSound/" + name).c_str(), BM_SynthesiseSound, name)
            ->Unit(benchmark::kMicrosecond);
    return 0;
}();

} // namespace
