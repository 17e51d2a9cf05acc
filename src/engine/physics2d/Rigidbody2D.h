#pragma once
// Rigidbody2D: puts its object under 2D physics. The body follows the object's transform (moving the
// transform moves the body at the next step) and, being dynamic or kinematic, writes its pose back to the
// transform after each step. Colliders on the object and on its children without a body of their own
// belong to it and move with it.
//
// The mass is the one set here: adding, removing or toggling colliders never changes it (the rotational
// inertia follows the colliders' shapes, scaled to the mass). Angles are degrees, angular velocities
// degrees per second, torques in mass x units^2 x radians per second^2 as the physics engine uses them.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
// A body at rest falls asleep after half a second unless it may never sleep; sleeping bodies cost
// nothing per step and their contacts send no Stay callbacks until something wakes them.
enum class RigidbodySleepMode2D { StartAwake, NeverSleep };

// Flags of RigidbodyConstraints2D.
namespace RigidbodyConstraints2D {
constexpr int None = 0;
constexpr int FreezePositionX = 1;
constexpr int FreezePositionY = 2;
constexpr int FreezePosition = 3;
constexpr int FreezeRotation = 4;
constexpr int FreezeAll = 7;
} // namespace RigidbodyConstraints2D

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    float mass() const { return mass_; }
    void SetMass(float mass); // > 0
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag); // linear
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const; // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // The body's world pose (the transform's until the body exists).
    Vector2 position() const;
    float rotation() const; // degrees

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem2D;
    friend class TilemapCollider2D;
    void ApplySettings();
    void ApplyMass();

    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints2D::None;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    Vector2 pendingVelocity_{0.0f, 0.0f};
    float pendingAngularVelocity_ = 0.0f;
    Vector2 frozenPosition_{0.0f, 0.0f};
    uint64_t syncedVersion_ = 0;        // the transform version last written or read by physics
    bool placementWarned_ = false;      // a pose the physics refused has been reported
    int64_t listedStep_ = -1;           // the last physics step it took part in
    std::vector<Collider2D*> attached_; // the colliders with fixtures on this body
};

} // namespace engine
