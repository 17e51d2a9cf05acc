#pragma once
// Easing curves for tweens, and the random shake curves that shake tweens follow. Pure functions of their
// arguments, except the shake curves, which draw from engine::Random (so a shake is the same for the same
// seed). Main thread only, like Random.

#include "engine/core/Math.h"

#include <vector>

namespace engine {

// The standard easing equations. In eases start slow, Out eases end slow, InOut do both; Back overshoots,
// Bounce bounces at the end (Out) or start (In), Elastic springs past the end value and back.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// Eased progress for time fraction t (clamped to 0..1). Every ease gives exactly 0 at t = 0 and exactly 1
// at t = 1; in between Back and Elastic may leave the 0..1 range.
float Evaluate(Ease ease, float t);

// A shake in the plane: `points` offsets (at least 1) that each point roughly away from the previous one
// (within +-randomness degrees, 0 to 180, of the opposite direction), per axis at most `strength`, their
// size falling off linearly; the last is exactly zero so a shake settles where it began.
std::vector<Vector2> ShakeCurve(int points, Vector2 strength, float randomness);
// The same along one axis (an angle): offsets alternate in sign, randomness shortening some of them.
std::vector<float> ShakeCurve(int points, float strength, float randomness);

} // namespace engine
