#pragma once
// Rect: an axis-aligned rectangle in pixels (screen or reference-canvas pixels, origin bottom-left, y up),
// given by its bottom-left corner and its size.

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Left and bottom edges inside, right and top edges outside, so that tiled rects never share a point.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
