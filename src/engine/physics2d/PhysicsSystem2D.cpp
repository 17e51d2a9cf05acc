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
#include <set>
#include <sstream>
#include <unordered_map>
#include <utility>

namespace engine {

namespace detail {

void WarnUnplaceable(bool& warned, const GameObject* object, Vector2 position, const char* outcome) {
    if (warned) return;
    warned = true;
    std::ostringstream text;
    text << "Physics2D: '" << (object ? object->name() : std::string("?")) << "' was put at (" << position.x
         << ", " << position.y << "), which is not finite or is more than " << kMaxPlacement
         << " m out; refused, " << outcome;
    Debug::LogWarning(text.str());
}

} // namespace detail

namespace {

// Two colliders, by instance id, the smaller in the high half: ordering keys orders pairs by their
// first collider, then their second.
using PairKey = uint64_t;

PairKey KeyOf(const Collider2D* a, const Collider2D* b) {
    // Instance ids are positive and count up, so they order as unsigned numbers too.
    const auto ia = static_cast<uint32_t>(a->GetInstanceID());
    const auto ib = static_cast<uint32_t>(b->GetInstanceID());
    return ia < ib ? (PairKey{ia} << 32 | ib) : (PairKey{ib} << 32 | ia);
}

struct PairState {
    PairKey key = 0;
    Ref<Collider2D> first; // the collider with the smaller id
    Ref<Collider2D> second;
    int touching = 0;     // touching fixture pairs now
    bool entered = false; // Enter has been sent
    bool trigger = false;
    // The pair ended as one kind (collision or trigger) and began again as the other before a dispatch.
    bool kindChanged = false;
    // The step this pair was last put on the dispatch list (a pair is dispatched once per step).
    int64_t listedStep = -1;
    // Its last contact ended while a dispatch was running (a handler rebuilt or removed a collider): the
    // next step tells whether it really ended or began again at once, as a rebuild between steps does.
    bool endedInDispatch = false;
    // Per side (first, second): the body's object that heard Enter, when it is not the collider's own.
    // If the collider moves to another body mid-contact the old object gets its Exit and the new one an
    // Enter, and an Exit reaches it even when the collider itself is gone.
    Ref<GameObject> bodyHeard[2];
    // Contacts of the dispatch, normals pointing from `second` towards `first`; read from the world the
    // first time a handler asks (`pointsRead`).
    std::vector<ContactPoint2D> points;
    bool pointsRead = false;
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

// A transform's pose in the space of a body's transform (an ancestor of it).
Pose2D PoseOnBody(const Transform* t, const Transform* body) {
    const Pose2D b = PoseOf(body);
    const Pose2D own = PoseOf(t);
    const Vector2 d = own.position - b.position;
    const float cs = std::cos(-b.angle), sn = std::sin(-b.angle);
    return {{cs * d.x - sn * d.y, sn * d.x + cs * d.y}, own.angle - b.angle};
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
    std::vector<Collider2D*> colliders;        // in the order they were enabled
    std::vector<Collider2D*> rebuildQueue;     // to attach or rebuild at the next sync
    std::vector<Collider2D*> watchedColliders; // checked every sync (see SetWatched)
    std::vector<Collider2D*> watchedScratch;
    uint64_t seenLayerChanges = 0; // GameObject::layerChanges() at the last sync
    std::vector<DistanceJoint2D*> joints;
    // Every pair of colliders touching (or that touched since the last dispatch).
    std::unordered_map<PairKey, PairState> pairs;
    // Pairs whose contacts began or ended since the last dispatch; they hear about it even when both
    // bodies have fallen asleep meanwhile.
    std::vector<PairKey> changed;
    // Touching trigger pairs, in key order, for the area effectors.
    std::set<PairKey> triggersTouching;
    std::vector<PairState*> dispatchList;   // reused from step to step
    std::vector<Rigidbody2D*> awakeBodies;  // awake after the last step
    std::vector<Rigidbody2D*> awakeBefore;  // awake after the step before that
    std::vector<Rigidbody2D*> stepBodies;   // took part in the last step
    std::vector<Rigidbody2D*> frozenBodies; // with a frozen position axis
    bool frozenListed = false;              // frozenBodies is up to date
    bool dispatching = false;               // handlers are running

    Impl() {
        std::fill(std::begin(masks), std::end(masks), 0xFFFFFFFFu);
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetDestructionListener(this);
        pairs.reserve(1024);
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }

    // --- Box2D callbacks: they only record -------------------------------------------------------
    void BeginContact(b2Contact* contact) override {
        Collider2D* a = detail::ColliderOf(contact->GetFixtureA());
        Collider2D* b = detail::ColliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        const PairKey key = KeyOf(a, b);
        PairState& pair = pairs[key];
        if (!pair.first) {
            const bool aFirst = a->GetInstanceID() < b->GetInstanceID();
            pair.key = key;
            pair.first = aFirst ? a : b;
            pair.second = aFirst ? b : a;
        }
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        if (pair.touching == 0) {
            if (pair.entered && trigger != pair.trigger) pair.kindChanged = true;
            changed.push_back(key);
        }
        pair.trigger = trigger;
        if (trigger)
            triggersTouching.insert(key);
        else
            triggersTouching.erase(key);
        ++pair.touching;
    }

    void EndContact(b2Contact* contact) override {
        Collider2D* a = detail::ColliderOf(contact->GetFixtureA());
        Collider2D* b = detail::ColliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        const PairKey key = KeyOf(a, b);
        auto it = pairs.find(key);
        if (it == pairs.end() || it->second.touching == 0) return;
        if (--it->second.touching == 0) {
            changed.push_back(key);
            triggersTouching.erase(key);
            if (dispatching) it->second.endedInDispatch = true;
        }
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

    // Colliders placed relative to something that can move (a child of a body moves on it; one with a
    // static body of its own follows its transform) are checked every step; one on its body's own object
    // only when it is queued or its body's transform is changed from outside.
    void SetWatched(Collider2D* c, bool watched) {
        if (c->watched_ == watched) return;
        c->watched_ = watched;
        if (watched)
            watchedColliders.push_back(c);
        else
            watchedColliders.erase(std::remove(watchedColliders.begin(), watchedColliders.end(), c),
                                   watchedColliders.end());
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
        if (rb) {
            rb->attached_.erase(std::remove(rb->attached_.begin(), rb->attached_.end(), c),
                                rb->attached_.end());
            if (rb->body_) rb->ApplyMass();
        }
    }

    void Attach(Collider2D* c) {
        Transform* t = c->transform();
        Rigidbody2D* rb = FindBodyFor(c);
        Vector2 position{0.0f, 0.0f};
        float angle = 0.0f;
        if (rb) {
            c->body_ = rb->body_;
            c->rigidbody_ = rb;
            rb->attached_.push_back(c);
            if (rb->gameObject() != c->gameObject()) {
                const Pose2D onBody = PoseOnBody(t, rb->transform());
                position = onBody.position;
                angle = onBody.angle;
            }
        } else {
            Pose2D own = PoseOf(t);
            if (!Placeable(own.position, own.angle)) {
                detail::WarnUnplaceable(c->placementWarned_, c->gameObject(), own.position,
                                        "its shapes are built at the origin");
                own = {{0.0f, 0.0f}, 0.0f};
            }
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
        SetWatched(c, !rb || rb->gameObject() != c->gameObject());
        if (rb) {
            c->builtRelVersion_ = RelativeVersion(c);
            rb->ApplyMass();
            // A body whose shape changed has to look at its contacts again.
            rb->body_->SetAwake(true);
        } else {
            WakeAround(c->body_);
        }
    }

    void Rebuild(Collider2D* c) {
        Detach(c);
        Attach(c);
    }

    // The newest local change among the transforms from a collider's object up to its body's object (that
    // one excluded): what decides where the collider sits on its body. When the body's object is no longer
    // above it, nothing matches and the collider has to find its body again.
    static constexpr uint64_t kNotOnItsBody = ~uint64_t{0};
    static uint64_t RelativeVersion(const Collider2D* c) {
        const Transform* bodyTransform = c->rigidbody_->transform();
        uint64_t v = 0;
        for (const Transform* t = c->transform(); t != bodyTransform; t = t->parent()) {
            if (!t) return kNotOnItsBody;
            v = std::max(v, t->localVersion());
        }
        return v;
    }

    // Box2D leaves waking to the game when a static shape appears, jumps or changes layer: the sleeping
    // bodies whose shapes overlap the static body's (or rested on it) have to look again, or they would
    // hang in the air or sit inside it.
    struct Waker : b2QueryCallback {
        const b2Body* except;
        explicit Waker(const b2Body* self) : except(self) {}
        bool ReportFixture(b2Fixture* fixture) override {
            b2Body* body = fixture->GetBody();
            if (body != except && body->GetType() != b2_staticBody) body->SetAwake(true);
            return true;
        }
    };
    void WakeAround(b2Body* body) {
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
            e->other->SetAwake(true);
        bool any = false;
        b2AABB box;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                if (any)
                    box.Combine(f->GetAABB(i));
                else
                    box = f->GetAABB(i);
                any = true;
            }
        if (!any) return;
        Waker waker(body);
        world.QueryAABB(&waker, box);
    }

    // Whether a child collider's place on its body differs from the one its fixtures were built for.
    static bool MovedOnBody(Collider2D* c) {
        Transform* t = c->transform();
        if (!Near(ScaleOf(t), c->builtScale_)) return true;
        const Pose2D onBody = PoseOnBody(t, c->rigidbody_->transform());
        return !Near(onBody.position, c->builtPosition_) || !Near(onBody.angle, c->builtAngle_);
    }

    void SyncColliders() {
        // New, reshaped, switched and re-parented colliders (swapped out: nothing here queues more, but
        // the list must not change under the loop if that ever changes).
        if (!rebuildQueue.empty()) {
            std::vector<Collider2D*> queue;
            queue.swap(rebuildQueue);
            for (Collider2D* c : queue) {
                c->queued_ = false;
                if (c->dirty_ || !c->body_) Rebuild(c);
            }
        }
        // Layer changes anywhere: refilter the colliders whose object changed layer.
        if (GameObject::layerChanges() != seenLayerChanges) {
            seenLayerChanges = GameObject::layerChanges();
            for (Collider2D* c : colliders) {
                if (c->gameObject()->layer() == c->layer_ || !c->body_) continue;
                c->layer_ = c->gameObject()->layer();
                c->ForEachFixture([](b2Fixture* f) { f->Refilter(); });
                // Contacts the new layer rules out end at the next step (waking what touched them), and a
                // sleeping body only begins new ones once awake.
                if (c->body_->GetType() == b2_staticBody)
                    WakeAround(c->body_);
                else
                    c->body_->SetAwake(true);
            }
        }
        // Rebuilding removes from the watched list: walk a copy.
        watchedScratch.assign(watchedColliders.begin(), watchedColliders.end());
        for (Collider2D* c : watchedScratch) {
            if (!c->watched_ || !c->body_) continue;
            Transform* t = c->transform();
            if (c->ownsBody_) {
                const uint64_t version = t->version();
                if (version == c->builtVersion_) continue;
                c->builtVersion_ = version;
                if (!Near(ScaleOf(t), c->builtScale_) || FindBodyFor(c)) {
                    Rebuild(c); // rescaled, or now under a body
                } else if (const Pose2D own = PoseOf(t); Placeable(own.position, own.angle)) {
                    c->body_->SetTransform(ToB2(own.position), own.angle);
                    WakeAround(c->body_);
                } else {
                    detail::WarnUnplaceable(c->placementWarned_, c->gameObject(), own.position,
                                            "its shapes stay where they were");
                }
            } else {
                const uint64_t version = RelativeVersion(c);
                if (version == c->builtRelVersion_) continue;
                if (version == kNotOnItsBody || FindBodyFor(c) != c->rigidbody_ || MovedOnBody(c))
                    Rebuild(c);
                else
                    c->builtRelVersion_ = version;
            }
        }
    }

    // Bodies whose transforms were changed by the game (not by the physics write-back) jump there; their
    // colliders are rebuilt if the change rescaled them.
    void SyncBodies() {
        for (Rigidbody2D* rb : bodies) {
            Transform* t = rb->transform();
            const uint64_t version = t->version();
            if (version == rb->syncedVersion_) continue;
            const Pose2D pose = PoseOf(t);
            if (!Placeable(pose.position, pose.angle)) {
                // Refused: the object goes back where its body is.
                detail::WarnUnplaceable(rb->placementWarned_, rb->gameObject(), pose.position,
                                        "it stays where it was");
                const b2Vec2 p = rb->body_->GetPosition();
                const float z = t->position().z;
                t->SetPosition({p.x, p.y, std::isfinite(z) ? z : 0.0f});
                t->SetEulerZ(rb->body_->GetAngle() * kRadToDeg);
                rb->syncedVersion_ = t->version();
                continue;
            }
            rb->body_->SetTransform(ToB2(pose.position), pose.angle);
            rb->body_->SetAwake(true);
            if (rb->type_ == RigidbodyType2D::Static) WakeAround(rb->body_);
            rb->frozenPosition_ = pose.position;
            rb->syncedVersion_ = version;
            for (Collider2D* c : rb->attached_)
                if (!Near(ScaleOf(c->transform()), c->builtScale_)) QueueRebuild(c);
        }
    }

    void QueueRebuild(Collider2D* c) {
        c->dirty_ = true;
        if (c->queued_) return;
        c->queued_ = true;
        rebuildQueue.push_back(c);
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
        SyncBodies();
        SyncColliders();
        SyncJoints();
    }

    // --- forces before the step --------------------------------------------------------------------
    void ApplyEffectors() {
        if (triggersTouching.empty()) return;
        std::set<std::pair<const AreaEffector2D*, b2Body*>> pushed;
        for (const PairKey key : triggersTouching) {
            auto found = pairs.find(key);
            if (found == pairs.end()) continue;
            const PairState& pair = found->second;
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
        std::swap(awakeBodies, awakeBefore);
        awakeBodies.clear();
        for (Rigidbody2D* rb : bodies) {
            b2Body* body = rb->body_;
            if (!body->IsAwake()) continue; // static bodies never are
            awakeBodies.push_back(rb);
            const int frozen = rb->constraints_;
            if (frozen & RigidbodyConstraints2D::FreezePosition) {
                b2Vec2 p = body->GetPosition();
                b2Vec2 v = body->GetLinearVelocity();
                if (frozen & RigidbodyConstraints2D::FreezePositionX) p.x = rb->frozenPosition_.x, v.x = 0.0f;
                if (frozen & RigidbodyConstraints2D::FreezePositionY) p.y = rb->frozenPosition_.y, v.y = 0.0f;
                body->SetTransform(p, body->GetAngle());
                body->SetLinearVelocity(v);
            }
            Transform* t = rb->transform();
            const b2Vec2 p = body->GetPosition();
            const float z = t->position().z;
            t->SetPosition({p.x, p.y, z});
            t->SetEulerZ(body->GetAngle() * kRadToDeg);
        }
        // Versions are read once all are written: a body may sit under another body's object, and its
        // transform moving along with that one is no move of the game's. An awake one was written above;
        // a sleeping one is put back where its body is.
        for (Rigidbody2D* rb : bodies) {
            Transform* t = rb->transform();
            if (t->version() != rb->syncedVersion_ && !rb->body_->IsAwake()) {
                const b2Vec2 p = rb->body_->GetPosition();
                t->SetPosition({p.x, p.y, t->position().z});
                t->SetEulerZ(rb->body_->GetAngle() * kRadToDeg);
            }
            rb->syncedVersion_ = t->version();
        }
        // The bodies that took part in the step: awake when it began or when it ended. One awake when it
        // began was awake after the last step too, or was woken since and cannot have fallen asleep again
        // within one step (sleep takes half a second at rest).
        stepBodies.clear();
        for (const std::vector<Rigidbody2D*>* list : {&awakeBefore, &awakeBodies})
            for (Rigidbody2D* rb : *list) {
                if (rb->listedStep_ == steps) continue;
                rb->listedStep_ = steps;
                stepBodies.push_back(rb);
            }
    }

    // The body whose contact list is searched for a pair's contacts: a moving one (the other may be the
    // tile field's static body, with a contact for everything resting on it).
    static b2Body* SearchBodyOf(const PairState& pair) {
        Collider2D* first = pair.first.Get();
        Collider2D* second = pair.second.Get();
        b2Body* a = first ? first->body_ : nullptr;
        b2Body* b = second ? second->body_ : nullptr;
        if (a && a->GetType() != b2_staticBody) return a;
        return b;
    }

    // The contact points of a touching solid pair, from the manifolds of its fixture pairs.
    static void GatherPoints(PairState& pair) {
        pair.points.clear();
        pair.pointsRead = true;
        if (pair.touching == 0 || pair.trigger) return;
        Collider2D* first = pair.first.Get();
        Collider2D* second = pair.second.Get();
        b2Body* body = SearchBodyOf(pair);
        if (!first || !second || !body) return;
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            if (!c->IsTouching() || !c->IsEnabled()) continue;
            b2Fixture* fa = c->GetFixtureA();
            b2Fixture* fb = c->GetFixtureB();
            if (fa->IsSensor() || fb->IsSensor()) continue;
            Collider2D* a = detail::ColliderOf(fa);
            Collider2D* b = detail::ColliderOf(fb);
            const bool aIsFirst = a == first && b == second;
            if (!aIsFirst && !(a == second && b == first)) continue;
            b2WorldManifold manifold;
            c->GetWorldManifold(&manifold);
            // Box2D's normal points from A to B; ours points towards `first`.
            const float towardsFirst = aIsFirst ? -1.0f : 1.0f;
            const int count = c->GetManifold()->pointCount;
            for (int i = 0; i < count; ++i)
                pair.points.push_back({FromB2(manifold.points[i]), FromB2(manifold.normal) * towardsFirst,
                                       manifold.separations[i]});
        }
        std::sort(pair.points.begin(), pair.points.end(),
                  [](const ContactPoint2D& x, const ContactPoint2D& y) {
                      return x.point.x != y.point.x ? x.point.x < y.point.x : x.point.y < y.point.y;
                  });
    }

    void List(PairState& pair) {
        if (pair.listedStep == steps) return;
        pair.listedStep = steps;
        pair.endedInDispatch = false;
        dispatchList.push_back(&pair);
    }

    // The pairs to dispatch after a step: those that began or ended, and those touching with at least one
    // body that took part in the step (awake when it began or when it ended: a body pushed while at rest
    // keeps falling asleep at the end of a step and waking at the next push). Pairs whose bodies are all
    // asleep (or static) stay quiet until something wakes them, as in mainstream engines: a heap of resting
    // pieces costs nothing per step.
    void ListPairs() {
        dispatchList.clear();
        for (const PairKey key : changed)
            if (auto it = pairs.find(key); it != pairs.end()) List(it->second);
        changed.clear();
        for (Rigidbody2D* rb : stepBodies) {
            b2Body* body = rb->body_;
            for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
                b2Contact* c = e->contact;
                if (!c->IsTouching()) continue;
                // A contact between two bodies of the step is on both their lists: one of them takes it.
                const auto* other = reinterpret_cast<const Rigidbody2D*>(e->other->GetUserData().pointer);
                if (other && other->listedStep_ == steps && other < rb) continue;
                Collider2D* a = detail::ColliderOf(c->GetFixtureA());
                Collider2D* b = detail::ColliderOf(c->GetFixtureB());
                if (!a || !b || a == b) continue;
                if (auto it = pairs.find(KeyOf(a, b)); it != pairs.end()) List(it->second);
            }
        }
        std::sort(dispatchList.begin(), dispatchList.end(),
                  [](const PairState* x, const PairState* y) { return x->key < y->key; });
        for (PairState* pair : dispatchList)
            pair->pointsRead = false;
    }

    // Hands a collision its points when its handler first asks for them: the pair's, read once per
    // dispatch from the world as it is then, turned round for the pair's second collider.
    static void ReadPoints(const void* source, bool flip, std::vector<ContactPoint2D>& out) {
        auto& pair = *const_cast<PairState*>(static_cast<const PairState*>(source));
        if (!pair.pointsRead) GatherPoints(pair);
        out = pair.points;
        if (flip)
            for (ContactPoint2D& p : out)
                p.normal = -p.normal;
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
        // An object on its way out hears no more contacts (its partners still hear it leave).
        if (object->IsMarkedForDestruction()) return;
        const auto& components = object->components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* comp = components[i].get();
            // Like FixedUpdate, a component hears nothing before its Start.
            if (comp && comp->isActiveAndEnabled() && comp->started_ && !comp->IsDestroying()) call(comp);
        }
    }

