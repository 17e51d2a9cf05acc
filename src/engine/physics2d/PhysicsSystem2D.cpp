// The 2D physics world: keeping Box2D in step with the components, the fixed step, and the contact
// dispatch per pair of colliders.
#include "engine/physics2d/PhysicsSystem2D.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/AreaEffector2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/PhysicsInternal.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TilemapCollider2D.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace engine {

namespace {

// Two colliders, by instance id, the smaller first.
using PairKey = std::pair<int, int>;

PairKey KeyOf(const Collider2D* a, const Collider2D* b) {
    const int ia = a->GetInstanceID(), ib = b->GetInstanceID();
    return ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
}

struct PairState {
    Ref<Collider2D> first; // the collider with the smaller id
    Ref<Collider2D> second;
    int touching = 0;     // touching fixture pairs now
    bool entered = false; // Enter has been sent
    bool trigger = false;
    // The pair ended as one kind (collision or trigger) and began again as the other before a dispatch.
    bool kindChanged = false;
    // Contacts of the last step, normals pointing from `second` towards `first`.
    std::vector<ContactPoint2D> points;
};

// The world pose of a transform in the plane.
struct Pose2D {
    Vector2 position;
    float angle; // radians
};

Pose2D PoseOf(const Transform* t) {
    const Vector3 p = t->position();
    return {{p.x, p.y}, t->eulerZ() * kDegToRad};
}

Vector2 ScaleOf(const Transform* t) {
    const Vector3 s = t->lossyScale();
    return {s.x, s.y};
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

bool Near(Vector2 a, Vector2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}

} // namespace

struct PhysicsSystem2D::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
    b2World world{b2Vec2(0.0f, -9.81f)};
    b2Body* ground = nullptr; // anchors joints to fixed world points
    uint32_t masks[32];
    int64_t steps = 0;

    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<DistanceJoint2D*> joints;
    std::map<PairKey, PairState> pairs;

    Impl() {
        std::fill(std::begin(masks), std::end(masks), 0xFFFFFFFFu);
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetDestructionListener(this);
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }

    // --- Box2D callbacks: they only record -------------------------------------------------------
    void BeginContact(b2Contact* contact) override {
        Collider2D* a = detail::ColliderOf(contact->GetFixtureA());
        Collider2D* b = detail::ColliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        PairState& pair = pairs[KeyOf(a, b)];
        if (!pair.first) {
            const bool aFirst = a->GetInstanceID() < b->GetInstanceID();
            pair.first = aFirst ? a : b;
            pair.second = aFirst ? b : a;
        }
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        if (pair.entered && pair.touching == 0 && trigger != pair.trigger) pair.kindChanged = true;
        pair.trigger = trigger;
        ++pair.touching;
    }

    void EndContact(b2Contact* contact) override {
        Collider2D* a = detail::ColliderOf(contact->GetFixtureA());
        Collider2D* b = detail::ColliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        auto it = pairs.find(KeyOf(a, b));
        if (it != pairs.end() && it->second.touching > 0) --it->second.touching;
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = detail::ColliderOf(fa);
        const Collider2D* b = detail::ColliderOf(fb);
        if (!a || !b) return true;
        const int la = a->layer_, lb = b->layer_;
        return (masks[la] >> lb & 1u) && (masks[lb] >> la & 1u);
    }

    void SayGoodbye(b2Joint* joint) override {
        for (DistanceJoint2D* j : joints)
            if (j->joint_ == joint) j->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}

    // --- keeping the world up to date ------------------------------------------------------------
    Rigidbody2D* FindBodyFor(Collider2D* collider) {
        for (Transform* t = collider->transform(); t; t = t->parent()) {
            if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
        }
        return nullptr;
    }

    void Detach(Collider2D* c) {
        Rigidbody2D* rb = c->rigidbody_;
        if (c->body_) {
            if (c->ownsBody_) {
                world.DestroyBody(c->body_); // its fixtures with it
            } else {
                b2Body* body = c->body_;
                c->ForEachFixture([body](b2Fixture* f) { body->DestroyFixture(f); });
            }
        }
        c->ForgetFixtures();
        c->body_ = nullptr;
        c->rigidbody_ = nullptr;
        c->ownsBody_ = false;
        if (rb && rb->body_) rb->ApplyMass();
    }

