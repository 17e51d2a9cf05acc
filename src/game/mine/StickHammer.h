#pragma once
// StickHammer: a digging part that only raises dust while it grinds the field with the drill spinning;
// it leaves the drill's contact count alone (the jackhammer's bit).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class StickHammer : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ps; // set in the scene

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnDisable() override;
};

} // namespace game
