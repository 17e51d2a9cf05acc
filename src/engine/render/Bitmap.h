#pragma once
// Bitmap: an RGBA picture in memory, 8 bits a channel, straight (not premultiplied) alpha, rows stored top
// first. Procedural art paints into bitmaps at start-up; the rendering layer uploads them as textures and
// screenshots come back as bitmaps.

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
    // Components 0..1, clamped.
    static Rgba From(const Color& c);
    Color ToColor() const;
};

class Bitmap {
public:
    Bitmap() = default;
    // Sizes below 0 count as 0.
    Bitmap(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Pixel (x, y), y counted from the top row. Out of range is a programmer error (asserted).
    Rgba& at(int x, int y);
    const Rgba& at(int x, int y) const;
    // Out-of-range reads give a clear pixel; out-of-range writes do nothing.
    Rgba Get(int x, int y) const { return Contains(x, y) ? at(x, y) : Rgba{}; }
    void Set(int x, int y, Rgba c) {
        if (Contains(x, y)) at(x, y) = c;
    }
    // Paints `c` over the pixel (source-over with c's alpha times `coverage`, 0..1).
    void Blend(int x, int y, const Color& c, float coverage = 1.0f);
    void Fill(Rgba c);

    const std::vector<Rgba>& pixels() const { return pixels_; }
    std::vector<Rgba>& pixels() { return pixels_; }

    // Writes a PNG; false (with a warning in the log) when the file cannot be written.
    bool SavePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

} // namespace engine
