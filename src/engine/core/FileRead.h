#pragma once
// Reading a whole file that came from outside the game (a script, a settings file, a level): bounded in
// size and never blocking. Only regular files are read: a FIFO, a device (/dev/zero), a socket or a folder
// is refused at once, without waiting for a writer. A file larger than the limit is refused before it is
// read into memory.

#include <cstddef>
#include <string>

namespace engine {

enum class FileReadStatus {
    Ok,
    Missing,    // no such file (callers with a default use it silently)
    NotRegular, // a folder, a FIFO, a device or a socket
    TooLarge,   // more than the limit
    Unreadable, // it exists but cannot be opened or read (permissions, an I/O error, /proc/self/mem)
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Unreadable;
    std::string text;   // the contents when Ok, else empty
    std::string reason; // when not Ok: what is wrong, as a clause ("it is not a regular file")

    bool ok() const { return status == FileReadStatus::Ok; }
};

// Reads the file at `path` whole, at most maxBytes.
FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// "12 MB", "64 KB", "100 bytes": a limit as a player reads it in an error.
std::string DescribeByteCount(std::size_t bytes);

} // namespace engine
