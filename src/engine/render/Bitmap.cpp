// RGBA pictures in memory: pixel access, blending, and PNG writing (encoded by SDL_image, put on disk
// whole or not at all).
#include "engine/render/Bitmap.h"

#include "engine/core/Debug.h"
#include "engine/core/FileWrite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace engine {

Rgba Rgba::From(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color Rgba::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Bitmap::Bitmap(int width, int height, Rgba fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Rgba& Bitmap::at(int x, int y) {
    assert(Contains(x, y));
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

const Rgba& Bitmap::at(int x, int y) const {
    assert(Contains(x, y));
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Bitmap::Fill(Rgba c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

namespace {

// An SDL stream that appends what is written to a string: the PNG is made in memory, so that writing it
// to disk is ours to check.
SDL_RWops* StringWriter(std::string* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only asking where the end is is answered: the encoder writes straight through.
        if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return -1;
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// Puts `bytes` at `path` whole or not at all: written to a new file beside it, then renamed over it, so a
// full disk or a failed write leaves no empty or partial picture (and an older one where it was). Only a
// regular file is replaced. Returns the reason when it fails.
std::string WriteReplacing(const std::string& path, const std::string& bytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return "it is a folder";
        if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    }
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.parent_path();
    std::string temp = ((folder.empty() ? std::filesystem::path(".") : folder) /
                        ("." + target.filename().string() + ".XXXXXX"))
                           .string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return ErrnoReason("cannot make a file in its folder", errno);
    std::string why;
    if (const int err = WriteFully(fd, bytes); err != 0) why = ErrnoReason("cannot write it", err);
    if (why.empty() && ::fchmod(fd, 0644) != 0) why = ErrnoReason("cannot set who may read it", errno);
    if (::close(fd) != 0 && why.empty()) why = ErrnoReason("cannot write it", errno);
    if (why.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        why = ErrnoReason("cannot put it in place", errno);
    if (!why.empty()) ::unlink(temp.c_str());
    return why;
}

} // namespace

bool Bitmap::SavePng(const std::string& path) const {
    if (empty()) {
        Debug::LogWarning("cannot write " + path + ": the picture is empty");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogWarning("cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    std::string png;
    SDL_RWops* out = StringWriter(&png);
    const int result = out ? IMG_SavePNG_RW(surface, out, 1) : -1;
    SDL_FreeSurface(surface);
    if (result != 0 || png.empty()) {
        Debug::LogWarning("cannot write " + path + ": " + (out ? IMG_GetError() : SDL_GetError()));
        return false;
    }
    if (std::string why = WriteReplacing(path, png); !why.empty()) {
        Debug::LogWarning("cannot write " + path + ": " + why);
        return false;
    }
    return true;
}

} // namespace engine
