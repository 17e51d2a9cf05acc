// One game per save, and only on a save that can be written: the real drillville refuses a second game on
// a data folder in use and a folder it cannot write to, each with exit code 1 and one line, and a game that
// was killed leaves nothing that keeps the next one out.
#include "CommandFixture.h"

#include "engine/store/PlayerPrefs.h"

#include <sys/stat.h>

namespace app_testing {
namespace {

class SaveLock : public Command {
protected:
    // Waits (a bounded while) for the run's log to show that the game is in the mine (a fresh save goes
    // there at once), so it holds the save and has counted its game.
    bool WaitForStart(const fs::path& logFile) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (ReadText(logFile).find("scene 2 mine loaded") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    int GamesStarted() {
        EXPECT_TRUE(engine::PlayerPrefs::Open(data().string()));
        const int n = engine::PlayerPrefs::GetInt("Brenmoor_GamesStarted", 0);
        engine::PlayerPrefs::Close();
        return n;
    }
    std::string Busy() const {
        return "drillville: another game is using the data folder '" + data().string() + "'";
    }
};

TEST_F(SaveLock, ASecondGameOnASaveInUseIsRefusedUntilTheFirstEnds) {
    const pid_t first = Start({"--headless", "--data-dir", data().string(), "--log", log().string()});
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitForStart(log())) << ReadText(log());
    EXPECT_THAT(ReadText(log()), HasSubstr("save locked for this run (save.lock)"));

    const fs::path secondLog = dir() / "second.log";
    Exit second = RunCommand(
        {"--headless", "--frames", "5", "--data-dir", data().string(), "--log", secondLog.string()});
    EXPECT_EQ(second.code, 1);
    EXPECT_EQ(second.err, Busy() + " (process " + std::to_string(first) + ")\n");
    EXPECT_FALSE(fs::exists(secondLog)) << "the refused game starts nothing";

    kill(first, SIGTERM);
    Exit e = Wait(first);
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_EQ(GamesStarted(), 1) << "only the first game played on the save";

    // Once it has ended the save is free again.
    second = RunCommand(
        {"--headless", "--frames", "5", "--data-dir", data().string(), "--log", secondLog.string()});
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(GamesStarted(), 2);
}

TEST_F(SaveLock, AGameThatWasKilledLeavesNoLockBehind) {
    const pid_t first = Start({"--headless", "--data-dir", data().string(), "--log", log().string()});
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitForStart(log()));
    kill(first, SIGKILL);
    EXPECT_EQ(Wait(first).signal, SIGKILL);
    EXPECT_EQ(ReadText(data() / "save.lock"), std::to_string(first) + "\n") << "the lock file stays";

    const pid_t next = Start({"--headless", "--frames", "5", "--data-dir", data().string(), "--log",
                              (dir() / "next.log").string()});
    Exit e = Wait(next);
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_EQ(e.err, "");
    EXPECT_EQ(ReadText(data() / "save.lock"), std::to_string(next) + "\n") << "taken over by the next game";
}

TEST_F(SaveLock, GamesStartedTogetherOnOneSaveCountOnlyThoseThatPlayed) {
    // Without the lock the last writer wins, and the counter ends below the number of games that ran.
    constexpr int kGames = 8;
    fs::create_directories(data());
    std::vector<pid_t> pids;
    for (int i = 0; i < kGames; ++i)
        pids.push_back(Start({"--headless", "--frames", "120", "--data-dir", data().string(), "--log",
                              (dir() / ("game-" + std::to_string(i) + ".log")).string()}));
    int played = 0, refused = 0;
    for (pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 0) ++played;
        if (WEXITSTATUS(status) == 1) ++refused;
    }
    EXPECT_GE(played, 1);
    EXPECT_EQ(played + refused, kGames);
    EXPECT_EQ(GamesStarted(), played);
}

TEST_F(SaveLock, AFolderThatCannotBeWrittenStopsTheRunWithOneLine) {
    fs::create_directories(data());
    enum class Kind { None, Folder, Fifo, Link };
    struct Case {
        const char* what;
        std::string folder;
        Kind lockFile; // what stands where save.lock goes
        std::string reason;
    };
    const Case cases[] = {
        {"/proc/self", "/proc/self", Kind::None, "No such file or directory"},
        {"save.lock is a folder", data().string(), Kind::Folder, "Is a directory"},
        {"save.lock is a FIFO", data().string(), Kind::Fifo, "save.lock is not a regular file"},
        {"save.lock links to /dev/full", data().string(), Kind::Link, "save.lock is a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path lock = data() / "save.lock";
        fs::remove_all(lock);
        if (c.lockFile == Kind::Folder) fs::create_directory(lock);
        if (c.lockFile == Kind::Fifo) {
            ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
        }
        if (c.lockFile == Kind::Link) fs::create_symlink("/dev/full", lock);
        Exit e = RunCommand({"--headless", "--frames", "5", "--data-dir", c.folder, "--log", log().string()});
        EXPECT_EQ(e.code, 1);
        EXPECT_EQ(e.err,
                  "drillville: cannot write to the data folder '" + c.folder + "': " + c.reason + "\n");
        EXPECT_FALSE(fs::exists(log())) << "nothing runs";
        EXPECT_FALSE(fs::exists(data() / "save.db"));
    }
}

TEST_F(SaveLock, AReadOnlyFolderStopsTheRunWithOneLine) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directories(data());
    fs::permissions(data(), fs::perms::owner_read | fs::perms::owner_exec);
    Exit e =
        RunCommand({"--headless", "--frames", "5", "--data-dir", data().string(), "--log", log().string()});
    fs::permissions(data(), fs::perms::owner_all);
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.err,
              "drillville: cannot write to the data folder '" + data().string() + "': Permission denied\n");
    EXPECT_FALSE(fs::exists(data() / "save.db"));
}

} // namespace
} // namespace app_testing
