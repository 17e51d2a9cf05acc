#pragma once
// Shapes for painting, as signed distance fields in pixel space (x right, y down, a pixel's centre at
// +0.5): negative inside, positive outside, about one unit per pixel near the edge. Distance gives
// anti-aliased edges, outlines (the shape grown) and bevels (the edge's direction) from one description.

#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace content::art {

using engine::Vector2;

struct Bounds {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
};

class Shape {
public:
    using Distance = std::function<float(Vector2)>;
    Shape(Distance distance, Bounds bounds) : distance_(std::move(distance)), bounds_(bounds) {}

    float operator()(Vector2 p) const { return distance_(p); }
    // The pixels the shape can cover (may be larger than the shape).
    const Bounds& bounds() const { return bounds_; }

    // Grown outwards by `amount` pixels (negative shrinks); corners round off as they grow.
    Shape Grown(float amount) const;
    Shape Moved(Vector2 by) const;
    // Turned by `radians` about `about` (clockwise on screen for positive angles, as y points down).
    Shape Turned(float radians, Vector2 about) const;

    static Shape Circle(Vector2 centre, float radius);
    static Shape Ellipse(Vector2 centre, Vector2 radii);
    // A rectangle from min to max with corners rounded by `radius`.
    static Shape Box(Vector2 min, Vector2 max, float radius = 0.0f);
    // Any simple polygon, either winding.
    static Shape Polygon(std::vector<Vector2> points);
    // A round-ended line `width` wide through the points.
    static Shape Path(std::vector<Vector2> points, float width);
    static Shape Ring(Vector2 centre, float radius, float width);

private:
    Distance distance_;
    Bounds bounds_;
};

// Union, intersection and the first minus the second.
Shape operator|(const Shape& a, const Shape& b);
Shape operator&(const Shape& a, const Shape& b);
Shape operator-(const Shape& a, const Shape& b);

} // namespace content::art
