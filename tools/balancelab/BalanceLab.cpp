// The balance lab: plays the mine's levels one after another headless, each with the pacing report on,
// and gathers how long each took.
//
//   drillville_balancelab --drillville PATH [--out DIR] [--levels N] [--seconds S] [--play "ARGS"]
//
// Level 0 starts from a fresh save. Each later level starts from a copy of the save the level before
// ended with (its money and upgrades), with "SelectedLevel" set to the level. Every run is
//   drillville --headless ARGS --seconds S --report DIR/level_NN --data-dir DIR/data_NN --log
//   DIR/level_NN.log
// with ARGS "--bot" unless --play says otherwise (an input script, say: --play "--input dig.txt").
// The lab then writes DIR/summary.csv (the levels' summaries, with the wall time of each run) and
// DIR/pacing.png (time to complete per level, the windows shaded), and prints the total game time, the
// total wall time and their ratio. Exit code 0 when every run ended normally, 1 otherwise, 2 for a bad
// command line.
#include "app/report/ReportCharts.h"
#include "app/report/ReportWriter.h"
#include "engine/core/Debug.h"
#include "engine/render/TextPainter.h"
#include "engine/store/PlayerPrefs.h"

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
    double seconds = 1200.0;
    std::vector<std::string> play{"--bot"};
};

struct LevelResult {
    int level = 0;
    bool ran = false;     // the run ended with exit code 0
    bool summary = false; // its report had a summary row for the level
    bool completed = false;
    std::optional<double> completedAt;
    double played = 0.0;
    std::string moneyAtEnd, cellsDug, target;
    double wall = 0.0;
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
                if (!(s.seconds > 0.0) || s.seconds > 1e6) throw std::out_of_range("seconds");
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

std::string Two(int level) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", level);
    return text;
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

// The level's data folder: fresh for the first level, else the save the level before ended with, sent to
// this level.
bool PrepareSave(const Settings& s, int level, std::string& error) {
    const fs::path data = s.out / ("data_" + Two(level));
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    if (ec) {
        error = "cannot make " + data.string() + ": " + ec.message();
        return false;
    }
    if (level == 0) return true;
    const fs::path before = s.out / ("data_" + Two(level - 1));
    if (!fs::exists(before / "save.db")) {
        error = "no save at " + (before / "save.db").string() + " to go on from";
        return false;
    }
    for (const char* file : {"save.db", "save.db-wal", "save.db-shm"})
        if (fs::exists(before / file)) fs::copy_file(before / file, data / file, ec);
    if (ec) {
        error = "cannot copy the save into " + data.string() + ": " + ec.message();
        return false;
    }
    if (!engine::PlayerPrefs::Open(data.string())) {
        error = "cannot open the save in " + data.string();
        return false;
    }
    engine::PlayerPrefs::SetInt("SelectedLevel", level);
    engine::PlayerPrefs::Close();
    return true;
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

// The level's row of the run's summary.csv.
void ReadSummary(const fs::path& file, LevelResult& r) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        const std::vector<std::string> c = SplitCsv(line);
        if (c.size() < 8 || c[0] != std::to_string(r.level)) continue;
        r.summary = true;
        r.completed = c[1] == "1";
        if (!c[2].empty()) r.completedAt = std::stod(c[2]);
        r.moneyAtEnd = c[3];
        r.cellsDug = c[4];
        r.target = c[5];
        r.played = std::stod(c[6]);
    }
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

    std::vector<LevelResult> results;
    bool allRan = true;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", s.seconds);
    for (int level = 0; level < s.levels; ++level) {
        LevelResult r;
        r.level = level;
        if (!PrepareSave(s, level, error)) {
            std::fprintf(stderr, "balancelab: level %d: %s\n", level, error.c_str());
            allRan = false;
            results.push_back(r);
            break;
        }
        const fs::path report = s.out / ("level_" + Two(level));
        fs::remove_all(report, ec);
        std::vector<std::string> args{s.drillville, "--headless"};
        args.insert(args.end(), s.play.begin(), s.play.end());
        for (const std::string& a :
             {std::string("--seconds"), std::string(seconds), std::string("--report"), report.string(),
              std::string("--data-dir"), (s.out / ("data_" + Two(level))).string(), std::string("--log"),
              (s.out / ("level_" + Two(level) + ".log")).string()})
            args.push_back(a);
        const auto start = std::chrono::steady_clock::now();
        const int code = RunCommand(args);
        r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.ran = code == 0;
        allRan = allRan && r.ran;
        ReadSummary(report / "summary.csv", r);
        std::printf("level %2d: %s, %s %.1f s of game time, %.1f s wall\n", level,
                    r.completedAt ? "completed" : (r.ran ? "not completed" : "the run failed"),
                    r.completedAt ? "in" : "after", r.completedAt ? *r.completedAt : r.played, r.wall);
        std::fflush(stdout);
        results.push_back(r);
    }

    std::string csv =
        "level,completed,time_to_complete_s,money_at_end,cells_dug,target,time_played_s,wall_s\n";
    std::vector<app::report::LevelPace> pace;
    double gameTotal = 0.0;
    double wallTotal = 0.0;
    for (const LevelResult& r : results) {
        char line[256];
        std::snprintf(line, sizeof line, "%d,%d,%s,%s,%s,%s,%.3f,%.3f\n", r.level, r.completed ? 1 : 0,
                      r.completedAt ? std::to_string(*r.completedAt).c_str() : "", r.moneyAtEnd.c_str(),
                      r.cellsDug.c_str(), r.target.c_str(), r.played, r.wall);
        csv += line;
        pace.push_back({r.level, r.completedAt, r.played});
        gameTotal += r.played;
        wallTotal += r.wall;
    }
    if (!app::report::ReportWriter::WriteText((s.out / "summary.csv").string(), csv, error)) {
        std::fprintf(stderr, "balancelab: %s\n", error.c_str());
        return 1;
    }
    engine::TextPainter text;
    if (!app::report::PacingChart(pace, text).SavePng((s.out / "pacing.png").string())) {
        std::fprintf(stderr, "balancelab: cannot write %s\n", (s.out / "pacing.png").c_str());
        return 1;
    }
    std::printf("total game time %.1f s, wall time %.1f s, ratio %.1f (game s per wall s)\n", gameTotal,
                wallTotal, wallTotal > 0.0 ? gameTotal / wallTotal : 0.0);
    std::printf("summary: %s, chart: %s\n", (s.out / "summary.csv").c_str(), (s.out / "pacing.png").c_str());
    return allRan ? 0 : 1;
}
