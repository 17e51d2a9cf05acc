#pragma once
// Painting helpers shared by the world's props and machines: the dark rim round a part, a painted solid
// lit from the top-left, a part rimmed, filled and bevelled in one pass, round-headed bolts, square-ended
// bars and cut timbers.

#include "content/art/Canvas.h"
#include "content/art/Painter.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

namespace content::art {

// The head frame's timber and steel, which the machinery built onto it shares.
inline Tone FrameTimber() {
    return Tones(0xdda266, 0xad6f3a, 0x6c3f1e);
}
inline Tone FrameSteel() {
    return Tones(0xc9d0d8, 0x8c94a0, 0x4f5560);
}
// The machines' yellow paint and their dark steel (the drill vehicle, the cart).
inline Tone MachinePaint() {
    return Tones(0xffe27a, 0xf5b52c, 0xb06a16);
}
inline Tone DarkSteel() {
    return Tones(0x8a93a2, 0x555d6b, 0x2d323b);
}
// The surface's turf, which the grass strip and the mounds at the depots share.
inline Tone Turf() {
    return Tones(0xb4e86a, 0x62b83c, 0x2f7426);
}

// The rim colour of something in this tone: the ink, warmed a little by the tone's shade.
inline Color RimOf(const Tone& tone) {
    return Mix(kInk, tone.dark, 0.2f);
}

// Like Painter::Fill, but the pixels the shape covers wholly with an opaque colour are written straight
// into the bitmap rather than blended: most of a large part, so big sprites stay quick to paint.
// A 0..1 channel as a byte, for pixels written straight into a bitmap.
inline uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

template <class ColorAt>
requires std::invocable<ColorAt, Vector2>
void FillSolid(Painter& p, const Shape& s, ColorAt&& colorAt) {
    engine::Bitmap& b = p.target();
    std::vector<engine::Rgba>& pixels = b.pixels();
    const int width = b.width();
    p.Cover(s, [&](int x, int y, Vector2 q, float coverage, float) {
        const Color c = colorAt(q);
        if (coverage >= 1.0f && c.a >= 1.0f) {
            pixels[static_cast<size_t>(y * width + x)] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
        } else {
            b.Blend(x, y, c, coverage);
        }
    });
}

inline void FillSolid(Painter& p, const Shape& s, const Color& color) {
    FillSolid(p, s, [&](Vector2) { return color; });
}

// A dark rim `width` pixels round the shape, painted only as a band that reaches a pixel under the
// shape's edge, so the shape painted over it leaves no seam and its inside is not painted twice.
inline void Rim(Painter& p, const Shape& s, float width, const Color& color) {
    FillSolid(p, s.Grown(width) - s.Grown(-1.0f), color);
}

// A solid part: a rim, a dome of light from the top-left of its bounds, and a lit bevel.
inline void Solid(Painter& p, const Shape& s, const Tone& t, float rim = 1.6f, float bevel = 3.0f) {
    const Bounds& b = s.bounds();
    const Vector2 size = b.max - b.min;
    if (rim > 0.0f) Rim(p, s, rim, RimOf(t));
    const Gradient dome{{0.0f, t.light}, {0.5f, t.base}, {1.0f, t.dark}};
    FillSolid(p, s, dome.Radial(b.min + size * Vector2(0.3f, 0.25f), std::max(size.x, size.y) * 1.05f));
    if (bevel > 0.0f) p.Bevel(s, bevel, WithAlpha(Lighter(t.light, 0.3f), 0.85f), WithAlpha(t.dark, 0.75f));
}

// The convex hull of the points as the meeting of its edges' half-planes: the distance is the largest of
// the distances past each edge, exact inside and along the edges and a little short of the true one off
// the corners (never more, as the painter requires), and far cheaper to ask than Shape::Polygon's.
inline Shape Convex(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t start = hull.size();
        for (size_t k = 0; k < points.size(); ++k) {
            const Vector2 q = points[pass == 0 ? k : points.size() - 1 - k];
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), q) <= 0.0f)
                hull.pop_back();
            hull.push_back(q);
        }
        hull.pop_back();
    }
    struct Edge {
        Vector2 at, out; // a point on the edge and its outward unit normal
    };
    auto edges = std::make_shared<std::vector<Edge>>();
    Bounds bounds{Vector2(1e9f), Vector2(-1e9f)};
    for (size_t k = 0; k < hull.size(); ++k) {
        const Vector2 a = hull[k], b = hull[(k + 1) % hull.size()];
        const Vector2 e = b - a;
        const float len = glm::length(e);
        if (len > 1e-6f) edges->push_back({a, Vector2(e.y, -e.x) / len});
        bounds.min = glm::min(bounds.min, a);
        bounds.max = glm::max(bounds.max, a);
    }
    return Shape(
        [edges](Vector2 q) {
            float d = -1e9f;
            for (const Edge& e : *edges)
                d = std::max(d, glm::dot(q - e.at, e.out));
            return d;
        },
        bounds);
}

