// Particle effects: emission counts.
#include "engine/render/ParticleSystem.h"

#include "engine/core/Debug.h"

#include <string>

namespace engine {

void ParticleSystem::Emit(int count) {
    if (count < 0) {
        Debug::LogWarning("ParticleSystem '" + name() + "': cannot emit " + std::to_string(count) +
                          " particles");
        return;
    }
    emitted_ += count;
}

} // namespace engine
