#pragma once
// The brush of the procedural art: fills shapes on a bitmap with anti-aliased edges (coverage from the
// shape's distance), soft edges, outlines, strokes and a top-left bevel, optionally clipped to a shape.

#include "content/art/Gradient.h"
#include "content/art/Palette.h"
#include "content/art/Shape.h"
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace content::art {

// Where the light comes from: the top-left (pixel space, y down), as a unit vector towards the light.
inline const Vector2 kToLight = glm::normalize(Vector2(-1.0f, -1.25f));

class Painter {
public:
    explicit Painter(engine::Bitmap& target) : target_(&target) {}

    engine::Bitmap& target() { return *target_; }

    void Fill(const Shape& shape, const Color& color);
    void Fill(const Shape& shape, const Shader& shader);
    // The edge fades out over `feather` pixels inside the shape (puffs, glows, clouds).
    void Soft(const Shape& shape, const Color& color, float feather);
    // A dark rim `width` pixels wide around the shape: paint it before the shape.
    void Outline(const Shape& shape, float width, const Color& color = kInk);
    // A line `width` wide along the shape's edge.
    void Stroke(const Shape& shape, float width, const Color& color);
    // The shape's rim lit from the top-left: within `width` pixels of the edge the side facing the light
    // takes `light` and the side facing away takes `shade`, each strongest at the edge and fading inwards.
    void Bevel(const Shape& shape, float width, const Color& light, const Color& shade);
    // Later fills paint only inside the clip (anti-aliased), until ClearClip.
    void Clip(const Shape& clip) { clip_ = clip; }
    void ClearClip() { clip_.reset(); }

    // Calls paint(x, y, p, coverage, distance) for each pixel the shape touches, the coverage already
    // clipped. The distance is exact within `exactDepth` pixels inside the edge; deeper pixels are
    // covered in blocks without asking the shape, and get a distance of -(exactDepth + 1), or are
    // skipped when `skipDeep` is set (a bevel has nothing to do there).
    template <class Paint>
    void Cover(const Shape& shape, Paint&& paint, float exactDepth = 0.5f, bool skipDeep = false);

private:
    float ClipAt(Vector2 p) const;

    engine::Bitmap* target_;
    std::optional<Shape> clip_;
};

template <class Paint>
void Painter::Cover(const Shape& shape, Paint&& paint, float exactDepth, bool skipDeep) {
    // The field is walked in 4 x 4 blocks: a distance at a block's centre that is further than the
    // block's half diagonal from the edge settles the whole block at once (shape distances never
    // overestimate, so this is safe).
    constexpr int kBlock = 4;
    constexpr float kReach = 2.13f;
    const Bounds& b = shape.bounds();
    const int x0 = std::max(0, static_cast<int>(std::floor(b.min.x - 1.0f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.min.y - 1.0f)));
    const int x1 = std::min(target_->width() - 1, static_cast<int>(std::ceil(b.max.x + 1.0f)));
    const int y1 = std::min(target_->height() - 1, static_cast<int>(std::ceil(b.max.y + 1.0f)));
    for (int by = y0; by <= y1; by += kBlock) {
        for (int bx = x0; bx <= x1; bx += kBlock) {
            const Vector2 centre{static_cast<float>(bx) + 2.0f, static_cast<float>(by) + 2.0f};
            const float dc = shape(centre);
            if (dc > 0.5f + kReach) continue;
            const bool deep = dc < -(exactDepth + kReach);
            if (deep && skipDeep) continue;
            float clipBlock = 1.0f; // 1 when the whole block is inside the clip
            if (clip_) {
                const float cc = (*clip_)(centre);
                if (cc > 0.5f + kReach) continue;
                clipBlock = cc < -(0.5f + kReach) ? 1.0f : -1.0f;
            }
            const int ex = std::min(bx + kBlock - 1, x1), ey = std::min(by + kBlock - 1, y1);
            for (int y = by; y <= ey; ++y) {
                for (int x = bx; x <= ex; ++x) {
                    const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    const float d = deep ? -(exactDepth + 1.0f) : shape(p);
                    float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                    if (coverage <= 0.0f) continue;
                    if (clipBlock < 0.0f) coverage *= ClipAt(p);
                    if (coverage <= 0.0f) continue;
                    paint(x, y, p, coverage, d);
                }
            }
        }
    }
}

} // namespace content::art
