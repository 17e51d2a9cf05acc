// Whole writes to descriptors, retried past interruptions and partial writes.
#include "engine/core/FileWrite.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace engine {

int WriteFully(int fd, std::string_view bytes) {
    size_t done = 0;
    // An empty view skips the loop and returns 0 without touching fd.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that takes nothing sets no errno, and trying again could loop forever, so it
        // ends here as EIO.
        if (n == 0) return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

std::string ErrnoReason(const char* what, int err) {
    return std::string(what) + " (" + std::strerror(err) + ")";
}

} // namespace engine
