// RGBA pictures in memory: pixel access, blending, and PNG writing (encoded by SDL_image, put on disk
// whole or not at all) and reading.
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
#include <cstring>
#include <filesystem>
#include <iterator>
#include <vector>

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

namespace {

// An opaque picture of at most 256 colours (a chart, say) as an 8-bit surface with a palette: the same
// pixels, a quarter of the bytes to compress. nullptr for any other picture.
SDL_Surface* PalettedCopy(const std::vector<Rgba>& pixels, int width, int height) {
    constexpr size_t kSlots = 1024; // open addressing, at most 256 in use
    uint32_t keys[kSlots];
    int16_t index[kSlots];
    std::fill(std::begin(index), std::end(index), int16_t{-1});
    SDL_Color colors[256];
    int count = 0;
    std::vector<uint8_t> indices(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Rgba p = pixels[i];
        if (p.a != 255) return nullptr;
        const uint32_t key = uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
        size_t slot = (key * 2654435761u >> 22) % kSlots;
        while (index[slot] >= 0 && keys[slot] != key)
            slot = (slot + 1) % kSlots;
        if (index[slot] < 0) {
            if (count == 256) return nullptr;
            keys[slot] = key;
            index[slot] = static_cast<int16_t>(count);
            colors[count++] = SDL_Color{p.r, p.g, p.b, 255};
        }
        indices[i] = static_cast<uint8_t>(index[slot]);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    if (!surface) return nullptr;
    if (SDL_SetPaletteColors(surface->format->palette, colors, 0, count) != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto* rows = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y)
        std::copy_n(indices.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                    static_cast<size_t>(width), rows + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch));
    return surface;
}

} // namespace

bool Bitmap::SavePng(const std::string& path) const {
    if (empty()) {
        Debug::LogWarning("cannot write " + path + ": the picture is empty");
        return false;
    }
    SDL_Surface* surface = PalettedCopy(pixels_, width_, height_);
    if (!surface)
        surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(pixels_.data()), width_, height_, 32,
                                                     width_ * 4, SDL_PIXELFORMAT_RGBA32);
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

Bitmap Bitmap::LoadPng(const std::string& path, std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return Bitmap();
    };
    SDL_Surface* read = IMG_Load(path.c_str());
    if (!read) return fail(IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    if (!rgba) return fail(SDL_GetError());
    Bitmap out(rgba->w, rgba->h);
    if (SDL_LockSurface(rgba) == 0) {
        const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&out.at(0, y), rows + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                        static_cast<size_t>(rgba->w) * sizeof(Rgba));
        SDL_UnlockSurface(rgba);
    } else {
        SDL_FreeSurface(rgba);
        return fail(SDL_GetError());
    }
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace engine
