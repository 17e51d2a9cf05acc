// The easing equations (written once here, every tween goes through Evaluate) and the shake curves.
#include "engine/tween/Ease.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// The classic overshoot of the Back eases (about 10%), and the larger one InOutBack uses per half.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness, each shifted to its own low point and raised so that
// neighbours meet at 1. The second has its low of 0.75 at t = 1.5 / 2.75, and the last reaches
// 0.015625 + 0.984375 = 1 at t = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Cube(float x) {
    return x * x * x;
}

} // namespace

// The first guard is written as a negated comparison so that NaN also yields 0.
float Evaluate(Ease ease, float t) {
    // The endpoints are exact for every curve, so a finished tween sits exactly on its end value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * kPi));
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        // The second half is the first turned about (0.5, 0.5): t = 0.25 gives 0.125 and t = 0.75
        // gives 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 0.5f * (2.0f - 2.0f * t) * (2.0f - 2.0f * t);
    case Ease::InCubic:
        return Cube(t);
    case Ease::OutCubic:
        return 1.0f - Cube(1.0f - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * Cube(t) : 1.0f - 0.5f * Cube(2.0f - 2.0f * t);
    case Ease::InBack:
        // The subtracted square outweighs the cube early on, so the curve dips below zero: t = 0.5
        // gives about -0.088.
        return (kBack + 1.0f) * Cube(t) - kBack * t * t;
    case Ease::OutBack: {
        float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * Cube(u) + kBack * u * u;
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            float u = 2.0f * t;
            return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
        }
        // Here u runs from -1 to 0, where the first half ran from 0 to 1. Both formulas give 0.5
        // at t = 0.5, so the halves join without a jump.
        float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                        : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    case Ease::InElastic: {
        constexpr float period = 2.0f * kPi / 3.0f;
        // The sine is -1 at t = 1, which makes the formula end on 1. Near t = 0 it leaves a
        // residue of about 0.0005 in size, which is why the endpoint guards are needed.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * period);
    }
    case Ease::OutElastic: {
        constexpr float period = 2.0f * kPi / 3.0f;
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * period) + 1.0f;
    }
    case Ease::InOutElastic: {
        constexpr float period = 2.0f * kPi / 4.5f;
        // Both halves share this sine. At t = 0.5 it is -1 and either branch gives 0.5.
        float s = std::sin((20.0f * t - 11.125f) * period);
        return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * s
                        : 0.5f * std::exp2(-20.0f * t + 10.0f) * s + 1.0f;
    }
    }
    // Reached only by a value outside the enum; with assertions disabled the result is linear.
    assert(false && "unknown ease");
    return t;
}

namespace {

// Size of offset i of n (the last is zero): 1 for the first, falling in equal steps.
float Falloff(int i, int n) {
    // For n = 5 the sizes are 1, 0.75, 0.5, 0.25 and 0. The guard avoids dividing by zero when n
    // is 1.
    return n <= 1 ? 0.0f : static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
}

} // namespace

std::vector<Vector2> ShakeCurve(int points, Vector2 strength, float randomness) {
    assert(points >= 1);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector2> out(static_cast<size_t>(std::max(points, 1)), Vector2(0.0f));
    float angle = Random::Range(0.0f, 360.0f);
    // The loop stops before the last point, which keeps the zero it was filled with; a single
    // point is therefore just zero.
    for (int i = 0; i + 1 < points; ++i) {
        // The first offset keeps its random direction. With randomness 0 later ones flip exactly,
        // so the shake stays on one line; with 180 any direction can follow.
        if (i > 0) angle += 180.0f + Random::Range(-randomness, randomness);
        float a = glm::radians(angle);
        out[static_cast<size_t>(i)] = Vector2(std::cos(a), std::sin(a)) * strength * Falloff(i, points);
    }
    return out;
}

std::vector<float> ShakeCurve(int points, float strength, float randomness) {
    assert(points >= 1);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<float> out(static_cast<size_t>(std::max(points, 1)), 0.0f);
    float sign = Random::value() < 0.5f ? -1.0f : 1.0f;
    for (int i = 0; i + 1 < points; ++i) {
        // Randomness 90 shortens an offset by less than half. With randomness 0, strength 10 and 5
        // points, the sizes are 10, 7.5, 5, 2.5 and 0. A random number is drawn even then, so the
        // number of draws depends only on points.
        float shorten = randomness / 180.0f * Random::value();
        out[static_cast<size_t>(i)] = sign * strength * Falloff(i, points) * (1.0f - shorten);
        sign = -sign;
    }
    return out;
}

} // namespace engine
