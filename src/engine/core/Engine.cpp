// The frame loop and the lifecycle machinery: activation, starts, fixed steps, updates, routines,
// deferred destroys and scene loads, in the order written out in Engine::Frame.
#include "engine/core/Engine.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {
Engine* current = nullptr;
// Time comparisons forgive float noise so that 60 frames of 1/60 s make one second.
constexpr double kTimeEpsilon = 1e-7;
// Kept outside Engine so that the count runs on from one Engine to the next. The constructor
// raises it, and so does each object that SettleSceneMoves carries to another scene, so a caller
// that remembers the number can tell when an order it worked out is stale.
uint64_t orderChangeCount = 0;
} // namespace

// Hands out 0, 1, 2 and so on for the life of the process. The counter does not restart with a new
// Engine, so a number once given is not handed to a different caller later.
size_t detail::NewSystemSlot() {
    static size_t next = 0;
    return next++;
}

uint64_t Engine::objectOrderChanges() {
    return orderChangeCount;
}

Engine::Engine() {
    assert(!current && "only one Engine at a time");
    current = this;
    ++orderChangeCount;
    // The scene of objects kept through Single loads; first, so that they update first.
    auto ddol = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    ddol->isLoaded_ = true;
    ddolScene_ = ddol.get();
    scenes_.push_back(std::move(ddol));
}

// The systems are released after the scenes because unloading still calls their OnSceneUnloading
// and OnObjectDeleted, and `current` stays set to the end so that an OnDestroy can reach the
// engine. Scenes are taken from the back until the list is empty, since an OnDestroy that creates
// an object may add an untitled scene on the way.
Engine::~Engine() {
    // Unload everything, newest scene first, so every component gets OnDisable and OnDestroy.
    ProcessDestroys();
    SettleSceneMoves();
    while (!scenes_.empty()) {
        UnloadScene(scenes_.back().get());
        ProcessDestroys();
    }
    for (auto& r : routines_) {
        // Frames still suspended are destroyed directly, not through FinishRoutine, so no parent
        // routine is resumed during shutdown.
        if (r->handle) r->handle.destroy();
    }
    routines_.clear();
    systemOrder_.clear();
    systemSlots_.clear();
    systems_.clear();
    if (current == this) current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no Engine is running");
    return *current;
}

// For callers that may run while no engine exists: gives null where Current asserts.
Engine* Engine::TryCurrent() {
    return current;
}

// ---------------------------------------------------------------------------------------------------
// The frame. This function is the reference for the order of everything the engine calls.
void Engine::Frame(double realDelta) {
    // A frozen clock skips the whole frame, hooks, scene loads and rendering included, and does
    // not count it.
    if (clockFrozen_) return;
    // A step back in time, or one that is no length of time at all, passes none.
    if (!std::isfinite(realDelta) || realDelta < 0.0) realDelta = 0.0;

    Clock& c = clock_;
    c.frameCount++;
    c.unscaledDeltaTime = realDelta;
    c.unscaledTime += realDelta;
    // The cap and the scale apply to scaled time alone. With a real step of 0.5, a maximum of 0.1
    // and a scale of 2, deltaTime is 0.2 while unscaledTime still advances by 0.5.
    c.deltaTime = std::min(realDelta, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;

    // 1. Input: platform events and injected input into the input model; UI hit-testing.
    ForEachSystem([](EngineSystem* s) { s->OnInput(); });

    // 2. Start for every enabled component that has not started yet.
    RunStarts();

    // 3. Fixed steps: FixedUpdate, then the physics step and its contact dispatch (a system hook).
    RunFixedSteps();

    // 4. Update, routines, tweens and delayed calls (system hook), LateUpdate.
    ForEachInPass(Component::kUpdatePass, [](Component* comp) { comp->Update(); });
    RunRoutines();
    ForEachSystem([](EngineSystem* s) { s->OnAfterUpdate(); });
    ForEachInPass(Component::kLateUpdatePass, [](Component* comp) { comp->LateUpdate(); });

    // 5. Deferred destroys, then pending scene loads and unloads.
    ProcessDestroys();
    // Moves settle before the scene operations because UnloadScene erases a scene with whatever
    // its slots still own; an object kept by MarkDontDestroyOnLoad has to have left those slots by
    // then.
    SettleSceneMoves();
    ProcessSceneOps();
    CompactScenes();

    // 6. Render and audio.
    ForEachSystem([](EngineSystem* s) { s->OnRender(); });
}
// ---------------------------------------------------------------------------------------------------

void Engine::RunFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && !quitRequested_; ++i)
        Frame(kHeadlessFrameStep);
}

