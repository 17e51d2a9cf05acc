// Tween timing through real frames: when tweens start and land, every factory's end value, eases, loops,
// delays, kills, pausing, time scale and real time, and the order tweens run in.
#include "TweenTesting.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;
using tween_testing::Probe;
using tween_testing::TweenTest;

namespace {

// A tween of 1 s takes 60 of the fixture's frames, so the checks sit at half time, one frame early
// and on the landing frame. The handle is then used after the end.
TEST_F(TweenTest, MoveLandsExactlyOnItsEndOnTheSixtiethFrame) {
    Transform* t = Make("mover", {1.0f, 2.0f, 0.0f});
    // These components have no exact float form, and the comparison with == below passes only if
    // the last frame yields the end value itself, not an interpolated neighbour.
    const Vector3 end(4.3f, -2.1f, 3.7f);
    int updates = 0, completes = 0;
    Tween tw = TweenMove(t, end, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    EXPECT_EQ(t->position(), Vector3(1.0f, 2.0f, 0.0f)) << "nothing moves before the first pass";

    Frames(30);
    // The default ease is OutQuad: three quarters of the way at half time.
    EXPECT_NEAR(t->position().x, 1.0f + 3.3f * 0.75f, 1e-4f);
    Frames(29);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_NE(t->position(), end);
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_EQ(t->position(), end);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(tw.IsComplete());
    // The landing frame counts as an update too, so 60 frames give 60 calls, not 59.
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(tw.elapsed(), 1.0f);

    Frames(10);
    EXPECT_EQ(updates, 60) << "a finished tween is left alone";
    EXPECT_EQ(ActiveTweens(), 0);
    // Both calls ask for completion, yet neither may raise OnComplete a second time.
    tw.Kill(true);
    tw.Complete();
    EXPECT_EQ(completes, 1) << "the handle outlives the tween harmlessly";
}

// Each row starts one tween of 1 s and says what its target must look like afterwards. The vector
// and colour checks compare the whole value, so MoveX passes only if x is 5.5 while y and z are
// still 2 and 3.
TEST_F(TweenTest, EveryFactoryReachesItsEndExactlyAndTouchesNothingElse) {
    // Made without a parent, so world and local positions coincide and the local reset in the loop
    // serves the world moves too.
    Transform* t = Make("thing", {1.0f, 2.0f, 3.0f});
    Probe* probe = t->gameObject()->AddComponent<Probe>();
    probe->color = {0.3f, 0.5f, 0.7f, 1.0f};
    probe->value = -1.0f;
    bool called = false;
    // Color and Fade share this getter and setter. Fade must keep red, green and blue and change
    // the alpha alone: (0.3, 0.5, 0.7, 1) becomes (0.3, 0.5, 0.7, 0.15).
    auto color = [probe] { return probe->color; };
    auto setColor = [probe](Color c) { probe->color = c; };

    struct Case {
        const char* name;
        // Called inside the loop, not while the table is built, so the tween is made after the
        // reset.
        std::function<Tween()> start;
        std::function<bool()> atEnd;
    } cases[] = {
        {"Move",
         [&] {
             return TweenMove(t, {4, -2, 0.5f}, 1);
         },
         [&] { return t->position() == Vector3(4, -2, 0.5f); }},
        {"MoveX", [&] { return TweenMoveX(t, 5.5f, 1); },
         [&] { return t->position() == Vector3(5.5f, 2, 3); }},
        {"MoveY", [&] { return TweenMoveY(t, -4.25f, 1); },
         [&] { return t->position() == Vector3(1, -4.25f, 3); }},
        {"LocalMove",
         [&] {
             return TweenLocalMove(t, {7, 8, 9}, 1);
         },
         [&] { return t->localPosition() == Vector3(7, 8, 9); }},
        {"LocalMoveX", [&] { return TweenLocalMoveX(t, 0.1f, 1); },
         [&] { return t->localPosition() == Vector3(0.1f, 2, 3); }},
        {"LocalMoveY", [&] { return TweenLocalMoveY(t, 0.7f, 1); },
         [&] { return t->localPosition() == Vector3(1, 0.7f, 3); }},
        {"Scale", [&] { return TweenScale(t, Vector3(2, 3, 0.3f), 1); },
         [&] { return t->localScale() == Vector3(2, 3, 0.3f); }},
        {"uniform Scale", [&] { return TweenScale(t, 0.35f, 1); },
         [&] { return t->localScale() == Vector3(0.35f); }},
        {"RotateZ", [&] { return TweenRotateZ(t, 135, 1); },
         [&] { return std::abs(t->localEulerZ() - 135.0f) < 1e-3f; }},
        {"Color",
         [&] {
             return TweenColor(probe, color, setColor, {0.1f, 0.2f, 0.9f, 0.4f}, 1);
         },
         [&] {
             return probe->color == Color{0.1f, 0.2f, 0.9f, 0.4f};
         }},
        {"Fade", [&] { return TweenFade(probe, color, setColor, 0.15f, 1); },
         [&] {
             return probe->color == Color{0.3f, 0.5f, 0.7f, 0.15f};
         }},
        {"Vector2",
         [&] {
             return TweenVector2(
                 probe, [probe] { return probe->anchored; }, [probe](Vector2 v) { probe->anchored = v; },
                 {120.5f, -40.3f}, 1);
         },
         [&] { return probe->anchored == Vector2(120.5f, -40.3f); }},
        {"Vector3",
         [&] {
             return TweenVector3(
                 probe, [probe] { return probe->offset; }, [probe](Vector3 v) { probe->offset = v; },
                 {0.3f, 0.6f, -0.9f}, 1);
         },
         [&] { return probe->offset == Vector3(0.3f, 0.6f, -0.9f); }},
        {"Float", [&] { return TweenFloat(nullptr, 3.0f, 7.1f, 1, [probe](float v) { probe->value = v; }); },
         [&] { return probe->value == 7.1f; }},
        {"DelayedCall", [&] { return DelayedCall(1, [&] { called = true; }); }, [&] { return called; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same state.
        t->SetLocalPosition({1, 2, 3});
        t->SetLocalRotation(Quaternion(1, 0, 0, 0));
        t->SetLocalScale(Vector3(1));
        probe->color = {0.3f, 0.5f, 0.7f, 1.0f};
        probe->anchored = Vector2(0);
        probe->offset = Vector3(0);
        probe->value = -1;
        called = false;

        Tween tw = c.start();
        // Checking atEnd on both sides of frame 60 pins the arrival to that frame: false after 59
        // frames, true after one more.
        Frames(59);
        EXPECT_FALSE(c.atEnd()) << "one frame early";
        EXPECT_TRUE(tw.IsActive());
        Frames(1);
        EXPECT_TRUE(c.atEnd());
        EXPECT_TRUE(tw.IsComplete());
    }
}

// The parent sits at x = 10 with scale 2, so a world position is (10, 0, 0) plus twice the local
// one. World and local tweens given the same numbers must therefore land in different places.
TEST_F(TweenTest, WorldAndLocalMovesUnderAScaledParent) {
    Transform* parent = Make("parent", {10, 0, 0});
    parent->SetLocalScale(Vector3(2));
    Transform* a = Make("a", {0, 0, 0}, parent);
    Transform* b = Make("b", {0, 0, 0}, parent);
    Transform* c = Make("c", {0, 1, 0}, parent);
    TweenMove(a, {14, 6, 0}, 1);
    TweenLocalMove(b, {14, 6, 0}, 1);
    TweenMoveX(c, 16, 1);
    Frames(60);
    // World (14, 6, 0) is local ((14 - 10) / 2, 6 / 2, 0) = (2, 3, 0).
    EXPECT_NEAR(glm::distance(a->localPosition(), Vector3(2, 3, 0)), 0.0f, 1e-5f);
    // Here (14, 6, 0) is local, so the world position is (10 + 28, 12, 0).
    EXPECT_NEAR(glm::distance(b->position(), Vector3(38, 12, 0)), 0.0f, 1e-5f);
    // World x 16 is local x (16 - 10) / 2 = 3; the local y of 1 must survive.
    EXPECT_NEAR(glm::distance(c->localPosition(), Vector3(3, 1, 0)), 0.0f, 1e-5f) << "x alone moves";
}

// A component that starts a tween from inside its Update, on request.
class Starter : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // Moving the function into a local keeps the callable alive for the whole call, even if it
        // assigns a new onUpdate.
        if (auto fn = std::move(onUpdate)) fn();
    }
};

// A tween made in frame N is not stepped in that frame; its 60 steps fall in frames N + 1 to N +
// 60. Were frame N counted as well, it would land a frame early and take less than its second.
TEST_F(TweenTest, TweensMadeDuringAFrameFirstMoveInTheNextFramesPass) {
    Transform* t = Make("t");
    Starter* starter = t->gameObject()->AddComponent<Starter>();
    Frames(1);
    // Zero means that the event has not happened yet; the OnUpdate callback relies on this to keep
    // the first frame alone.
    int64_t madeAt = 0, firstUpdateAt = 0, doneAt = 0, chainedDoneAt = 0;
    double madeTime = 0, doneTime = 0;
    starter->onUpdate = [&] {
        madeAt = Time::frameCount();
        madeTime = Time::timeAsDouble();
        // This handle is gone by the time the callbacks run, so they use only variables of the
        // test body, which outlive the run.
        Tween tw = TweenMoveX(t, 1, 1);
        tw.OnUpdate([&] {
            if (!firstUpdateAt) firstUpdateAt = Time::frameCount();
        });
        tw.OnComplete([&] {
            doneAt = Time::frameCount();
            doneTime = Time::timeAsDouble();
            // Made inside a callback of the pass: it waits for the next pass too.
            TweenMoveY(t, 1, 1).OnComplete([&] { chainedDoneAt = Time::frameCount(); });
        });
    };
    // The two chained tweens end 120 frames after the first is made; the rest is slack.
    Frames(200);
    ASSERT_NE(madeAt, 0);
    EXPECT_EQ(firstUpdateAt, madeAt + 1);
    EXPECT_EQ(doneAt, madeAt + 60);
    EXPECT_NEAR(doneTime - madeTime, 1.0, 1e-9) << "a 1 s tween takes 1 s of Time::time";
    EXPECT_EQ(chainedDoneAt, doneAt + 60);
}

// After 15 of 60 frames the time fraction is 0.25 and the tween runs from 0 to 1, so the value
// read is the ease itself at 0.25: 1 - 0.75 squared = 0.4375 for OutQuad, 0.0625 for InQuad, the
// square root 0.5 for the custom curve. In the last row the named ease must replace a function
// that returns 0.
TEST_F(TweenTest, EaseShapesTheProgress) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> setEase;
        float atQuarter; // progress after 15 of 60 frames
    } cases[] = {
        {"default (OutQuad)", [](Tween&) {}, 1.0f - 0.75f * 0.75f},
        {"Linear", [](Tween& tw) { tw.SetEase(Ease::Linear); }, 0.25f},
        {"InQuad", [](Tween& tw) { tw.SetEase(Ease::InQuad); }, 0.0625f},
        {"InOutCubic", [](Tween& tw) { tw.SetEase(Ease::InOutCubic); }, 4.0f * 0.25f * 0.25f * 0.25f},
        {"custom curve", [](Tween& tw) { tw.SetEase([](float x) { return std::sqrt(x); }); }, 0.5f},
        {"custom, then a named ease",
         [](Tween& tw) { tw.SetEase([](float) { return 0.0f; }).SetEase(Ease::Linear); }, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0;
        Tween tw = TweenFloat(nullptr, 0, 1, 1, [&](float v) { value = v; });
        c.setEase(tw);
        Frames(15);
        EXPECT_NEAR(value, c.atQuarter, 1e-5f);
        // The tween is only a quarter done and its setter refers to value, which goes out of scope
        // with this round. Left alive, it would write there during the next one.
        tw.Kill();
    }
}

// A loop lasts 60 frames, so a run ends on frame 60 times loops. A yoyo plays its second loop
// backwards, so two loops end at 0 and three at 10.
TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteOnceAfterTheLast) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int checkFrame; // a frame in the middle of the run
        // Fifteen frames into a linear loop from 0 to 10 the value is 2.5 going up and 7.5 coming
        // down. Frame 75 is 15 into the second loop, frame 135 is 15 into the third.
        float atCheck;
        float final;
        int doneFrame;
    } cases[] = {
        {"restart x3", 3, LoopType::Restart, 75, 2.5f, 10, 180},
        {"yoyo x2", 2, LoopType::Yoyo, 75, 7.5f, 0, 120},
        {"yoyo x3", 3, LoopType::Yoyo, 135, 2.5f, 10, 180},
        {"once", 1, LoopType::Yoyo, 30, 5, 10, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int completes = 0;
        int64_t doneAt = 0;
        // Frame counts run on from row to row, so completion is measured from here.
        const int64_t start = Time::frameCount();
        std::vector<float> values;
        float value = -1;
        TweenFloat(nullptr, 0, 10, 1, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] {
                ++completes;
                doneAt = Time::frameCount() - start;
            });
        // The 30 frames past the end would show a loop too many or a second completion.
        values = Sample(c.doneFrame + 30, [&] { return value; });
        EXPECT_NEAR(values[c.checkFrame - 1], c.atCheck, 1e-4f);
        EXPECT_EQ(values[c.doneFrame - 1], c.final) << "exactly";
        EXPECT_EQ(values.back(), c.final);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(doneAt, c.doneFrame);
    }
}

