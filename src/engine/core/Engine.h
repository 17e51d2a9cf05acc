#pragma once
// Engine: owns the loaded scenes, the clock, the routines and the systems (input, tweens, and later
// physics, drawing and sound), and runs the frame. One Engine is current at a time; the static facades
// (Time, SceneManager, Input, tweens, PlayerPrefs is separate) reach it through Engine::Current().
// Tests create one per test; its destructor unloads every scene (OnDisable/OnDestroy run).

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;

// A part of the engine that takes part in the frame. Systems are created on first use through
// Engine::GetSystem<T>() and called in ascending `order` within each hook.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    // 1. Input: platform events and injected input become this frame's input state.
    virtual void OnInput() {}
    // 3. After every FixedUpdate of a fixed step (physics steps and dispatches its contacts here).
    virtual void OnFixedStep() {}
    // 4. After Update and routines, before LateUpdate (tweens and delayed calls).
    virtual void OnAfterUpdate() {}
    // 6. Drawing and sound.
    virtual void OnRender() {}
    // Called when a GameObject is about to be deleted (its components have had OnDestroy).
    virtual void OnObjectDeleted(GameObject*) {}
    // Called before a scene's objects are destroyed.
    virtual void OnSceneUnloading(Scene&) {}
};

class Engine {
public:
    // The frame step of headless runs.
    static constexpr double kHeadlessFrameStep = 1.0 / 60.0;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame that lasted `realDelta` seconds of real time (see Frame() in Engine.cpp for the order).
    void Frame(double realDelta);
    // Headless helpers: frames of kHeadlessFrameStep each.
    void RunFrames(int64_t frames);
    void RunSeconds(double seconds);
    void RunUntil(const std::function<bool()>& done, double maxSeconds);

