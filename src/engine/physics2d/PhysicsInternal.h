#pragma once
// Shared by the physics layer's sources only: conversions to and from Box2D and the fixture builder.
// Nothing outside src/engine/physics2d includes this header.

#include "engine/core/Math.h"
#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace engine {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
// The farthest from the origin, along either axis, that a body may be put (100 km). Box2D works in floats:
// out here they still step by under a centimetre, while far past it, or at a position that is not finite,
// its collision routines crawl or give up on their shapes. No scene comes near it.
constexpr float kMaxPlacement = 1.0e5f;

// Whether a body may be put at this pose (the comparisons fail for NaN).
inline bool Placeable(Vector2 position, float angleRadians) {
    return std::fabs(position.x) <= kMaxPlacement && std::fabs(position.y) <= kMaxPlacement &&
           std::isfinite(angleRadians);
}

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

class GameObject;

namespace detail {

// Warns, once per component (`warned` is its flag), that the object's pose was refused; `outcome` says
// where its body is instead.
void WarnUnplaceable(bool& warned, const GameObject* object, Vector2 position, const char* outcome);

// Turns a collider's shapes, given in its own space, into fixtures on its body: each point p becomes
// position + R(angle) * (scale * (p + offset)) in the body's space.
class FixtureBuilder {
public:
    FixtureBuilder(Collider2D& collider, b2Body* body, Vector2 position, float angleRadians, Vector2 scale);

    void AddCircle(Vector2 centre, float radius);
    // edgeRadius rounds the box (see BoxCollider2D).
    void AddBox(Vector2 centre, Vector2 size, float edgeRadius = 0.0f);
    // A convex piece of at most 8 vertices.
    void AddPolygon(const std::vector<Vector2>& convex);
    // The fixtures made so far.
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

    Vector2 ToBody(Vector2 p) const;

private:
    b2Fixture* Add(const b2Shape& shape);
    Collider2D& collider_;
    b2Body* body_;
    Vector2 position_;
    float cos_, sin_;
    Vector2 scale_;
    std::vector<b2Fixture*> fixtures_;
};

// The collider whose fixture this is.
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

} // namespace detail
} // namespace engine
