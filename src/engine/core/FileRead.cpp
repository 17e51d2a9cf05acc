// Bounded, non-blocking reads of whole regular files.
#include "engine/core/FileRead.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

FileReadResult Fail(FileReadStatus status, std::string reason) {
    FileReadResult result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK so that opening a FIFO with no writer returns at once instead of waiting for one; the
    // type check below then refuses it.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int err = errno;
        if (err == ENOENT) return Fail(FileReadStatus::Missing, "there is no such file");
        return Fail(FileReadStatus::Unreadable, std::string("cannot open it (") + std::strerror(err) + ")");
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return Fail(FileReadStatus::Unreadable, std::string("cannot read it (") + std::strerror(errno) + ")");
    if (S_ISDIR(info.st_mode)) return Fail(FileReadStatus::NotRegular, "it is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return Fail(FileReadStatus::NotRegular, "it is not a regular file");
    const std::string tooLarge = "it is larger than " + DescribeByteCount(maxBytes);
    if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > maxBytes)
        return Fail(FileReadStatus::TooLarge, tooLarge);

    // A regular file's reads do not block; clear the flag anyway so a short read is never EAGAIN.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    FileReadResult result;
    // /proc files report a size of 0 and still hold text: read to the end, never past the limit.
    if (info.st_size > 0) result.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(FileReadStatus::Unreadable, std::string("cannot read it (") + std::strerror(errno) + ")");
        }
        if (n == 0) break;
        if (result.text.size() + static_cast<std::size_t>(n) > maxBytes)
            return Fail(FileReadStatus::TooLarge, tooLarge);
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    result.status = FileReadStatus::Ok;
    return result;
}

std::string DescribeByteCount(std::size_t bytes) {
    constexpr std::size_t kKB = 1024, kMB = 1024 * 1024;
    if (bytes >= kMB && bytes % kMB == 0) return std::to_string(bytes / kMB) + " MB";
    if (bytes >= kKB && bytes % kKB == 0) return std::to_string(bytes / kKB) + " KB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

} // namespace engine
