// The easing equations against values worked out by hand and against the symmetries that tie each
// In/Out/InOut family together, plus the shake curves' envelope and seed determinism.
#include "engine/tween/Ease.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

// Pairs a curve with a printable name, so a failure in a loop over many curves says which one
// broke.
struct Named {
    Ease ease;
    const char* name;
};

// The endpoint test walks this table, so a curve left out of it gets no check of its start, end
// and clamping there.
const Named kAll[] = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
};

// The ends are compared exactly, not within a tolerance, because a tween that finishes on a value
// a rounding error away from 1 would miss its end value.
TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (const Named& e : kAll) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(Evaluate(e.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e.ease, 1.0f), 1.0f);
        // Out of range time is clamped.
        EXPECT_EQ(Evaluate(e.ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e.ease, 1.5f), 1.0f);
        // And nothing goes wild in between.
        for (int i = 1; i < 100; ++i) {
            float v = Evaluate(e.ease, i / 100.0f);
            EXPECT_TRUE(std::isfinite(v));
            // The limits are loose on purpose: Back passes the ends by about 0.1 and Elastic by
            // more than 0.2, and both must still fit.
            EXPECT_GT(v, -0.5f);
            EXPECT_LT(v, 1.5f);
        }
    }
}

// Values follow from the plain formulas. InOutQuad at 0.25 is half of InQuad at 0.5, so 0.25 / 2 =
// 0.125, and at 0.75 it is 1 - 0.125 = 0.875. InBounce at 0.5 is 1 - 0.765625 = 0.234375.
TEST(Ease, HandWorkedValues) {
    const float s = std::sqrt(0.5f); // sin and cos of 45 degrees
    struct Case {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1.0f - s},
        {Ease::OutSine, 0.5f, s},
        {Ease::InOutSine, 0.5f, 0.5f},
        // The overshoot constant 1.70158: at t = 0.5, 2.70158 / 8 - 1.70158 / 4.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        // The first bounce lands at 1 / 2.75; the second arc's top is 0.75 at 1.5 / 2.75.
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        // 2^-5 sin(4.25 * 2pi/3) + 1 and its mirror.
        {Ease::OutElastic, 0.5f, 1.0f + std::exp2(-5.0f) * std::sin(4.25f * 2.0f * 3.14159265f / 3.0f)},
        {Ease::InElastic, 0.5f, -std::exp2(-5.0f) * std::sin(-5.75f * 2.0f * 3.14159265f / 3.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f);
    }
}

// Checks three relations on interior points only, since the ends are pinned elsewhere. For Quad at
// t = 0.25, Out gives 0.4375, which is 1 - In(0.75) = 1 - 0.5625.
TEST(Ease, FamiliesMirrorEachOther) {
    struct Family {
        Ease in, out, inOut;
        bool inOutIsHalvedIn; // Back and Elastic use a different constant for their InOut form
    } families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(testing::Message() << "family of ease " << static_cast<int>(f.in));
        for (int i = 1; i < 20; ++i) {
            float t = i / 20.0f;
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 2e-6f) << "t " << t;
            // An InOut curve is its own mirror image through the point (0.5, 0.5).
            EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 2e-6f) << "t " << t;
            // The first half of InOut is In run at double speed and half height. Past t = 0.5 the
            // doubled time would leave the range and be clamped, so the relation no longer
            // applies.
            if (f.inOutIsHalvedIn && t < 0.5f) {
                EXPECT_NEAR(Evaluate(f.inOut, t), 0.5f * Evaluate(f.in, 2.0f * t), 2e-6f) << "t " << t;
            }
        }
    }
}

