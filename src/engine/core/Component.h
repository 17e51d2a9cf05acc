#pragma once
// Component: a behaviour attached to a GameObject. The engine calls its lifecycle in this order:
//
//   Awake       once, when its object is first active in the hierarchy: inside AddComponent or
//               Instantiate for an object created active (after the prefab is built and placed), at the
//               end of a scene build for scene objects (all objects exist and are wired by then), or
//               when an inactive object (a hidden panel) is first shown.
//   OnEnable    right after Awake, and every time the component becomes enabled and its object active.
//   Start       once, before the component's first FixedUpdate, Update or physics callback; pending
//               Starts run at the beginning of a frame, before its fixed steps. A component that is
//               created during a frame starts on the next one.
//   FixedUpdate every fixed step (0.02 s of scaled time; none while the time scale is 0).
//   Update      once a frame; routines, tweens and delayed calls run after it.
//   LateUpdate  once a frame, after all of the above.
//   OnDisable   whenever it stops being enabled and active (always paired with an OnEnable), before
//               OnDestroy, and when its scene unloads.
//   OnDestroy   once, when the component or its object is destroyed (end of frame), if it had woken.
//
// Physics callbacks (engine/physics2d) come after each physics step, per pair of colliders, to every
// active and enabled component of the collider's object and of its body's object:
//   OnCollisionEnter2D / Stay2D (every step while touching, unless both bodies sleep) / Exit2D, with the
//   contacts; OnTriggerEnter2D / Stay2D / Exit2D, with the other collider.
// Ground callbacks (engine/ground) come after each fixed step, per pair of a trigger Collider and a
// CharacterController whose footprints overlap, to every active, enabled and started component of both
// objects: OnTriggerEnter on the first step of the overlap, OnTriggerStay on that step and every later one
// while it lasts, OnTriggerExit when it ends, each with the other collider.
//
// A disabled component or an inactive object gets no updates. Disabling a component stops its routines.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Collision2D;
class Collider;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, awake and on an object active in the hierarchy: it receives updates.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a routine owned by this component; it runs up to its first wait before this returns.
    // Returns 0 (and does not run it) when the component is not active and enabled.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    // The other collider may be gone (destroyed or disabled): collision.collider is then null.
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    // `other` is null when the other collider has been destroyed.
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    // `other` is null when the other collider has been destroyed.
    virtual void OnTriggerExit(Collider*) {}

    // The application goes to the background (true: the window lost focus or was minimised; the game
    // may be killed there without another word) or comes back (false); and the run is about to end, with
    // everything still in place. Started components on active objects hear them.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class PhysicsSystem2D;
    friend class GroundPhysicsSystem;

    // The per-frame passes a component type takes part in: the ones whose method it overrides. The
    // engine calls only those, so the many components with no Update cost nothing there.
    enum Pass : uint8_t { kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4 };
    template <class T>
    static constexpr uint8_t PassesOf();

    GameObject* gameObject_ = nullptr;
    uint8_t passes_ = kFixedUpdatePass | kUpdatePass | kLateUpdatePass;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // between OnEnable and OnDisable
    bool startQueued_ = false;
};

// A type leaves a pass out only when the method it would call there is plainly Component's own (the
// name found through T is Component's). An override the engine cannot see (private or protected in T)
// counts as one, so a mistake can only cost a call, never lose one.
template <class T>
constexpr uint8_t Component::PassesOf() {
    using Own = void (Component::*)();
    uint8_t passes = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Own>) passes |= kFixedUpdatePass;
    } else {
        passes |= kFixedUpdatePass;
    }
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), Own>) passes |= kUpdatePass;
    } else {
        passes |= kUpdatePass;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Own>) passes |= kLateUpdatePass;
    } else {
        passes |= kLateUpdatePass;
    }
    return passes;
}

} // namespace engine

// The template members are defined after GameObject.
#include "engine/core/GameObject.h"