// A part in one pass over its pixels: a rim `rim` pixels wide in `rimColor`, the fill from colorAt, and a
// bevel `bevel` pixels deep that takes `light` on the edges facing the top-left and `shade` on the others
// (each by its alpha). It looks as Rim, FillSolid and Bevel one after another do, at about half the cost:
// the distance the painter hands over already tells rim from fill, and the edge's direction is asked for
// only within the bevel.
template <class ColorAt>
void PaintPart(Painter& p, const Shape& s, float rim, const Color& rimColor, ColorAt&& colorAt,
               float bevel = 0.0f, const Color& light = Color::Clear(), const Color& shade = Color::Clear()) {
    engine::Bitmap& b = p.target();
    std::vector<engine::Rgba>& pixels = b.pixels();
    const int width = b.width();
    p.Cover(
        s.Grown(rim),
        [&](int x, int y, Vector2 q, float coverage, float d) {
            const float inner = d + rim; // from the part's own edge, negative inside
            const float fill = std::clamp(0.5f - inner, 0.0f, 1.0f);
            Color c = rimColor;
            if (fill > 0.0f) {
                c = colorAt(q);
                if (bevel > 0.0f && -inner < bevel + 0.5f) {
                    constexpr float h = 0.5f;
                    Vector2 n{s(q + Vector2(h, 0.0f)) - s(q - Vector2(h, 0.0f)),
                              s(q + Vector2(0.0f, h)) - s(q - Vector2(0.0f, h))};
                    const float len = glm::length(n);
                    if (len > 1e-5f) {
                        const float facing = glm::dot(n / len, kToLight);
                        const float edge = std::clamp(1.0f - std::max(-inner, 0.0f) / bevel, 0.0f, 1.0f);
                        const Color& tint = facing > 0.0f ? light : shade;
                        c = Mix(c, WithAlpha(tint, c.a),
                                edge * edge * tint.a * std::min(1.0f, std::abs(facing) * 1.3f));
                    }
                }
                if (fill < 1.0f) c = Mix(rimColor, c, fill);
            }
            if (coverage >= 1.0f && c.a >= 1.0f)
                pixels[static_cast<size_t>(y * width + x)] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
            else
                b.Blend(x, y, c, coverage);
        },
        rim + bevel + 1.0f);
}

// A round-headed bolt or rivet `r` pixels across its head.
inline void Bolt(Painter& p, Vector2 at, float r, const Tone& t) {
    const Shape head = Shape::Circle(at, r);
    FillSolid(p, Shape::Circle(at, r + 0.8f), RimOf(t));
    const Gradient dome{{0.0f, Lighter(t.light, 0.4f)}, {0.5f, t.base}, {1.0f, t.dark}};
    FillSolid(p, head, dome.Radial(at + kToLight * (r * 0.5f), r * 1.6f));
}

// A straight bar from a to b, `half` pixels either side of its axis, with square ends.
inline Shape Bar(Vector2 a, Vector2 b, float half) {
    const Vector2 mid = (a + b) * 0.5f;
    const Vector2 axis = glm::normalize(b - a);
    const float reach = glm::length(b - a) * 0.5f;
    const Vector2 side{-axis.y, axis.x};
    Bounds bounds{glm::min(a, b) - Vector2(half), glm::max(a, b) + Vector2(half)};
    return Shape(
        [mid, axis, side, reach, half](Vector2 p) {
            const Vector2 d = p - mid;
            const Vector2 q{std::abs(glm::dot(d, axis)) - reach, std::abs(glm::dot(d, side)) - half};
            return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
        },
        bounds);
}

// One square-cut timber from a to b (world units), lit along its top-left face, with a little grain.
inline void Timber(Painter& p, const Canvas& canvas, Vector2 a, Vector2 b, float width, const Tone& wood) {
    const Vector2 pa = canvas.P(a), pb = canvas.P(b);
    const float half = canvas.L(width) * 0.5f;
    const Vector2 along = glm::normalize(pb - pa);
    const Vector2 side = Vector2(-along.y, along.x) * half;
    const Shape beam = Bar(pa, pb, half);
    Rim(p, beam, 1.4f, RimOf(wood));
    // Across the beam, light on the side nearer the light.
    const Vector2 n = glm::dot(side, kToLight) > 0.0f ? side : -side;
    const Gradient across{{0.0f, wood.light}, {0.45f, wood.base}, {1.0f, wood.dark}};
    FillSolid(p, beam, across.Linear(pa + n, pa - n));
    for (float k : {-0.55f, 0.45f})
        FillSolid(p, Bar(pa + side * k + along * 2.0f, pb + side * k - along * 2.0f, 0.45f),
                  WithAlpha(wood.dark, 0.5f));
    p.Bevel(beam, 1.6f, WithAlpha(wood.light, 0.6f), WithAlpha(wood.dark, 0.6f));
}

} // namespace content::art
