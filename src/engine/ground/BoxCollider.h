#pragma once
// BoxCollider: a box whose footprint on the ground is size.x by size.z (times the object's lossy scale),
// centred on `center` and turned by the object's heading about +y. Solid boxes stop character
// controllers; a trigger box (isTrigger) tells the controllers that overlap it, and both objects hear
// OnTriggerEnter / Stay / Exit. size.y is not used: heights are drawing only.

#include "engine/ground/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}

    Vector3 size{1.0f, 1.0f, 1.0f};
};

} // namespace engine