TEST_F(TweenTest, EndlessLoopsGoOnUntilKilled) {
    float yoyo = -1, restart = -1;
    int completes = 0;
    Tween a = TweenFloat(nullptr, 0, 10, 0.5f, [&](float v) { yoyo = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { ++completes; });
    Tween b = TweenFloat(nullptr, 0, 10, 0.5f, [&](float v) { restart = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(-1)
                  .OnComplete([&] { ++completes; });
    // A loop here is 0.5 s, or 30 frames. With the two sampling runs below the total is 720
    // frames, or 24 loops, hence the check for at least 20.
    Frames(600);
    // Sixty frames hold one full trip up and down, so these samples must reach both 10 and 0.
    auto yoyos = Sample(60, [&] { return yoyo; });
    auto restarts = Sample(60, [&] { return restart; });
    EXPECT_TRUE(a.IsActive() && b.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_GE(a.completedLoops(), 20);
    // A yoyo goes up and comes down smoothly; a restart climbs and drops back.
    EXPECT_NEAR(*std::max_element(yoyos.begin(), yoyos.end()), 10.0f, 1e-3f);
    EXPECT_NEAR(*std::min_element(yoyos.begin(), yoyos.end()), 0.0f, 1e-3f);
    // A linear climb of 10 in 30 frames moves about 0.33 a frame. The limit leaves slack for that,
    // but a drop from 10 to 0 breaks it.
    for (size_t i = 1; i < yoyos.size(); ++i)
        EXPECT_LT(std::abs(yoyos[i] - yoyos[i - 1]), 0.7f) << i;
    int drops = 0;
    for (size_t i = 1; i < restarts.size(); ++i)
        drops += restarts[i] < restarts[i - 1];
    // Sixty samples span two loops of 30 frames, so the value falls back twice.
    EXPECT_EQ(drops, 2);

    // One kill completes and the other does not, so OnComplete is raised once in total and the
    // second tween stays where it stood.
    a.Kill(true);
    b.Kill();
    EXPECT_EQ(yoyo, 10.0f) << "completing an endless tween lands on its end";
    EXPECT_EQ(completes, 1);
    float left = restart;
    Frames(30);
    EXPECT_EQ(restart, left);
}

// The run lasts the delay plus the loops: 30 + 60 = 90 frames, 30 + 120 = 150, and 15 + 120 = 135.
// Repeating the delay before each loop would make the second row 180.
TEST_F(TweenTest, DelayComesOnceBeforeTheFirstLoopAndTheStartIsReadAfterIt) {
    struct Case {
        float delay;
        int loops;
        LoopType type;
        int doneFrame;
        // The yoyo ends at 4, where the object stood when the delay ended, not at 0, where it
        // stood when the tween was made.
        float final;
    } cases[] = {
        {0.5f, 1, LoopType::Restart, 90, 10},
        {0.5f, 2, LoopType::Restart, 150, 10},
        {0.25f, 2, LoopType::Yoyo, 135, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " s, " << c.loops << " loops");
        Transform* t = Make("late", {0, 0, 0});
        int updates = 0, completes = 0;
        const int64_t start = Time::frameCount();
        int64_t doneAt = 0;
        Tween tw = TweenMoveX(t, 10, 1)
                       .SetEase(Ease::Linear)
                       .SetDelay(c.delay)
                       .SetLoops(c.loops, c.type)
                       .OnUpdate([&] { ++updates; })
                       .OnComplete([&] {
                           ++completes;
                           doneAt = Time::frameCount() - start;
                       });
        // 0.5 and 0.25 are exact in binary, so the products are exactly 30 and 15 and the cast
        // drops nothing.
        const int delayFrames = static_cast<int>(c.delay * 60);
        Frames(delayFrames - 5);
        t->SetLocalPosition({4, 0, 0}); // something else places it while the tween waits
        // This stops one frame short of the end of the delay.
        Frames(4);
        EXPECT_EQ(updates, 0) << "no updates during the delay";
        EXPECT_FALSE(tw.IsComplete());
        // The delay runs out on this frame with no time left over, so the tween is at progress 0.
        Frames(1);
        EXPECT_EQ(t->position().x, 4.0f) << "it begins from where the object is now";
        Frames(30);
        EXPECT_NEAR(t->position().x, 7.0f, 1e-4f) << "halfway from where it was when the delay ended";
        // The rest of the run plus 20 spare frames; in the first row 90 - 30 - 30 + 20 = 50.
        Frames(c.doneFrame - delayFrames - 30 + 20);
        EXPECT_EQ(doneAt, c.doneFrame);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(t->position().x, c.final);
        // The delay is left out of elapsed: two loops of 1 s after a delay of 0.25 s read 2, not
        // 2.25.
        EXPECT_FLOAT_EQ(tw.elapsed(), static_cast<float>(c.loops));
    }
}

// Halfway through a linear move from 0 to 10, a plain kill leaves the object near 5 without
// OnComplete, while Kill(true) jumps to exactly 10 and raises it once.
TEST_F(TweenTest, KillLeavesTheValueOrCompletesIt) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "Kill(true)" : "Kill()");
        Transform* t = Make("t", {0, 0, 0});
        int completes = 0;
        Tween tw = TweenMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
        Frames(30);
        tw.Kill(complete);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_EQ(tw.IsComplete(), complete);
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_NEAR(t->position().x, complete ? 10.0f : 5.0f, complete ? 0.0f : 1e-4f);
        Vector3 left = t->position();
        // The tween had 30 frames left, so one that was still running would show here.
        Frames(60);
        EXPECT_EQ(t->position(), left);
        EXPECT_EQ(completes, complete ? 1 : 0);
        // After a plain kill the count must stay 0 even here: a killed tween can no longer be
        // completed.
        tw.Kill(true);
        EXPECT_EQ(completes, complete ? 1 : 0) << "a second kill does nothing";
    }
}

// Complete is called with no frame run and a delay of 2 s pending, and must still write the end
// value and raise OnComplete at once.
TEST_F(TweenTest, CompleteBeforeTheFirstPassStillJumpsToTheEnd) {
    Transform* t = Make("t", {1, 1, 1});
    bool fired = false;
    Tween tw = TweenScale(t, 3.0f, 1).SetDelay(2).OnComplete([&] { fired = true; });
    tw.Complete();
    EXPECT_EQ(t->localScale(), Vector3(3));
    EXPECT_TRUE(fired);
    // A yoyo with an even number of loops ends where it started.
    Tween back = TweenMoveX(t, 5, 1).SetLoops(4, LoopType::Yoyo);
    // Ten frames take the object off x = 1, so Complete has to bring it back. The four loops end
    // at 5, 1, 5 and 1.
    Frames(10);
    back.Complete();
    EXPECT_EQ(t->position().x, 1.0f);
}

// The move, the scale and the call bound to the GameObject all count as tweens of one target,
// though KillTweens is handed the Transform. The tween bound to a component on the same object
// does not.
TEST_F(TweenTest, KillTweensTakesEveryTweenOfOneTargetAndCountsThem) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Probe* probe = a->gameObject()->AddComponent<Probe>();
    int completes = 0;
    auto count = [&] { ++completes; };
    TweenMove(a, {5, 0, 0}, 1).OnComplete(count);
    TweenScale(a, 2.0f, 1).OnComplete(count);
    DelayedCall(a->gameObject(), 3, count);
    // Bound to the component, not the object: not a tween "of a".
    TweenFloat(probe, 0, 1, 1, [probe](float v) { probe->value = v; });
    Tween other = TweenMove(b, {5, 0, 0}, 1);
    Frames(10);

    // Completing lands the move and the scale on their ends and runs the delayed call early, at
    // frame 10 instead of after 3 s, which makes three calls of count.
    EXPECT_EQ(KillTweens(a, true), 3);
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(a->position(), Vector3(5, 0, 0));
    EXPECT_EQ(a->localScale(), Vector3(2));
    EXPECT_EQ(KillTweens(a), 0);
    EXPECT_EQ(KillTweens(probe), 1);
    EXPECT_TRUE(other.IsActive());
    // With the 10 frames above this makes 60, so the other object's move lands on time despite the
    // kills.
    Frames(50);
    EXPECT_EQ(b->position(), Vector3(5, 0, 0));
    EXPECT_EQ(completes, 3);

    TweenMove(b, {0, 0, 0}, 1);
    // This call has no target, yet KillAllTweens must find it and count it with the move.
    DelayedCall(1, count);
    EXPECT_EQ(KillAllTweens(), 2);
    EXPECT_EQ(ActiveTweens(), 0);
}

