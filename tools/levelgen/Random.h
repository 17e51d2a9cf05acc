#pragma once
// The generator's own random numbers and hashes: splitmix64 throughout, integer results only, so a seed
// gives the same levels with any compiler and standard library.

#include <cstdint>

namespace levelgen {

// One splitmix64 step applied to a value: a well-mixed 64-bit hash.
constexpr uint64_t Mix64(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A hash of a lattice point under a salt, for noise and per-pixel variation.
constexpr uint64_t Hash2(int64_t x, int64_t y, uint64_t salt) {
    return Mix64(Mix64(salt ^ uint64_t(x) * 0xD6E8FEB86659FD93ull) ^ uint64_t(y) * 0xA0761D6478BD642Full);
}

// The splitmix64 sequence.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n) for n > 0 (the modulo bias is below 2^-40 for the small n used here).
    int Below(int n) { return int(Next() % uint64_t(n)); }

    // Uniform in [lo, hi], both included.
    int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }

    // True with the probability permille / 1000.
    bool Chance(int permille) { return Below(1000) < permille; }

private:
    uint64_t state_;
};

} // namespace levelgen
