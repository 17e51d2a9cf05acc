#pragma once
// Random numbers for the game: one seedable generator for the whole run (a fixed sequence per seed, the
// same on every machine). Main thread only.

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Back to the state every process starts in (tests that share a process begin alike).
    static void ResetState();
    // A float in [0, 1], both ends included.
    static float value();
    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
};

} // namespace engine