// A scaled tween of 1 s needs 60 / scale frames: 120 at 0.5, 30 at 2, and at 0 it never lands. The
// ones on real time need 60 at any scale.
TEST_F(TweenTest, TimeScaleScalesTweensAndRealTimeOnesIgnoreIt) {
    struct Case {
        float scale;
        int scaledDoneFrame; // 0: not within the run
    } cases[] = {{1.0f, 60}, {0.5f, 120}, {2.0f, 30}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.scale);
        Time::SetTimeScale(c.scale);
        Transform* scaled = Make("scaled");
        Transform* real = Make("real");
        const int64_t start = Time::frameCount();
        int64_t scaledDone = 0, realDone = 0, scaledCall = 0, realCall = 0;
        int scaledUpdates = 0;
        auto frame = [start] { return Time::frameCount() - start; };
        TweenMoveX(scaled, 1, 1).OnUpdate([&] { ++scaledUpdates; }).OnComplete([&] { scaledDone = frame(); });
        TweenMoveX(real, 1, 1).SetUpdate(true).OnComplete([&] { realDone = frame(); });
        DelayedCall(1, [&] { scaledCall = frame(); });
        DelayedCall(
            1, [&] { realCall = frame(); }, true);
        Frames(150);
        EXPECT_EQ(realDone, 60);
        EXPECT_EQ(realCall, 60);
        EXPECT_EQ(real->position().x, 1.0f);
        EXPECT_EQ(scaledDone, c.scaledDoneFrame);
        EXPECT_EQ(scaledCall, c.scaledDoneFrame);
        if (c.scale == 0.0f) {
            EXPECT_EQ(scaled->position().x, 0.0f) << "frozen";
            EXPECT_EQ(scaledUpdates, 0);
            // The tween gained nothing in 150 frozen frames, so it needs a full 60 more, ending on
            // frame 210. This row comes last, so the test also leaves the scale at 1.
            Time::SetTimeScale(1.0f);
            Frames(60);
            EXPECT_EQ(scaledDone, 150 + 60) << "and it picks up where it stood";
        }
        // A tween still running would hold references to this round's locals, so none may survive
        // into the next.
        KillAllTweens();
    }
}

