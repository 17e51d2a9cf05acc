// Runs the built drillville executable as a player or a script would: bounded headless runs, input scripts
// that quit or are broken, stop signals, the paced loop without a window, and command-line mistakes.
#include "engine/input/InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// The frame count of the log's "run ended after N frames" line, or -1 when there is none.
int64_t EndedAfterFrames(const std::string& log) {
    std::smatch m;
    static const std::regex line(R"(run ended after (\d+) frames)");
    if (!std::regex_search(log, m, line)) return -1;
    return std::stoll(m[1]);
}

struct Exit {
    int code = -1;   // exit status, -1 when killed by a signal
    int signal = 0;  // the signal that killed it
    std::string out; // stdout
    std::string err; // stderr
};

// Each test gets its own folder (ctest runs them side by side) and starts drillville inside it.
class Command : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest sets DRILLVILLE_BINARY; the build's own path covers running app_tests by hand.
        if (const char* binary = std::getenv("DRILLVILLE_BINARY")) binary_ = binary;
#ifdef DRILLVILLE_BINARY_PATH
        if (binary_.empty()) binary_ = DRILLVILLE_BINARY_PATH;
#endif
        ASSERT_NE(binary_, "") << "DRILLVILLE_BINARY is not set: run these tests through ctest";
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("dv-cmd-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
    }

    const fs::path& dir() const {
        return dir_;
    }
    fs::path data() const {
        return dir_ / "data";
    }
    fs::path log() const {
        return dir_ / "run.log";
    }

    // Starts drillville with the arguments; stdout and stderr go to files in the test's folder.
    pid_t Start(const std::vector<std::string>& args) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<std::string> all{binary_};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, binary_.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(rc, 0) << "cannot start " << binary_;
        return rc == 0 ? pid : -1;
    }

    // Waits for the process to end; one that is still running after a minute is killed and reported.
    Exit Wait(pid_t pid) {
        Exit e;
        int status = 0;
        if (pid <= 0) return e;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        pid_t done = 0;
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (done == 0) {
            ADD_FAILURE() << "drillville still running after a minute";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        if (WIFEXITED(status)) e.code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
        e.out = ReadText(dir_ / "stdout");
        e.err = ReadText(dir_ / "stderr");
        return e;
    }

    Exit RunCommand(const std::vector<std::string>& args) {
        return Wait(Start(args));
    }

    // A headless run into the test's data folder and log.
    Exit RunHeadless(std::vector<std::string> args) {
        std::vector<std::string> all{"--headless", "--data-dir", data().string(), "--log", log().string()};
        all.insert(all.end(), args.begin(), args.end());
        return RunCommand(all);
    }

private:
    std::string binary_;
    fs::path dir_;
};

TEST_F(Command, HeadlessRunOpensTheStoreLoadsTheBootSceneAndLogsToTheFile) {
    fs::path nested = dir() / "not" / "yet" / "there";
    Exit e =
        RunCommand({"--headless", "--frames", "30", "--data-dir", nested.string(), "--log", log().string()});
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_EQ(e.err, "") << "the log goes to the file";
    EXPECT_TRUE(fs::exists(nested / "save.db"));
    std::string text = ReadText(log());
    EXPECT_THAT(text, HasSubstr("scene 0 boot loaded"));
    EXPECT_THAT(text, HasSubstr("seed 0\n")) << "headless runs default to seed 0";
    EXPECT_EQ(EndedAfterFrames(text), 30) << text;
}

TEST_F(Command, HeadlessRunStopsAtTheSoonerOfFramesAndSeconds) {
    struct Case {
        std::vector<std::string> args;
        int64_t frames;
    };
    const Case cases[] = {
        {{"--frames", "12"}, 12},
        {{"--seconds", "0.25"}, 15},
        {{"--seconds", "0.25", "--frames", "1000"}, 15},
        {{"--frames", "12", "--seconds", "10"}, 12},
    };
    for (const auto& c : cases) {
        fs::remove(log());
        Exit e = RunHeadless(c.args);
        EXPECT_EQ(e.code, 0) << e.err;
        EXPECT_EQ(EndedAfterFrames(ReadText(log())), c.frames) << ::testing::PrintToString(c.args);
    }
}

