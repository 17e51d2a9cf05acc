#pragma once
// What a collision callback receives: the other collider and the contact points of the pair.

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class PhysicsSystem2D;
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

    // Every contact point of the pair (over all their fixtures), in a fixed order: by x, then y. An Exit
    // has none. They are read from the physics world when first asked for during the callback, so a
    // handler that never looks costs nothing; a copy of the collision carries its own.
    const std::vector<ContactPoint2D>& contacts() const {
        Fill();
        return contacts_;
    }
    int contactCount() const { return static_cast<int>(contacts().size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts()[static_cast<size_t>(index)]; }

    Collision2D() = default;
    Collision2D(const Collision2D& other) { *this = other; }
    Collision2D& operator=(const Collision2D& other) {
        if (this == &other) return *this;
        collider = other.collider;
        otherCollider = other.otherCollider;
        rigidbody = other.rigidbody;
        gameObject = other.gameObject;
        relativeVelocity = other.relativeVelocity;
        contacts_ = other.contacts();
        source_ = nullptr;
        return *this;
    }

private:
    friend class PhysicsSystem2D;
    using Source = void (*)(const void* pair, bool flip, std::vector<ContactPoint2D>& out);

    void Fill() const {
        if (!source_) return;
        const Source source = source_;
        source_ = nullptr;
        source(pair_, flip_, contacts_);
    }

    mutable std::vector<ContactPoint2D> contacts_;
    mutable Source source_ = nullptr; // set while the points are still to be read
    const void* pair_ = nullptr;
    bool flip_ = false; // the receiver is the pair's second collider: normals turn round
};

} // namespace engine
