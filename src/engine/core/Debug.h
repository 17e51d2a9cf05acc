#pragma once
// The engine's log: one line per message, to stderr or a log file, with a capture hook for tests.
// Call from the main thread only. A log file whose reader can go away (a FIFO) raises SIGPIPE on the
// write after it does; the program should ignore SIGPIPE so that the write fails and is reported instead.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Sends every later line to this file (appended, created when missing); an empty path returns to
    // stderr. Opening never waits: a FIFO that no program reads from is refused at once (a FIFO with a
    // reader takes the log, and a slow reader slows the writes as any pipe does). A path that names this
    // process's stderr or stdout (/dev/stderr, /dev/stdout, the file they go to) writes there directly;
    // /dev/null drops the log. Returns false, keeping the current sink, when the file cannot be opened,
    // with the reason in `why` ("Permission denied", "no program is reading from that FIFO").
    //
    // A write to the file that fails (a full disk, a FIFO whose reader went away) is reported once on
    // stderr, naming the file and the error, and the log goes on on stderr.
    static bool SetLogFile(const std::string& path, std::string* why = nullptr);

    // A capture hook sees every line (level and text) before it is written; the returned handle
    // removes it again when destroyed, so a test's capture cannot outlive the test.
    using Hook = std::function<void(LogLevel, const std::string&)>;
    class Capture {
    public:
        explicit Capture(Hook hook);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

    private:
        int id_;
    };

    // Lines at or above this level are written to the sink; hooks always see everything.
    static void SetQuiet(bool quiet);

private:
    static void Write(LogLevel level, std::string_view message);
};

} // namespace engine
