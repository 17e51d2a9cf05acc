#pragma once
// RandomChance: a draw by weight. Get(probs) picks index i with the chance probs[i] / sum(probs); the
// weights need not add up to 1 and may be 0 (such an index is never drawn).

#include <cstdint>
#include <span>

namespace game {

class RandomChance {
public:
    RandomChance() = delete;

    // Draws an index with engine::Random; -1 for an empty list.
    static int32_t Get(std::span<const float> probs);
    // The same draw for a given uniform number in [0, 1]: the weights are walked from the first until
    // unit * sum falls inside one; a walk that ends without one (unit 1, rounding) gives the last index.
    static int32_t Get(std::span<const float> probs, float unit);
};

} // namespace game
