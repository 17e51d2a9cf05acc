// The rope-like distance joint.
#include "engine/physics2d/DistanceJoint2D.h"

#include "engine/physics2d/PhysicsInternal.h"
#include "engine/physics2d/PhysicsSystem2D.h"

namespace engine {

// Enabling only registers the joint: the physics system's sync makes the Box2D joint once its
// bodies exist. Until then SetDistance just stores the length for that sync to read.
void DistanceJoint2D::OnEnable() {
    Engine::Current().GetSystem<PhysicsSystem2D>().AddJoint(this);
}

void DistanceJoint2D::OnDisable() {
    if (PhysicsSystem2D* system = PhysicsSystem2D::Find()) system->RemoveJoint(this);
}

void DistanceJoint2D::SetDistance(float distance) {
    distance_ = distance;
    if (!joint_) return;
    auto* joint = static_cast<b2DistanceJoint*>(joint_);
    if (maxDistanceOnly) {
        joint->SetMinLength(0.0f);
        joint->SetMaxLength(distance);
    } else if (distance > joint->GetMaxLength()) {
        // Box2D clamps the minimum to the current maximum, so growing from 2 to 5 must raise the
        // maximum first.
        joint->SetMaxLength(distance);
        joint->SetMinLength(distance);
    } else {
        joint->SetMinLength(distance);
        joint->SetMaxLength(distance);
    }
    joint->SetLength(distance);
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

} // namespace engine
