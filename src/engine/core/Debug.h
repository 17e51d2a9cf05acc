#pragma once
// The engine's log: one line per message, to stderr or a log file, with a capture hook for tests.
// Call from the main thread only.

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

    // Sends every later line to this file (appended); an empty path returns to stderr.
    // Returns false, and keeps the current sink, when the file cannot be opened.
    static bool SetLogFile(const std::string& path);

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
