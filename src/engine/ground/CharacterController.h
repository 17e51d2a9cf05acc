#pragma once
// CharacterController: a walker on the ground. Its footprint is a circle of `radius` at the object's
// position plus `center` (x and z). Move shifts the object's transform at once, stopped and slid along by
// every solid BoxCollider of the ground world; controllers do not block each other. It is never a
// trigger (isTrigger is ignored), but trigger boxes notice it.

#include "engine/ground/Collider.h"

#include <cstdint>

namespace engine {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}

class CharacterController : public Collider {
public:
    CharacterController() : Collider(Kind::Controller) {}

    float radius = 0.5f;
    // Drawing and game rules only: the ground world is flat.
    float height = 2.0f;

    // Moves the object by motion.x and motion.z as far as the solid boxes let it, sliding along the walls
    // it meets (the part of the motion along a wall is kept, the part into it is lost) and stopping in
    // corners. A footprint that starts inside a box is first pushed out the shortest way. Any length is
    // safe: a long motion is taken in steps no longer than half the radius near walls, so it never
    // passes through a thin one. motion.y moves the object up or down freely. Returns Sides when a box
    // stopped or pushed it. A controller that is not enabled on an active object does not move.
    CollisionFlags Move(Vector3 motion);
    // What the last Move met.
    CollisionFlags collisionFlags() const { return flags_; }

private:
    friend class GroundPhysicsSystem;
    CollisionFlags flags_ = CollisionFlags::None;
};

} // namespace engine
