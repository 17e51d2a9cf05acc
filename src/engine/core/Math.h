#pragma once
// The engine's value types: float vectors and quaternions are glm's; cell positions are integer 3-vectors.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

// An integer 3-vector (column, row, layer of a tile grid, for instance).
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    friend bool operator==(const Vector3Int&, const Vector3Int&) = default;
    friend auto operator<=>(const Vector3Int&, const Vector3Int&) = default;
};

// An RGBA colour, components 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A rotation about z by this many degrees (2D code turns things this way).
inline Quaternion EulerZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vector3(0, 0, 1));
}

} // namespace engine

template <>
struct std::hash<engine::Vector3Int> {
    size_t operator()(const engine::Vector3Int& v) const noexcept {
        uint64_t h = static_cast<uint32_t>(v.x);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(v.y);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(v.z);
        return static_cast<size_t>(h);
    }
};
