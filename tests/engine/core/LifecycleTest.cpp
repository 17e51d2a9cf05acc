// The component lifecycle as game code relies on it: order, timing, pairing and what a disabled or
// inactive component misses.
#include "Recorder.h"
#include "support/EngineFixture.h"

#include "engine/core/Engine.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Recorders write to one journal for the whole process, so it is emptied before and after each
// test. Otherwise the exact lists expected here would contain calls left by an earlier test.
class Lifecycle : public testing_support::EngineFixture {
protected:
    Lifecycle() { Journal().clear(); }
    void TearDown() override { Journal().clear(); }
    // Hands over the calls noted since the last Take and empties the journal, so each expectation
    // lists only what is new. Calling it without using the result drops the setup calls.
    std::vector<std::string> Take() {
        auto j = Journal();
        Journal().clear();
        return j;
    }
};

// Awake and OnEnable run inside AddComponent, before it returns. Start waits for the next frame
// and shares it with the first Update and LateUpdate.
TEST_F(Lifecycle, ObjectCreatedActiveWakesAtOnceAndStartsNextFrame) {
    LoadScene(0, "test", [](Scene&) {});
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    // Only the journal lines are switched off. The counters still rise, which is how the updates
    // are checked below.
    r->recordUpdates = false;
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.Start"));
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->lateUpdates, 1);
}

