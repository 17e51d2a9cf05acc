// Colour ramps: piecewise linear between stops, sampled along a line or outwards from a centre.
#include "content/art/Gradient.h"

#include <algorithm>

namespace content::art {

Gradient::Gradient(std::initializer_list<std::pair<float, engine::Color>> stops) : stops_(stops) {}

// Positions outside the stops take the nearest end's colour, so shaders may pass any t. With stops
// at 0, 0.4 and 1, t = 0.25 blends the first two at k = 0.625.
engine::Color Gradient::At(float t) const {
    if (stops_.empty()) return engine::Color::White();
    if (t <= stops_.front().first) return stops_.front().second;
    for (size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].first) {
            const float span = stops_[i].first - stops_[i - 1].first;
            const float k = span > 0.0f ? (t - stops_[i - 1].first) / span : 1.0f;
            return engine::Lerp(stops_[i - 1].second, stops_[i].second, k);
        }
    }
    return stops_.back().second;
}

Shader Gradient::Linear(engine::Vector2 from, engine::Vector2 to) const {
    const engine::Vector2 axis = to - from;
    const float len2 = std::max(glm::dot(axis, axis), 1e-6f);
    // The gradient is captured by value because callers build shaders from temporaries.
    return [g = *this, from, axis, len2](engine::Vector2 p) { return g.At(glm::dot(p - from, axis) / len2); };
}

Shader Gradient::Radial(engine::Vector2 centre, float radius, engine::Vector2 squash) const {
    return [g = *this, centre, radius, squash](engine::Vector2 p) {
        // Squash divides the offset per axis, so neither component may be zero: with {2, 1} and
        // radius 10, t reaches 1 at 20 pixels sideways but 10 vertically.
        return g.At(glm::length((p - centre) / squash) / std::max(radius, 1e-3f));
    };
}

} // namespace content::art
