#pragma once
// Small painting helpers shared by the interface frames and the icons: greys, vertical ramps, soft
// shadows, glassy highlights, and the trick that keeps them fast: a layer that a later opaque layer will
// cover is painted only where it still shows (plus a pixel or two under the cover's soft edge).

#include "content/art/Painter.h"
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace content::art::ui {

inline Color Grey(float v, float alpha = 1.0f) {
    return {v, v, v, alpha};
}

// A ramp over rows y0..y1.
inline Shader Vertical(float y0, float y1, std::initializer_list<std::pair<float, Color>> stops) {
    return Gradient(stops).Linear({0.0f, y0}, {0.0f, y1});
}

// Rgba::From for pixels written directly (the engine's is not built for speed).
inline engine::Rgba ToRgba(const Color& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The part of `shape` that an opaque `cover` painted over it leaves showing, with enough overlap that the
// cover's anti-aliased edge still blends onto it.
inline Shape Under(const Shape& shape, const Shape& cover) {
    return shape - cover.Grown(-1.5f);
}

// Lays a soft shadow of everything painted so far underneath it: the picture's own alpha moved `dx`, `dy`
// pixels (down-right is positive), blurred over `blur` pixels each way and darkened to `alpha`. One pass
// over the bitmap, however many parts the picture has.
inline void CastShadow(engine::Bitmap& b, int dx, int dy, int blur, float alpha) {
    const int w = b.width(), h = b.height();
    std::vector<engine::Rgba>& px = b.pixels();
    // Running sums of the moved alpha over a window 2 * blur + 1 wide, across and then down.
    std::vector<float> across(px.size(), 0.0f);
    for (int y = 0; y < h; ++y) {
        const int sy = y - dy;
        if (sy < 0 || sy >= h) continue;
        auto at = [&](int x) {
            const int sx = x - dx;
            return sx >= 0 && sx < w ? static_cast<float>(px[static_cast<size_t>(sy * w + sx)].a) : 0.0f;
        };
        float sum = 0.0f;
        for (int x = -blur; x < blur; ++x)
            sum += at(x);
        for (int x = 0; x < w; ++x) {
            sum += at(x + blur);
            across[static_cast<size_t>(y * w + x)] = sum;
            sum -= at(x - blur);
        }
    }
    const float k = alpha / (255.0f * static_cast<float>((2 * blur + 1) * (2 * blur + 1)));
    const engine::Rgba ink = engine::Rgba::From(kInk);
    auto row = [&](int y, int x) { return y >= 0 && y < h ? across[static_cast<size_t>(y * w + x)] : 0.0f; };
    for (int x = 0; x < w; ++x) {
        float sum = 0.0f;
        for (int y = -blur; y < blur; ++y)
            sum += row(y, x);
        for (int y = 0; y < h; ++y) {
            sum += row(y + blur, x);
            const float sa = std::min(1.0f, sum * k);
            sum -= row(y - blur, x);
            if (sa <= 0.002f) continue;
            // The picture over its shadow.
            engine::Rgba& d = px[static_cast<size_t>(y * w + x)];
            if (d.a == 255) continue;
            const float da = static_cast<float>(d.a) / 255.0f;
            const float oa = da + sa * (1.0f - da);
            const float ks = sa * (1.0f - da) / oa, kd = da / oa;
            auto over = [&](uint8_t c, uint8_t s) {
                return static_cast<uint8_t>(static_cast<float>(c) * kd + static_cast<float>(s) * ks + 0.5f);
            };
            d = {over(d.r, ink.r), over(d.g, ink.g), over(d.b, ink.b),
                 static_cast<uint8_t>(oa * 255.0f + 0.5f)};
        }
    }
}

// A soft shadow that `shape` (painted next, opaque) casts `drop` pixels down.
inline void DropShadow(Painter& p, const Shape& shape, float drop, float alpha, float feather) {
    p.Soft(Under(shape.Moved({0.0f, drop}), shape), WithAlpha(kInk, alpha), feather);
}

// A glassy highlight over `band`, kept inside `within`: faint at the band's top, strongest at its lower
// edge, the way a glossy surface mirrors the sky.
inline void Gloss(Painter& p, const Shape& within, const Shape& band, float alpha) {
    p.Clip(within);
    const Bounds& b = band.bounds();
    p.Fill(band, Vertical(b.min.y, b.max.y, {{0.0f, Grey(1.0f, alpha * 0.35f)}, {1.0f, Grey(1.0f, alpha)}}));
    p.ClearClip();
}

// A small soft shine, turned by `angle`, kept inside `within`.
inline void Shine(Painter& p, const Shape& within, Vector2 at, Vector2 radii, float angle, float alpha) {
    p.Clip(within);
    p.Soft(Shape::Ellipse(at, radii).Turned(angle, at), Grey(1.0f, alpha), std::max(1.0f, radii.y * 0.7f));
    p.ClearClip();
}

} // namespace content::art::ui