// Rounds to the nearest whole frame: a length of 2.4 steps runs 2 frames, 2.6 steps run 3, and
// less than half a step runs none.
void Engine::RunSeconds(double seconds) {
    RunFrames(static_cast<int64_t>(std::llround(seconds / kHeadlessFrameStep)));
}

// The condition is tested before each frame, so no frame runs when it already holds. It is not
// tested after the last permitted frame, and the caller is not told whether the condition, the
// time limit or a quit request ended the loop.
void Engine::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    auto frames = static_cast<int64_t>(std::llround(maxSeconds / kHeadlessFrameStep));
    for (int64_t i = 0; i < frames && !quitRequested_ && !done(); ++i)
        Frame(kHeadlessFrameStep);
}

// upper_bound places a system behind those of equal order, so equals run in the order they were
// added. With orders 10, 20, 20 present, a new 20 goes to the end and a new 10 goes between the
// first two.
void Engine::AddSystemHook(EngineSystem* system) {
    auto at = std::upper_bound(systemOrder_.begin(), systemOrder_.end(), system,
                               [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
    systemOrder_.insert(at, system);
}

template <class F>
void Engine::ForEachSystem(F&& f) {
    // A copy: a hook may create a system (GetSystem) while the others run.
    const std::vector<EngineSystem*> snapshot = systemOrder_;
    for (EngineSystem* s : snapshot)
        f(s);
}

template <class F>
void Engine::ForEachLiveComponent(F&& f) {
    // Index loops: objects and components created during the loop are appended (and not started yet).
    for (size_t s = 0; s < scenes_.size(); ++s) {
        // The raw pointer stays good if a callback adds a scene: scenes_ may reallocate, but the
        // Scene itself is held by a unique_ptr and does not move.
        Scene* scene = scenes_[s].get();
        for (size_t i = 0; i < scene->objects_.size(); ++i) {
            GameObject* o = scene->objects_[i].get();
            if (!o || !o->activeInHierarchy_) continue;
            for (size_t j = 0; j < o->components_.size(); ++j) {
                Component* comp = o->components_[j].get();
                if (comp && Updates(comp)) f(comp);
            }
        }
    }
}

// Tells whether a component takes part in updates: enabled, past Start, and neither it nor its
// object on the way out. It does not look at activeInHierarchy_; both callers test that first.
bool Engine::Updates(const Component* comp) {
    return comp->live_ && comp->started_ && !comp->IsDestroying() &&
           !comp->gameObject_->IsMarkedForDestruction();
}

// Rebuilds the per-pass lists from the scenes, in scene, slot and component order, which is
// therefore the order of the updates. Whatever adds, removes or moves a component that has passes
// must set passListsDirty_, because the lists hold raw pointers.
void Engine::RefreshPassLists() {
    if (!passListsDirty_) return;
    passListsDirty_ = false;
    for (auto& list : passLists_)
        list.clear();
    for (auto& scene : scenes_) {
        for (auto& slot : scene->objects_) {
            if (!slot) continue;
            for (auto& comp : slot->components_) {
                if (!comp) continue;
                for (size_t i = 0; i < std::size(passLists_); ++i) {
                    // Bit i of passes_ stands for list i, so a component with passes_ 5 (bits 0
                    // and 2) goes into lists 0 and 2.
                    if (comp->passes_ & (1u << i)) passLists_[i].push_back(comp.get());
                }
            }
        }
    }
}

template <class F>
void Engine::ForEachInPass(uint8_t pass, F&& f) {
    // Refreshed here and not inside the loop, so the list cannot change underneath the walk.
    // `pass` must have a single bit set, as its bit number picks the list: 4 picks list 2.
    RefreshPassLists();
    // Components added during the pass mark the lists for the next one (they have not started, so a
    // walk of the scenes would pass them over too); nothing is deleted before the end of the frame.
    const std::vector<Component*>& list = passLists_[std::countr_zero(pass)];
    inPass_ = true;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* comp = list[i];
        // Tested again for each component, because a callback earlier in the same pass may have
        // disabled, hidden or destroyed this one.
        if (comp->gameObject_->activeInHierarchy_ && Updates(comp)) f(comp);
    }
    inPass_ = false;
}

void Engine::SendApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    ForEachLiveComponent([](Component* c) { c->OnApplicationQuit(); });
}

