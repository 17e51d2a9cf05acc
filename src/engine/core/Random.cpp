// A 32-bit xorshift-multiply generator (splitmix seeding) with exact, portable range mapping.
#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr uint64_t kStartState = 0x853C49E6748FEA9Bull;
uint64_t state = kStartState;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Next() {
    // xorshift64* taking the high bits.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<uint32_t>((state * 0x2545F4914F6CDD1Dull) >> 32);
}

} // namespace

void Random::InitState(uint32_t seed) {
    uint64_t x = seed;
    state = SplitMix(x);
    if (state == 0) state = 1;
}

void Random::ResetState() {
    state = kStartState;
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps reaches both 0 and 1 exactly.
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1u);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

} // namespace engine
