// Scene loads: when they happen, Single versus Additive, objects kept with DontDestroyOnLoad.
#include "Recorder.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Registers scenes 0 to 2, each building one object with a recorder named after it, such as
// "scene1-object". Registering builds nothing, so every test starts with no scene loaded and an
// empty journal.
class Scenes : public testing_support::EngineFixture {
protected:
    Scenes() {
        Journal().clear();
        for (int i = 0; i < 3; ++i) {
            std::string name = "scene" + std::to_string(i);
            // The name is captured by value: the builder runs long after this loop's variable is
            // gone.
            SceneManager::RegisterScene(i, name, [name](Scene&) {
                GameObject::Create(name + "-object")->AddComponent<Recorder>()->recordUpdates = false;
            });
        }
    }
    ~Scenes() override { Journal().clear(); }
};

TEST_F(Scenes, LoadHappensAtTheEndOfTheFrameNeverInsideTheCaller) {
    // Only places a request. The returned operation is how the caller learns that the load is
    // done, and until the end of the frame nothing of the scene exists.
    auto op = SceneManager::LoadSceneAsync(1);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_EQ(GameObject::Find("scene1-object"), nullptr);
    EXPECT_FALSE(SceneManager::GetSceneByBuildIndex(1).isLoaded);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("scene1-object"), nullptr);
    EXPECT_TRUE(SceneManager::GetSceneByBuildIndex(1).isLoaded);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_TRUE(Logged("scene 1 scene1 loaded"));
    // Its objects woke during the build and start in the next frame.
    EXPECT_THAT(Journal(), ElementsAre("scene1-object.Awake", "scene1-object.OnEnable"));
    Frames(1);
    // The journal was not emptied, so the calls from the waking are still in it.
    EXPECT_THAT(Journal(), testing::Contains("scene1-object.Start"));
}

TEST_F(Scenes, LoadRequestedInsideAnUpdateIsBuiltAfterThatFrame) {
    LoadScene(5, "starter", [](Scene&) {
        auto* r = GameObject::Create("starter")->AddComponent<Recorder>();
        r->recordUpdates = false;
        // Start runs in the frame after the scene was built, so the request is made in the middle
        // of the Frames(1) below and carried out at the end of that same frame.
        r->onStart = [] { SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive); };
    });
    EXPECT_FALSE(SceneManager::GetSceneByBuildIndex(2).isLoaded);
    Frames(1);
    EXPECT_TRUE(SceneManager::GetSceneByBuildIndex(2).isLoaded);
    EXPECT_TRUE(SceneManager::GetSceneByBuildIndex(5).isLoaded);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 5) << "an additive load keeps the active scene";
}

TEST_F(Scenes, SingleUnloadsEverythingButDontDestroyOnLoad) {
    SceneManager::LoadSceneAsync(0);
    Frames(1);
    // Created in scene 0, the active scene, so without DontDestroyOnLoad it would go when that
    // scene is unloaded.
    auto* hub = GameObject::Create("hub");
    hub->AddComponent<Recorder>()->recordUpdates = false;
    GameObject::Create("hub-child", hub->transform());
    DontDestroyOnLoad(hub);
    SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // The Refs turn empty when the objects are destroyed, which a plain pointer could not show.
    Ref<GameObject> zero(GameObject::Find("scene0-object"));
    Ref<GameObject> one(GameObject::Find("scene1-object"));
    // From here on the journal holds only the calls caused by the Single load.
    Journal().clear();

    SceneManager::LoadSceneAsync(2);
    Frames(1);
    EXPECT_FALSE(zero);
    EXPECT_FALSE(one);
    EXPECT_FALSE(SceneManager::GetSceneByBuildIndex(0).isLoaded);
    EXPECT_FALSE(SceneManager::GetSceneByBuildIndex(1).isLoaded);
    // Only scene 2 counts. The kept objects do not add a scene of their own.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("hub"), hub);
    EXPECT_NE(GameObject::Find("hub-child"), nullptr) << "children are kept with their root";
    EXPECT_THAT(Journal(), testing::IsSupersetOf({"scene0-object.OnDisable", "scene0-object.OnDestroy",
                                                  "scene1-object.OnDestroy", "scene2-object.Awake"}));
    // Being kept means going on undisturbed: the hub is not switched off and on during the change.
    EXPECT_THAT(Journal(), testing::Not(testing::Contains("hub.OnDisable")));
    // The kept object still updates.
    Frames(1);
    EXPECT_GT(hub->GetComponent<Recorder>()->updates, 0);
}

