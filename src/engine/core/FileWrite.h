#pragma once
// Writing to a descriptor the game opened itself (the log, a recording, a picture's temporary file): all
// of the bytes or a reason, never a short write taken for success.

#include <string>
#include <string_view>

namespace engine {

// Writes every byte of `bytes` to `fd`, going on after interrupted or partial writes. Returns 0, or the
// errno of the write that failed (EIO for a write that took nothing).
int WriteFully(int fd, std::string_view bytes);

// "<what> (<the error's text>)", the form of a failed write's reason in warnings.
std::string ErrnoReason(const char* what, int err);

} // namespace engine