// Paused frames do not count towards the duration: 20 played, 45 held and the remaining 40 make
// 105. A paused tween is still active, so IsPlaying is what tells it apart.
TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    Transform* t = Make("t");
    int64_t doneAt = 0;
    const int64_t start = Time::frameCount();
    Tween tw =
        TweenMoveX(t, 6, 1).SetEase(Ease::Linear).OnComplete([&] { doneAt = Time::frameCount() - start; });
    Frames(20);
    tw.Pause();
    EXPECT_TRUE(tw.IsActive());
    EXPECT_FALSE(tw.IsPlaying());
    float held = t->position().x;
    Frames(45);
    EXPECT_EQ(t->position().x, held);
    tw.Play();
    Frames(60);
    EXPECT_EQ(doneAt, 20 + 45 + 40);
}

// Both tweens write the same x, so the order of the pass decides the result: in the landing frame
// 5 is written first and -5 over it.
TEST_F(TweenTest, TweensRunInTheOrderTheyWereMade) {
    Transform* t = Make("t");
    std::vector<std::string> order;
    TweenMoveX(t, 5, 1).OnUpdate([&] { order.push_back("first"); });
    TweenMoveX(t, -5, 1).OnUpdate([&] { order.push_back("second"); });
    Frames(2);
    EXPECT_THAT(order, testing::ElementsAre("first", "second", "first", "second"));
    Frames(58);
    EXPECT_EQ(t->position().x, -5.0f) << "the later tween writes last";
}

