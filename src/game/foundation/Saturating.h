#pragma once
// Sums of the game's stored 32-bit counts (money, gems, sticks, ore in the cart, the services' counters)
// that stop at the ends of the range instead of overflowing: a store can hold any int, and a count one
// past INT_MAX must not wrap round to a debt or a negative tally.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

// a + b, clamped to the 32-bit range (worked out in 64 bits, so it cannot overflow on the way).
constexpr int32_t SaturatingAdd(int32_t a, int64_t b) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // b itself is clamped first: a 64-bit b and a could together pass the 64-bit range.
    const int64_t sum = int64_t{a} + std::clamp(b, 2 * lo, 2 * hi);
    return static_cast<int32_t>(std::clamp(sum, lo, hi));
}

} // namespace game
