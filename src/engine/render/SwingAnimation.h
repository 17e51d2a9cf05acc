#pragma once
// SwingAnimation: swings its object about its local x axis, to and fro by `amplitude` degrees
// `swingsPerSecond` times a second of scaled time, while the bool `parameter` of `animator` is true (a
// walking leg, a swinging arm); when it turns false the object eases back to its rest pose. The rest pose is
// the local rotation it has when it starts.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {

class Animator;

class SwingAnimation : public Component {
public:
    Ref<Animator> animator;
    std::string parameter = "run";
    float amplitude = 30.0f;
    float swingsPerSecond = 2.0f;
    // Where in the swing it begins, 0 to 1 (0.5 for the other leg).
    float phase = 0.0f;

    // The present angle from the rest pose, degrees.
    float angle() const { return angle_; }

protected:
    void Start() override;
    void Update() override;

private:
    Quaternion rest_{1.0f, 0.0f, 0.0f, 0.0f};
    float time_ = 0.0f;
    float angle_ = 0.0f;
};

} // namespace engine
