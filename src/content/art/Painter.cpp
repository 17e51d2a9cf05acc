// Painting shapes into bitmaps: coverage from signed distance gives smooth edges at any size without
// supersampling; outlines paint the shape grown, bevels light the rim by the direction of the edge.
#include "content/art/Painter.h"

#include <algorithm>
#include <cmath>

namespace content::art {

float Painter::ClipAt(Vector2 p) const {
    return std::clamp(0.5f - (*clip_)(p), 0.0f, 1.0f);
}

void Painter::Fill(const Shape& shape, const Color& color) {
    // An opaque colour over the whole of a pixel replaces it: the blend would give the same bytes.
    const engine::Rgba solid = engine::Rgba::From(color);
    const bool opaque = color.a >= 1.0f;
    Cover(shape, [&](int x, int y, Vector2, float coverage, float) {
        if (opaque && coverage >= 1.0f)
            target_->at(x, y) = solid;
        else
            target_->Blend(x, y, color, coverage);
    });
}

void Painter::Fill(const Shape& shape, const Shader& shader) {
    Cover(shape,
          [&](int x, int y, Vector2 p, float coverage, float) { target_->Blend(x, y, shader(p), coverage); });
}

void Painter::Soft(const Shape& shape, const Color& color, float feather) {
    const float f = std::max(feather, 0.5f);
    Cover(
        shape,
        [&](int x, int y, Vector2, float coverage, float d) {
            const float t = std::clamp((0.5f - d) / f, 0.0f, 1.0f);
            target_->Blend(x, y, color, std::min(coverage, t * t * (3.0f - 2.0f * t)));
        },
        f + 0.5f);
}

void Painter::Outline(const Shape& shape, float width, const Color& color) {
    Fill(shape.Grown(width), color);
}

void Painter::Stroke(const Shape& shape, float width, const Color& color) {
    const float half = width * 0.5f;
    const Shape line([shape, half](Vector2 p) { return std::abs(shape(p)) - half; },
                     {shape.bounds().min - Vector2(half), shape.bounds().max + Vector2(half)});
    Cover(line, [&](int x, int y, Vector2, float coverage, float) { target_->Blend(x, y, color, coverage); });
}

void Painter::Bevel(const Shape& shape, float width, const Color& light, const Color& shade) {
    const float w = std::max(width, 0.5f);
    Cover(
        shape,
        [&](int x, int y, Vector2 p, float coverage, float d) {
            const float depth = -d; // pixels inside the edge
            if (depth > w + 0.5f) return;
            constexpr float h = 0.5f;
            Vector2 n{shape(p + Vector2(h, 0)) - shape(p - Vector2(h, 0)),
                      shape(p + Vector2(0, h)) - shape(p - Vector2(0, h))};
            const float len = glm::length(n);
            if (len < 1e-5f) return;
            n /= len; // outward
            const float facing = glm::dot(n, kToLight);
            const float rim = std::clamp(1.0f - std::max(depth, 0.0f) / w, 0.0f, 1.0f);
            const float k = rim * rim * coverage;
            if (facing > 0.0f)
                target_->Blend(x, y, light, k * std::min(1.0f, facing * 1.3f));
            else
                target_->Blend(x, y, shade, k * std::min(1.0f, -facing * 1.3f));
        },
        w + 0.5f, true);
}

} // namespace content::art
