#pragma once
// Scalar helpers with the semantics game programmers know from mainstream engines: Repeat, PingPong,
// DeltaAngle and critically damped smoothing (SmoothDamp) for floats, angles and vectors.

#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    Mathf() = delete;

    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // value kept within [min, max]; with min above max, min wins.
    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    // t bounced between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // The shortest signed turn from `current` to `target`, in degrees (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }

    // Moves `current` towards `target` like a critically damped spring that takes about `smoothTime`
    // seconds to get there, never overshooting; `velocity` carries the motion between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = Time::deltaTime()) {
        smoothTime = std::max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float originalTarget = target;
        const float maxChange = maxSpeed * smoothTime;
        const float change = Clamp(current - target, -maxChange, maxChange);
        target = current - change;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        float output = target + (change + temp) * decay;
        // Arrived (or would pass): stop exactly on the target.
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
        }
        return output;
    }

    // SmoothDamp for angles in degrees: takes the shortest way round.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed = Infinity, float deltaTime = Time::deltaTime()) {
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }

    // SmoothDamp for points: the same spring along the straight line to the target.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed = Infinity, float deltaTime = Time::deltaTime()) {
        smoothTime = std::max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const Vector3 originalTarget = target;
        Vector3 change = current - target;
        const float maxChange = maxSpeed * smoothTime;
        const float length = glm::length(change);
        if (length > maxChange && length > 0.0f) change *= maxChange / length;
        target = current - change;
        const Vector3 temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        Vector3 output = target + (change + temp) * decay;
        if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
            output = originalTarget;
            velocity = Vector3(0.0f);
        }
        return output;
    }
};

} // namespace engine
