#pragma once
// AreaEffector2D: pushes the bodies of the colliders inside the trigger collider on its object, every
// physics step: a force of forceMagnitude (plus a random part within +-forceVariation) at forceAngle
// degrees (in the object's space, or the world's with useGlobalAngle), and drag against their motion.
// Only colliders on a layer of colliderMask are pushed; each body once a step.

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {

class AreaEffector2D : public Component {
public:
    float forceAngle = 0.0f;
    bool useGlobalAngle = false;
    float forceMagnitude = 0.0f;
    float forceVariation = 0.0f;
    float drag = 0.0f;        // linear: force = -drag * mass * velocity
    float angularDrag = 0.0f; // torque = -angularDrag * inertia * angular velocity
    uint32_t colliderMask = 0xFFFFFFFFu;
};

} // namespace engine
