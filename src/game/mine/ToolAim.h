#pragma once
// Turning a tool towards where the joystick points, as the jackhammer and the vacuum nozzle do: the
// stick's direction, measured from straight down, scaled to two thirds (so the tool reaches at most 120
// degrees either way), approached by the shortest way round with a quarter-second smooth damp.

namespace engine {
class Transform;
}

namespace game {

// The tool's target angle in degrees for the stick's axes (0 straight down, 60 straight right).
float ToolTargetAngle(float horizontal, float vertical);

// Turns the tool one frame towards the stick's target; `velocity` is the smoothing's own state.
void AimTool(engine::Transform& tool, float horizontal, float vertical, float& velocity);

} // namespace game
