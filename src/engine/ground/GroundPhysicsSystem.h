#pragma once
// GroundPhysicsSystem: the ground world of an engine, as an engine system. It keeps a Box2D world of its
// own (no gravity, never stepped in time; separate from the 2D physics world) in the ground plane: world
// (x, z) is Box2D (x, y). Each BoxCollider is a static body there, a polygon turned by the object's
// heading, found through Box2D's broad phase. CharacterController::Move asks it for the boxes near its
// path; after every fixed step (after all FixedUpdates) it
//   1. brings the bodies up to date with the colliders' fields and transforms (a moved trigger, a car
//      driving, is followed; a still collider costs a few compares);
//   2. finds, for every controller, the trigger boxes its footprint overlaps (a query of its bounds);
//   3. dispatches Enter / Stay / Exit per pair, in the order of the trigger's and then the controller's
//      instance ids, to the components of both objects.
// Game code uses the components only.

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

namespace engine {

class CharacterController;
class Collider;
enum class CollisionFlags : uint8_t;

class GroundPhysicsSystem : public EngineSystem {
public:
    GroundPhysicsSystem();
    ~GroundPhysicsSystem() override;

    // After the 2D physics.
    int order() const override { return 1; }
    void OnFixedStep() override;

    // Brings the bodies up to date with the colliders without dispatching (Move calls it).
    void Sync();
    // Fixed steps dispatched so far.
    int64_t stepCount() const;
    // Static bodies in the ground world (the boxes that could be placed).
    int bodyCount() const;

    // Used by the components.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    CollisionFlags Move(CharacterController& controller, Vector3 motion);

    // The system of the current engine, or null when there is none or it has not been created.
    static GroundPhysicsSystem* Find();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
