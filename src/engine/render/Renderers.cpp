// Sprite, line, particle and animator state: the few checks on what game code sets.
#include "engine/render/Renderers.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogWarning("LineRenderer '" + name() + "': no position " + std::to_string(index) + " of " +
                          std::to_string(positionCount()));
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void SpriteAnimation::Start() {
    if (auto* r = GetComponent<SpriteRenderer>(); r && !frames.empty()) r->sprite = frames[0];
}

void SpriteAnimation::Update() {
    if (frames.empty() || !(framesPerSecond > 0.0f) || !std::isfinite(framesPerSecond)) return;
    float speed = 1.0f;
    if (animator) {
        if (!animator->isActiveAndEnabled()) return;
        speed = animator->speed;
    }
    const int count = static_cast<int>(frames.size());
    const float cycle = static_cast<float>(count) / framesPerSecond;
    const float advance = Time::deltaTime() * speed;
    // A step or speed that is not a number of seconds leaves the picture where it is.
    if (!std::isfinite(advance) || !std::isfinite(cycle) || !(cycle > 0.0f)) return;
    time_ = std::fmod(time_ + advance, cycle);
    if (time_ < 0.0f) time_ += cycle; // running backwards
    // Clamped as a float, before it becomes an index: rounding can put the product on either end.
    const float at = std::clamp(time_ * framesPerSecond, 0.0f, static_cast<float>(count - 1));
    const int next = static_cast<int>(at);
    if (next == frame_) return;
    frame_ = next;
    if (auto* r = GetComponent<SpriteRenderer>()) r->sprite = frames[static_cast<size_t>(frame_)];
}

} // namespace engine