    // Sends one phase of a pair to the listeners of one object.
    static void Send(Phase phase, PairState& pair, GameObject* to, Collider2D* own, Collider2D* other,
                     bool ownIsFirst) {
        if (!to) return;
        if (pair.trigger) {
            ForEachListener(to, [&](Component* comp) {
                if (phase == Phase::Enter)
                    comp->OnTriggerEnter2D(other);
                else if (phase == Phase::Stay)
                    comp->OnTriggerStay2D(other);
                else
                    comp->OnTriggerExit2D(other);
            });
            return;
        }
        Collision2D collision;
        collision.collider = other;
        collision.otherCollider = own;
        collision.rigidbody = other ? other->attachedRigidbody() : nullptr;
        collision.gameObject = other ? other->gameObject() : nullptr;
        collision.relativeVelocity = VelocityOf(other) - VelocityOf(own);
        if (phase != Phase::Exit) {
            collision.source_ = &ReadPoints;
            collision.pair_ = &pair;
            collision.flip_ = !ownIsFirst;
        }
        ForEachListener(to, [&](Component* comp) {
            if (phase == Phase::Enter)
                comp->OnCollisionEnter2D(collision);
            else if (phase == Phase::Stay)
                comp->OnCollisionStay2D(collision);
            else
                comp->OnCollisionExit2D(collision);
        });
    }

