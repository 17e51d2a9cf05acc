// Value noise and a small random sequence, both from an integer hash (no floating-point state, so every
// machine paints the same pictures).
#include "content/art/Noise.h"

#include <cmath>

namespace content::art {

namespace {

// Scrambles integers into repeatable noise: Mix32 serves both the lattice hash and the Rng
// sequence. Value blends the four lattice corners around a point, and Fbm sums Value at finer
// scales. Noise keeps only its seed, so calls may come in any order, while each Rng draw depends
// on those before it.
uint32_t Mix32(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The % operator keeps the sign, so -1 with period 4 gives -1 and is lifted to 3.
int Wrap(int v, int period) {
    if (period <= 0) return v;
    const int m = v % period;
    return m < 0 ? m + period : m;
}

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

uint32_t Noise::Hash(int x, int y) const {
    return Mix32(static_cast<uint32_t>(x) * 0x8DA6B343u ^
                 Mix32(static_cast<uint32_t>(y) * 0xD8163841u ^ seed_));
}

float Noise::Random(int x, int y) const {
    // 24 bits fit a float exactly, and this divisor makes 1.0 reachable.
    return static_cast<float>(Hash(x, y) >> 8) / 16777215.0f;
}

float Noise::Value(engine::Vector2 p, int period) const {
    const float fx = std::floor(p.x);
    const float fy = std::floor(p.y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = Smooth(p.x - fx);
    const float ty = Smooth(p.y - fy);
    const int xa = Wrap(x0, period), xb = Wrap(x0 + 1, period);
    const int ya = Wrap(y0, period), yb = Wrap(y0 + 1, period);
    const float top = Random(xa, ya) + (Random(xb, ya) - Random(xa, ya)) * tx;
    const float bottom = Random(xa, yb) + (Random(xb, yb) - Random(xa, yb)) * tx;
    return top + (bottom - top) * ty;
}

float Noise::Fbm(engine::Vector2 p, int octaves, int period) const {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // A new seed per octave keeps the layers from repeating one another's lattice.
        sum += Noise(seed_ + static_cast<uint32_t>(i) * 101u).Value(p, period) * weight;
        total += weight;
        p *= 2.0f;
        period *= 2;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875, so dividing restores 0..1.
    return total > 0.0f ? sum / total : 0.0f;
}

uint32_t Rng::NextBits() {
    state_ += 0x6D2B79F5u;
    return Mix32(state_);
}

} // namespace content::art
