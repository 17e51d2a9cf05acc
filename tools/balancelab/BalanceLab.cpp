// The balance lab: the whole game played headless from a fresh save in one run, with the pacing report
// on, and how long each level took gathered from it.
//
//   drillville_balancelab --drillville PATH [--out DIR] [--levels N] [--seconds S] [--play "ARGS"]
//
// The run is
//   drillville --headless ARGS --seconds S --report DIR/report --data-dir DIR/data --log DIR/run.log
// in a data folder emptied first, with ARGS "--bot" unless --play says otherwise (an input script, say:
// --play "--input dig.txt"); the bot goes from level to level through the game's own menus, and with
// --levels N under 15 it stops after its Nth level (--bot-levels N). S is the whole run's game time, 1200 s
// a level by default. The lab then writes DIR/summary.csv (one row a level played, from the run's report)
// and DIR/pacing.png (time to complete per level, the windows shaded), and prints the total game time,
// the wall time and their ratio. Exit code 0 when the run ended normally, 1 otherwise, 2 for a bad
// command line.
#include "app/report/ReportCharts.h"
#include "app/report/ReportWriter.h"
#include "engine/core/Debug.h"
#include "engine/render/TextPainter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Settings {
    std::string drillville;
    fs::path out = "build/balance";
    int levels = 15;
    std::optional<double> seconds; // none: 1200 s a level
    std::vector<std::string> play{"--bot"};
};

constexpr int kGameLevels = 15;
constexpr double kSecondsPerLevel = 1200.0;

struct LevelResult {
    int level = 0;
    bool ran = false;     // the run ended with exit code 0
    bool summary = false; // its report had a summary row for the level
    bool completed = false;
    std::optional<double> completedAt;
    double played = 0.0;
    std::string moneyAtEnd, cellsDug, target, gems;
};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

std::optional<Settings> Parse(int argc, char** argv, std::string& error) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            error = "option " + arg + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        try {
            if (arg == "--drillville") {
                s.drillville = value;
            } else if (arg == "--out") {
                s.out = value;
            } else if (arg == "--levels") {
                s.levels = std::stoi(value);
                if (s.levels < 1 || s.levels > 100) throw std::out_of_range("levels");
            } else if (arg == "--seconds") {
                s.seconds = std::stod(value);
                if (!(*s.seconds > 0.0) || *s.seconds > 1e6) throw std::out_of_range("seconds");
            } else if (arg == "--play") {
                s.play = Words(value);
            } else {
                error = "unknown option '" + arg + "'";
                return std::nullopt;
            }
        } catch (const std::exception&) {
            error = "invalid value '" + value + "' for " + arg;
            return std::nullopt;
        }
    }
    if (s.drillville.empty()) {
        error = "give the game with --drillville PATH";
        return std::nullopt;
    }
    return s;
}

// The exit code of the command, -1 when it could not start or was killed.
int RunCommand(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, copy[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ','))
        cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.push_back("");
    return cells;
}

