// The ground world: static Box2D bodies for the boxes, Move's sweep against them, and the trigger pairs.
#include "engine/ground/GroundPhysicsSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ground/BoxCollider.h"
#include "engine/ground/CharacterController.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The farthest from the origin, along x or z, that a box may stand or a controller walk (100 km), as in
// the 2D world: Box2D's floats still step by under a centimetre out there.
constexpr float kMaxPlacement = 1.0e5f;
// A gap this small still counts as touching when a wall cuts the motion.
constexpr float kSkin = 1.0e-4f;
// A push shorter than this is rounding, not a collision.
constexpr float kPushNoise = 1.0e-5f;
// A footprint is never smaller than this (a radius of 0 would make every step zero long).
constexpr float kMinRadius = 1.0e-3f;
// The steps of one Move at most; a move that needs more (thousands of radii along a wall) stops there.
constexpr int kMaxMoveSteps = 4096;
// Push-out passes over the nearby boxes (a corner pushes out of one box into the next).
constexpr int kPushPasses = 6;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Placeable(Vector2 p) {
    return std::fabs(p.x) <= kMaxPlacement && std::fabs(p.y) <= kMaxPlacement; // false for NaN
}
b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
Vector2 Ground(Vector3 v) {
    return {v.x, v.z};
}

// The heading of a rotation about +y in radians (the angle turning +z towards +x), from where it sends
// +z, or +x when +z points straight up or down.
float Heading(const Quaternion& q) {
    const Vector3 f = q * Vector3(0.0f, 0.0f, 1.0f);
    if (f.x * f.x + f.z * f.z > 1.0e-8f) return std::atan2(f.x, f.z);
    const Vector3 r = q * Vector3(1.0f, 0.0f, 0.0f);
    return std::atan2(-r.z, r.x);
}

std::string Where(const Collider* c) {
    return "'" + c->gameObject()->name() + "'";
}

} // namespace

struct GroundPhysicsSystem::Impl {
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<BoxCollider*> boxes;             // registered, in the order they were enabled
    std::vector<CharacterController*> controllers;
    bool proxiesMoved = false; // bodies made or moved since Box2D's move buffer was last emptied
    int64_t steps = 0;
    int bodies = 0;

    // One trigger and one controller whose footprints overlapped when last looked at.
    struct Pair {
        Ref<Collider> trigger;
        Ref<Collider> controller;
        Ref<GameObject> triggerObject;
        Ref<GameObject> controllerObject;
        bool entered = false;
        bool overlapping = false;
    };
    // By (trigger id, controller id): the dispatch order.
    std::map<std::pair<int, int>, Pair> pairs;
    std::vector<std::pair<int, int>> dispatchKeys;

    // Move's view of the boxes near the path, gathered through the broad phase.
    struct Solid {
        const b2PolygonShape* shape;
        b2Transform xf;
    };
    std::vector<Solid> solids;
    b2AABB gathered{};
    const Transform* gatheredFor = nullptr;
    std::vector<b2Fixture*> found;

    Impl() { world.SetAutoClearForces(false); }

    // In the world and taking part: enabled on an active object, neither it nor its object on the way out.
    static bool Present(const Collider* c) {
        return c && c->registered_ && !c->IsDestroying() && !c->gameObject()->IsMarkedForDestruction();
    }
    // What a partner hears as `other`: null once the collider is destroyed (or about to be).
    static Collider* Available(const Ref<Collider>& ref) {
        Collider* c = ref.Get();
        if (!c || c->IsDestroying() || c->gameObject()->IsMarkedForDestruction()) return nullptr;
        return c;
    }

    void DestroyBody(Collider* c) {
        if (!c->body_) return;
        world.DestroyBody(c->body_);
        c->body_ = nullptr;
        --bodies;
    }

