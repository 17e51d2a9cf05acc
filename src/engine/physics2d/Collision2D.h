#pragma once
// What a collision callback receives: the other collider and the contact points of the pair.

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;           // world position
    Vector2 normal;          // unit, pointing from the other collider towards the receiving one
    float separation = 0.0f; // negative while the shapes overlap
};

class Collision2D {
public:
    Collider2D* collider = nullptr;       // the other collider (null in an Exit when it is gone)
    Collider2D* otherCollider = nullptr;  // the receiving object's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if it has a Rigidbody2D
    GameObject* gameObject = nullptr;     // the other collider's object (null when it is gone)
    Vector2 relativeVelocity{0.0f, 0.0f}; // the other body's velocity minus the receiver's, at the centres
    // Every contact point of the pair (over all their fixtures), in a fixed order: by x, then y.
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

} // namespace engine