// Every level's row of the run's summary.csv, found by the header's names.
std::vector<LevelResult> ReadSummary(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = SplitCsv(line);
    auto column = [&](const char* name) {
        for (size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) return static_cast<int>(i);
        return -1;
    };
    const int level = column("level"), completed = column("completed"), at = column("time_to_complete_s"),
              money = column("money_at_end"), cells = column("cells_dug"), target = column("target"),
              played = column("time_played_s"), gems = column("gems");
    std::vector<LevelResult> results;
    if (level < 0 || completed < 0 || at < 0 || played < 0) return results;
    while (std::getline(in, line)) {
        const std::vector<std::string> c = SplitCsv(line);
        auto cell = [&](int i) { return i >= 0 && i < static_cast<int>(c.size()) ? c[static_cast<size_t>(i)] : ""; };
        LevelResult r;
        try {
            r.level = std::stoi(cell(level));
            r.completed = cell(completed) == "1";
            if (!cell(at).empty()) r.completedAt = std::stod(cell(at));
            r.played = std::stod(cell(played));
        } catch (const std::exception&) {
            continue;
        }
        r.moneyAtEnd = cell(money);
        r.cellsDug = cell(cells);
        r.target = cell(target);
        r.gems = cell(gems);
        results.push_back(r);
    }
    return results;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Settings> parsed = Parse(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "balancelab: %s\n", error.c_str());
        return 2;
    }
    const Settings& s = *parsed;
    std::error_code ec;
    fs::create_directories(s.out, ec);
    if (ec) {
        std::fprintf(stderr, "balancelab: cannot make %s: %s\n", s.out.c_str(), ec.message().c_str());
        return 1;
    }
    engine::Debug::SetQuiet(true);

    // A fresh save: nothing of an earlier run is kept.
    const fs::path data = s.out / "data";
    const fs::path report = s.out / "report";
    fs::remove_all(data, ec);
    fs::remove_all(report, ec);
    fs::create_directories(data, ec);
    if (ec) {
        std::fprintf(stderr, "balancelab: cannot make %s: %s\n", data.c_str(), ec.message().c_str());
        return 1;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", s.seconds.value_or(kSecondsPerLevel * s.levels));
    std::vector<std::string> args{s.drillville, "--headless"};
    args.insert(args.end(), s.play.begin(), s.play.end());
    const bool bot = std::find(s.play.begin(), s.play.end(), "--bot") != s.play.end();
    if (bot && s.levels < kGameLevels) {
        args.push_back("--bot-levels");
        args.push_back(std::to_string(s.levels));
    }
    for (const std::string& a :
         {std::string("--seconds"), std::string(seconds), std::string("--report"), report.string(),
          std::string("--data-dir"), data.string(), std::string("--log"), (s.out / "run.log").string()})
        args.push_back(a);
    const auto start = std::chrono::steady_clock::now();
    const int code = RunCommand(args);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::vector<LevelResult> results = ReadSummary(report / "summary.csv");

    std::string csv = "level,completed,time_to_complete_s,money_at_end,cells_dug,target,time_played_s,gems\n";
    std::vector<app::report::LevelPace> pace;
    double gameTotal = 0.0;
    for (const LevelResult& r : results) {
        std::printf("level %2d: %s, %s %.1f s of game time\n", r.level,
                    r.completedAt ? "completed" : "not completed", r.completedAt ? "in" : "after",
                    r.completedAt ? *r.completedAt : r.played);
        char line[256];
        std::snprintf(line, sizeof line, "%d,%d,%s,%s,%s,%s,%.3f,%s\n", r.level, r.completed ? 1 : 0,
                      r.completedAt ? std::to_string(*r.completedAt).c_str() : "", r.moneyAtEnd.c_str(),
                      r.cellsDug.c_str(), r.target.c_str(), r.played, r.gems.c_str());
        csv += line;
        pace.push_back({r.level, r.completedAt, r.played});
        gameTotal += r.played;
    }
    if (code != 0) std::fprintf(stderr, "balancelab: the run ended with %d (see %s)\n", code, (s.out / "run.log").c_str());
    if (!app::report::ReportWriter::WriteText((s.out / "summary.csv").string(), csv, error)) {
        std::fprintf(stderr, "balancelab: %s\n", error.c_str());
        return 1;
    }
    engine::TextPainter text;
    if (!app::report::PacingChart(pace, text).SavePng((s.out / "pacing.png").string())) {
        std::fprintf(stderr, "balancelab: cannot write %s\n", (s.out / "pacing.png").c_str());
        return 1;
    }
    std::printf("total game time %.1f s, wall time %.1f s, ratio %.1f (game s per wall s)\n", gameTotal, wall,
                wall > 0.0 ? gameTotal / wall : 0.0);
    std::printf("summary: %s, chart: %s\n", (s.out / "summary.csv").c_str(), (s.out / "pacing.png").c_str());
    return code == 0 ? 0 : 1;
}
