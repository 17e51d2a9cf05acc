// Signed distance fields of circles, ellipses, rounded boxes, polygons and paths, and their combinations.
#include "content/art/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace content::art {

namespace {

Bounds Grow(Bounds b, float by) {
    return {b.min - Vector2(by), b.max + Vector2(by)};
}

// The box starts inside out so that the first point sets both corners. With no points it stays
// that way, min above max.
Bounds Of(const std::vector<Vector2>& points) {
    Bounds b{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
    for (const Vector2& p : points) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Projects p on the segment and clamps to its ends. From (0, 0) to (2, 0), the point (1, 3) gives
// h 0.5 and distance 3. A segment of no length keeps h at 0 and measures to a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

// With y pointing down a positive angle turns clockwise on screen: a quarter turn takes (1, 0) to
// (0, 1).
Vector2 Turn(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

// The closure holds its own copy of the distance, so the new shape does not depend on this one
// staying alive. A negative amount shrinks the shape but leaves the bounds as they were, merely
// looser.
Shape Shape::Grown(float amount) const {
    Distance d = distance_;
    return Shape([d, amount](Vector2 p) { return d(p) - amount; }, Grow(bounds_, std::max(amount, 0.0f)));
}

Shape Shape::Moved(Vector2 by) const {
    Distance d = distance_;
    return Shape([d, by](Vector2 p) { return d(p - by); }, {bounds_.min + by, bounds_.max + by});
}

// The point is turned back by the angle instead of the field being turned forward. The new bounds
// enclose the four turned corners, so they may be roomier than the shape: a 2 x 2 box turned by 45
// degrees gets bounds about 2.83 wide.
Shape Shape::Turned(float radians, Vector2 about) const {
    Distance d = distance_;
    std::vector<Vector2> corners{
        bounds_.min, {bounds_.max.x, bounds_.min.y}, bounds_.max, {bounds_.min.x, bounds_.max.y}};
    for (Vector2& c : corners)
        c = about + Turn(c - about, radians);
    return Shape([d, radians, about](Vector2 p) { return d(about + Turn(p - about, -radians)); },
                 Of(corners));
}

Shape Shape::Circle(Vector2 centre, float radius) {
    return Shape([centre, radius](Vector2 p) { return glm::length(p - centre) - radius; },
                 {centre - Vector2(radius), centre + Vector2(radius)});
}

Shape Shape::Ellipse(Vector2 centre, Vector2 radii) {
    // A close approximation of the true distance, exact on the axes and good enough for edges.
    return Shape(
        [centre, radii](Vector2 p) {
            const Vector2 q = p - centre;
            const float k0 = glm::length(q / radii);
            const float k1 = glm::length(q / (radii * radii));
            // At the centre k0 and k1 are both 0 and the formula below would divide 0 by 0; the
            // nearest edge there is the smaller radius away.
            if (k1 <= 1e-6f) return -std::min(radii.x, radii.y);
            // With radii (4, 2) and q (6, 0), k0 is 1.5 and k1 is 0.375, which gives 2, the true
            // distance.
            return k0 * (k0 - 1.0f) / k1;
        },
        {centre - radii, centre + radii});
}

Shape Shape::Box(Vector2 min, Vector2 max, float radius) {
    const Vector2 centre = (min + max) * 0.5f;
    const Vector2 half = (max - min) * 0.5f;
    // A corner can't be rounder than half the shorter side: a 10 x 4 box asked for 5 gets 2. Min
    // must not exceed max on either axis, as std::clamp needs its limits in order.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return Shape(
        [centre, half, r](Vector2 p) {
            const Vector2 q = glm::abs(p - centre) - (half - Vector2(r));
            // The first term measures outside the inner box, the second inside it, and r rounds
            // the corners. With half (5, 5), r 1 and p 7 to the right of the centre, q is (3, -4)
            // and the result 3 + 0 - 1 = 2.
            return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        {min, max});
}

Shape Shape::Polygon(std::vector<Vector2> points) {
    const Bounds bounds = Of(points);
    // Each edge from its point i back to point i - 1, with the reciprocal of its squared length, worked
    // out once rather than at every pixel the shape is asked about.
    struct Edge {
        Vector2 from, along;
        float toY;     // the far end's height, as given
        float inverse; // 1 / |along|^2, or 0 for an edge of no length
    };
    // Shared, so copies of the shape's distance function use one edge list instead of duplicating
    // it.
    auto edges = std::make_shared<std::vector<Edge>>();
    const size_t n = points.size();
    // Starting j at the last point closes the outline, so callers need not repeat the first one.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 e = points[j] - points[i];
        const float len2 = glm::dot(e, e);
        edges->push_back({points[i], e, points[j].y, len2 > 0.0f ? 1.0f / len2 : 0.0f});
    }
    return Shape(
        [edges](Vector2 p) {
            if (edges->size() < 3) return std::numeric_limits<float>::max();
            float d2 = glm::dot(p - edges->front().from, p - edges->front().from);
            float sign = 1.0f;
            for (const Edge& edge : *edges) {
                const Vector2 e = edge.along;
                const Vector2 w = p - edge.from;
                // The nearest point on the edge; an inverse of 0 picks the edge's own starting
                // point.
                const Vector2 b = w - e * std::clamp(glm::dot(w, e) * edge.inverse, 0.0f, 1.0f);
                d2 = std::min(d2, glm::dot(b, b));
                const bool c1 = p.y >= edge.from.y, c2 = p.y<edge.toY, c3 = e.x * w.y> e.y * w.x;
                // Each edge crossed by a horizontal ray from p flips the sign, so an odd count
                // means inside, whichever way the points wind. One end counts and the other
                // doesn't, so a ray through a corner shared by a rising pair of edges flips once,
                // not twice.
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            // Squared distances are compared throughout, leaving a single root per query.
            return sign * std::sqrt(d2);
        },
        bounds);
}

Shape Shape::Path(std::vector<Vector2> points, float width) {
    const float r = width * 0.5f;
    // Must come before the points are moved away on the next line.
    const Bounds bounds = Grow(Of(points), r);
    auto v = std::make_shared<const std::vector<Vector2>>(std::move(points));
    return Shape(
        [v, r](Vector2 p) {
            const std::vector<Vector2>& pts = *v;
            if (pts.empty()) return std::numeric_limits<float>::max();
            float d = glm::length(p - pts[0]);
            for (size_t i = 1; i < pts.size(); ++i)
                d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
            // Taking r off the distance to the centre line gives round ends and joints; a single
            // point becomes a disc.
            return d - r;
        },
        bounds);
}

// Radius runs to the middle of the band: radius 10 and width 4 cover 8 to 12 from the centre.
Shape Shape::Ring(Vector2 centre, float radius, float width) {
    const float half = width * 0.5f;
    return Shape(
        [centre, radius, half](Vector2 p) { return std::abs(glm::length(p - centre) - radius) - half; },
        Grow({centre - Vector2(radius), centre + Vector2(radius)}, half));
}

Shape operator|(const Shape& a, const Shape& b) {
    const Bounds ab{glm::min(a.bounds().min, b.bounds().min), glm::max(a.bounds().max, b.bounds().max)};
    return Shape([a, b](Vector2 p) { return std::min(a(p), b(p)); }, ab);
}

// A point is inside only when both distances are negative, hence the larger one. Bounds that don't
// overlap give an inverted box.
Shape operator&(const Shape& a, const Shape& b) {
    const Bounds ab{glm::max(a.bounds().min, b.bounds().min), glm::min(a.bounds().max, b.bounds().max)};
    return Shape([a, b](Vector2 p) { return std::max(a(p), b(p)); }, ab);
}

// Negating b's distance swaps its inside and outside. Cutting never adds area, so a's bounds still
// hold.
Shape operator-(const Shape& a, const Shape& b) {
    return Shape([a, b](Vector2 p) { return std::max(a(p), -b(p)); }, a.bounds());
}

} // namespace content::art
