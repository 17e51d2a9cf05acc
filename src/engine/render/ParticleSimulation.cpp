// Advances the running particle effects once a frame.
#include "engine/render/ParticleSimulation.h"

#include "engine/core/Time.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSimulation::OnAfterUpdate() {
    Advance(Time::deltaTime());
}

void ParticleSimulation::Advance(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    Vector2 gravity(0.0f);
    bool haveGravity = false;
    // Stepping runs no game code, so the list cannot change under this loop.
    for (ParticleSystem* ps : running_) {
        if (ps->idle()) continue;
        if (ps->gravityModifier != 0.0f && !haveGravity) {
            gravity = Physics2D::gravity();
            haveGravity = true;
        }
        ps->Step(dt, gravity);
    }
}

void ParticleSimulation::Register(ParticleSystem* system) {
    if (std::find(running_.begin(), running_.end(), system) == running_.end()) running_.push_back(system);
}

void ParticleSimulation::Unregister(ParticleSystem* system) {
    auto it = std::find(running_.begin(), running_.end(), system);
    if (it != running_.end()) running_.erase(it);
}

} // namespace engine
