#pragma once
// ShovelController: a digging part of the drill head. It counts its contacts on the drill (each one brakes
// the spin) and raises dust while it grinds the field with the drill spinning.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ShovelController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ps; // set in the scene: the part's dust

    // Change the drill's contact count by one, within 0 to 31.
    void AddContact();
    void SubtractContact();

    // A digging part's dust: it starts when the part meets the field (tagged "Untagged") while the drill
    // spins, and stops when the part leaves the field. The jackhammer's bit shares it.
    static void DustOnEnter(const engine::Collision2D& collision, engine::ParticleSystem* ps);
    static void DustOnExit(const engine::Collision2D& collision, engine::ParticleSystem* ps);

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnDisable() override;

private:
    // Contacts this part has added to the drill's count and not yet taken back. A part that is hidden
    // mid-contact (another tool chosen) hears no exit, so it takes its contacts back when it goes.
    int added_ = 0;
};

} // namespace game
