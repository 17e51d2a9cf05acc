#pragma once
// Runs the built drillville executable as a player or a script would, each test in a folder of its own.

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
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app_testing {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// The frame count of the log's "run ended after N frames" line, or -1 when there is none.
inline int64_t EndedAfterFrames(const std::string& log) {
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
        // The environment, with the test's changes.
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (!envChanges_.count(name)) envText.push_back(entry);
        }
        for (const auto& [name, value] : envChanges_)
            if (value) envText.push_back(name + "=" + *value);
        std::vector<char*> envp;
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, binary_.c_str(), &actions, nullptr, argv.data(), envp.data());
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

    // Changes the environment of the commands the test starts: a value sets the variable, none unsets it.
    void SetEnv(const std::string& name, std::optional<std::string> value) { envChanges_[name] = std::move(value); }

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
    std::map<std::string, std::optional<std::string>> envChanges_;
    std::string binary_;
    fs::path dir_;
};

} // namespace app_testing
