// One game per save: an exclusive, non-waiting flock on the data folder's save.lock, which holds the id of
// the process that has it.
#include "app/SaveLock.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

// What the save's first writes take: a few of SQLite's 4 KB pages in the database and its journal.
constexpr off_t kRoomForTheSave = 64 * 1024;

std::string Reason(int err) {
    return std::strerror(err);
}

// The process id the holder wrote, or "" when the file holds none (yet).
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string id;
    for (ssize_t i = 0; i < n && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        id += text[i];
    return id;
}

} // namespace

SaveLock::~SaveLock() {
    Release();
}

void SaveLock::Release() {
    if (fd_ >= 0) ::close(fd_); // closing the last descriptor drops the flock
    fd_ = -1;
}

SaveLock::Result SaveLock::Acquire(const std::string& dataDir, std::string& error) {
    Release();
    error.clear();
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    // Non-blocking and without following a link, so that whatever stands in the file's place (a FIFO, a
    // link to a device) is refused at once rather than waited on or written through.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = errno == ELOOP ? std::string(kFileName) + " is a link" : Reason(errno);
        return Result::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = std::string(kFileName) + " is not a regular file";
        return Result::Failed;
    }
    Result result = Result::Held;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            error = HolderOf(fd);
            ::close(fd);
            return Result::Busy;
        }
        // Some network file systems take no locks; the save still works, only unguarded.
        error = "cannot lock " + std::string(kFileName) + " (" + Reason(err) + ")";
        result = Result::Unlocked;
    }
    // A full disk must show here, not in the save: the id alone would fit in the block the file may already
    // have, so room for the first saves is claimed (and given back) before it is written. The last
    // holder's id goes first, so that nobody is named as the holder meanwhile.
    if (::ftruncate(fd, 0) != 0) {
        error = Reason(errno);
        ::close(fd);
        return Result::Failed;
    }
    if (const int err = ::posix_fallocate(fd, 0, kRoomForTheSave); err != 0) {
        error = Reason(err);
        ::close(fd);
        return Result::Failed;
    }
    // Ours now: the id of this process, flushed to the disk.
    const std::string id = std::to_string(::getpid()) + "\n";
    errno = 0;
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, id.data(), id.size(), 0) != static_cast<ssize_t>(id.size()) ||
        ::fdatasync(fd) != 0) {
        error = Reason(errno == 0 ? EIO : errno);
        ::close(fd);
        return Result::Failed;
    }
    fd_ = fd;
    return result;
}

} // namespace app
