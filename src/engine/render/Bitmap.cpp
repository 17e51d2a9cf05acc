// RGBA pictures in memory: pixel access, blending, and PNG writing through SDL_image.
#include "engine/render/Bitmap.h"

#include "engine/core/Debug.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cmath>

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
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        Debug::LogWarning("cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
