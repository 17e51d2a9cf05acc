// The tools' aim.
#include "game/mine/ToolAim.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

namespace game {

// Turns the stick's axes into an angle and eases a tool's z rotation towards it, with the caller
// keeping the smoothing velocity from frame to frame.
float ToolTargetAngle(float horizontal, float vertical) {
    return std::atan2(horizontal, -vertical) * 180.0f / std::numbers::pi_v<float> / 1.5f;
}

void AimTool(engine::Transform& tool, float horizontal, float vertical, float& velocity) {
    const float target = ToolTargetAngle(horizontal, vertical);
    const float current = engine::Mathf::Repeat(tool.eulerZ(), 360.0f);
    float delta = target - current;
    // Wraps the turn into -180 to 180: from 350 to a target of 60, -290 becomes 70, so the tool
    // goes on through 0.
    delta -= 360.0f * std::floor(delta / 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    const float angle = engine::Mathf::SmoothDamp(current, current + delta, velocity, 0.25f,
                                                  engine::Mathf::Infinity, engine::Time::deltaTime());
    tool.SetEulerAngles({0.0f, 0.0f, angle});
}

} // namespace game