// Calls Start once on each queued component that is still fit for it. The queue is moved out
// first, so a component enabled by one of these Start calls waits for the next frame, and gets its
// Start there before its first Update.
void Engine::RunStarts() {
    if (pendingStarts_.empty()) return;
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : batch) {
        Component* comp = ref.Get();
        if (!comp) continue;
        // Cleared before the checks, so a component that was disabled while it waited can be
        // queued again by EnableComponent when it is next enabled.
        comp->startQueued_ = false;
        if (comp->started_ || !comp->live_ || comp->IsDestroying()) continue;
        // An object destroyed in its own Awake (a second copy of a kept manager) never starts.
        if (comp->gameObject_->IsMarkedForDestruction()) continue;
        comp->started_ = true;
        comp->Start();
    }
}

// Spends the frame's scaled time in steps of fixedDeltaTime and carries the rest over in the
// accumulator. With a fixed step of 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the
// next frame.
void Engine::RunFixedSteps() {
    Clock& c = clock_;
    if (c.timeScale <= 0.0) return;
    c.accumulator += c.deltaTime;
    double frameDelta = c.deltaTime;
    int guard = 0;
    // Bounds the work of one frame. A maximum of 0.25 with a fixed step of 0.1 gives ceil(2.5) + 1
    // = 4 steps.
    const int maxSteps = static_cast<int>(std::ceil(c.maximumDeltaTime / c.fixedDeltaTime)) + 1;
    while (c.accumulator + kTimeEpsilon >= c.fixedDeltaTime && guard < maxSteps) {
        c.accumulator -= c.fixedDeltaTime;
        ++guard;
        c.inFixedStep = true;
        // Callbacks read deltaTime, so it holds the fixed step while the steps run; the frame's
        // own value is put back after the loop for Update.
        c.deltaTime = c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        ForEachInPass(Component::kFixedUpdatePass, [](Component* comp) { comp->FixedUpdate(); });
        ForEachSystem([](EngineSystem* s) { s->OnFixedStep(); });
        c.inFixedStep = false;
    }
    // The tolerance can let a step run when the accumulator is a hair short, which leaves a tiny
    // negative remainder.
    if (c.accumulator < 0.0) c.accumulator = 0.0;
    // At the step limit the backlog is dropped, so one slow frame does not burden those after it.
    // With a maximum of 0.25, a fixed step of 0.1 and a time scale of 4, a long frame adds 1.0;
    // four steps use 0.4 and the remaining 0.6 is cut to 0.1.
    if (guard == maxSteps) c.accumulator = std::min(c.accumulator, c.fixedDeltaTime);
    c.deltaTime = frameDelta;
}

// --- objects ---------------------------------------------------------------------------------------

Scene* Engine::DefaultScene() {
    // Objects created with no scene loaded (a test, a tool) go into an untitled scene.
    auto scene = std::make_unique<Scene>(-1, "Untitled");
    scene->isLoaded_ = true;
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    activeScene_ = raw;
    return raw;
}

// The new object joins its parent's scene; without a parent, the scene being built, then the
// active one, then a new untitled one. A child of an inactive parent starts out inactive.
GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent
                       ? parent->gameObject()->scene_
                       : (buildingScene_ ? buildingScene_ : (activeScene_ ? activeScene_ : DefaultScene()));
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* o = owned.get();
    o->scene_ = scene;
    // scene_ is the scene the object belongs to, while slotScene_ and slotIndex_ say which slot
    // owns it. The two differ between MarkDontDestroyOnLoad and SettleSceneMoves.
    o->slotScene_ = scene;
    o->slotIndex_ = scene->objects_.size();
    scene->objects_.push_back(std::move(owned));
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
    }
    o->activeInHierarchy_ = parent ? parent->gameObject()->activeInHierarchy_ : true;
    if (activationScope_ > 0) deferredActivation_.emplace_back(o);
    return o;
}

// Wakes a newly added component at once, unless its object is hidden or an activation scope is
// open. In a scope the object is queued instead, and may be queued several times; Awaken passes
// over components that are already awake and live.
void Engine::ComponentAttached(Component* comp) {
    if (comp->passes_ != 0) passListsDirty_ = true;
    GameObject* o = comp->gameObject_;
    if (!o->activeInHierarchy_) return; // wakes when the object is first shown
    if (activationScope_ > 0) {
        deferredActivation_.emplace_back(o);
        return;
    }
    // Set before the call, so that hiding and showing the object from inside Awake does not run
    // Awake a second time.
    comp->awoken_ = true;
    comp->Awake();
    if (comp->enabled_ && o->activeInHierarchy_ && !comp->IsDestroying()) EnableComponent(comp);
}