TEST_F(Scenes, DontDestroyOnLoadOfAChildIsRefusedWithAWarning) {
    SceneManager::LoadSceneAsync(0);
    Frames(1);
    auto* root = GameObject::Create("root");
    Ref<GameObject> child(GameObject::Create("child", root->transform()));
    // Apart from the warning this has no effect. The child stays in scene 0 and is destroyed with
    // it by the Single load below.
    DontDestroyOnLoad(child.Get());
    EXPECT_TRUE(Logged("warning: DontDestroyOnLoad works on root objects; child has a parent"));
    SceneManager::LoadSceneAsync(1);
    Frames(1);
    EXPECT_FALSE(child);
}

TEST_F(Scenes, AdditiveSceneUnloadsOnItsOwn) {
    SceneManager::LoadSceneAsync(0);
    // Requested in the same frame as the Single load before it. Both are carried out at the end of
    // that frame, and the second does not remove the first.
    SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    Frames(1);
    ASSERT_TRUE(SceneManager::GetSceneByBuildIndex(1).isLoaded);
    // Unloading waits for the end of the frame just as loading does.
    auto op = SceneManager::UnloadSceneAsync(1);
    EXPECT_FALSE(op->isDone());
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(SceneManager::GetSceneByBuildIndex(1).isLoaded);
    EXPECT_TRUE(SceneManager::GetSceneByBuildIndex(0).isLoaded);
    EXPECT_EQ(GameObject::Find("scene1-object"), nullptr);
}

TEST_F(Scenes, ObjectsCreatedWhileBuildingOrWakingGoIntoTheNewScene) {
    SceneManager::LoadSceneAsync(0);
    Frames(1);
    SceneManager::RegisterScene(7, "city", [](Scene&) {
        auto* r = GameObject::Create("city-root")->AddComponent<Recorder>();
        // This object is made after the builder has returned, while the scene is waking. Scene 0
        // remains the active scene during an additive load, yet the new object must belong to
        // scene 7.
        r->onAwake = [] { GameObject::Create("made-in-awake"); };
    });
    SceneManager::LoadSceneAsync(7, LoadSceneMode::Additive);
    Frames(1);
    ASSERT_NE(GameObject::Find("made-in-awake"), nullptr);
    EXPECT_EQ(GameObject::Find("made-in-awake")->scene()->buildIndex(), 7);
    SceneManager::UnloadSceneAsync(7);
    Frames(1);
    // Follows from its scene: had it gone into scene 0, it would still be there after scene 7 was
    // unloaded.
    EXPECT_EQ(GameObject::Find("made-in-awake"), nullptr);
}

TEST_F(Scenes, UnknownIndexWarnsAndLoadsNothing) {
    auto op = SceneManager::LoadSceneAsync(42);
    // The operation is done from the start, so code that waits for it does not wait forever.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(Logged("warning: SceneManager: no scene has build index 42"));
    Frames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 0);
}

TEST_F(Scenes, UpdateOrderIsCreationOrderWithinAScene) {
    SceneManager::RegisterScene(9, "order", [](Scene&) {
        // The names are not in alphabetical order, so an order by name would not pass for the
        // order of creation.
        for (const char* n : {"c", "a", "b"})
            GameObject::Create(n)->AddComponent<Recorder>();
    });
    SceneManager::LoadSceneAsync(9);
    // The first frame builds the scene and the second starts its objects. The one measured below
    // is then an ordinary frame.
    Frames(2);
    Journal().clear();
    Frames(1);
    std::vector<std::string> updates;
    for (auto& l : Journal()) {
        // With the dot, neither ".FixedUpdate" nor ".LateUpdate" matches.
        if (l.ends_with(".Update")) updates.push_back(l);
    }
    EXPECT_THAT(updates, ElementsAre("c.Update", "a.Update", "b.Update"));
}

TEST_F(Scenes, EngineShutdownDestroysEverything) {
    SceneManager::LoadSceneAsync(0);
    Frames(1);
    DontDestroyOnLoad(GameObject::Create("kept"));
    // Added outside a frame to an active object, so it wakes at once. Without that Awake it would
    // get no OnDestroy to look for.
    GameObject::Find("kept")->AddComponent<Recorder>();
    Journal().clear();
    // DontDestroyOnLoad protects an object from scene changes, not from the end of the engine, so
    // "kept" gets its OnDestroy as well.
    RestartEngine();
    EXPECT_THAT(Journal(), testing::IsSupersetOf({"scene0-object.OnDestroy", "kept.OnDestroy"}));
}

} // namespace
