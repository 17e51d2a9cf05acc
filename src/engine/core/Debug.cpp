// Writes log lines with a level prefix and hands them to the capture hooks first.
#include "engine/core/Debug.h"

#include "engine/core/FileWrite.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

struct LogState {
    int fd = STDERR_FILENO; // where the lines go
    bool ownsFd = false;    // a log file of ours (closed when replaced), not stderr or stdout
    std::string path;       // the log file's name, for the report when a write fails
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

// The descriptor of stderr or stdout when `path` names the same file (a /dev/stderr link, the tty, the
// file they are redirected to), else -1.
int StandardStreamAt(const std::string& path) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return -1;
    for (int fd : {STDERR_FILENO, STDOUT_FILENO}) {
        struct stat stream {};
        if (::fstat(fd, &stream) == 0 && stream.st_dev == target.st_dev && stream.st_ino == target.st_ino)
            return fd;
    }
    return -1;
}

void CloseLogFile(LogState& s) {
    if (s.ownsFd) ::close(s.fd);
    s.fd = STDERR_FILENO;
    s.ownsFd = false;
    s.path.clear();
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

bool Debug::SetLogFile(const std::string& path, std::string* why) {
    LogState& s = State();
    if (path.empty()) {
        CloseLogFile(s);
        return true;
    }
    if (const int stream = StandardStreamAt(path); stream >= 0) {
        CloseLogFile(s);
        s.fd = stream;
        return true;
    }
    // Non-blocking so that a FIFO without a reader fails at once (ENXIO) instead of waiting for one.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        const int err = errno;
        struct stat info {};
        const bool known = ::stat(path.c_str(), &info) == 0;
        if (why) {
            if (err == ENXIO && known && S_ISFIFO(info.st_mode))
                *why = "no program is reading from that FIFO";
            else if (err == ENXIO && known && S_ISSOCK(info.st_mode))
                *why = "it is a socket";
            else if (err == EISDIR)
                *why = "it is a folder";
            else
                *why = std::strerror(err);
        }
        return false;
    }
    // Once open, writes wait as they would on stderr: a reader that is behind is caught up with, not
    // robbed of lines.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    CloseLogFile(s);
    s.fd = fd;
    s.ownsFd = true;
    s.path = path;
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
    const std::string text = Prefix(level) + line + "\n";
    const int err = WriteFully(s.fd, text);
    if (err == 0 || !s.ownsFd) return; // nowhere to report a stream of ours that fails
    // The log file refused the line: say so once where the player sees it, and keep the log there.
    const std::string report = "drillville: cannot write to the log file '" + s.path + "' (" +
                               std::strerror(err) + "); the log goes on here\n";
    CloseLogFile(s);
    if (WriteFully(s.fd, report) == 0) WriteFully(s.fd, text);
}

} // namespace engine