// Brings an object's components to life: Awake the first time, OnEnable whenever one is enabled
// but not live. An object shown again after being hidden therefore gets OnEnable but no second
// Awake.
void Engine::Awaken(GameObject* o) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
        // Checked on every turn, as an Awake or OnEnable may hide or destroy the object. The index
        // loop also reaches components that those calls add.
        if (!o->activeInHierarchy_ || o->IsDestroying()) return;
        Component* comp = o->components_[i].get();
        if (!comp || comp->IsDestroying()) continue;
        if (!comp->awoken_) {
            comp->awoken_ = true;
            comp->Awake();
        }
        if (comp->enabled_ && o->activeInHierarchy_ && !comp->live_ && !comp->IsDestroying())
            EnableComponent(comp);
    }
}

void Engine::EnableComponent(Component* comp) {
    if (comp->live_) return;
    comp->live_ = true;
    // Queued once at most: disabling and enabling again before RunStarts finds startQueued_ set,
    // and a component that has started is not queued again.
    if (!comp->started_ && !comp->startQueued_) {
        comp->startQueued_ = true;
        pendingStarts_.emplace_back(comp);
    }
    comp->OnEnable();
}

void Engine::DisableComponent(Component* comp) {
    if (!comp->live_) return;
    // Cleared before OnDisable runs, so a nested call returns at once and StartRoutine refuses new
    // routines for this component.
    comp->live_ = false;
    StopAllRoutines(comp);
    comp->OnDisable();
}

// The flag is stored in any case. A component that has no object yet, is hidden or has not had its
// Awake gets no callback here; Awaken reads the flag later.
void Engine::SetComponentEnabled(Component* comp, bool enabled) {
    comp->enabled_ = enabled;
    GameObject* o = comp->gameObject_;
    if (enabled) {
        if (o && o->activeInHierarchy_ && comp->awoken_ && !comp->IsDestroying()) EnableComponent(comp);
    } else {
        DisableComponent(comp);
    }
}

namespace {
// Lists the tree with parents before children. With onlyActiveSelf, a child that is itself
// switched off is left out along with everything below it; the root goes in unchecked.
void CollectSubtree(GameObject* o, std::vector<GameObject*>& out, bool onlyActiveSelf) {
    out.push_back(o);
    Transform* t = o->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (onlyActiveSelf && !child->activeSelf()) continue;
        CollectSubtree(child, out, onlyActiveSelf);
    }
}
} // namespace

void Engine::ActiveChanged(GameObject* o, bool nowActive) {
    if (nowActive)
        ActivateTree(o);
    else
        DeactivateTree(o);
}

void Engine::ActivateTree(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree, true);
    // The whole tree is marked before the first Awake, so a parent's Awake already sees its active
    // children as active.
    for (GameObject* o : tree)
        o->activeInHierarchy_ = true;
    for (GameObject* o : tree) {
        if (activationScope_ > 0)
            deferredActivation_.emplace_back(o);
        else
            Awaken(o);
    }
}

// Mirrors ActivateTree: the flags drop across the tree first, then OnDisable runs. Children that
// were switched off themselves are skipped, since they were not active in the hierarchy.
void Engine::DeactivateTree(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree, true);
    for (GameObject* o : tree)
        o->activeInHierarchy_ = false;
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (Component* comp = o->components_[i].get()) DisableComponent(comp);
        }
    }
}

void Engine::BeginActivationScope() {
    ++activationScope_;
}

void Engine::EndActivationScope() {
    assert(activationScope_ > 0);
    // Scopes nest, and just the outermost one wakes objects. An Instantiate inside a scene builder
    // raises the count from 1 to 2 and back to 1, so its objects wait for the end of the scene
    // build.
    if (--activationScope_ > 0) return;
    auto batch = std::move(deferredActivation_);
    deferredActivation_.clear();
    for (auto& ref : batch) {
        // An object may have been hidden or deleted since it was queued, hence the reference and
        // the second look at its state.
        if (GameObject* o = ref.Get(); o && o->activeInHierarchy_) Awaken(o);
    }
}

