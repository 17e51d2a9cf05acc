#pragma once
// Deterministic value noise for textures: a seeded integer hash on a lattice, smoothly interpolated, with
// an optional wrap period so that strips tile. It never touches the game's random sequence.

#include "engine/core/Math.h"

#include <cstdint>

namespace content::art {

class Noise {
public:
    explicit Noise(uint32_t seed) : seed_(seed) {}

    // A hash of the lattice point, and the same as 0..1.
    uint32_t Hash(int x, int y) const;
    float Random(int x, int y) const;
    // Smooth noise 0..1 at p (lattice spacing 1). With period > 0 it repeats every `period` along x and y.
    float Value(engine::Vector2 p, int period = 0) const;
    // Several octaves of Value, each twice as fine and half as strong; 0..1. A period applies to the first
    // octave and doubles with each.
    float Fbm(engine::Vector2 p, int octaves, int period = 0) const;

private:
    uint32_t seed_;
};

// A small deterministic sequence (for scattering pebbles, gems and stars).
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 0x9E3779B9u + 0x7F4A7C15u) {}
    uint32_t NextBits();
    // 0..1.
    float Next() { return static_cast<float>(NextBits() >> 8) / 16777216.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

} // namespace content::art
