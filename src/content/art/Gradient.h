#pragma once
// Colour ramps and the shaders made from them: a colour per pixel position, for linear and radial fills.

#include "engine/core/Math.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace content::art {

// A colour for each pixel position (pixel space).
using Shader = std::function<engine::Color(engine::Vector2)>;

class Gradient {
public:
    // Stops at t (0..1, ascending) with their colours.
    Gradient(std::initializer_list<std::pair<float, engine::Color>> stops);
    engine::Color At(float t) const;

    // From `from` (t = 0) to `to` (t = 1), constant across.
    Shader Linear(engine::Vector2 from, engine::Vector2 to) const;
    // t = 0 at the centre to 1 at `radius`; a squash stretches the rings into ellipses.
    Shader Radial(engine::Vector2 centre, float radius, engine::Vector2 squash = {1.0f, 1.0f}) const;

private:
    std::vector<std::pair<float, engine::Color>> stops_;
};

} // namespace content::art
