// Where --log can point: a FIFO with or without a reader, one whose reader goes away, stderr itself,
// /dev/null, a full disk (/dev/full) and a folder. The game never waits to open the log, says why one
// cannot be used, and a write that fails is reported once on stderr while the run goes on.
#include "CommandFixture.h"

#include <sys/stat.h>

namespace app_testing {
namespace {

class LogFile : public Command {
protected:
    // Starts a headless run logging into `logPath`.
    std::vector<std::string> Args(const std::string& logPath, std::vector<std::string> more) {
        std::vector<std::string> all{"--headless", "--data-dir", data().string(), "--log", logPath};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    // Reads from a non-blocking descriptor until `until` shows up or the writer closes (bounded).
    static std::string ReadFifo(int fd, const std::string& until) {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        char buffer[4096];
        bool writerSeen = false;
        while (std::chrono::steady_clock::now() < deadline) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<size_t>(n));
                writerSeen = true;
                if (!until.empty() && text.find(until) != std::string::npos) break;
            } else if (n == 0 && writerSeen) {
                break; // the game closed the log
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        return text;
    }
};

TEST_F(LogFile, WhereTheLogCanGo) {
    const fs::path fifo = dir() / "log.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path readOnly = dir() / "read-only.log";
    WriteText(readOnly, "");
    fs::permissions(readOnly, fs::perms::owner_read);
    struct Case {
        std::string log;
        int code;
        std::string err;  // what stderr starts with; "" for nothing at all
        bool logOnStderr; // the run's own lines show up on stderr
    };
    const Case cases[] = {
        {fifo.string(), 1,
         "drillville: cannot open the log file '" + fifo.string() +
             "': no program is reading from that FIFO\n",
         false},
        {dir().string(), 1, "drillville: cannot open the log file '" + dir().string() + "': it is a folder\n",
         false},
        {"/dev/null", 0, "", false},
        {"/dev/stderr", 0, "seed 0\n", true},
        {"/dev/full", 0,
         "drillville: cannot write to the log file '/dev/full' (No space left on device); the log goes on "
         "here\n"
         "seed 0\n",
         true},
        {readOnly.string(), ::geteuid() == 0 ? 0 : 1,
         ::geteuid() == 0
             ? ""
             : "drillville: cannot open the log file '" + readOnly.string() + "': Permission denied\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        const auto start = std::chrono::steady_clock::now();
        Exit e = RunCommand(Args(c.log, {"--frames", "5"}));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "must not hang";
        EXPECT_EQ(e.code, c.code);
        if (c.err.empty())
            EXPECT_EQ(e.err, "");
        else
            EXPECT_THAT(e.err, StartsWith(c.err));
        EXPECT_EQ(Count(e.err, "cannot "), Count(c.err, "cannot ")) << "one report at most:\n" << e.err;
        EXPECT_EQ(EndedAfterFrames(e.err), c.logOnStderr ? 5 : -1) << e.err;
    }
}

TEST_F(LogFile, AFifoWithAReaderTakesTheWholeLog) {
    const fs::path fifo = dir() / "log.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const pid_t pid = Start(Args(fifo.string(), {"--frames", "30"}));
    const std::string text = ReadFifo(reader, "");
    ::close(reader);
    Exit e = Wait(pid);
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_EQ(e.err, "");
    EXPECT_THAT(text, StartsWith("seed 0\n"));
    EXPECT_EQ(EndedAfterFrames(text), 30) << text;
}

TEST_F(LogFile, AReaderThatGoesAwayIsReportedOnceAndTheRunEndsWell) {
    const fs::path fifo = dir() / "log.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const pid_t pid = Start(Args(fifo.string(), {}));
    const std::string text = ReadFifo(reader, "scene 2 mine loaded");
    EXPECT_THAT(text, HasSubstr("scene 2 mine loaded"));
    ::close(reader);
    // The run goes on until told to stop; its last lines find no reader.
    kill(pid, SIGTERM);
    Exit e = Wait(pid);
    EXPECT_EQ(e.signal, 0) << "killed by the write to the FIFO";
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_THAT(e.err, StartsWith("drillville: cannot write to the log file '" + fifo.string() +
                                  "' (Broken pipe); the log goes on here\n"));
    EXPECT_EQ(Count(e.err, "cannot write"), 1) << e.err;
    EXPECT_GT(EndedAfterFrames(e.err), 0) << e.err;
}

} // namespace
} // namespace app_testing
