#pragma once
// PhysicsSystem2D: the 2D physics world of an engine (over Box2D), as an engine system. Each fixed step it
//   1. brings the world up to date: bodies for new Rigidbody2Ds, fixtures for new or changed colliders,
//      bodies moved with their transforms, changed layers refiltered, joints made, effector forces;
//   2. steps the world by the fixed step (8 velocity and 3 position iterations);
//   3. writes the dynamic and kinematic bodies' poses back to their transforms;
//   4. dispatches the contacts of the step per pair of colliders (Enter, Stay, Exit), when creating and
//      destroying objects is safe.
// Components reach it through Engine::GetSystem; game code uses the components and Physics2D only.

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

class b2World;
class b2Body;

namespace engine {

class AreaEffector2D;
class Collider2D;
class DistanceJoint2D;
class Rigidbody2D;

class PhysicsSystem2D : public EngineSystem {
public:
    PhysicsSystem2D();
    ~PhysicsSystem2D() override;

    int order() const override { return 0; }
    void OnFixedStep() override;

    // Brings bodies, fixtures, layers and joints up to date without stepping (queries call it).
    void Sync();

    b2World& world();
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    uint32_t layerMask(int layer) const;
    void SetLayerMask(int layer, uint32_t mask);
    int64_t stepCount() const;
    // The first collider (in the order they were enabled) holding the point, on a layer of the mask.
    Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask);

    // Registration by the components.
    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void ConstraintsChanged();
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    // The collider's fixtures are rebuilt at the next sync.
    void QueueRebuild(Collider2D* collider);
    void AddJoint(DistanceJoint2D* joint);
    void RemoveJoint(DistanceJoint2D* joint);
    // Colliders under `root` (its object and descendants) look for their body again at the next sync.
    void ReattachColliders(GameObject* root);

    // The system of the current engine, or null when there is none or it has not been created.
    static PhysicsSystem2D* Find();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