    // Brings one box's body up to date; a box whose fields and transform are as built costs the compares.
    void SyncBox(BoxCollider* b) {
        Transform* t = b->transform();
        const uint64_t version = t->version();
        if (b->built_ && version == b->builtVersion_ && b->size == b->builtSize_ && b->center == b->builtCenter_ &&
            b->isTrigger == b->builtTrigger_)
            return;
        b->built_ = true;
        b->builtVersion_ = version;
        b->builtSize_ = b->size;
        b->builtCenter_ = b->center;
        b->builtTrigger_ = b->isTrigger;

        const Vector3 scale = t->lossyScale();
        const Vector2 half = 0.5f * glm::abs(Vector2(b->size.x * scale.x, b->size.z * scale.z));
        const Vector2 centre = Ground(t->TransformPoint(b->center));
        const float angle = -Heading(t->rotation());
        const bool finite = std::isfinite(half.x) && std::isfinite(half.y) && std::isfinite(angle);
        if (!finite || !Placeable(centre)) {
            if (!b->warned_) {
                b->warned_ = true;
                Debug::LogWarning("the box " + Where(b) +
                                  " has a footprint the ground cannot hold (not finite, or past 100 km "
                                  "out): it stops and notices nothing");
            }
            DestroyBody(b);
            return;
        }
        if (!(half.x > 0.0f) || !(half.y > 0.0f)) { // no area: nothing to meet
            DestroyBody(b);
            return;
        }
        if (b->body_) {
            b2Fixture* fixture = b->body_->GetFixtureList();
            const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
            const b2Vec2 corner = shape->m_vertices[2]; // (+half.x, +half.y), see SetAsBox
            if (corner.x == half.x && corner.y == half.y && fixture->IsSensor() == b->isTrigger) {
                b->body_->SetTransform(ToB2(centre), angle);
                proxiesMoved = true;
                return;
            }
            DestroyBody(b);
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(centre);
        def.angle = angle;
        b->body_ = world.CreateBody(&def);
        ++bodies;
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y);
        box.m_radius = 0.0f; // the footprint exactly, without Box2D's skin
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = b->isTrigger;
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(b);
        b->body_->CreateFixture(&fixture);
        proxiesMoved = true;
    }

    void Sync() {
        for (BoxCollider* b : boxes)
            SyncBox(b);
    }

    // Box2D keeps a buffer of the proxies that moved until a step looks for new contacts. The ground world
    // is never stepped in time: a step of no time empties that buffer (all bodies are static, so it
    // makes no contacts).
    void SettleBroadPhase() {
        if (!proxiesMoved) return;
        proxiesMoved = false;
        world.Step(0.0f, 1, 1);
    }

    // The boxes whose fixtures touch the area, solid or trigger, leaving out those of `self`'s object and
    // its descendants (a controller does not meet what it carries).
    void Query(const b2AABB& area, bool triggers, const Transform* self) {
        struct Callback : b2QueryCallback {
            std::vector<b2Fixture*>* out;
            bool triggers;
            const Transform* self;
            bool ReportFixture(b2Fixture* fixture) override {
                if (fixture->IsSensor() != triggers) return true;
                auto* box = reinterpret_cast<BoxCollider*>(fixture->GetUserData().pointer);
                if (self && box->transform()->IsChildOf(self)) return true;
                out->push_back(fixture);
                return true;
            }
        } callback;
        found.clear();
        callback.out = &found;
        callback.triggers = triggers;
        callback.self = self;
        world.QueryAABB(&callback, area);
    }

    static b2AABB Around(Vector2 from, Vector2 to, float pad) {
        b2AABB box;
        box.lowerBound = b2Vec2(std::min(from.x, to.x) - pad, std::min(from.y, to.y) - pad);
        box.upperBound = b2Vec2(std::max(from.x, to.x) + pad, std::max(from.y, to.y) + pad);
        return box;
    }

