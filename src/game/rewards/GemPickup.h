#pragma once
// GemPickup: a gem crystal buried in a mine level. When the drill drives into its trigger it is taken
// once: the wallet gains its gems one by one (the gem toast slides down and counts them), the store
// remembers that this pickup of this level is taken (so it is not placed again), a sparkle sounds, a burst
// of cyan glints flies out and the crystal rises and shrinks away, and it is destroyed once gone.

#include "engine/core/Component.h"

#include <cstdint>

namespace game {

class GemPickup : public engine::Component {
public:
    // Set in the scene.
    int32_t numberGem = 0; // the pickup's number within its level
    int32_t gems = 0;      // what taking it grants

    bool isTaken = false;

    static constexpr float kFlySeconds = 0.6f;
    static constexpr float kRise = 0.8f; // units the crystal rises while it shrinks
    static constexpr int kBurstGlints = 18;

protected:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

} // namespace game