    // The clock can be frozen as a whole (window unfocused): frozen frames advance nothing.
    void SetClockFrozen(bool frozen) { clockFrozen_ = frozen; }
    // Tell every started component on an active object that the application is going to the background
    // or back (OnApplicationPause), or that the run ends (OnApplicationQuit).
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    bool clockFrozen() const { return clockFrozen_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    // --- used by the engine's own facades ---
    struct Clock {
        double deltaTime = 0.0;
        double unscaledDeltaTime = 0.0;
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        double fixedDeltaTime = 0.02;
        double timeScale = 1.0;
        double accumulator = 0.0;
        double maximumDeltaTime = 1.0 / 3.0;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    Clock& clock() { return clock_; }

    GameObject* CreateObject(std::string name, Transform* parent);
    void Destroy(Object* object, float delay);
    void MarkDontDestroyOnLoad(GameObject* object);
    void ObjectMovedScene() { sceneMovesPending_ = true; }
    // Counts the times objects changed place in the order of the scenes (a move to another scene), in
    // every engine of the run, for lookups that keep the first match in that order.
    static uint64_t objectOrderChanges();
    void ComponentAttached(Component* component);
    void ActiveChanged(GameObject* object, bool nowActive);
    void SetComponentEnabled(Component* component, bool enabled);

    // While a scope is open, Awake/OnEnable of new active objects wait until the outermost scope closes
    // (scene builds and Instantiate use it so that the whole tree exists and is placed first).
    void BeginActivationScope();
    void EndActivationScope();

    RoutineId StartRoutine(Component* owner, Routine routine);
    void StartChildRoutine(detail::RoutineState* parent, Routine::Handle child);
    void StopRoutine(Component* owner, RoutineId id);
    void StopAllRoutines(Component* owner);

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    std::shared_ptr<AsyncOperation> RequestLoad(int buildIndex, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> RequestUnload(int buildIndex);
    Scene* activeScene() const { return activeScene_; }
    void SetActiveSceneByIndex(int buildIndex, bool& ok);
    Scene* FindLoadedScene(int buildIndex) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    int registeredSceneCount() const { return static_cast<int>(registry_.size()); }
    std::string RegisteredSceneName(int buildIndex) const;
    Scene* dontDestroyOnLoadScene() const { return ddolScene_; }

private:
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingSceneOp {
        bool load = true;
        int buildIndex = 0;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> op;
    };
    struct DelayedDestroy {
        double at;
        Ref<Object> target;
        std::shared_ptr<detail::Liveness> life;
        Object* object;
    };

    void RunStarts();
    void RunFixedSteps();
    template <class F>
    void ForEachLiveComponent(F&& f);
    // Calls f on the started, live components of one pass (a Component::Pass), in the frame's order.
    template <class F>
    void ForEachInPass(uint8_t pass, F&& f);
    void RefreshPassLists();
    // Live, started and not on its way out (nor its object): it gets its updates and messages.
    static bool Updates(const Component* comp);
    template <class F>
    void ForEachSystem(F&& f);
    void RunRoutines();
    void ProcessDestroys();
    void ProcessSceneOps();
    void SettleSceneMoves();
    void CompactScenes();
    void Awaken(GameObject* object);
    void ActivateTree(GameObject* object);
    void DeactivateTree(GameObject* object);
    void DisableComponents(const std::vector<GameObject*>& objects);
    void DisableComponent(Component* c);
    void EnableComponent(Component* c);
    void DestroyTree(GameObject* object);
    void DeleteObject(GameObject* object);
    void DestroyComponentNow(Component* c);
    void UnloadScene(Scene* scene);
    void BuildScene(const PendingSceneOp& op);
    Scene* DefaultScene();
    void ResumeRoutine(const std::shared_ptr<detail::RoutineState>& state);
    void FinishRoutine(detail::RoutineState* state);
    void EraseDoneRoutines();
    void AddSystemHook(EngineSystem* system);

    Clock clock_;
    bool clockFrozen_ = false;
    bool quitRequested_ = false;

    std::map<int, SceneEntry> registry_;
    std::vector<std::unique_ptr<Scene>> scenes_; // in load order; the DontDestroyOnLoad scene first
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    Scene* ddolScene_ = nullptr;
    std::vector<PendingSceneOp> pendingSceneOps_;
    bool sceneMovesPending_ = false;
    bool compactPending_ = false;

    // The components of each pass (FixedUpdate, Update, LateUpdate: the order of Component::Pass's bits)
    // in the order a walk of the scenes would meet them: scenes in load order, objects in creation order,
    // components in the order added. Rebuilt before a pass when a component came or went or objects
    // changed place.
    std::vector<Component*> passLists_[3];
    bool passListsDirty_ = true;
    bool inPass_ = false;

    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<DelayedDestroy> delayedDestroys_;

    int activationScope_ = 0;
    std::vector<Ref<GameObject>> deferredActivation_;

    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    RoutineId nextRoutineId_ = 1;
    bool routinesDirty_ = false;

    std::map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemOrder_;
    // The systems by their type's slot (see SystemSlot): the facades ask for them many times a frame.
    std::vector<EngineSystem*> systemSlots_;
};

namespace detail {
// A small number of its own for each system type, given on first use, the same for every engine.
size_t NewSystemSlot();
template <class T>
size_t SystemSlot() {
    static const size_t slot = NewSystemSlot();
    return slot;
}
} // namespace detail

template <class T>
T& Engine::GetSystem() {
    if (T* found = FindSystem<T>()) return *found;
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    systems_.emplace(typeid(T), std::move(owned));
    const size_t slot = detail::SystemSlot<T>();
    if (systemSlots_.size() <= slot) systemSlots_.resize(slot + 1, nullptr);
    systemSlots_[slot] = raw;
    AddSystemHook(raw);
    return *raw;
}

template <class T>
T* Engine::FindSystem() const {
    const size_t slot = detail::SystemSlot<T>();
    return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
}

// Destroys an object (with its children) or a component at the end of the frame, or after `delay`
// seconds of scaled time. Destroying something already destroyed does nothing.
void Destroy(Object* object, float delay = 0.0f);
template <class T>
void Destroy(const Ref<T>& ref, float delay = 0.0f) {
    if (T* p = ref.Get()) Destroy(static_cast<Object*>(p), delay);
}
// Keeps a root object (and its children) through Single scene loads.
void DontDestroyOnLoad(GameObject* object);

// A prefab is a factory that builds an object tree (in the scene being built, else the active scene)
// and returns its root.
using Prefab = std::function<GameObject*()>;
GameObject* Instantiate(const Prefab& prefab);
GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent);

} // namespace engine