    // Makes sure the solids near the segment from..to (for a footprint of radius r) are at hand: the
    // gathered area is twice the radius wider than the path, so the pushes of a slide stay inside it.
    void EnsureSolids(Vector2 from, Vector2 to, float r, const Transform* self) {
        const b2AABB need = Around(from, to, r);
        if (gatheredFor == self && gathered.Contains(need)) return;
        gathered = Around(from, to, 2.0f * r + kSkin);
        gatheredFor = self;
        Query(gathered, false, self);
        solids.clear();
        for (b2Fixture* f : found)
            solids.push_back({static_cast<const b2PolygonShape*>(f->GetShape()), f->GetBody()->GetTransform()});
    }

    // How far the footprint at p is from the nearest solid at hand (0 when touching or inside).
    float Clearance(Vector2 p, float r) const {
        b2CircleShape circle;
        circle.m_radius = r;
        b2DistanceInput input;
        input.proxyB.Set(&circle, 0);
        input.transformB.Set(ToB2(p), 0.0f);
        input.useRadii = true;
        float nearest = std::numeric_limits<float>::infinity();
        for (const Solid& s : solids) {
            input.proxyA.Set(s.shape, 0);
            input.transformA = s.xf;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            nearest = std::min(nearest, output.distance);
            if (nearest <= 0.0f) break;
        }
        return nearest;
    }

    struct PushResult {
        bool pushed = false;
        bool stuck = false;
        int normalCount = 0;
        Vector2 normals[8];
    };

    // Pushes the footprint at p out of the solids it overlaps, each the shortest way (Box2D's manifold
    // of the polygon and the circle gives the normal and the depth), and notes the normals of every wall
    // it ends up against. `stuck` when it is still inside one after the passes (a gap narrower than
    // the footprint).
    PushResult PushOut(Vector2& p, float r, const Transform* self) {
        PushResult result;
        b2CircleShape circle;
        circle.m_radius = r;
        for (int pass = 0; pass < kPushPasses; ++pass) {
            EnsureSolids(p, p, r, self);
            bool moved = false;
            bool deep = false;
            for (const Solid& s : solids) {
                b2Transform xfCircle;
                xfCircle.Set(ToB2(p), 0.0f);
                b2Manifold manifold;
                b2CollidePolygonAndCircle(&manifold, s.shape, s.xf, &circle, xfCircle);
                if (manifold.pointCount == 0) continue;
                b2WorldManifold world;
                world.Initialize(&manifold, s.xf, 0.0f, xfCircle, r);
                const float separation = world.separations[0];
                if (separation > kSkin) continue;
                const Vector2 normal = FromB2(world.normal); // from the box towards the footprint
                if (separation < 0.0f) {
                    p += normal * -separation;
                    if (-separation > kPushNoise) {
                        result.pushed = true;
                        moved = true;
                    }
                    if (-separation > 1.0e-3f) deep = true;
                }
                if (pass == kPushPasses - 1 && separation < -1.0e-3f) result.stuck = true;
                bool known = false;
                for (int i = 0; i < result.normalCount; ++i)
                    known = known || glm::dot(result.normals[i], normal) > 0.9999f;
                if (!known && result.normalCount < 8) result.normals[result.normalCount++] = normal;
            }
            if (!moved) break;
            // A push this pass may have gone into another box: look again. The last pass reports stuck.
            if (!deep && pass > 0) break;
        }
        return result;
    }

    // What is left of a motion against the walls it is up against: unchanged when it goes into none,
    // else the part along the wall it goes into (when that part goes into no other wall), else nothing (a
    // corner, or a gap too narrow). True when a wall took something away.
    static bool Clip(Vector2& rest, const PushResult& contact) {
        auto fits = [&contact](Vector2 motion) {
            for (int i = 0; i < contact.normalCount; ++i)
                if (glm::dot(motion, contact.normals[i]) < -kPushNoise) return false;
            return true;
        };
        if (fits(rest)) return false;
        for (int i = 0; i < contact.normalCount; ++i) {
            const Vector2 n = contact.normals[i];
            const float into = glm::dot(rest, n);
            if (into >= 0.0f) continue;
            const Vector2 along = rest - into * n;
            if (fits(along)) {
                rest = along;
                return true;
            }
        }
        rest = Vector2(0.0f);
        return true;
    }