    void Attach(Collider2D* c) {
        Transform* t = c->transform();
        Rigidbody2D* rb = FindBodyFor(c);
        Vector2 position{0.0f, 0.0f};
        float angle = 0.0f;
        if (rb) {
            c->body_ = rb->body_;
            c->rigidbody_ = rb;
            if (rb->gameObject() != c->gameObject()) {
                const Pose2D body = PoseOf(rb->transform());
                const Pose2D own = PoseOf(t);
                const Vector2 d = own.position - body.position;
                const float cs = std::cos(-body.angle), sn = std::sin(-body.angle);
                position = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
                angle = own.angle - body.angle;
            }
        } else {
            const Pose2D own = PoseOf(t);
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(own.position);
            def.angle = own.angle;
            c->body_ = world.CreateBody(&def);
            c->ownsBody_ = true;
        }
        c->builtPosition_ = position;
        c->builtAngle_ = angle;
        c->builtScale_ = ScaleOf(t);
        c->layer_ = c->gameObject()->layer();
        detail::FixtureBuilder builder(*c, c->body_, position, angle, c->builtScale_);
        c->BuildShapes(builder);
        c->AdoptFixtures(builder.fixtures());
        c->builtVersion_ = t->version();
        c->dirty_ = false;
        if (rb) rb->ApplyMass();
    }

    // Whether a collider's place relative to its body differs from the one its fixtures were built for.
    bool MovedOnBody(Collider2D* c) {
        Transform* t = c->transform();
        if (!Near(ScaleOf(t), c->builtScale_)) return true;
        if (!c->rigidbody_ || c->rigidbody_->gameObject() == c->gameObject()) return false;
        const Pose2D body = PoseOf(c->rigidbody_->transform());
        const Pose2D own = PoseOf(t);
        const Vector2 d = own.position - body.position;
        const float cs = std::cos(-body.angle), sn = std::sin(-body.angle);
        const Vector2 position{cs * d.x - sn * d.y, sn * d.x + cs * d.y};
        return !Near(position, c->builtPosition_) || !Near(own.angle - body.angle, c->builtAngle_);
    }

    void SyncColliders() {
        for (size_t i = 0; i < colliders.size(); ++i) {
            Collider2D* c = colliders[i];
            if (c->dirty_ || !c->body_) {
                Detach(c);
                Attach(c);
                continue;
            }
            if (c->gameObject()->layer() != c->layer_) {
                c->layer_ = c->gameObject()->layer();
                c->ForEachFixture([](b2Fixture* f) { f->Refilter(); });
            }
            Transform* t = c->transform();
            if (t->version() == c->builtVersion_) continue;
            c->builtVersion_ = t->version();
            if (c->ownsBody_) {
                if (!Near(ScaleOf(t), c->builtScale_)) {
                    Detach(c);
                    Attach(c);
                } else {
                    const Pose2D own = PoseOf(t);
                    c->body_->SetTransform(ToB2(own.position), own.angle);
                }
            } else if (MovedOnBody(c)) {
                Detach(c);
                Attach(c);
            }
        }
    }

    void SyncBodies() {
        for (Rigidbody2D* rb : bodies) {
            Transform* t = rb->transform();
            if (t->version() == rb->syncedVersion_) continue;
            const Pose2D pose = PoseOf(t);
            rb->body_->SetTransform(ToB2(pose.position), pose.angle);
            rb->body_->SetAwake(true);
            rb->frozenPosition_ = pose.position;
            rb->syncedVersion_ = t->version();
        }
    }

    void SyncJoints() {
        for (DistanceJoint2D* j : joints) {
            Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
            Rigidbody2D* other = j->connectedBody.Get();
            const bool ready = own && own->body_ && (!j->connectedBody || (other && other->body_));
            if (j->joint_ && (!ready || own != j->jointBodyA_ || other != j->jointBodyB_)) {
                world.DestroyJoint(j->joint_);
                j->joint_ = nullptr;
            }
            if (j->joint_ || !ready) continue;
            b2DistanceJointDef def;
            def.bodyA = own->body_;
            def.bodyB = other ? other->body_ : ground;
            def.localAnchorA = ToB2(j->anchor);
            def.localAnchorB = ToB2(j->connectedAnchor);
            def.length = j->distance_;
            def.maxLength = j->distance_;
            def.minLength = j->maxDistanceOnly ? 0.0f : j->distance_;
            def.stiffness = 0.0f;
            def.damping = 0.0f;
            def.collideConnected = false;
            j->joint_ = world.CreateJoint(&def);
            j->jointBodyA_ = own;
            j->jointBodyB_ = other;
        }
    }

