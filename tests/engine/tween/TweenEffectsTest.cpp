// The shaped tweens (jump, punch, shake) and changing a running tween's end value, through real frames.
#include "TweenTesting.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using tween_testing::TweenTest;

namespace {

// A one-second tween takes 60 frames here. From pass 30 on, the end moves on every pass, and the
// tween must still finish on frame 60.
TEST_F(TweenTest, ChangeEndValueFromOnUpdateKeepsTheTimingAndLandsOnTheLastEnd) {
    Transform* cam = Make("camera", {0, 0, -10});
    Vector3 lastEnd(10, 0, -10);
    int passes = 0, completes = 0;
    // Declared before it is assigned, so the callback can capture the handle by reference and use
    // it once the tween runs.
    Tween tw;
    tw = TweenMove(cam, lastEnd, 1)
             .SetEase(Ease::Linear)
             .OnUpdate([&] {
                 if (++passes < 30) return;
                 lastEnd = Vector3(10, std::sin(passes * 0.7f), -10);
                 tw.ChangeEndValue(lastEnd);
                 // The new end shows at once, blended by the progress so far.
                 EXPECT_NEAR(cam->position().y, lastEnd.y * passes / 60.0f, 1e-5f) << passes;
             })
             .OnComplete([&] { ++completes; });
    Frames(59);
    // Thirty changes of the end have neither finished the tween early nor, as the next frame
    // shows, made it late.
    EXPECT_TRUE(tw.IsActive());
    Frames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(cam->position(), lastEnd) << "the end set in the very last OnUpdate";
}

// With the snap flag, the current position becomes the new start and the clock returns to zero, so
// completion comes 60 frames after the snap, whichever pass it happened on.
TEST_F(TweenTest, ChangeEndValueWithSnapStartsOverFromWhereItIs) {
    // Snapping in the last OnUpdate too: the tween must not complete on the pass that restarted it.
    for (int snapPass : {30, 60}) {
        SCOPED_TRACE(testing::Message() << "snap on pass " << snapPass);
        Transform* t = Make("t");
        const Vector3 newEnd(0, 8, 0);
        int passes = 0, completes = 0;
        Vector3 before(0), after(0);
        Tween tw;
        tw = TweenMove(t, {10, 0, 0}, 1)
                 .OnUpdate([&] {
                     // Only the chosen pass changes the end; doing it on later passes would
                     // restart the tween again and again.
                     if (++passes != snapPass) return;
                     before = t->position();
                     tw.ChangeEndValue(newEnd, true);
                     after = t->position();
                 })
                 .OnComplete([&] { ++completes; });
        Frames(snapPass);
        EXPECT_EQ(after, before) << "no jump when the start snaps";
        // Also proves that the callback ran, since before and after both start at zero and would
        // match anyway. The default ease has x at 7.5 on pass 30 and at 10 on pass 60.
        EXPECT_GT(before.x, 5.0f);
        Frames(59);
        EXPECT_EQ(completes, 0) << "a full duration from the snap";
        EXPECT_TRUE(tw.IsActive());
        Frames(1);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(t->position(), newEnd);
    }
}

TEST_F(TweenTest, ChangeEndValueFitsFloatAndVectorTweensAndWarnsOtherwise) {
    Transform* t = Make("t");
    Tween x = TweenMoveX(t, 5, 1);
    Tween spin = TweenRotateZ(t, 90, 1);
    // The delay takes 30 frames and the scaling 60, so this ends on frame 90, which is the 20
    // frames before the changes plus the 70 after.
    Tween late = TweenScale(t, 2.0f, 1).SetDelay(0.5f);
    Frames(20);
    x.ChangeEndValue(-3.0f);
    spin.ChangeEndValue(45.0f);
    late.ChangeEndValue(Vector3(0.5f), true); // still waiting: the start is read when it begins
    // Empties the log so that the warnings found below can only come from the calls that follow.
    ClearLog();
    x.ChangeEndValue(Vector2(1, 1));
    EXPECT_TRUE(Logged("ChangeEndValue with a Vector2 does not fit"));
    Tween shake = TweenShakePosition(t, 1, 1.0f);
    shake.ChangeEndValue(Vector3(1));
    EXPECT_TRUE(Logged("ChangeEndValue with a Vector3 does not fit"));
    // Killed before another frame runs, so the shake cannot disturb the x position checked at the
    // end.
    shake.Kill();
    Frames(70);
    // The rejected Vector2 left the earlier end of -3 in place.
    EXPECT_EQ(t->position().x, -3.0f);
    EXPECT_NEAR(t->localEulerZ(), 45.0f, 1e-3f);
    EXPECT_EQ(t->localScale(), Vector3(0.5f));
}

// With n jumps each hop takes 60 / n frames and peaks halfway. Two jumps peak on frames 15 and 45
// and touch down on frame 30; the final landing is covered by the check on the end position. Start
// and end share y = 0, so y shows the hop alone.
TEST_F(TweenTest, LocalJumpHopsToItsPeaksAndLandsOnTheEnd) {
    struct Case {
        int jumps;
        float power;
        std::vector<int> tops;     // frames at the top of a hop
        std::vector<int> landings; // frames between hops
    } cases[] = {
        {1, 2.0f, {30}, {}},
        {2, 1.5f, {15, 45}, {30}},
        {3, 1.0f, {10, 30, 50}, {20, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps");
        Transform* t = Make("hopper", {1, 0, 0});
        const Vector3 end(5, 0, 2);
        Tween tw = TweenLocalJump(t, end, c.power, c.jumps, 1);
        auto path = Sample(60, [t] { return t->localPosition(); });
        // Frames count from 1 while the samples are indexed from 0, hence f - 1.
        for (int f : c.tops)
            EXPECT_NEAR(path[f - 1].y, c.power, 1e-3f) << "frame " << f;
        for (int f : c.landings)
            EXPECT_NEAR(path[f - 1].y, 0.0f, 1e-3f) << "frame " << f;
        float highest = 0;
        for (const Vector3& p : path) {
            highest = std::max(highest, p.y);
            EXPECT_GE(p.y, 0.0f);
        }
        EXPECT_NEAR(highest, c.power, 1e-3f);
        // The ground path keeps the default OutQuad ease while the hops keep time.
        EXPECT_NEAR(path[29].x, 1 + 4 * 0.75f, 1e-4f);
        EXPECT_EQ(path.back(), end);
        EXPECT_TRUE(tw.IsComplete());
    }
}

// Elasticity decides whether the scale swings past its start to the other side: at 1 it does, at 0
// it stays on the punched side.
TEST_F(TweenTest, PunchScaleWobblesAroundTheStartAndReturnsToIt) {
    struct Case {
        float elasticity;
        bool swingsBelow;
    } cases[] = {{1.0f, true}, {0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elasticity " << c.elasticity);
        Transform* t = Make("button");
        t->SetLocalScale(Vector3(2));
        Tween tw = TweenPunchScale(t, {1, 0.5f, 0}, 1, 10, c.elasticity);
        auto scales = Sample(60, [t] { return t->localScale(); });
        // Both begin at the start scale, so lo stays exactly 2 unless a sample drops below it.
        float hi = 2, lo = 2;
        int turns = 0, side = 0;
        for (const Vector3& s : scales) {
            hi = std::max(hi, s.x);
            lo = std::min(lo, s.x);
            EXPECT_EQ(s.z, 2.0f) << "no punch on z";
            // The punch is 1 on x and 0.5 on y, so the y offset must be half the x offset in every
            // frame.
            EXPECT_NEAR(s.y - 2, 0.5f * (s.x - 2), 1e-5f) << "the punch keeps its direction";
            // Within 0.02 of the start the previous side is kept, so samples near the crossing do
            // not count as extra turns.
            int now = s.x > 2.02f ? 1 : (s.x < 1.98f ? -1 : side);
            // The first swing leaves side 0 and is not counted, so ten swings make nine turns.
            turns += side != 0 && now != side;
            side = now;
        }
        EXPECT_GT(hi, 2.8f);
        if (c.swingsBelow) {
            EXPECT_LT(lo, 1.5f);
            EXPECT_EQ(turns, 9) << "vibrato 10 over 1 s: ten swings";
            EXPECT_NE(scales[58], Vector3(2)) << "still swinging a frame before the end";
        } else {
            EXPECT_EQ(lo, 2.0f);
        }
        EXPECT_EQ(scales.back(), Vector3(2)) << "back exactly on the start scale";
        EXPECT_TRUE(tw.IsComplete());
    }
}

TEST_F(TweenTest, ShakePositionStaysWithinItsStrengthFadesAndRepeatsPerSeed) {
    const Vector3 start(5, 5, -10);
    // Each run seeds first, then shakes a new object from the same start, and finally destroys it
    // and runs a frame so that nothing carries over to the next run.
    auto run = [&](uint32_t seed) {
        Random::InitState(seed);
        Transform* t = Make("camera", start);
        TweenShakePosition(t, 1, 2.0f);
        auto path = Sample(60, [t] { return t->localPosition(); });
        Destroy(t->gameObject());
        Frames(1);
        return path;
    };
    auto path = run(42);
    // The largest distance in frames 1 to 30 is set against that in frames 31 to 60, which shows
    // the fade without relying on any single random swing.
    float firstHalf = 0, secondHalf = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(path[i].z, start.z) << "the shake stays in the x-y plane";
        float d = glm::distance(Vector2(path[i]), Vector2(start));
        EXPECT_LE(d, 2.0f + 1e-4f) << i;
        (i < 30 ? firstHalf : secondHalf) = std::max(i < 30 ? firstHalf : secondHalf, d);
    }
    EXPECT_GT(firstHalf, 1.0f) << "it does shake";
    EXPECT_LT(secondHalf, firstHalf) << "and fades";
    EXPECT_EQ(path.back(), start) << "ending exactly where it began";

    // Compared exactly, sample by sample, so the path may depend on nothing but the seed.
    EXPECT_EQ(run(42), path) << "the same seed shakes the same";
    EXPECT_NE(run(43), path);
}

TEST_F(TweenTest, ShakeRotationSwingsAboutZAndSettlesOnTheStartRotation) {
    auto run = [&](uint32_t seed) {
        Random::InitState(seed);
        Transform* t = Make("sign");
        // Starting at 45 with a strength of 30 keeps the angle between 15 and 75, clear of zero,
        // where an Euler angle could wrap and spoil the differences below.
        t->SetLocalEulerZ(45);
        const Quaternion start = t->localRotation();
        Tween tw = TweenShakeRotation(t, 0.5f, 30, 20);
        std::vector<float> angles = Sample(30, [t] { return t->localEulerZ(); });
        // The dot product of two unit quaternions is 1 when they are the same, so this compares
        // the whole rotation and not only its z angle.
        EXPECT_NEAR(glm::dot(t->localRotation(), start), 1.0f, 1e-6f) << "back on the start rotation";
        EXPECT_TRUE(tw.IsComplete());
        Destroy(t->gameObject());
        Frames(1);
        return angles;
    };
    auto angles = run(7);
    float widest = 0;
    for (float a : angles) {
        EXPECT_LE(std::abs(a - 45), 30.0f + 1e-3f);
        widest = std::max(widest, std::abs(a - 45));
    }
    // A sign that never moved would pass the limit above, so this asks for a real swing.
    EXPECT_GT(widest, 10.0f);
    EXPECT_EQ(run(7), angles);
    EXPECT_NE(run(8), angles);
}

} // namespace
