#pragma once
// DistanceJoint2D: ties its object's body to connectedBody (or to a fixed world point, connectedAnchor,
// when there is none). With maxDistanceOnly the joint is a rope: the anchors may come closer but never
// farther apart than `distance`; without it they stay exactly `distance` apart. Anchors are in each
// body's local space. The joint waits until both bodies exist.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Joint;

namespace engine {

class Rigidbody2D;

class DistanceJoint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody;
    Vector2 anchor{0.0f, 0.0f};
    Vector2 connectedAnchor{0.0f, 0.0f}; // on connectedBody, or a world point without one
    bool maxDistanceOnly = true;

    float distance() const { return distance_; }
    // Takes effect at once (the next step keeps the new length).
    void SetDistance(float distance);
    // Whether the joint is in the physics world now.
    bool isConnected() const { return joint_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem2D;
    b2Joint* joint_ = nullptr;
    Rigidbody2D* jointBodyA_ = nullptr; // the bodies the joint was made with
    Rigidbody2D* jointBodyB_ = nullptr;
    float distance_ = 1.0f;
};

} // namespace engine
