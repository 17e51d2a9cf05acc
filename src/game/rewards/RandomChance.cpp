// The weighted draw.
#include "game/rewards/RandomChance.h"

#include "engine/core/Random.h"

namespace game {

int32_t RandomChance::Get(std::span<const float> probs) {
    return Get(probs, engine::Random::value());
}

int32_t RandomChance::Get(std::span<const float> probs, float unit) {
    if (probs.empty()) return -1;
    float sum = 0.0f;
    for (float p : probs)
        sum += p;
    float r = unit * sum;
    // With weights 0.05, 0.1, 0.3 and unit 0.5, r starts at 0.225, drops to 0.175, then 0.075,
    // which is below 0.3: index 2.
    for (size_t i = 0; i < probs.size(); ++i) {
        if (r < probs[i]) return static_cast<int32_t>(i);
        r -= probs[i];
    }
    return static_cast<int32_t>(probs.size() - 1);
}

} // namespace game
