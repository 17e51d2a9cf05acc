#pragma once
// ParticleSimulation: the engine system that advances every running ParticleSystem once a frame, after
// Update, routines and tweens (EngineSystem::OnAfterUpdate, order 100), by the frame's scaled delta
// (Time::deltaTime): at time scale 0 particles stand still.
//
// Effects register themselves when they start running (OnEnable) and leave when they stop (OnDisable,
// which also comes before OnDestroy and when a scene unloads), so the list never holds a destroyed
// effect; they are advanced in the order they registered. The physics world's gravity is read once a
// frame, only when some effect needs it.

#include "engine/core/Engine.h"

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSystem;

class ParticleSimulation : public EngineSystem {
public:
    static constexpr int kOrder = 100;
    int order() const override { return kOrder; }

    void OnAfterUpdate() override;

    // Advances every running effect by `dt` seconds (what each frame does with its scaled delta).
    void Advance(float dt);

    // Running effects, in registration order.
    const std::vector<ParticleSystem*>& running() const { return running_; }

    // The default seed of the next effect created in this engine (1, 2, 3, ...).
    uint32_t TakeSeed() { return ++seedsGiven_; }

private:
    friend class ParticleSystem;
    void Register(ParticleSystem* system);
    void Unregister(ParticleSystem* system);

    std::vector<ParticleSystem*> running_;
    uint32_t seedsGiven_ = 0;
};

} // namespace engine
