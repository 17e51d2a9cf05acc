// Tweens in awkward moments: targets destroyed mid-tween, tweens made, killed and completed from inside
// callbacks, and handles kept past the tween or the engine. Run under the asan preset as well.
#include "TweenTesting.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

using namespace engine;
using tween_testing::Probe;
using tween_testing::TweenTest;

namespace {

TEST_F(TweenTest, DestroyedTargetsStopSilently) {
    Transform* t = Make("coin", {0, 0, 0});
    Probe* probe = t->gameObject()->AddComponent<Probe>();
    Transform* keeper = Make("keeper");
    Probe* kept = keeper->gameObject()->AddComponent<Probe>();
    Probe* doomed = keeper->gameObject()->AddComponent<Probe>();

    int updates = 0, callbacks = 0;
    Tween move = TweenMove(t, {10, 0, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++callbacks; });
    // Each of these would write to freed memory if it ran after its target went.
    Tween scale = TweenScale(t, 3.0f, 1).SetDelay(1).OnComplete([&] { ++callbacks; });
    Tween call = DelayedCall(probe, 1, [&, probe] {
        probe->value = 1;
        ++callbacks;
    });
    Tween tint = TweenColor(
        doomed, [doomed] { return doomed->color; }, [doomed](Color c) { doomed->color = c; }, Color::Black(),
        1);
    Tween survivor = TweenColor(
        kept, [kept] { return kept->color; }, [kept](Color c) { kept->color = c; }, Color::Black(), 1);

    Frames(30);
    Destroy(t->gameObject());
    Destroy(doomed);
    Frames(1); // the tweens still run this frame; the objects go at its end
    const int updatesAtDeath = updates;
    Frames(90);
    EXPECT_EQ(updates, updatesAtDeath);
    EXPECT_EQ(callbacks, 0);
    for (Tween* tw : {&move, &scale, &call, &tint}) {
        EXPECT_FALSE(tw->IsActive());
        EXPECT_FALSE(tw->IsComplete());
        tw->Complete(); // nothing to complete any more
    }
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(kept->color, Color::Black()) << "a tween on a sibling component is not affected";
    EXPECT_EQ(ActiveTweens(), 0);
}

TEST_F(TweenTest, KillingWithCompleteAfterTheTargetWentDoesNothing) {
    Transform* t = Make("t");
    bool fired = false;
    Tween tw = TweenMoveX(t, 4, 1).OnComplete([&] { fired = true; });
    Frames(5);
    Destroy(t->gameObject());
    Frames(1);
    // The tween has not had a pass since its object went; completing must not touch it.
    tw.Kill(true);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, TweensMadeAndKilledInsideCallbacks) {
    Transform* t = Make("t");
    std::vector<std::string> log;
    int spawnedDone = 0;

    // Kills itself from its own OnUpdate: no OnComplete, the value stays.
    Tween selfKill;
    selfKill = TweenMoveX(t, 10, 1).SetEase(Ease::Linear).OnUpdate([&] {
        if (selfKill.elapsed() > 0.49f) selfKill.Kill();
    });
    selfKill.OnComplete([&] { log.push_back("selfKill completed"); });

    // Completes itself from its OnUpdate: OnComplete exactly once.
    Tween selfComplete;
    selfComplete = TweenFloat(nullptr, 0, 1, 1, [](float) {}).OnUpdate([&] { selfComplete.Complete(); });
    selfComplete.OnComplete([&] { log.push_back("selfComplete completed"); });

    // Replaces its own OnUpdate from inside it (and still uses its captures afterwards): the new one
    // takes over from the next pass.
    int firstCalls = 0, secondCalls = 0;
    Tween relay;
    relay = TweenFloat(nullptr, 0, 1, 0.5f, [](float) {}).OnUpdate([&] {
        relay.OnUpdate([&] { ++secondCalls; });
        ++firstCalls;
    });

    // An earlier tween kills a later one: the later one gets no pass at all.
    int victimUpdates = 0;
    Tween victim;
    Tween killer = TweenFloat(nullptr, 0, 1, 1, [](float) {}).OnUpdate([&] { victim.Kill(); });
    victim = TweenFloat(nullptr, 0, 1, 1, [](float) {}).OnUpdate([&] { ++victimUpdates; });

    // Spawns many tweens while the pass runs, growing the list under it.
    int spawnPasses = 0;
    TweenFloat(nullptr, 0, 1, 0.25f, [](float) {}).OnUpdate([&] {
        if (++spawnPasses > 10) return;
        for (int i = 0; i < 40; ++i)
            TweenMoveY(t, static_cast<float>(i), 0.1f).OnComplete([&] { ++spawnedDone; });
    });

    // A delayed call that starts another, which kills every tween of the object with completion.
    int64_t innerAt = 0;
    const int64_t start = Time::frameCount();
    DelayedCall(0.5f, [&] {
        DelayedCall(0.5f, [&] {
            innerAt = Time::frameCount() - start;
            KillTweens(t, true);
        });
    });

    Frames(120);
    EXPECT_NEAR(t->position().x, 5.0f, 0.2f);
    EXPECT_FALSE(selfKill.IsActive());
    EXPECT_EQ(victimUpdates, 0);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 29);
    EXPECT_EQ(spawnedDone, 400);
    EXPECT_EQ(innerAt, 60);
    EXPECT_THAT(log, testing::ElementsAre("selfComplete completed"));
    killer.Kill();
    EXPECT_EQ(ActiveTweens(), 0);
}

