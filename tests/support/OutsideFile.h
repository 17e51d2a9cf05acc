#pragma once
// Puts something of a chosen kind at a path where the game expects a file it reads: a regular file with
// some text, a FIFO with no writer, a folder, or a symbolic link (to /dev/zero, say). For the tables of
// readers that must refuse what is not a regular file without waiting on it.

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace testing_support {

enum class OutsideFileKind { Text, Fifo, Folder, Link };

// Replaces whatever is at `path` with the kind asked for; `content` is the text of a Text file or the
// target of a Link. Returns false when it cannot be made.
inline bool MakeOutsideFile(const std::filesystem::path& path, OutsideFileKind kind,
                            const std::string& content) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    switch (kind) {
    case OutsideFileKind::Text:
        return static_cast<bool>(std::ofstream(path, std::ios::binary) << content);
    case OutsideFileKind::Fifo:
        return ::mkfifo(path.c_str(), 0600) == 0;
    case OutsideFileKind::Folder:
        return std::filesystem::create_directory(path, ec);
    case OutsideFileKind::Link:
        std::filesystem::create_symlink(content, path, ec);
        return !ec;
    }
    return false;
}

} // namespace testing_support