// Marks the object and queues it; the deletion itself happens in ProcessDestroys, so pointers to
// it stay usable for the rest of the current pass. Null and repeated calls do nothing.
void Engine::Destroy(Object* object, float delay) {
    if (!object || object->destroying_) return;
    if (delay > 0.0f) {
        // The delay counts in scaled time: at time 10 a delay of 2.5 falls due at 12.5, and a time
        // scale of 0 holds it back. The object is not marked yet, so an immediate Destroy can
        // still overtake this one.
        delayedDestroys_.push_back({clock_.time + delay, Ref<Object>(object), object->liveness(), object});
        return;
    }
    object->destroying_ = true;
    if (auto* o = dynamic_cast<GameObject*>(object))
        pendingDestroyObjects_.emplace_back(o);
    else if (auto* comp = dynamic_cast<Component*>(object))
        pendingDestroyComponents_.emplace_back(comp);
}

void Engine::ProcessDestroys() {
    if (!delayedDestroys_.empty()) {
        std::vector<Object*> due;
        auto keep = delayedDestroys_.begin();
        for (auto& d : delayedDestroys_) {
            // The raw pointer in the entry is used only after this check; an object deleted before
            // its delay ran out drops off the list here. Entries not yet due are shifted to the
            // front in place.
            if (!d.life->alive) continue;
            if (clock_.time + kTimeEpsilon >= d.at)
                due.push_back(d.object);
            else
                *keep++ = d;
        }
        delayedDestroys_.erase(keep, delayedDestroys_.end());
        for (Object* o : due)
            Destroy(o, 0.0f);
    }
    // OnDestroy may destroy more; go on until nothing is pending.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& ref : comps) {
            if (Component* comp = ref.Get()) DestroyComponentNow(comp);
        }
        auto objs = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (auto& ref : objs) {
            // The reference is empty when an earlier tree took this object along, as when a parent
            // and its child are destroyed in the same frame.
            if (GameObject* o = ref.Get()) DestroyTree(o);
        }
    }
}

// Deletes one component and leaves its object in place. OnDisable comes before OnDestroy, and a
// component that never had its Awake gets no OnDestroy. `comp` is gone after the erase, so nothing
// may use it past that point.
void Engine::DestroyComponentNow(Component* comp) {
    assert(!inPass_ && "components are deleted between passes");
    comp->destroying_ = true;
    DisableComponent(comp);
    if (comp->awoken_) comp->OnDestroy();
    StopAllRoutines(comp);
    GameObject* o = comp->gameObject_;
    auto& list = o->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == comp) {
            if (comp->passes_ != 0) passListsDirty_ = true;
            list.erase(it);
            break;
        }
    }
}

// Deletes an object with everything below it, inactive children included. The work goes in rounds
// over the whole tree: mark, disable, OnDestroy, stop routines, unlink, delete. No OnDestroy runs
// until the whole tree has been disabled, and nothing is freed until the callbacks are through.
void Engine::DestroyTree(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree, false);
    for (GameObject* o : tree)
        o->destroying_ = true;
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (Component* comp = o->components_[i].get()) DisableComponent(comp);
        }
    }
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* comp = o->components_[i].get();
            // Skips a component whose OnDestroy has already run here. One that is merely waiting
            // in the destroy queue is marked too, but still has awoken_ set and gets its OnDestroy
            // now.
            if (!comp || (comp->destroying_ && !comp->awoken_)) continue;
            comp->destroying_ = true;
            if (comp->awoken_) {
                comp->awoken_ = false; // OnDestroy once
                comp->OnDestroy();
            }
        }
    }
    for (GameObject* o : tree) {
        for (auto& comp : o->components_) {
            if (comp) StopAllRoutines(comp.get());
        }
    }
    if (Transform* p = root->transform_.parent_) {
        auto& sib = p->children_;
        sib.erase(std::find(sib.begin(), sib.end(), &root->transform_));
        root->transform_.parent_ = nullptr;
    }
    // Children first, so no transform points at a deleted parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        DeleteObject(*it);
}

void Engine::DeleteObject(GameObject* o) {
    assert(!inPass_ && "objects are deleted between passes");
    if (!o->components_.empty()) passListsDirty_ = true;
    ForEachSystem([o](EngineSystem* s) { s->OnObjectDeleted(o); });
    // Goes by the slot and not by scene_, because an object marked as kept may still sit in its
    // old scene's list. The emptied slot stays until CompactScenes, so other indices remain valid.
    Scene* slotScene = o->slotScene_;
    auto& slot = slotScene->objects_[o->slotIndex_];
    assert(slot.get() == o);
    compactPending_ = true;
    slot.reset();
}

