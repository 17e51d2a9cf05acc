#pragma once
// Bitmap: an RGBA picture in memory, 8 bits a channel, straight (not premultiplied) alpha, rows stored top
// first. Procedural art paints into bitmaps at start-up; the rendering layer uploads them as textures and
// screenshots come back as bitmaps.

#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A 0..1 channel to a byte, rounded half away from zero (v * 255 is positive and small here, so in double
// precision adding 0.5 and truncating rounds exactly).
inline uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(static_cast<double>(v * 255.0f) + 0.5);
}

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
    // Paints `c` over the pixel (source-over with c's alpha times `coverage`, 0..1). Inline: painting the
    // art at start-up is nearly all blending.
    void Blend(int x, int y, const Color& c, float coverage = 1.0f) {
        if (!Contains(x, y)) return;
        const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
        if (sa <= 0.0f) return;
        Rgba& d = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        const float da = static_cast<float>(d.a) / 255.0f;
        const float oa = sa + da * (1.0f - sa);
        auto mix = [&](float s, uint8_t dst) {
            const float dv = static_cast<float>(dst) / 255.0f;
            return oa > 0.0f ? (s * sa + dv * da * (1.0f - sa)) / oa : 0.0f;
        };
        d = {ToByte(mix(c.r, d.r)), ToByte(mix(c.g, d.g)), ToByte(mix(c.b, d.b)), ToByte(oa)};
    }
    void Fill(Rgba c);

    const std::vector<Rgba>& pixels() const { return pixels_; }
    std::vector<Rgba>& pixels() { return pixels_; }

    // Writes a PNG, whole or not at all: a failed write (a full disk, a missing folder) leaves no file, or
    // the older one it would have replaced. A folder, a device or a FIFO at `path` is not written. False,
    // with a warning naming the file and the reason, when the picture is not written.
    // An opaque picture of at most 256 colours is written with a palette (the same pixels, far quicker
    // to compress); any other as RGBA.
    bool SavePng(const std::string& path) const;
    // The picture in a PNG file as RGBA; an empty Bitmap, with the reason in `why`, when it cannot be read.
    static Bitmap LoadPng(const std::string& path, std::string* why = nullptr);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

} // namespace engine