TEST_F(Lifecycle, FrameOrderIsStartThenFixedThenUpdateThenLate) {
    LoadScene(0, "test", [](Scene&) {});
    GameObject::Create("a")->AddComponent<Recorder>();
    // Drops Awake and OnEnable, which ran inside AddComponent.
    Take();
    // The loading frame left 1/60 s in the fixed-step accumulator, so each of the next three frames
    // completes one fixed step of 0.02 s; the fourth (5/60 s in all, 4.17 steps) completes none.
    Frames(3);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.FixedUpdate",
                                    "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    // The time since the load began is now 5/60 s, or 4.17 steps. Three steps were used up before,
    // so the fourth falls in this frame.
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"))
        << "6/60 s = exactly 5 steps";
    // 7/60 s is 5.83 steps. All five whole ones are spent, so this frame has no FixedUpdate.
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, SceneObjectsWakeAfterTheWholeSceneIsBuilt) {
    // Awake of the first object sees the second one, which the builder made after it.
    bool sawSibling = false;
    // While the builder runs, waking is held back. Once it has returned, the objects wake in the
    // order they were created, each with Awake directly followed by OnEnable.
    LoadScene(0, "test", [&](Scene&) {
        auto* first = GameObject::Create("first")->AddComponent<Recorder>();
        // Runs after the builder has returned, so it may only refer to things that outlive it, as
        // sawSibling does.
        first->onAwake = [&] { sawSibling = GameObject::Find("second") != nullptr; };
        GameObject::Create("second")->AddComponent<Recorder>();
        EXPECT_TRUE(Journal().empty()) << "nothing wakes inside the builder";
    });
    EXPECT_TRUE(sawSibling);
    auto j = Take();
    ASSERT_GE(j.size(), 4u);
    // Only the first four entries are compared, so calls that come after the waking do not matter
    // here.
    EXPECT_THAT(std::vector<std::string>(j.begin(), j.begin() + 4),
                ElementsAre("first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"));
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstShown) {
    LoadScene(0, "test", [](Scene&) {});
    auto* panel = GameObject::Create("panel");
    // Has to come before AddComponent: on an active object the recorder would wake at once.
    panel->SetActive(false);
    auto* r = panel->AddComponent<Recorder>();
    r->recordUpdates = false;
    Frames(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(r->updates, 0);
    panel->SetActive(true);
    // SetActive(true) makes the missed calls itself, without waiting for a frame.
    EXPECT_THAT(Take(), ElementsAre("panel.Awake", "panel.OnEnable"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("panel.Start"));
    // Both switches take effect at once, so even with no frame between them the pair of calls is
    // made.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("panel.OnDisable", "panel.OnEnable")) << "Awake and Start run once";
}

TEST_F(Lifecycle, ChildOfInactiveParentFollowsTheParent) {
    LoadScene(0, "test", [](Scene&) {});
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child is created with its parent already inactive, so adding a component to it wakes
    // nothing.
    auto* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>()->recordUpdates = false;
    // activeSelf is the object's own flag and stays true. activeInHierarchy also needs every
    // ancestor to be active.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("child.Awake", "child.OnEnable"));
    // Reparenting under an inactive object deactivates.
    auto* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    // The child's own flag does not change here. The new parent alone makes it inactive, so
    // OnDisable runs within SetParent.
    child->transform()->SetParent(hidden->transform());
    EXPECT_THAT(Take(), ElementsAre("child.OnDisable"));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdatesAndEnableDisablePair) {
    LoadScene(0, "test", [](Scene&) {});
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    r->recordUpdates = false;
    Frames(1);
    Take();
    // Kept for comparison, so the test does not depend on how many fixed steps the first frame
    // held.
    int fixedBefore = r->fixedUpdates;
    r->SetEnabled(false);
    // Disabling twice must count once: the list at the end has a single OnDisable.
    r->SetEnabled(false);
    Frames(5);
    // Still the one update from the frame before disabling. The five frames since then added none.
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->fixedUpdates, fixedBefore);
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(r->updates, 2);
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnEnable"));
}

// Start is put off, not lost, when a component is disabled before its first frame. It comes in the
// first frame after enabling, and Awake is not repeated.
TEST_F(Lifecycle, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    LoadScene(0, "test", [](Scene&) {});
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    r->recordUpdates = false;
    r->SetEnabled(false);
    Frames(2);
    // Awake and OnEnable already ran inside AddComponent, so disabling adds only OnDisable, and
    // two frames pass without a Start.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.Start"));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    LoadScene(0, "test", [](Scene&) {});
    auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>();
    spawner->recordUpdates = false;
    Recorder* spawned = nullptr;
    // The object is made in the middle of a frame's Update pass. It wakes there, but must wait for
    // the next frame to get Start and its updates.
    spawner->onUpdate = [&] {
        // The hook runs every frame. Without this check the second frame would make another object
        // and spawned would point to that one.
        if (spawned) return;
        spawned = GameObject::Create("spawned")->AddComponent<Recorder>();
        spawned->recordUpdates = false;
    };
    Frames(1);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->updates, 0);
    EXPECT_EQ(spawned->lateUpdates, 0) << "no LateUpdate before Start either";
    Frames(1);
    EXPECT_EQ(spawned->updates, 1);
    // The journal also holds the calls of the spawner, so only the presence of the Start is
    // checked.
    auto j = Take();
    EXPECT_THAT(j, testing::Contains("spawned.Start"));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRunsDisableThenDestroy) {
    LoadScene(0, "test", [](Scene&) {});
    auto* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>();
    ra->recordUpdates = false;
    auto* child = GameObject::Create("child", a->transform());
    child->AddComponent<Recorder>()->recordUpdates = false;
    // A Ref tests false once its object is gone, so it can be asked after the destruction, when
    // the plain pointers a and child may no longer be used.
    Ref<GameObject> ref(a);
    Ref<GameObject> childRef(child);
    Frames(1);
    Take();
    bool existedAfterCall = false;
    auto* killer = GameObject::Create("killer")->AddComponent<Recorder>();
    killer->recordUpdates = false;
    killer->onUpdate = [&] {
        // The hook runs again in later frames. Returning here keeps it from destroying an empty
        // Ref and from overwriting existedAfterCall with false.
        if (!ref) return;
        Destroy(ref.Get());
        existedAfterCall = static_cast<bool>(ref);
    };
    Frames(1); // killer starts
    Frames(1); // killer destroys
    EXPECT_TRUE(existedAfterCall) << "the object lives until the end of the frame";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    auto j = Take();
    EXPECT_THAT(j,
                testing::IsSupersetOf({"a.OnDisable", "a.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
    // Gives the position of a call in the journal, or the journal's length if it is absent. The
    // check above has already made sure that all four are there.
    auto pos = [&](const char* s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    // Only the order within each object is fixed. Whether parent or child goes first is left open.
    EXPECT_LT(pos("a.OnDisable"), pos("a.OnDestroy"));
    EXPECT_LT(pos("child.OnDisable"), pos("child.OnDestroy"));
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime) {
    LoadScene(0, "test", [](Scene&) {});
    Ref<GameObject> ref(GameObject::Create("a"));
    // At 60 frames a second, 0.5 s is 30 frames: the object must survive 29 and be gone after one
    // more.
    Destroy(ref.Get(), 0.5f);
    Frames(29);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref) << "half a second is 30 frames";
    // Time scale 0 holds a delayed destroy.
    Ref<GameObject> held(GameObject::Create("b"));
    // 0.1 s is 6 frames at normal speed. At scale 0 even 120 frames bring it no nearer, and after
    // the scale returns to 1, 7 frames are enough, with one to spare.
    Destroy(held.Get(), 0.1f);
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_TRUE(held);
    Time::SetTimeScale(1);
    Frames(7);
    EXPECT_FALSE(held);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    LoadScene(0, "test", [](Scene&) {});
    auto* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    r->recordUpdates = false;
    Ref<Recorder> ref(r);
    // Destroying the component rather than its object: the object stays and can still be found by
    // name at the end.
    Destroy(r);
    // The look-up skips the component from the moment it is marked, although it lives on until the
    // end of the frame.
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr) << "a component being destroyed is not found";
    Frames(1);
    EXPECT_FALSE(ref);
    // There is no Start, because the component was marked before its first frame.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(GameObject::Find("a"), a);
}

// OnDestroy is the counterpart of Awake. A component on an object that was never active had no
// Awake, so it is destroyed without any call.
TEST_F(Lifecycle, NeverWokenComponentGetsNoOnDestroy) {
    LoadScene(0, "test", [](Scene&) {});
    auto* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>();
    Destroy(hidden);
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, AnObjectDestroyedInItsOwnAwakeNeverStarts) {
    // A second copy of a kept manager removes itself as it wakes, as the sound manager does.
    LoadScene(0, "test", [](Scene&) {
        auto* copy = GameObject::Create("copy");
        // The pointer is captured by value because the hook runs after the builder has returned,
        // when its local variables are gone.
        copy->AddComponent<Recorder>()->onAwake = [copy] { Destroy(copy); };
        GameObject::Create("child", copy->transform())->AddComponent<Recorder>();
    });
    Frames(2);
    auto j = Take();
    // OnDestroy is only for components that have woken, so finding the child's shows that it still
    // woke although its parent was already marked.
    EXPECT_THAT(j, testing::IsSupersetOf({"copy.OnDestroy", "child.OnDestroy"}));
    EXPECT_THAT(j, testing::Not(testing::Contains("copy.Start")));
    EXPECT_THAT(j, testing::Not(testing::Contains("child.Start")));
    EXPECT_THAT(j, testing::Not(testing::Contains("child.Update")));
}

TEST_F(Lifecycle, AnObjectMarkedForDestructionMissesTheRestOfItsLastFrame) {
    LoadScene(0, "test", [](Scene&) {});
    // The killer comes first in the frame's order, so the others would still be updated after it.
    auto* killer = GameObject::Create("killer")->AddComponent<Recorder>();
    killer->recordUpdates = false;
    auto* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Recorder>();
    GameObject::Create("child", doomed->transform())->AddComponent<Recorder>();
    // Lets all three start and update first, so the frame measured below would hold their updates
    // if nothing were destroyed.
    Frames(2);
    Take();
    Ref<GameObject> ref(doomed);
    // Set only now, so the destruction falls into the one frame that is measured.
    killer->onUpdate = [&] {
        if (ref) Destroy(ref.Get());
    };
    Frames(1);
    EXPECT_FALSE(ref);
    auto j = Take();
    // FixedUpdate is not in the list: it runs before Update, when the two objects are not marked
    // yet.
    for (const char* call : {"doomed.Update", "doomed.LateUpdate", "child.Update", "child.LateUpdate"})
        EXPECT_THAT(j, testing::Not(testing::Contains(call))) << call;
    EXPECT_THAT(j, testing::IsSupersetOf({"doomed.OnDestroy", "child.OnDestroy"}));
}

// Overrides the passes out of the engine's sight: privately, and through a base class.
class PrivateUpdates : public Component {
public:
    std::string label;

private:
    // A private override is still reached through the virtual function of Component. Code that
    // names this class cannot see it from outside, so finding overrides by naming the member would
    // miss it.
    void FixedUpdate() override { Journal().push_back(label + ".FixedUpdate"); }
    void Update() override { Journal().push_back(label + ".Update"); }
    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
};
// Declares no override of its own, so the calls have to be found through its base.
class InheritedUpdates : public PrivateUpdates {};
// Takes a place among its object's components but has nothing to be called, and must not disturb
// the order of the others.
class NoUpdates : public Component {};

TEST_F(Lifecycle, EveryOverrideIsCalledInObjectOrderWhenComponentsComeAndGo) {
    LoadScene(0, "test", [](Scene&) {});
    auto* first = GameObject::Create("first");
    first->AddComponent<NoUpdates>();
    first->AddComponent<PrivateUpdates>()->label = "first";
    auto* second = GameObject::Create("second");
    second->AddComponent<InheritedUpdates>()->label = "second";
    Frames(2);
    Take();
    // A component added later to the first object still comes before the second object's.
    first->AddComponent<InheritedUpdates>()->label = "first-late";
    GameObject::Create("third")->AddComponent<PrivateUpdates>()->label = "third";
    Frames(1); // they start
    Take();
    // Six frames hold five fixed steps; every round of a pass keeps the order of objects and components.
    Frames(6);
    auto j = Take();
    // Lists the labels that got one kind of call, in order, with direct repeats of a label merged
    // into one. The dot in the comparison matters: "first.FixedUpdate" ends with "Update" but not
    // with ".Update".
    auto pass = [&j](const std::string& call) {
        std::vector<std::string> order;
        for (const std::string& line : j) {
            const std::string label = line.substr(0, line.find('.'));
            if (line.ends_with("." + call) && (order.empty() || order.back() != label))
                order.push_back(label);
        }
        return order;
    };
    // Builds the expected list: the order of one round, repeated as often as the pass runs. Four
    // labels over six Update passes give 24 entries.
    auto rounds = [](std::vector<std::string> round, int times) {
        std::vector<std::string> all;
        for (int i = 0; i < times; ++i)
            all.insert(all.end(), round.begin(), round.end());
        return all;
    };
    const std::pair<const char*, int> calls[] = {{"FixedUpdate", 5}, {"Update", 6}, {"LateUpdate", 6}};
    for (auto [call, times] : calls)
        EXPECT_EQ(pass(call), rounds({"first", "first-late", "second", "third"}, times)) << call;
    // An InheritedUpdates is also a PrivateUpdates, so both components of this object match. The
    // look-up returns the one added first, so "first" goes and "first-late" stays.
    Destroy(first->GetComponent<PrivateUpdates>());
    Destroy(second);
    Frames(1);
    Take();
    Frames(6);
    j = Take();
    for (auto [call, times] : calls)
        EXPECT_EQ(pass(call), rounds({"first-late", "third"}, times)) << call;
}

// A component with the static Instance pattern.
class Manager : public Component {
public:
    // The component that woke last, or null when that one has been destroyed.
    static inline Manager* Instance = nullptr;

protected:
    void Awake() override { Instance = this; }
    // Passes itself along, so that Instance is emptied only if it still points to this component.
    // An older manager leaves a newer one in place.
    void OnDestroy() override { ClearInstance(Instance, this); }
};

TEST_F(Lifecycle, InstanceIsClearedWhenItsObjectIsDestroyed) {
    LoadScene(0, "test", [](Scene&) { GameObject::Create("manager")->AddComponent<Manager>(); });
    ASSERT_NE(Manager::Instance, nullptr);
    auto* second = GameObject::Create("second")->AddComponent<Manager>();
    // The second Awake simply takes Instance over, while the first manager goes on living.
    EXPECT_EQ(Manager::Instance, second);
    // Destroying the old one must not clear the newer instance.
    Destroy(GameObject::Find("manager"));
    Frames(1);
    EXPECT_EQ(Manager::Instance, second);
    Destroy(second->gameObject());
    Frames(1);
    EXPECT_EQ(Manager::Instance, nullptr);
}

TEST_F(Lifecycle, InstantiatePlacesThePrefabBeforeItWakes) {
    LoadScene(0, "test", [](Scene&) {});
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    // Differs from the expected position, so the check also fails if the hook never runs.
    Vector3 seenAtAwake{-1};
    Transform* seenParent = nullptr;
    // A prefab here is a function that builds the objects and returns the root. Waking is held
    // back while it runs, so the hook can be set on the recorder before its Awake.
    Prefab piece = [&] {
        auto* root = GameObject::Create("piece");
        auto* r = root->AddComponent<Recorder>();
        r->recordUpdates = false;
        // r is local to the builder and is captured by value. The two results belong to the test
        // and are captured by reference.
        r->onAwake = [&, r] {
            seenAtAwake = r->transform()->position();
            seenParent = r->transform()->parent();
        };
        GameObject::Create("part", root->transform())->AddComponent<Recorder>()->recordUpdates = false;
        return root;
    };
    // The parent stands at (10, 0, 0). If the position were taken as relative to it, Awake would
    // see (11, 2, 0) instead of (1, 2, 0).
    GameObject* made = Instantiate(piece, Vector3(1, 2, 0), EulerZ(90), parent->transform());
    EXPECT_EQ(seenAtAwake, Vector3(1, 2, 0)) << "world position, set before Awake";
    EXPECT_EQ(seenParent, parent->transform());
    EXPECT_NEAR(made->transform()->eulerZ(), 90.0f, 1e-3);
    // The root wakes completely before its child, and both have woken by the time Instantiate
    // returns.
    EXPECT_THAT(Take(), ElementsAre("piece.Awake", "piece.OnEnable", "part.Awake", "part.OnEnable"));
    EXPECT_NE(made->GetInstanceID(), 0);
    EXPECT_NE(made->GetInstanceID(), GameObject::Find("part")->GetInstanceID());
}

TEST_F(Lifecycle, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    LoadScene(0, "test", [](Scene&) {});
    auto* root = GameObject::Create("root");
    auto* hidden = GameObject::Create("hidden", root->transform());
    auto* deep = GameObject::Create("deep", hidden->transform());
    auto* r = deep->AddComponent<Recorder>();
    // Only the middle object is switched off. The deep one keeps its own flag but is inactive
    // through its parent, which is enough for the search to skip it.
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    // The search upwards begins with the object itself and finds its recorder although the object
    // is inactive.
    EXPECT_EQ(deep->GetComponentInParent<Recorder>(), r);
    EXPECT_EQ(root->transform()->Find("hidden/deep"), deep->transform());
    EXPECT_EQ(root->transform()->Find("deep"), nullptr) << "Find looks at children, not deeper";
    // The search by name covers every depth and finds inactive objects too.
    EXPECT_EQ(GameObject::Find("deep"), deep);
}

} // namespace