TEST_F(TweenTest, CompletingATargetsTweensFromOneOfItsOwnCallbacks) {
    Transform* t = Make("t");
    int completes = 0;
    TweenScale(t, 2.0f, 2).OnComplete([&] { ++completes; });
    TweenMoveX(t, 3, 0.5f).OnComplete([&] {
        ++completes;
        // Completes the scale too; a tween started here is not caught by the same call.
        EXPECT_EQ(KillTweens(t, true), 1);
        TweenMoveY(t, 1, 0.5f).OnComplete([&] { ++completes; });
    });
    Frames(30);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(t->localScale(), Vector3(2));
    Frames(30);
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(t->position(), Vector3(3, 1, 0));
}

TEST_F(TweenTest, HandlesOutliveTheirTweensAndTheEngine) {
    Transform* t = Make("t");
    int fired = 0;
    float lastElapsed = 0;
    Tween forever = TweenMoveX(t, 1, 0.2f).SetLoops(-1, LoopType::Yoyo);
    // A callback that holds its own handle: the tween must let go of it when it ends, or it leaks.
    forever.OnUpdate([forever, &lastElapsed]() mutable { lastElapsed = forever.elapsed(); });
    Tween done = TweenFloat(nullptr, 0, 1, 0.1f, [](float) {});
    done.OnComplete([done] { EXPECT_FALSE(done.IsActive()); });
    Tween untargeted = DelayedCall(5, [&] { ++fired; });
    Frames(30);
    EXPECT_TRUE(done.IsComplete());
    EXPECT_NEAR(lastElapsed, 0.5f, 1e-4f) << "an endless tween counts all its loops";

    RestartEngine();
    EXPECT_FALSE(forever.IsActive());
    EXPECT_FALSE(untargeted.IsActive());
    forever.Kill(true);
    untargeted.Complete();
    EXPECT_EQ(fired, 0) << "no callbacks once the engine that ran them is gone";
    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
}

// Whatever the step and the settings, a tween's count of loops and its target stay numbers: an endless
// tween far shorter than a frame must not count past what an int holds, and a curve that gives NaN must
// not pick a point off a shake's path.
TEST_F(TweenTest, TinyEndlessTweensAndCurvesGivingNaNKeepEverythingANumber) {
    Time::SetTimeScale(Time::kMaxTimeScale);
    Transform* spinner = Make("spinner");
    Tween endless = TweenMoveX(spinner, 1, 1e-30f).SetLoops(-1, LoopType::Yoyo);
    Transform* shaken = Make("shaken", {2, 3, 0});
    TweenShakePosition(shaken, 1.0f, 1.0f).SetEase([](float) { return std::nanf(""); }).SetLoops(-1);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_GE(endless.completedLoops(), 0) << "frame " << i;
        ASSERT_TRUE(std::isfinite(spinner->position().x)) << "frame " << i;
        ASSERT_TRUE(std::isfinite(shaken->position().x) && std::isfinite(shaken->position().y)) << "frame " << i;
    }
    EXPECT_TRUE(endless.IsActive());
    EXPECT_EQ(shaken->position(), Vector3(2, 3, 0)) << "a curve that is no number stands at the start";
    Time::SetTimeScale(1.0f);
}

} // namespace
