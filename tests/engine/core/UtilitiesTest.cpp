// Transforms, events, the object pool and the random generator.
#include "support/EngineFixture.h"

#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"

#include <gmock/gmock.h>

#include <set>

using namespace engine;
using testing::ElementsAre;

namespace {

// Checks transform hierarchies, event listeners, the object pool and the random generator, each
// through small cases with hand-worked results. The transform tests create game objects and so use
// the engine fixture; the other tests work without it. Vectors are compared per component within
// 1e-4, because rotations leave rounding errors. The event and pool tests record callbacks in
// local variables and compare what was called, how often and in what order.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Transforms : public testing_support::EngineFixture {};

TEST_F(Transforms, ChildFollowsParentPoseAndSetParentKeepsWorldPoseWhenAsked) {
    auto* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({10, 5, 0});
    parent->SetEulerZ(90);
    parent->SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("child", parent)->transform();
    // Scaling gives (2, 0, 0), the quarter turn (0, 2, 0), and adding the parent's (10, 5, 0)
    // gives (10, 7, 0).
    child->SetLocalPosition({1, 0, 0});
    ExpectNear(child->position(), {10, 7, 0}); // scaled by 2, turned a quarter
    EXPECT_NEAR(child->eulerZ(), 90.0f, 1e-3f);

    auto* other = GameObject::Create("other")->transform();
    other->SetPosition({-3, 0, 0});
    // With true the world pose stays and the local one is worked out anew: x becomes 10 - (-3) =
    // 13.
    child->SetParent(other, true);
    ExpectNear(child->position(), {10, 7, 0});
    EXPECT_NEAR(child->eulerZ(), 90.0f, 1e-3f);
    ExpectNear(child->lossyScale(), {2, 2, 1});
    // With false the local values stay as they are, so (13, 7, 0) is now read in the parent's
    // space and the world pose changes.
    child->SetParent(parent, false);
    ExpectNear(child->localPosition(), {13, 7, 0});
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_EQ(other->childCount(), 0);
}

TEST_F(Transforms, EulerAnglesRoundTripInZXYOrder) {
    auto* t = GameObject::Create("t")->transform();
    for (Vector3 e : {Vector3(0, 0, 45), Vector3(30, 0, 0), Vector3(10, 20, 30), Vector3(0, 270, 0),
                      Vector3(350, 10, 200)}) {
        t->SetEulerAngles(e);
        Vector3 back = t->eulerAngles();
        // The angles read back may be another triple for the same rotation, so the test compares
        // quaternions, not angles.
        t->SetEulerAngles(back);
        // Same rotation either way (angles may wrap).
        Quaternion q1 = t->rotation();
        t->SetEulerAngles(e);
        // q and -q are the same rotation, hence the absolute value: equal rotations give a dot
        // product of 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(q1, t->rotation())), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
    t->SetEulerZ(-90);
    EXPECT_NEAR(t->eulerZ(), 270.0f, 1e-3f) << "angles come back in 0..360";
    ExpectNear(t->right(), {0, -1, 0});
}

TEST_F(Transforms, SiblingOrderAndVersionBumps) {
    auto* p = GameObject::Create("p")->transform();
    auto* a = GameObject::Create("a", p)->transform();
    auto* b = GameObject::Create("b", p)->transform();
    auto* c = GameObject::Create("c", p)->transform();
    // The order goes from a, b, c to c, a, b.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    // An index past the end means last place: c, b, a.
    a->SetSiblingIndex(5);
    EXPECT_EQ(p->GetChild(2), a);
    // Read after the sibling moves, so that only the parent's move can account for the rise.
    uint64_t v = a->version();
    p->SetPosition({1, 0, 0});
    EXPECT_GT(a->version(), v) << "moving a parent counts as a change of the child";
}

TEST(Events, ListenersRunInOrderAndRemovalDuringRaiseIsHonoured) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and so sees the id
    // assigned later.
    ListenerId second = 0;
    e.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.RemoveListener(second);
        // Each raise adds one more such listener, but it is first called in the next raise. That
        // is why the second raise notes "added" once, not twice.
        e.AddListener([&](int) { calls.push_back("added"); });
    });
    second = e.AddListener([&](int) { calls.push_back("second"); });
    e.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("first 1")) << "removed while raising: not called; added: next time";
    calls.clear();
    e.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("first 2", "added"));
    e.RemoveAllListeners();
    calls.clear();
    e.Invoke(3);
    EXPECT_TRUE(calls.empty());
}

TEST(Pool, ReusesReleasedObjectsAndHonoursMaxSizeAndCollectionCheck) {
    int created = 0, destroyed = 0, taken = 0, returned = 0;
    std::vector<std::unique_ptr<int>> storage;
    ObjectPool<int*> pool(
        [&] {
            // The storage owns the integers, so the pool's destroy callback only has to count.
            // Each has its own allocation, and its pointer stays valid as the vector grows.
            storage.push_back(std::make_unique<int>(created++));
            return storage.back().get();
        },
        [&](int*&) { ++taken; }, [&](int*&) { ++returned; }, [&](int*&) { ++destroyed; }, true, 4, 2);
    int* a = pool.Get();
    int* b = pool.Get();
    int* c = pool.Get();
    EXPECT_EQ(created, 3);
    EXPECT_EQ(pool.CountActive(), 3);
    pool.Release(a);
    pool.Release(b);
    pool.Release(c); // the pool is full (max 2): c is destroyed
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.CountInactive(), 2);
    // a went in before b, so b is on top and nothing new is created.
    EXPECT_EQ(pool.Get(), b) << "last in, first out";
    EXPECT_EQ(created, 3);

    std::vector<std::string> errors;
    Debug::Capture cap([&](LogLevel level, const std::string& s) {
        if (level == LogLevel::Error) errors.push_back(s);
    });
    // The second release of a is refused: one error, no return callback, and still one object in
    // the pool.
    pool.Release(a); // a is still in the pool
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(taken, 4);
    // c counts as returned too, although the full pool then destroyed it.
    EXPECT_EQ(returned, 3);
    // Only a is left inside, so the count goes from 1 to 2; b is in use and is not destroyed.
    pool.Clear();
    EXPECT_EQ(destroyed, 2);
}

TEST(RandomNumbers, SeededSequencesRepeatAndRangesHoldTheirBounds) {
    Random::InitState(1234);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::value());
    Random::InitState(1234);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::value(), first[static_cast<size_t>(i)]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper end, giving the five values -2 to 2; the float
        // range below may include it.
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(seen.size(), 5u) << "every value of the range comes up";
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(7, 7), 7);
    EXPECT_EQ(Random::Range(7, 3), 7);
}

} // namespace