void Engine::MarkDontDestroyOnLoad(GameObject* o) {
    if (o->transform_.parent_) {
        Debug::LogWarning("DontDestroyOnLoad works on root objects; " + o->name() + " has a parent");
        return;
    }
    if (!ddolScene_ || o->scene_ == ddolScene_) return;
    // The object belongs to the kept scene from here on, but its slot moves later in
    // SettleSceneMoves, so loops over the scene lists are not disturbed.
    o->SetSceneRecursive(ddolScene_);
    sceneMovesPending_ = true;
}

void Engine::SettleSceneMoves() {
    if (!sceneMovesPending_) return;
    sceneMovesPending_ = false;
    for (auto& scene : scenes_) {
        for (auto& slot : scene->objects_) {
            GameObject* o = slot.get();
            if (!o || o->scene_ == scene.get()) continue;
            Scene* target = o->scene_;
            o->slotScene_ = target;
            o->slotIndex_ = target->objects_.size();
            // The target is a different scene from the one being walked, so this push cannot
            // invalidate the inner loop. The move leaves an empty slot behind for CompactScenes.
            target->objects_.push_back(std::move(slot));
            compactPending_ = true;
            passListsDirty_ = true;
            ++orderChangeCount;
        }
    }
}

// Closes the gaps and keeps the order: slots A, empty, B, empty, C become A, B, C with indices 0,
// 1, 2. DeleteObject relies on slotIndex_ being updated here.
void Engine::CompactScenes() {
    if (!compactPending_) return;
    compactPending_ = false;
    for (auto& scene : scenes_) {
        auto& list = scene->objects_;
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            if (w != r) list[w] = std::move(list[r]);
            list[w]->slotIndex_ = w;
            ++w;
        }
        list.resize(w);
    }
}

// --- scenes ----------------------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering an index again replaces the earlier entry.
    registry_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

std::string Engine::RegisteredSceneName(int buildIndex) const {
    auto it = registry_.find(buildIndex);
    return it == registry_.end() ? std::string() : it->second.name;
}

