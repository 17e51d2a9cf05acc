#pragma once
// Collider2D: the shape of an object in the 2D physics world. A collider belongs to the Rigidbody2D of its
// own object or, without one, of its nearest ancestor with an active Rigidbody2D, and moves with that
// body; moving or turning the collider's object relative to the body reshapes it at the next step. With
// no body above it, it gets a static body of its own that follows its transform.
//
// The object's layer, isTrigger, enabled and the object's active state take effect at once: a collider
// that goes away ends its contacts (the Exit callbacks come after the next step). Shapes are built in the
// collider's local space, scaled by the object's scale.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

namespace detail {
class FixtureBuilder;
}

class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider belongs to (null when it has only a static body of its own, or none yet).
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside the collider's shape.
    bool OverlapPoint(Vector2 point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Rebuilds the shapes at the next step (a subclass calls it when its shape changes).
    void MarkShapeDirty();
    // Adds the collider's shapes; positions are in the collider's own space (before offset and scale).
    virtual void BuildShapes(detail::FixtureBuilder& builder) = 0;

private:
    friend class PhysicsSystem2D;
    friend class detail::FixtureBuilder;
    friend class TilemapCollider2D;

    // The fixtures this collider has on its body (a tile grid keeps its own by cell).
    virtual void ForEachFixture(const std::function<void(b2Fixture*)>& visit) const;
    virtual void AdoptFixtures(std::vector<b2Fixture*> made) { fixtures_ = std::move(made); }
    // Forgets them without destroying (their body is gone).
    virtual void ForgetFixtures() { fixtures_.clear(); }

    b2Body* body_ = nullptr;           // the body the fixtures are on
    Rigidbody2D* rigidbody_ = nullptr; // its Rigidbody2D, null for an own static body
    bool ownsBody_ = false;            // a static body made for this collider
    std::vector<b2Fixture*> fixtures_;
    bool dirty_ = true;
    bool registered_ = false; // known to the physics world (enabled)
    bool queued_ = false;     // on the world's list of colliders to rebuild
    bool watched_ = false;    // placed relative to something that can move: checked every step
    int layer_ = 0;           // the layer the fixtures were filtered with
    // The pose relative to the body the fixtures were built with.
    Vector2 builtPosition_{0.0f, 0.0f};
    float builtAngle_ = 0.0f;
    Vector2 builtScale_{1.0f, 1.0f};
    bool placementWarned_ = false; // a pose its own body could not take has been reported
    uint64_t builtVersion_ = 0;    // of its transform (with ancestors), for a static body of its own
    uint64_t builtRelVersion_ = 0; // of the transforms between it and its body, for a child of a body

    bool isTrigger_ = false;
    Vector2 offset_{0.0f, 0.0f};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(detail::FixtureBuilder& builder) override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    // Softens the box: it reaches edgeRadius further on every side and its corners are cut off at 45
    // degrees. Such a box slides across the seams between neighbouring shapes (the cells of a tile grid)
    // where a square corner catches. In the box's own units, so it scales with the object as the size
    // does. 0 (the default) is square; negative values count as 0.
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(detail::FixtureBuilder& builder) override;

private:
    Vector2 size_{1.0f, 1.0f};
    float edgeRadius_ = 0.0f;
};

// A simple polygon (no self-crossings), in either winding. It is cut into convex pieces of at most 8
// vertices for the physics engine.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    // The convex pieces the points were cut into.
    const std::vector<std::vector<Vector2>>& pieces() const { return pieces_; }

protected:
    void BuildShapes(detail::FixtureBuilder& builder) override;

private:
    std::vector<Vector2> points_ = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<std::vector<Vector2>> pieces_ = {points_};
};

} // namespace engine