    // One side of a pair hears a phase: the collider's object, then its body's object if that is another
    // one (the one that heard Enter, see PairState::bodyHeard).
    static void Deliver(Phase phase, PairState& pair, bool firstSide) {
        Collider2D* own = firstSide ? pair.first.Get() : pair.second.Get();
        Collider2D* other = firstSide ? pair.second.Get() : pair.first.Get();
        Ref<GameObject>& heard = pair.bodyHeard[firstSide ? 0 : 1];
        GameObject* object = own ? own->gameObject() : nullptr;
        GameObject* body = own && own->rigidbody_ ? own->rigidbody_->gameObject() : nullptr;
        if (body == object) body = nullptr;
        Send(phase, pair, object, own, other, firstSide);
        GameObject* before = heard.Get();
        if (phase == Phase::Exit) {
            Send(Phase::Exit, pair, before, own, other, firstSide);
            heard = nullptr;
        } else if (phase == Phase::Enter || before == body) {
            Send(phase, pair, body, own, other, firstSide);
            heard = body;
        } else {
            Send(Phase::Exit, pair, before, own, other, firstSide);
            Send(Phase::Enter, pair, body, own, other, firstSide);
            heard = body;
        }
    }

    void Dispatch() {
        ListPairs();
        dispatching = true;
        // Handlers cannot add pairs (contacts begin only inside a step) and only this loop erases them,
        // each after its own turn, so the list stays valid while they run.
        for (PairState* listed : dispatchList) {
            PairState& pair = *listed;
            Phase phase;
            if (pair.touching == 0 && pair.endedInDispatch) continue; // decided after the next step
            if (pair.touching > 0) {
                phase = pair.entered ? Phase::Stay : Phase::Enter;
                pair.entered = true;
            } else if (pair.entered) {
                phase = Phase::Exit;
            } else {
                pairs.erase(pair.key); // began and ended between two dispatches
                continue;
            }
            if (pair.kindChanged && phase == Phase::Stay) {
                // A switch between trigger and solid: the old kind ends, the new one begins.
                pair.kindChanged = false;
                pair.trigger = !pair.trigger;
                Deliver(Phase::Exit, pair, true);
                Deliver(Phase::Exit, pair, false);
                pair.trigger = !pair.trigger;
                phase = Phase::Enter;
            }
            Deliver(phase, pair, true);
            Deliver(phase, pair, false);
            if (phase == Phase::Exit) pairs.erase(pair.key);
        }
        dispatching = false;
        dispatchList.clear();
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
    // Existing contacts are checked again at the next step; sleeping bodies wake to find new ones.
    for (Collider2D* c : impl_->colliders)
        c->ForEachFixture([](b2Fixture* f) { f->Refilter(); });
    for (Rigidbody2D* rb : impl_->bodies)
        rb->body_->SetAwake(true);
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
    if (!w.frozenListed) {
        w.frozenBodies.clear();
        for (Rigidbody2D* rb : w.bodies)
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePosition) w.frozenBodies.push_back(rb);
        w.frozenListed = true;
    }
    for (Rigidbody2D* rb : w.frozenBodies) {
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
    impl_->frozenListed = false;
}

void PhysicsSystem2D::RemoveBody(Rigidbody2D* rb) {
    for (auto* list : {&impl_->bodies, &impl_->awakeBodies, &impl_->awakeBefore, &impl_->stepBodies})
        list->erase(std::remove(list->begin(), list->end(), rb), list->end());
    impl_->frozenListed = false;
    // Its fixtures go with it: the colliders on it find a new body at the next sync.
    for (Collider2D* c : rb->attached_) {
        c->ForgetFixtures();
        c->body_ = nullptr;
        c->rigidbody_ = nullptr;
        impl_->QueueRebuild(c);
    }
    rb->attached_.clear();
}

void PhysicsSystem2D::ConstraintsChanged() {
    impl_->frozenListed = false;
}

void PhysicsSystem2D::AddCollider(Collider2D* c) {
    impl_->colliders.push_back(c);
    c->registered_ = true;
    impl_->QueueRebuild(c);
}

void PhysicsSystem2D::RemoveCollider(Collider2D* c) {
    auto& colliders = impl_->colliders;
    colliders.erase(std::remove(colliders.begin(), colliders.end(), c), colliders.end());
    c->registered_ = false;
    if (c->queued_) {
        auto& queue = impl_->rebuildQueue;
        queue.erase(std::remove(queue.begin(), queue.end(), c), queue.end());
        c->queued_ = false;
    }
    impl_->SetWatched(c, false);
    impl_->Detach(c);
}

void PhysicsSystem2D::QueueRebuild(Collider2D* c) {
    impl_->QueueRebuild(c);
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
            impl_->QueueRebuild(c);
}

} // namespace engine
