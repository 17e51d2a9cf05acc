#pragma once
// DustChips: a second particle effect that plays while another does, such as the chips of rock thrown with
// a shovel's dust: the owner of the dust starts and stops only the dust, and this keeps its own
// ParticleSystem (on the same object) in step with it every frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class DustChips : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> dust;

protected:
    void LateUpdate() override;
};

} // namespace game
