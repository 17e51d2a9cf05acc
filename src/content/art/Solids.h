#pragma once
// Painting helpers shared by the world's props and machines: the dark rim round a part, a painted solid
// lit from the top-left, and round-headed bolts.

#include "content/art/Painter.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <vector>

namespace content::art {

// The rim colour of something in this tone: the ink, warmed a little by the tone's shade.
inline Color RimOf(const Tone& tone) {
    return Mix(kInk, tone.dark, 0.2f);
}

// Like Painter::Fill, but the pixels the shape covers wholly with an opaque colour are written straight
// into the bitmap rather than blended: most of a large part, so big sprites stay quick to paint.
template <class ColorAt>
requires std::invocable<ColorAt, Vector2>
void FillSolid(Painter& p, const Shape& s, ColorAt&& colorAt) {
    engine::Bitmap& b = p.target();
    std::vector<engine::Rgba>& pixels = b.pixels();
    const int width = b.width();
    p.Cover(s, [&](int x, int y, Vector2 q, float coverage, float) {
        const Color c = colorAt(q);
        if (coverage >= 1.0f && c.a >= 1.0f) {
            const auto byte = [](float v) {
                return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            pixels[static_cast<size_t>(y * width + x)] = {byte(c.r), byte(c.g), byte(c.b), 255};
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

// A round-headed bolt or rivet `r` pixels across its head.
inline void Bolt(Painter& p, Vector2 at, float r, const Tone& t) {
    const Shape head = Shape::Circle(at, r);
    p.Fill(Shape::Circle(at, r + 0.8f), RimOf(t));
    const Gradient dome{{0.0f, Lighter(t.light, 0.4f)}, {0.5f, t.base}, {1.0f, t.dark}};
    p.Fill(head, dome.Radial(at + kToLight * (r * 0.5f), r * 1.6f));
}

} // namespace content::art