    void Sync() {
        SyncColliders();
        SyncBodies();
        SyncJoints();
    }

    // --- forces before the step --------------------------------------------------------------------
    void ApplyEffectors() {
        std::set<std::pair<const AreaEffector2D*, b2Body*>> pushed;
        for (auto& [key, pair] : pairs) {
            if (!pair.trigger || pair.touching == 0) continue;
            Collider2D* sides[2] = {pair.first.Get(), pair.second.Get()};
            for (int s = 0; s < 2; ++s) {
                Collider2D* area = sides[s];
                Collider2D* other = sides[1 - s];
                if (!area || !other || !area->isTrigger() || !area->isActiveAndEnabled()) continue;
                auto* effector = area->GetComponent<AreaEffector2D>();
                if (!effector || !effector->isActiveAndEnabled()) continue;
                Rigidbody2D* rb = other->rigidbody_;
                if (!rb || !rb->body_ || rb->type_ != RigidbodyType2D::Dynamic) continue;
                if (rb->body_ == area->body_) continue;
                if (!(effector->colliderMask >> other->gameObject()->layer() & 1u)) continue;
                if (!pushed.insert({effector, rb->body_}).second) continue;
                b2Body* body = rb->body_;
                float angle = effector->forceAngle;
                if (!effector->useGlobalAngle) angle += effector->transform()->eulerZ();
                float magnitude = effector->forceMagnitude;
                if (effector->forceVariation != 0.0f)
                    magnitude += Random::Range(-effector->forceVariation, effector->forceVariation);
                b2Vec2 force(std::cos(angle * kDegToRad) * magnitude,
                             std::sin(angle * kDegToRad) * magnitude);
                if (effector->drag != 0.0f)
                    force -= (effector->drag * body->GetMass()) * body->GetLinearVelocity();
                body->ApplyForceToCenter(force, true);
                if (effector->angularDrag != 0.0f)
                    body->ApplyTorque(
                        -effector->angularDrag * body->GetInertia() * body->GetAngularVelocity(), true);
            }
        }
    }

    // --- after the step ------------------------------------------------------------------------------
    void WriteBack() {
        for (Rigidbody2D* rb : bodies) {
            b2Body* body = rb->body_;
            const int frozen = rb->constraints_;
            if (frozen & RigidbodyConstraints2D::FreezePosition) {
                b2Vec2 p = body->GetPosition();
                b2Vec2 v = body->GetLinearVelocity();
                if (frozen & RigidbodyConstraints2D::FreezePositionX) p.x = rb->frozenPosition_.x, v.x = 0.0f;
                if (frozen & RigidbodyConstraints2D::FreezePositionY) p.y = rb->frozenPosition_.y, v.y = 0.0f;
                body->SetTransform(p, body->GetAngle());
                body->SetLinearVelocity(v);
            }
            if (rb->type_ == RigidbodyType2D::Static || !body->IsAwake()) continue;
            Transform* t = rb->transform();
            const b2Vec2 p = body->GetPosition();
            const float z = t->position().z;
            t->SetPosition({p.x, p.y, z});
            t->SetEulerZ(body->GetAngle() * kRadToDeg);
            rb->syncedVersion_ = t->version();
        }
    }