TEST_F(Command, InputScriptQuitEndsTheRun) {
    WriteText(dir() / "quit.txt", "at 0.5 quit\n");
    // The frame bound is only there so that a quit that does not work fails instead of hanging.
    Exit e = RunHeadless({"--input", (dir() / "quit.txt").string(), "--frames", "600"});
    EXPECT_EQ(e.code, 0) << e.err;
    std::string text = ReadText(log());
    int64_t frames = EndedAfterFrames(text);
    EXPECT_GE(frames, 29) << text;
    EXPECT_LE(frames, 32) << text;
    EXPECT_THAT(text, HasSubstr("quit requested"));
}

TEST_F(Command, BrokenInputScriptStopsBeforeTheRunWithTheParsersMessage) {
    fs::path bad = dir() / "bad.txt";
    WriteText(bad, "at 0.1 quit\nat 0.2 quit\nat 0.3 jump\n");
    fs::path missing = dir() / "missing.txt";
    for (const fs::path& script : {bad, missing}) {
        std::string expected;
        ASSERT_FALSE(engine::InputScript::ParseFile(script.string(), expected)) << script;
        if (script == bad) {
            EXPECT_THAT(expected, StartsWith("input script line 3: "));
        }

        Exit e = RunHeadless({"--input", script.string()});
        EXPECT_EQ(e.code, 2) << script;
        EXPECT_EQ(e.err, expected + "\n") << script;
        EXPECT_FALSE(fs::exists(data())) << "nothing is created when the run does not start";
    }
}

TEST_F(Command, StopSignalEndsAnUnboundedRunCleanly) {
    pid_t pid = Start({"--headless", "--data-dir", data().string(), "--log", log().string()});
    ASSERT_GT(pid, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadText(log()).find("scene 0 boot loaded") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(pid, SIGTERM);
    Exit e = Wait(pid);
    EXPECT_EQ(e.signal, 0) << "killed instead of stopping";
    EXPECT_EQ(e.code, 0) << e.err;
    std::string text = ReadText(log());
    EXPECT_GT(EndedAfterFrames(text), 0) << text;
    EXPECT_THAT(text, HasSubstr("SIGTERM"));
    EXPECT_TRUE(fs::exists(data() / "save.db"));
}

TEST_F(Command, WithoutHeadlessTheLoopRunsAtRealSpeed) {
    auto start = std::chrono::steady_clock::now();
    // The seconds only make a broken frame bound fail instead of hang.
    Exit e = RunCommand({"--frames", "6", "--seconds", "5", "--window", "640x360", "--data-dir",
                         data().string(), "--log", log().string()});
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(e.code, 0) << e.err;
    std::string text = ReadText(log());
    EXPECT_THAT(text, HasSubstr("no window yet"));
    EXPECT_EQ(EndedAfterFrames(text), 6) << text;
    // Six frames paced at 60 per second take a tenth of a second.
    EXPECT_GE(elapsed, std::chrono::milliseconds(85));
}

TEST_F(Command, UnusableDataFolderOrLogFileFailsWithExitOne) {
    fs::path file = dir() / "file";
    WriteText(file, "in the way");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--data-dir", (file / "data").string()}, "drillville: cannot create the data folder"},
        {{"--data-dir", data().string(), "--log", dir().string()}, "drillville: cannot open the log file"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Exit e = RunCommand(args);
        EXPECT_EQ(e.code, 1) << c.message;
        EXPECT_THAT(e.err, StartsWith(c.message));
    }
}

TEST_F(Command, UnknownOptionExitsTwoWithOneLine) {
    Exit e = RunCommand({"--foo"});
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.err, "drillville: unknown option '--foo' (see --help)\n");
    EXPECT_EQ(e.out, "");
}

TEST_F(Command, HelpExitsZeroAndNamesEveryOption) {
    for (const char* flag : {"--help", "-h"}) {
        Exit e = RunCommand({flag});
        EXPECT_EQ(e.code, 0) << flag;
        EXPECT_EQ(e.err, "") << flag;
        for (const char* option : {"--headless", "--frames", "--seconds", "--seed", "--data-dir", "--log",
                                   "--input", "--window", "--help", "-h"})
            EXPECT_THAT(e.out, HasSubstr(option)) << flag;
    }
}

} // namespace
