// Scalar helpers: wrapping, ping-pong, angle differences and the critically damped smoothing.
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

namespace {

using engine::Mathf;
using engine::Vector3;

// Repeat wraps into the range from 0 up to the length, so -30 becomes 330. PingPong runs up to the
// length and back: 0.9 is 0.3 past the peak at 0.6, which gives 0.3. DeltaAngle gives the shorter
// turn with its sign, and half a turn from 0 to 180 counts as +180.
TEST(Mathf, WrappingAndPingPong) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-30.0f, 360.0f), 330.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(0.25f, 0.6f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(0.9f, 0.6f), 0.3f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.2f, 0.6f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
}

TEST(Mathf, SmoothDampSettlesOnTheTargetWithoutPassingIt) {
    struct Case {
        float from, to, smoothTime;
    };
    for (const Case c : {Case{0.0f, 10.0f, 0.3f}, Case{5.0f, -22.0f, 0.3f}, Case{-3.0f, 3.0f, 0.1f}}) {
        float value = c.from, velocity = 0.0f;
        bool passed = false;
        for (int frame = 0; frame < 240; ++frame) {
            value = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, Mathf::Infinity, 1.0f / 60.0f);
            // The product is positive only beyond the target, whichever way the value travels.
            // From 5 to -22, a value of -23 gives -27 * -1 = 27.
            passed |= (c.to - c.from) * (value - c.to) > 1e-6f;
        }
        EXPECT_FALSE(passed) << c.from << " -> " << c.to;
        EXPECT_NEAR(value, c.to, 1e-3f);
    }
    // A critically damped spring with omega = 2 / smoothTime: 1 - (1 + omega t) e^(-omega t) = 0.908 at 0.6
    // s.
    float value = 0.0f, velocity = 0.0f;
    // omega is 2 / 0.3 = 6.67, so omega t is 4 after 0.6 s, and 1 - 5 e^-4 = 0.908.
    for (int frame = 0; frame < 36; ++frame) // 0.6 s
        value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_NEAR(value, 0.908f, 0.01f);
}

TEST(Mathf, SmoothDampKeepsToItsSpeedLimit) {
    float value = 0.0f, velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.3f, 5.0f, 1.0f / 60.0f);
    EXPECT_LE(value, 5.0f + 0.01f); // one second at 5 a second at most
    // The limit must slow the movement without stalling it.
    EXPECT_GT(value, 4.0f);
}

TEST(Mathf, SmoothDampAngleTakesTheShortWayRound) {
    float angle = 350.0f, velocity = 0.0f;
    float lowest = angle;
    for (int frame = 0; frame < 120; ++frame) {
        // The result is not wrapped to 360: from 350 the target of 10 is taken as 370.
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        // Shows a turn the wrong way, which would pass below 350.
        lowest = std::min(lowest, angle);
    }
    EXPECT_NEAR(angle, 370.0f, 1e-2f); // 10 degrees, reached by going up through 360
    EXPECT_GE(lowest, 350.0f);
}

TEST(Mathf, VectorSmoothDampSettlesOnThePoint) {
    Vector3 at(0.0f, 3.0f, -10.0f), velocity(0.0f);
    const Vector3 target(0.0f, -22.0f, -10.0f);
    for (int frame = 0; frame < 300; ++frame)
        at = Mathf::SmoothDamp(at, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_NEAR(at.y, -22.0f, 1e-3f);
    // This coordinate starts on its target and must not drift while y moves.
    EXPECT_FLOAT_EQ(at.z, -10.0f);
}

} // namespace