    void CollectContactPoints() {
        for (auto& [key, pair] : pairs)
            pair.points.clear();
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching() || !c->IsEnabled()) continue;
            b2Fixture* fa = c->GetFixtureA();
            b2Fixture* fb = c->GetFixtureB();
            if (fa->IsSensor() || fb->IsSensor()) continue;
            Collider2D* a = detail::ColliderOf(fa);
            Collider2D* b = detail::ColliderOf(fb);
            if (!a || !b || a == b) continue;
            auto it = pairs.find(KeyOf(a, b));
            if (it == pairs.end()) continue;
            b2WorldManifold manifold;
            c->GetWorldManifold(&manifold);
            // Box2D's normal points from A to B; ours points towards `first`.
            const float towardsFirst = a->GetInstanceID() < b->GetInstanceID() ? -1.0f : 1.0f;
            const int count = c->GetManifold()->pointCount;
            for (int i = 0; i < count; ++i)
                it->second.points.push_back({FromB2(manifold.points[i]),
                                             FromB2(manifold.normal) * towardsFirst,
                                             manifold.separations[i]});
        }
        for (auto& [key, pair] : pairs)
            std::sort(pair.points.begin(), pair.points.end(),
                      [](const ContactPoint2D& x, const ContactPoint2D& y) {
                          return x.point.x != y.point.x ? x.point.x < y.point.x : x.point.y < y.point.y;
                      });
    }

    enum class Phase { Enter, Stay, Exit };

    static Vector2 VelocityOf(Collider2D* c) {
        if (!c || !c->rigidbody_ || !c->rigidbody_->body_) return {0.0f, 0.0f};
        return FromB2(c->rigidbody_->body_->GetLinearVelocity());
    }

    // Calls `call` on every active and enabled component of an object. Objects are never deleted during
    // a dispatch (destruction waits for the end of the frame); components added meanwhile are reached
    // by index, so a handler may add or remove components safely.
    template <class Call>
    static void ForEachListener(GameObject* object, const Call& call) {
        const auto& components = object->components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* comp = components[i].get();
            if (comp && comp->isActiveAndEnabled()) call(comp);
        }
    }

    // The collider's object hears about the pair, then its body's object if that is another one.
    template <class Call>
    static void ForEachListenerOf(Collider2D* c, const Call& call) {
        if (!c) return;
        GameObject* own = c->gameObject();
        GameObject* bodyObject = c->rigidbody_ ? c->rigidbody_->gameObject() : nullptr;
        ForEachListener(own, call);
        if (bodyObject && bodyObject != own) ForEachListener(bodyObject, call);
    }

    static void Deliver(Phase phase, const PairState& pair, Collider2D* own, Collider2D* other, bool ownIsFirst) {
        if (!own) return;
        if (pair.trigger) {
            ForEachListenerOf(own, [&](Component* comp) {
                if (phase == Phase::Enter) comp->OnTriggerEnter2D(other);
                else if (phase == Phase::Stay) comp->OnTriggerStay2D(other);
                else comp->OnTriggerExit2D(other);
            });
            return;
        }
        Collision2D collision;
        collision.collider = other;
        collision.otherCollider = own;
        collision.rigidbody = other ? other->attachedRigidbody() : nullptr;
        collision.gameObject = other ? other->gameObject() : nullptr;
        collision.relativeVelocity = VelocityOf(other) - VelocityOf(own);
        collision.contacts = pair.points;
        if (!ownIsFirst)
            for (ContactPoint2D& p : collision.contacts)
                p.normal = -p.normal;
        ForEachListenerOf(own, [&](Component* comp) {
            if (phase == Phase::Enter) comp->OnCollisionEnter2D(collision);
            else if (phase == Phase::Stay) comp->OnCollisionStay2D(collision);
            else comp->OnCollisionExit2D(collision);
        });
    }

    void Dispatch() {
        CollectContactPoints();
        // Handlers cannot add pairs (contacts begin only inside a step) and only this loop erases them,
        // so the map can be walked while they run.
        for (auto it = pairs.begin(); it != pairs.end();) {
            PairState& pair = it->second;
            Phase phase;
            if (pair.touching > 0) {
                phase = pair.entered ? Phase::Stay : Phase::Enter;
                pair.entered = true;
            } else if (pair.entered) {
                phase = Phase::Exit;
            } else {
                it = pairs.erase(it); // began and ended between two dispatches
                continue;
            }
            if (pair.kindChanged && phase == Phase::Stay) {
                // A switch between trigger and solid: the old kind ends, the new one begins.
                pair.kindChanged = false;
                pair.trigger = !pair.trigger;
                Deliver(Phase::Exit, pair, pair.first.Get(), pair.second.Get(), true);
                Deliver(Phase::Exit, pair, pair.second.Get(), pair.first.Get(), false);
                pair.trigger = !pair.trigger;
                phase = Phase::Enter;
            }
            Deliver(phase, pair, pair.first.Get(), pair.second.Get(), true);
            Deliver(phase, pair, pair.second.Get(), pair.first.Get(), false);
            it = phase == Phase::Exit ? pairs.erase(it) : std::next(it);
        }
    }
};

PhysicsSystem2D::PhysicsSystem2D() : impl_(std::make_unique<Impl>()) {}

