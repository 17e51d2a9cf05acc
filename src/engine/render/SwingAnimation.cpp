// A swing about the local x axis while an animator's flag is up.
#include "engine/render/SwingAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"

#include <cmath>
#include <numbers>

namespace engine {

void SwingAnimation::Start() {
    rest_ = transform()->localRotation();
}

void SwingAnimation::Update() {
    const float dt = Time::deltaTime();
    const bool on = animator && animator->GetBool(parameter);
    if (on) {
        time_ += dt * (animator ? animator->speed : 1.0f);
        const float turn = 2.0f * std::numbers::pi_v<float> * (swingsPerSecond * time_ + phase);
        angle_ = amplitude * std::sin(turn);
    } else {
        // Back to rest in about a tenth of a second, and the next walk starts from the beginning.
        angle_ *= std::exp(-dt * 25.0f);
        if (std::fabs(angle_) < 0.01f) angle_ = 0.0f;
        time_ = 0.0f;
    }
    transform()->SetLocalRotation(rest_ * glm::angleAxis(glm::radians(angle_), Vector3(1.0f, 0.0f, 0.0f)));
}

} // namespace engine