// Queues the load for ProcessSceneOps at the end of the frame. An unknown index is reported and
// gives back an operation that is already finished, so a caller waiting on it is not held up.
std::shared_ptr<AsyncOperation> Engine::RequestLoad(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!registry_.count(buildIndex)) {
        Debug::LogWarning("SceneManager: no scene has build index " + std::to_string(buildIndex));
        op->Finish();
        return op;
    }
    pendingSceneOps_.push_back({true, buildIndex, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::RequestUnload(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // The index is not checked until the operation runs, and the load mode is a filler that the
    // unload branch does not read.
    pendingSceneOps_.push_back({false, buildIndex, LoadSceneMode::Single, op});
    return op;
}

// Gives the first match in load order when the same index is loaded more than once. The kept scene
// is excluded because it shares index -1 with untitled scenes.
Scene* Engine::FindLoadedScene(int buildIndex) const {
    for (auto& s : scenes_) {
        if (s.get() != ddolScene_ && s->buildIndex_ == buildIndex && s->isLoaded_) return s.get();
    }
    return nullptr;
}

void Engine::SetActiveSceneByIndex(int buildIndex, bool& ok) {
    Scene* s = FindLoadedScene(buildIndex);
    ok = s != nullptr;
    if (s) activeScene_ = s;
}

void Engine::ProcessSceneOps() {
    if (pendingSceneOps_.empty()) return;
    // Loads requested while these run (by a builder or an Awake) wait for the next frame.
    auto batch = std::move(pendingSceneOps_);
    pendingSceneOps_.clear();
    for (auto& op : batch) {
        if (op.load) {
            BuildScene(op);
        } else {
            Scene* s = FindLoadedScene(op.buildIndex);
            if (s) {
                // Copied because UnloadScene frees the scene before the message is written.
                std::string name = s->name_;
                UnloadScene(s);
                ProcessDestroys();
                Debug::Log("scene " + std::to_string(op.buildIndex) + " " + name + " unloaded");
            } else {
                Debug::LogWarning("SceneManager: scene " + std::to_string(op.buildIndex) + " is not loaded");
            }
            // Finished even when the scene was not loaded, so that a waiting caller can go on.
            op.op->Finish();
        }
    }
}

// Tells the systems while the objects still exist, destroys the roots and then whatever their
// OnDestroy calls left in this scene, and frees the scene. `scene` is invalid after the erase.
void Engine::UnloadScene(Scene* scene) {
    scene->unloading_ = true;
    ForEachSystem([scene](EngineSystem* s) { s->OnSceneUnloading(*scene); });
    for (GameObject* root : scene->GetRootGameObjects())
        DestroyTree(root);
    ProcessDestroys();
    // Objects that OnDestroy created in this scene go too.
    for (size_t i = 0; i < scene->objects_.size(); ++i) {
        GameObject* o = scene->objects_[i].get();
        if (o && o->scene_ == scene && !o->transform_.parent_) DestroyTree(o);
    }
    scene->isLoaded_ = false;
    bool wasActive = activeScene_ == scene;
    if (scene == ddolScene_) {
        ddolScene_ = nullptr;
    }
    std::erase_if(scenes_, [&](auto& p) { return p.get() == scene; });
    if (wasActive) {
        activeScene_ = nullptr;
        // The last remaining scene in the list, other than the kept one, becomes active. If there
        // is none, activeScene_ stays null and CreateObject makes an untitled scene when one is
        // needed.
        for (auto& s : scenes_) {
            if (s.get() != ddolScene_) activeScene_ = s.get();
        }
    }
}

void Engine::BuildScene(const PendingSceneOp& op) {
    const SceneEntry& entry = registry_.at(op.buildIndex);
    if (op.mode == LoadSceneMode::Single) {
        // Collected first, because UnloadScene erases from scenes_ and would break a loop over it.
        std::vector<Scene*> old;
        for (auto& s : scenes_) {
            if (s.get() != ddolScene_) old.push_back(s.get());
        }
        for (Scene* s : old)
            UnloadScene(s);
        ProcessDestroys();
        CompactScenes();
    }
    auto owned = std::make_unique<Scene>(op.buildIndex, entry.name);
    Scene* scene = owned.get();
    scenes_.push_back(std::move(owned));
    if (op.mode == LoadSceneMode::Single || !activeScene_) activeScene_ = scene;

    Scene* previousBuilding = buildingScene_;
    // Stays set until after EndActivationScope, so that parentless objects created in an Awake
    // also land in this scene, even when it was loaded additively and another one is active.
    buildingScene_ = scene;
    BeginActivationScope();
    entry.builder(*scene);
    scene->isLoaded_ = true;
    // Awake and OnEnable of the whole scene, once every object exists and is wired.
    EndActivationScope();
    buildingScene_ = previousBuilding;
    Debug::Log("scene " + std::to_string(op.buildIndex) + " " + entry.name + " loaded");
    op.op->Finish();
}

// --- routines --------------------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
    // Runs the routine up to its first suspension before returning, so the id may belong to a
    // routine that has already finished. A result of 0 means that nothing was started.
    if (!owner->live_) {
        Debug::LogWarning("routine not started: " + owner->name() + " is inactive or disabled");
        return 0;
    }
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    auto state = std::make_shared<detail::RoutineState>();
    state->id = nextRoutineId_++;
    state->handle = h;
    state->owner = owner;
    h.promise().state = state.get();
    routines_.push_back(state);
    RoutineId id = state->id;
    ResumeRoutine(state);
    return id;
}

// The child has the same owner as its parent, so StopAllRoutines reaches both. The parent holds
// the child by shared pointer and the child points back with a raw one.
void Engine::StartChildRoutine(detail::RoutineState* parent, Routine::Handle child) {
    auto state = std::make_shared<detail::RoutineState>();
    state->id = nextRoutineId_++;
    state->handle = child;
    state->owner = parent->owner;
    state->parent = parent;
    child.promise().state = state.get();
    parent->child = state;
    routines_.push_back(state);
    ResumeRoutine(state);
}

void Engine::ResumeRoutine(const std::shared_ptr<detail::RoutineState>& state) {
    if (state->done || !state->handle) return;
    state->wait = detail::WaitKind::None;
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->done || state->handle.done()) FinishRoutine(state.get());
}