PhysicsSystem2D::~PhysicsSystem2D() {
    // Components outlive nothing here: the engine unloads its scenes before its systems go.
    for (Collider2D* c : impl_->colliders) {
        c->body_ = nullptr;
        c->ForgetFixtures();
    }
    for (Rigidbody2D* rb : impl_->bodies)
        rb->body_ = nullptr;
    for (DistanceJoint2D* j : impl_->joints)
        j->joint_ = nullptr;
}

PhysicsSystem2D* PhysicsSystem2D::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<PhysicsSystem2D>() : nullptr;
}

b2World& PhysicsSystem2D::world() {
    return impl_->world;
}

Vector2 PhysicsSystem2D::gravity() const {
    return FromB2(impl_->world.GetGravity());
}

void PhysicsSystem2D::SetGravity(Vector2 gravity) {
    impl_->world.SetGravity(ToB2(gravity));
}

uint32_t PhysicsSystem2D::layerMask(int layer) const {
    return layer >= 0 && layer < 32 ? impl_->masks[layer] : 0u;
}

void PhysicsSystem2D::SetLayerMask(int layer, uint32_t mask) {
    if (layer < 0 || layer >= 32) {
        Debug::LogWarning("Physics2D: layer " + std::to_string(layer) + " is not 0..31");
        return;
    }
    impl_->masks[layer] = mask;
    // Existing contacts are checked again at the next step.
    for (Collider2D* c : impl_->colliders)
        c->ForEachFixture([](b2Fixture* f) { f->Refilter(); });
}

int64_t PhysicsSystem2D::stepCount() const {
    return impl_->steps;
}

Collider2D* PhysicsSystem2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    impl_->Sync();
    for (Collider2D* c : impl_->colliders)
        if ((layerMask >> c->gameObject()->layer() & 1u) && c->OverlapPoint(point)) return c;
    return nullptr;
}

void PhysicsSystem2D::Sync() {
    impl_->Sync();
}

void PhysicsSystem2D::OnFixedStep() {
    Impl& w = *impl_;
    w.Sync();
    w.ApplyEffectors();
    for (Rigidbody2D* rb : w.bodies) {
        if (!(rb->constraints_ & RigidbodyConstraints2D::FreezePosition)) continue;
        b2Vec2 v = rb->body_->GetLinearVelocity();
        if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0.0f;
        if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0.0f;
        rb->body_->SetLinearVelocity(v);
    }
    w.world.Step(Time::fixedDeltaTime(), 8, 3);
    ++w.steps;
    w.WriteBack();
    w.Dispatch();
}

void PhysicsSystem2D::AddBody(Rigidbody2D* rb) {
    impl_->bodies.push_back(rb);
}

void PhysicsSystem2D::RemoveBody(Rigidbody2D* rb) {
    auto& bodies = impl_->bodies;
    bodies.erase(std::remove(bodies.begin(), bodies.end(), rb), bodies.end());
    // Its fixtures go with it: the colliders on it find a new body at the next sync.
    for (Collider2D* c : impl_->colliders) {
        if (c->rigidbody_ != rb) continue;
        c->ForgetFixtures();
        c->body_ = nullptr;
        c->rigidbody_ = nullptr;
        c->dirty_ = true;
    }
}

void PhysicsSystem2D::AddCollider(Collider2D* c) {
    impl_->colliders.push_back(c);
    c->dirty_ = true;
}

void PhysicsSystem2D::RemoveCollider(Collider2D* c) {
    auto& colliders = impl_->colliders;
    colliders.erase(std::remove(colliders.begin(), colliders.end(), c), colliders.end());
    impl_->Detach(c);
}

void PhysicsSystem2D::AddJoint(DistanceJoint2D* j) {
    impl_->joints.push_back(j);
}

void PhysicsSystem2D::RemoveJoint(DistanceJoint2D* j) {
    auto& joints = impl_->joints;
    joints.erase(std::remove(joints.begin(), joints.end(), j), joints.end());
    if (j->joint_) impl_->world.DestroyJoint(j->joint_);
    j->joint_ = nullptr;
}

void PhysicsSystem2D::ReattachColliders(GameObject* root) {
    for (Collider2D* c : impl_->colliders)
        if (c->transform() == root->transform() || c->transform()->IsChildOf(root->transform()))
            c->dirty_ = true;
}

} // namespace engine