// Each row must warn and still land on x = 1. A negative duration lands in the first pass, zero
// loops and an endless loop of no length play once, a negative delay adds no wait, and a jump
// without hops still takes its 0.5 s, or 30 frames.
TEST_F(TweenTest, BadArgumentsWarnAndCarryOn) {
    Transform* t = Make("t");
    struct Case {
        const char* name;
        std::function<Tween()> start;
        const char* warning;
        int doneFrame;
    } cases[] = {
        {"negative duration", [&] { return TweenMoveX(t, 1, -2); }, "cannot be negative", 1},
        {"zero loops", [&] { return TweenMoveX(t, 1, 0.5f).SetLoops(0); }, "playing once", 30},
        {"endless with no duration", [&] { return TweenMoveX(t, 1, 0).SetLoops(-1); }, "playing once", 1},
        {"negative delay", [&] { return TweenMoveX(t, 1, 0.5f).SetDelay(-1); }, "cannot be negative", 30},
        {"no jumps",
         [&] {
             return TweenLocalJump(t, {1, 0, 0}, 1, 0, 0.5f);
         },
         "numJumps", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some rows share their warning text, so a message left from an earlier row would satisfy
        // a later check.
        ClearLog();
        t->SetLocalPosition(Vector3(0));
        Tween tw = c.start();
        EXPECT_TRUE(Logged(c.warning));
        // With doneFrame 1 this runs no frames, so the next check shows that even a tween of no
        // length waits for its first pass.
        Frames(c.doneFrame - 1);
        EXPECT_TRUE(tw.IsActive());
        Frames(1);
        EXPECT_TRUE(tw.IsComplete());
        EXPECT_EQ(t->position().x, 1.0f);
    }
    ClearLog();
    Tween running = TweenMoveX(t, 3, 1);
    Frames(1);
    running.SetDelay(1);
    EXPECT_TRUE(Logged("SetDelay after the tween has begun"));
}

} // namespace