// Ends a routine, whether it ran to its end or was stopped, frees its frame and stops the child it
// was waiting for. The list entry stays until EraseDoneRoutines, which lets the index loops call
// this safely.
void Engine::FinishRoutine(detail::RoutineState* state) {
    // A coroutine may be destroyed only while suspended. ResumeRoutine calls this again once
    // resume() has returned, and the frame goes then.
    if (state->running) {
        // Stopped from inside itself: its frame goes once it has suspended.
        state->done = true;
        return;
    }
    // Worked out before `done` is set, since that flag is what tells a stopped routine from one
    // that ran to its end. The parent of a stopped child is not resumed here; RunRoutines finds
    // the child done and carries on from there.
    bool completed = state->handle && state->handle.done() && !state->done;
    state->done = true;
    if (state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    routinesDirty_ = true;
    if (state->child && !state->child->done) FinishRoutine(state->child.get());
    state->child.reset();
    detail::RoutineState* parent = state->parent;
    if (completed && parent && !parent->done && !parent->running && parent->wait == detail::WaitKind::Child) {
        // The parent goes on in the same frame its child ended.
        for (auto& r : routines_) {
            if (r.get() == parent) {
                // A copy, because the resumed parent may start routines and make routines_
                // reallocate; the loop is left straight afterwards for the same reason.
                auto keep = r;
                keep->child.reset();
                ResumeRoutine(keep);
                break;
            }
        }
    }
}

void Engine::StopRoutine(Component* owner, RoutineId id) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        // The owner has to match as well, so a component cannot stop another one's routine by its
        // id.
        if (state->id == id && state->owner == owner && !state->done) FinishRoutine(state.get());
    }
}

void Engine::StopAllRoutines(Component* owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        if (state->owner == owner && !state->done) FinishRoutine(state.get());
    }
}

void Engine::RunRoutines() {
    const int64_t frame = clock_.frameCount;
    for (size_t i = 0; i < routines_.size(); ++i) {
        std::shared_ptr<detail::RoutineState> st = routines_[i];
        // A routine that suspended in frame 7 is passed over for the rest of frame 7 and looked at
        // from frame 8 on, so it does not advance twice in one pass.
        if (st->done || st->running || st->suspendedFrame >= frame) continue;
        bool ready = false;
        switch (st->wait) {
        case detail::WaitKind::None:
        case detail::WaitKind::Frame:
            ready = true;
            break;
        // Compared with scaled time, so this wait stands still at a time scale of 0, while
        // RealUntil goes on.
        case detail::WaitKind::ScaledUntil:
            ready = clock_.time + kTimeEpsilon >= st->until;
            break;
        case detail::WaitKind::RealUntil:
            ready = clock_.unscaledTime + kTimeEpsilon >= st->until;
            break;
        case detail::WaitKind::Predicate:
            ready = !st->predicate || st->predicate();
            break;
        case detail::WaitKind::Child:
            ready = !st->child || st->child->done;
            break;
        }
        // Checked once more because the predicate is outside code and may have stopped this very
        // routine.
        if (ready && !st->done) ResumeRoutine(st);
    }
    EraseDoneRoutines();
}

void Engine::EraseDoneRoutines() {
    if (!routinesDirty_) return;
    routinesDirty_ = false;
    // Called at the end of RunRoutines, when its walk by index is over. A routine still on the
    // call stack is kept, since ResumeRoutine has yet to free its frame.
    std::erase_if(routines_, [](auto& r) { return r->done && !r->running; });
}

// --- free functions --------------------------------------------------------------------------------

void Destroy(Object* object, float delay) {
    Engine::Current().Destroy(object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) Engine::Current().MarkDontDestroyOnLoad(object);
}

GameObject* Instantiate(const Prefab& prefab) {
    return Instantiate(prefab, nullptr, false);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    Engine& e = Engine::Current();
    // The scope holds back Awake and OnEnable until the prefab is built and attached to its
    // parent. It is closed even when the prefab returns null, as an open scope would keep later
    // objects asleep.
    e.BeginActivationScope();
    GameObject* root = prefab();
    if (root && parent) root->transform()->SetParent(parent, worldPositionStays);
    e.EndActivationScope();
    return root;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation) {
    return Instantiate(prefab, position, rotation, nullptr);
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    Engine& e = Engine::Current();
    e.BeginActivationScope();
    GameObject* root = prefab();
    if (root) {
        // Parented first, then placed, so the given position and rotation are the last values set.
        // The scope is still open, so Awake already sees them.
        if (parent) root->transform()->SetParent(parent, false);
        root->transform()->SetPosition(position);
        root->transform()->SetRotation(rotation);
    }
    e.EndActivationScope();
    return root;
}

} // namespace engine