    CollisionFlags Move(CharacterController& cc, Vector3 motion) {
        Transform* t = cc.transform();
        const Vector3 position = t->position();
        const Vector2 start = Ground(position + cc.center);
        if (!Finite(motion) || !Finite(position) || !Finite(cc.center) || !std::isfinite(cc.radius) ||
            !Placeable(start)) {
            if (!cc.warned_) {
                cc.warned_ = true;
                Debug::LogWarning("the character controller " + Where(&cc) +
                                  " was asked to move by or from a value the ground cannot hold (not finite, "
                                  "or past 100 km out): it stays");
            }
            cc.flags_ = CollisionFlags::None;
            return cc.flags_;
        }
        Sync();
        const float r = std::max(cc.radius, kMinRadius);
        gatheredFor = nullptr; // the boxes may have moved since the last Move
        Vector2 p = start;
        bool touched = false;

        // Out of any box it starts in, the shortest way.
        PushResult first = PushOut(p, r, t);
        touched = first.pushed;
        Vector2 lastFree = p;
        Vector2 rest = Ground(motion);
        // Walk the motion: jumps as long as the clearance to the nearest wall where there is room, steps of
        // half the radius near walls, so that the footprint's centre never crosses a wall's near face.
        for (int step = 0; step < kMaxMoveSteps; ++step) {
            const float length = glm::length(rest);
            if (!(length > 1.0e-6f)) break;
            const Vector2 direction = rest / length;
            EnsureSolids(p, p + rest, r, t);
            const float clearance = Clearance(p, r);
            const float advance = std::min(length, std::max(clearance, 0.5f * r));
            p += direction * advance;
            rest = advance >= length ? Vector2(0.0f) : rest - direction * advance;
            if (advance < clearance - kSkin) continue; // nothing within reach
            PushResult contact = PushOut(p, r, t);
            if (contact.stuck) {
                p = lastFree;
                touched = true;
                break;
            }
            touched = touched || contact.pushed;
            if (Clip(rest, contact)) touched = true;
            lastFree = p;
        }
        gatheredFor = nullptr;

        const Vector2 moved = p - start;
        if (moved.x != 0.0f || moved.y != 0.0f || motion.y != 0.0f)
            t->SetPosition(position + Vector3(moved.x, motion.y, moved.y));
        cc.flags_ = touched ? CollisionFlags::Sides : CollisionFlags::None;
        return cc.flags_;
    }

    // Marks every pair whose footprints overlap now, making the new ones.
    void FindOverlaps() {
        for (auto& entry : pairs)
            entry.second.overlapping = false;
        for (CharacterController* cc : controllers) {
            if (!Present(cc)) continue;
            const Vector2 p = Ground(cc->transform()->position() + cc->center);
            if (!Placeable(p) || !std::isfinite(cc->radius)) continue;
            const float r = std::max(cc->radius, kMinRadius);
            Query(Around(p, p, r), true, cc->transform());
            if (found.empty()) continue;
            b2CircleShape circle;
            circle.m_radius = r;
            b2Transform xfCircle;
            xfCircle.Set(ToB2(p), 0.0f);
            for (b2Fixture* fixture : found) {
                auto* box = reinterpret_cast<BoxCollider*>(fixture->GetUserData().pointer);
                if (!Present(box)) continue;
                if (!b2TestOverlap(fixture->GetShape(), 0, &circle, 0, fixture->GetBody()->GetTransform(),
                                   xfCircle))
                    continue;
                auto inserted = pairs.try_emplace({box->GetInstanceID(), cc->GetInstanceID()});
                Pair& pair = inserted.first->second;
                if (inserted.second) {
                    pair.trigger = box;
                    pair.controller = cc;
                    pair.triggerObject = box->gameObject();
                    pair.controllerObject = cc->gameObject();
                }
                pair.overlapping = true;
            }
        }
    }

