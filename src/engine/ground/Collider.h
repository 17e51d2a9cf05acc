#pragma once
// Collider: a shape on the ground plane (world x and z; heights are drawing only), held by the ground
// world (GroundPhysicsSystem). Two kinds exist: BoxCollider (solid, or a trigger with isTrigger) and
// CharacterController (never a trigger; it moves with Move and is what triggers notice).
//
// The fields are plain values: the ground world compares them, and the object's transform, with what it
// built from at the start of every fixed step and before every Move, and rebuilds what changed. A
// collider takes part while it is enabled on an active object (and not being destroyed).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

class b2Body;

namespace engine {

class Collider : public Component {
public:
    bool isTrigger = false;
    // The footprint's centre, in the object's local space.
    Vector3 center{0.0f};

protected:
    enum class Kind : uint8_t { Box, Controller };
    explicit Collider(Kind kind) : kind_(kind) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class GroundPhysicsSystem;

    Kind kind_;
    bool registered_ = false; // on the ground world's lists (enabled on an active object)
    bool built_ = false;      // its footprint was worked out since it registered
    bool warned_ = false;     // an unusable pose or size has been reported once
    b2Body* body_ = nullptr;  // a box's static body (none while its footprint cannot be placed)
    uint64_t builtVersion_ = 0;
    Vector3 builtCenter_{0.0f};
    Vector3 builtSize_{0.0f};
    bool builtTrigger_ = false;
};

} // namespace engine
