// Writes log lines with a level prefix and hands them to the capture hooks first.
#include "engine/core/Debug.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::FILE* file = nullptr;
    bool quiet = false;
    int nextHookId = 1;
    std::vector<std::pair<int, Debug::Hook>> hooks;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}

} // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

bool Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    if (path.empty()) {
        if (s.file) std::fclose(s.file);
        s.file = nullptr;
        return true;
    }
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    if (s.file) std::fclose(s.file);
    s.file = f;
    return true;
}

void Debug::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

Debug::Capture::Capture(Hook hook) : id_(State().nextHookId++) {
    State().hooks.emplace_back(id_, std::move(hook));
}

Debug::Capture::~Capture() {
    auto& hooks = State().hooks;
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
        if (it->first == id_) {
            hooks.erase(it);
            break;
        }
    }
}

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::string line(message);
    // Copy: a hook may add or remove hooks.
    auto hooks = s.hooks;
    for (auto& [id, hook] : hooks)
        hook(level, line);
    if (s.quiet && level == LogLevel::Info) return;
    std::FILE* out = s.file ? s.file : stderr;
    std::fprintf(out, "%s%s\n", Prefix(level), line.c_str());
    std::fflush(out);
}

} // namespace engine