TEST(Ease, OvershootsOnlyWhereTheCurveIsMeantTo) {
    // lo and hi start at the normal range, so they move only when a sample falls outside 0 to 1. A
    // result of exactly 0 and 1 therefore means no overshoot among the 1001 samples.
    auto range = [](Ease e) {
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i <= 1000; ++i) {
            float v = Evaluate(e, i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair(lo, hi);
    };
    // Back dips about 10% before going (In) or overshoots as much after (Out); Elastic springs past.
    EXPECT_NEAR(range(Ease::InBack).first, -0.1f, 0.002f);
    EXPECT_NEAR(range(Ease::OutBack).second, 1.1f, 0.002f);
    EXPECT_GT(range(Ease::OutElastic).second, 1.2f);
    EXPECT_LT(range(Ease::InElastic).first, -0.2f);
    // Exact comparison means that even a rounding error above 1 or below 0 fails here.
    for (Ease e : {Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce, Ease::InOutSine}) {
        auto [lo, hi] = range(e);
        EXPECT_EQ(lo, 0.0f) << static_cast<int>(e);
        EXPECT_EQ(hi, 1.0f) << static_cast<int>(e);
    }
}

TEST(Ease, OutBounceRisesSteadilyThroughItsLastBounce) {
    // The last arc runs from 2.5 / 2.75 to the end, with its foot at 2.625 / 2.75; from there it only rises.
    float previous = Evaluate(Ease::OutBounce, 2.625f / 2.75f);
    EXPECT_NEAR(previous, 0.984375f, 1e-6f);
    // The step is added up in floats, so the loop may stop just short of 1; the end is checked
    // separately below.
    for (float t = 2.625f / 2.75f + 0.001f; t <= 1.0f; t += 0.001f) {
        float v = Evaluate(Ease::OutBounce, t);
        EXPECT_GE(v, previous) << "t " << t;
        previous = v;
    }
    EXPECT_EQ(Evaluate(Ease::OutBounce, 1.0f), 1.0f);
}

TEST(ShakeCurve, ShrinksToZeroWithinItsStrengthAndRepeatsPerSeed) {
    // Reseeds before each call, so the curve depends on the seed alone and not on the calls made
    // before it.
    auto plane = [](uint32_t seed) {
        Random::InitState(seed);
        return ShakeCurve(12, Vector2(2.0f, 0.5f), 90.0f);
    };
    auto a = plane(5);
    ASSERT_EQ(a.size(), 12u);
    EXPECT_EQ(a.back(), Vector2(0.0f));
    for (size_t i = 0; i < a.size(); ++i) {
        // The limit falls in a straight line from full strength at the first offset to zero at the
        // twelfth. At i = 5 it is 6/11, which allows x up to about 1.09. The size check above
        // keeps i at 11 or less, so the unsigned subtraction cannot wrap.
        float envelope = static_cast<float>(11 - i) / 11.0f;
        EXPECT_LE(std::abs(a[i].x), 2.0f * envelope + 1e-5f) << i;
        EXPECT_LE(std::abs(a[i].y), 0.5f * envelope + 1e-5f) << i;
    }
    EXPECT_EQ(plane(5), a);
    EXPECT_NE(plane(6), a);
    EXPECT_NE(plane(6)[0], a[0]) << "the first shake's direction is random too";

    // Without randomness each shake points straight back at the one before.
    Random::InitState(1);
    auto straight = ShakeCurve(6, Vector2(1.0f), 0.0f);
    // Stops before the last offset, which is zero and has no direction to normalize.
    for (size_t i = 1; i + 1 < straight.size(); ++i) {
        float cosine = glm::dot(glm::normalize(straight[i]), glm::normalize(straight[i - 1]));
        EXPECT_NEAR(cosine, -1.0f, 1e-4f) << i;
    }

    Random::InitState(9);
    // The single-axis form returns plain floats, here with a strength of 30.
    auto axis = ShakeCurve(8, 30.0f, 90.0f);
    ASSERT_EQ(axis.size(), 8u);
    EXPECT_EQ(axis.back(), 0.0f);
    for (size_t i = 0; i + 1 < axis.size(); ++i) {
        // At i = 0 the swing must lie between 15 and 30; at i = 6 the envelope is 30/7, so between
        // about 2.14 and 4.29. The final zero is left out because it has neither a minimum size
        // nor a sign.
        float envelope = 30.0f * static_cast<float>(7 - i) / 7.0f;
        EXPECT_LE(std::abs(axis[i]), envelope + 1e-4f) << i;
        // Randomness 90 shortens a swing to no less than half its envelope.
        EXPECT_GE(std::abs(axis[i]), 0.5f * envelope - 1e-4f) << i;
        if (i > 0) {
            EXPECT_LT(axis[i] * axis[i - 1], 0.0f) << "swings alternate, " << i;
        }
    }
}

} // namespace
