// A body in the 2D world: its Box2D body lives while the component is enabled on an active object.
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/PhysicsInternal.h"
#include "engine/physics2d/PhysicsSystem2D.h"

namespace engine {

namespace {
b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    }
    return b2_dynamicBody;
}
} // namespace

// Makes the body from the transform's pose and the settings and velocities kept while there was
// none. The body must exist before ReattachColliders runs, since the colliders are to join it.
void Rigidbody2D::OnEnable() {
    PhysicsSystem2D& system = Engine::Current().GetSystem<PhysicsSystem2D>();
    Vector3 p = transform()->position();
    float angle = transform()->eulerZ() * kDegToRad;
    if (!Placeable({p.x, p.y}, angle)) {
        // The body starts at the origin instead, and its object goes there with it.
        detail::WarnUnplaceable(placementWarned_, gameObject(), {p.x, p.y}, "its body starts at the origin");
        // Only x, y and the angle are tested above, so z is kept unless it is itself infinite or
        // NaN.
        p = {0.0f, 0.0f, std::isfinite(p.z) ? p.z : 0.0f};
        angle = 0.0f;
        transform()->SetPosition(p);
        transform()->SetEulerZ(0.0f);
    }
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = b2Vec2(p.x, p.y);
    def.angle = angle;
    def.linearVelocity = engine::ToB2(pendingVelocity_);
    def.angularVelocity = pendingAngularVelocity_ * kDegToRad;
    // Leads from the Box2D body back to this component, so the body must not outlive it; OnDisable
    // destroys it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = system.world().CreateBody(&def);
    frozenPosition_ = {p.x, p.y};
    // Read after the possible reset to the origin, so that the reset's own writes do not look like
    // a later move of the transform.
    syncedVersion_ = transform()->version();
    ApplySettings();
    system.AddBody(this);
    // Colliders here and below belong to this body from now on.
    system.ReattachColliders(gameObject());
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    // Must come before DestroyBody, because both getters read the live body. The saved values go
    // into the next body's definition: one disabled at 5 units per second resumes at 5.
    pendingVelocity_ = velocity();
    pendingAngularVelocity_ = angularVelocity();
    if (PhysicsSystem2D* system = PhysicsSystem2D::Find()) {
        system->RemoveBody(this);
        system->world().DestroyBody(body_);
        // Colliders below that still exist look for another body (or their own static one).
        system->ReattachColliders(gameObject());
    }
    body_ = nullptr;
}

// The mass goes last: Box2D recomputes it from the fixtures when the type or the fixed rotation
// changes, which would undo an earlier ApplyMass.
void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    body_->SetType(ToB2(type_));
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetFixedRotation((constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0);
    body_->SetSleepingAllowed(sleepMode_ != RigidbodySleepMode2D::NeverSleep);
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    // Box2D works the mass out from the fixtures; ours is the one set here, with the shapes' inertia.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    if (data.mass > 0.0f) {
        // Box2D gives the inertia about the body's origin, so the share of the centre's offset is
        // taken off, the rest scaled by mass, and the offset put back for the new mass. With
        // fixtures of mass 2, centre (1, 0) and inertia 3, a set mass of 4 gives (3 - 2) * 2 + 4 =
        // 6.
        const float c2 = b2Dot(data.center, data.center);
        const float inertiaAtCentre = data.I - data.mass * c2;
        data.I = inertiaAtCentre * (mass_ / data.mass) + mass_ * c2;
    } else {
        // Fixtures without density, or none at all, leave no mass to scale from. A set mass of 3
        // then gets inertia 1.5 about the body's origin.
        data.center.SetZero();
        data.I = 0.5f * mass_; // a unit disc of this mass
    }
    data.mass = mass_;
    body_->SetMassData(&data);
    body_->SetFixedRotation((constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    ApplySettings();
}

void Rigidbody2D::SetMass(float mass) {
    // Negated so that NaN is refused too; the old mass then stays.
    if (!(mass > 0.0f)) {
        Debug::LogWarning("Rigidbody2D.SetMass: the mass must be above 0 (" + name() + ")");
        return;
    }
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetConstraints(int flags) {
    constraints_ = flags;
    if (PhysicsSystem2D* system = PhysicsSystem2D::Find()) system->ConstraintsChanged();
    if (body_) {
        body_->SetFixedRotation((flags & RigidbodyConstraints2D::FreezeRotation) != 0);
        // The body's present position becomes the frozen one at each call, even when the flags are
        // the same as before.
        const b2Vec2 p = body_->GetPosition();
        frozenPosition_ = {p.x, p.y};
    }
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : pendingVelocity_;
}

// Without a body the value waits for OnEnable; with one, OnDisable later overwrites it with the
// body's real velocity.
void Rigidbody2D::SetVelocity(Vector2 v) {
    pendingVelocity_ = v;
    if (body_) body_->SetLinearVelocity(engine::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vector2 Rigidbody2D::position() const {
    if (body_) return FromB2(body_->GetPosition());
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : transform()->eulerZ();
}

// Without a body the push is lost, unlike a velocity set then. An impulse changes the velocity at
// once, 6 on a mass of 2 adding 3 units per second, while a force acts over the next step. Box2D
// ignores both on bodies that are not dynamic.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
    else
        body_->ApplyForceToCenter(engine::ToB2(force), true);
}

// A point away from the centre of mass also turns the body.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPoint), true);
    else
        body_->ApplyForce(engine::ToB2(force), engine::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

} // namespace engine
