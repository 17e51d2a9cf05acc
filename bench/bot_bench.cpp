// The automatic player's pace: `drillville --headless --bot` from a fresh install, as the balance lab runs
// it, start-up included. Each pass is a whole run of level 0 for a stretch of game time (it ends earlier if
// the bot completes the level); "x_real_time" is game seconds played per wall second, the figure the lab's
// ratio is made of.
#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Debug.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The game time a run played, from its last "run ended after <N> frames, <T> s" line.
double PlayedSeconds(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::string line;
    double played = 0.0;
    while (std::getline(in, line)) {
        const auto at = line.find("run ended after ");
        const auto comma = line.find(", ", at);
        if (at != std::string::npos && comma != std::string::npos) played = std::atof(line.c_str() + comma + 2);
    }
    return played;
}

void BotRun(benchmark::State& state, double seconds) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("drillville-bench-bot-" + std::to_string(getpid()));
    const fs::path log = root / "log.txt";
    double wall = 0.0, played = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(root);
        fs::create_directories(root);
        app::Options options;
        options.headless = true;
        options.bot = true;
        options.seconds = seconds;
        options.dataDir = (root / "data").string();
        options.logFile = log.string();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const int code = app::Run(options);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        played += PlayedSeconds(log);
        state.ResumeTiming();
        if (code != app::kExitOk) state.SkipWithError("the run failed");
    }
    fs::remove_all(root);
    state.counters["game_s_per_run"] = played / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = played / wall;
}

void BM_BotPlaysLevel0(benchmark::State& state) {
    BotRun(state, 600.0);
}
BENCHMARK(BM_BotPlaysLevel0)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