    enum class Phase { Enter, Stay, Exit };

    // Every active, enabled and started component of the object hears it; an object on its way out hears
    // nothing more. Components are reached by index: a handler may add or remove components.
    static void Deliver(GameObject* object, Phase phase, Collider* other) {
        if (!object || object->IsMarkedForDestruction()) return;
        const auto& components = object->components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* comp = components[i].get();
            if (!comp || !comp->isActiveAndEnabled() || !comp->started_ || comp->IsDestroying()) continue;
            if (phase == Phase::Enter)
                comp->OnTriggerEnter(other);
            else if (phase == Phase::Stay)
                comp->OnTriggerStay(other);
            else
                comp->OnTriggerExit(other);
        }
    }

    static void Send(Phase phase, const Pair& pair) {
        Collider* trigger = Available(pair.trigger);
        Collider* controller = Available(pair.controller);
        Deliver(pair.triggerObject.Get(), phase, controller);
        Deliver(pair.controllerObject.Get(), phase, trigger);
    }

    // Handlers may destroy, create, enable or move anything: no pair is added during the loop and only the
    // loop erases them, each in its own turn. A pair one of whose colliders went away during this dispatch
    // hears nothing more now; its Exit comes after the next step.
    void Dispatch() {
        dispatchKeys.clear();
        for (const auto& entry : pairs)
            dispatchKeys.push_back(entry.first);
        for (const auto& key : dispatchKeys) {
            auto it = pairs.find(key);
            if (it == pairs.end()) continue;
            if (!it->second.overlapping) {
                const Pair ended = it->second;
                pairs.erase(it);
                if (ended.entered) Send(Phase::Exit, ended);
                continue;
            }
            Pair& pair = it->second;
            if (!Present(pair.trigger.Get()) || !Present(pair.controller.Get())) continue;
            if (!pair.entered) {
                pair.entered = true;
                Send(Phase::Enter, pair);
                if (!Present(pair.trigger.Get()) || !Present(pair.controller.Get())) continue;
            }
            Send(Phase::Stay, pair);
        }
    }
};

GroundPhysicsSystem::GroundPhysicsSystem() : impl_(std::make_unique<Impl>()) {}

GroundPhysicsSystem::~GroundPhysicsSystem() = default;

GroundPhysicsSystem* GroundPhysicsSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<GroundPhysicsSystem>() : nullptr;
}

void GroundPhysicsSystem::OnFixedStep() {
    Impl& w = *impl_;
    w.Sync();
    w.SettleBroadPhase();
    w.FindOverlaps();
    ++w.steps;
    w.Dispatch();
}

void GroundPhysicsSystem::Sync() {
    impl_->Sync();
}

int64_t GroundPhysicsSystem::stepCount() const {
    return impl_->steps;
}

int GroundPhysicsSystem::bodyCount() const {
    return impl_->bodies;
}

void GroundPhysicsSystem::Add(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->built_ = false;
    if (c->kind_ == Collider::Kind::Box)
        impl_->boxes.push_back(static_cast<BoxCollider*>(c));
    else
        impl_->controllers.push_back(static_cast<CharacterController*>(c));
}

void GroundPhysicsSystem::Remove(Collider* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    c->built_ = false;
    impl_->DestroyBody(c);
    impl_->gatheredFor = nullptr;
    if (c->kind_ == Collider::Kind::Box) {
        auto& list = impl_->boxes;
        list.erase(std::remove(list.begin(), list.end(), static_cast<BoxCollider*>(c)), list.end());
    } else {
        auto& list = impl_->controllers;
        list.erase(std::remove(list.begin(), list.end(), static_cast<CharacterController*>(c)), list.end());
    }
}

CollisionFlags GroundPhysicsSystem::Move(CharacterController& controller, Vector3 motion) {
    return impl_->Move(controller, motion);
}

} // namespace engine
