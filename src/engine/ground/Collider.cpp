// Colliders join the ground world while enabled on an active object; a controller's Move goes through it.
#include "engine/ground/Collider.h"

#include "engine/core/Engine.h"
#include "engine/ground/CharacterController.h"
#include "engine/ground/GroundPhysicsSystem.h"

namespace engine {

void Collider::OnEnable() {
    Engine::Current().GetSystem<GroundPhysicsSystem>().Add(this);
}

void Collider::OnDisable() {
    if (GroundPhysicsSystem* system = GroundPhysicsSystem::Find()) system->Remove(this);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    return Engine::Current().GetSystem<GroundPhysicsSystem>().Move(*this, motion);
}

} // namespace engine
