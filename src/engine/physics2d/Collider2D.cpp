// Colliders: registering with the physics world, and their shapes as fixtures.
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/PhysicsInternal.h"
#include "engine/physics2d/PhysicsSystem2D.h"
#include "engine/physics2d/PolygonDecomposition.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace detail {

FixtureBuilder::FixtureBuilder(Collider2D& collider, b2Body* body, Vector2 position, float angleRadians,
                               Vector2 scale)
    : collider_(collider), body_(body), position_(position), cos_(std::cos(angleRadians)),
      sin_(std::sin(angleRadians)), scale_(scale) {}

Vector2 FixtureBuilder::ToBody(Vector2 p) const {
    const Vector2 s = (p + collider_.offset_) * scale_;
    return position_ + Vector2(cos_ * s.x - sin_ * s.y, sin_ * s.x + cos_ * s.y);
}

b2Fixture* FixtureBuilder::Add(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f; // the body's mass is set by its Rigidbody2D
    def.friction = collider_.friction_;
    def.restitution = collider_.bounciness_;
    def.isSensor = collider_.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    b2Fixture* fixture = body_->CreateFixture(&def);
    fixtures_.push_back(fixture);
    return fixture;
}

void FixtureBuilder::AddCircle(Vector2 centre, float radius) {
    b2CircleShape circle;
    circle.m_p = ToB2(ToBody(centre));
    circle.m_radius = radius * std::max(std::fabs(scale_.x), std::fabs(scale_.y));
    // Not finite (a shape of a body the physics refused to place): nothing Box2D could use.
    if (!(circle.m_radius > 0.0f) || !std::isfinite(circle.m_radius) || !circle.m_p.IsValid()) return;
    Add(circle);
}

void FixtureBuilder::AddBox(Vector2 centre, Vector2 size, float edgeRadius) {
    const Vector2 h = glm::abs(size) * 0.5f;
    if (edgeRadius <= 0.0f) {
        AddPolygon({centre + Vector2(-h.x, -h.y), centre + Vector2(h.x, -h.y), centre + Vector2(h.x, h.y),
                    centre + Vector2(-h.x, h.y)});
        return;
    }
    // The box grown by the radius with its corners cut at 45 degrees. A cut corner meets the edge of the
    // next cell along a slanted face and rides over the seam; Box2D's own rounding (the polygon radius)
    // would not help there, since the separating axes stay those of the square faces.
    const float r = edgeRadius;
    AddPolygon({centre + Vector2(-h.x, -h.y - r), centre + Vector2(h.x, -h.y - r), centre + Vector2(h.x + r, -h.y),
                centre + Vector2(h.x + r, h.y), centre + Vector2(h.x, h.y + r), centre + Vector2(-h.x, h.y + r),
                centre + Vector2(-h.x - r, h.y), centre + Vector2(-h.x - r, -h.y)});
}

void FixtureBuilder::AddPolygon(const std::vector<Vector2>& convex) {
    if (convex.size() < 3 || convex.size() > b2_maxPolygonVertices) return;
    // Box2D merges corners closer than half its slop and gives up (asserting) on a piece left with fewer
    // than three, or too small or too thin to simulate; such a piece adds nothing anyway, so it is
    // dropped here, after the same merge.
    constexpr float kWeld = 0.5f * b2_linearSlop;
    b2Vec2 points[b2_maxPolygonVertices];
    int count = 0;
    for (const Vector2& corner : convex) {
        const b2Vec2 p = ToB2(ToBody(corner));
        if (!p.IsValid()) return; // a corner that is not finite: Box2D cannot hull the piece
        bool merged = false;
        for (int i = 0; i < count && !merged; ++i)
            merged = b2DistanceSquared(p, points[i]) < kWeld * kWeld;
        if (!merged) points[count++] = p;
    }
    if (count < 3) return;
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % count];
        area += a.x * b.y - a.y * b.x;
    }
    if (std::fabs(area) * 0.5f < 4.0f * b2_linearSlop * b2_linearSlop) return;
    b2PolygonShape polygon;
    polygon.Set(points, count);
    Add(polygon);
}

} // namespace detail

void Collider2D::OnEnable() {
    Engine::Current().GetSystem<PhysicsSystem2D>().AddCollider(this);
}

void Collider2D::OnDisable() {
    if (PhysicsSystem2D* system = PhysicsSystem2D::Find()) system->RemoveCollider(this);
}

void Collider2D::MarkShapeDirty() {
    dirty_ = true;
    if (registered_)
        if (PhysicsSystem2D* system = PhysicsSystem2D::Find()) system->QueueRebuild(this);
}

void Collider2D::ForEachFixture(const std::function<void(b2Fixture*)>& visit) const {
    for (b2Fixture* f : fixtures_)
        visit(f);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // Rebuilt at the next step; the pairs it touches end as one kind and begin as the other.
    MarkShapeDirty();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    ForEachFixture([friction](b2Fixture* f) { f->SetFriction(friction); });
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ForEachFixture([bounciness](b2Fixture* f) { f->SetRestitution(bounciness); });
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return rigidbody_;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    bool inside = false;
    const b2Vec2 p = ToB2(point);
    ForEachFixture([&](b2Fixture* f) { inside = inside || f->TestPoint(p); });
    return inside;
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(detail::FixtureBuilder& builder) {
    builder.AddCircle({0.0f, 0.0f}, radius_);
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    edgeRadius_ = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(detail::FixtureBuilder& builder) {
    builder.AddBox({0.0f, 0.0f}, size_, edgeRadius_);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    pieces_ = DecomposePolygon(points_, b2_maxPolygonVertices);
    if (pieces_.empty() && !points_.empty())
        Debug::LogWarning("PolygonCollider2D: the points of " + name() + " make no area; it has no shape");
    MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(detail::FixtureBuilder& builder) {
    for (const auto& piece : pieces_)
        builder.AddPolygon(piece);
}

} // namespace engine
