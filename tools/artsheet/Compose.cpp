// Sprite drawing for the contact sheet and the mock scene: inverse mapping with bilinear sampling on
// premultiplied colour, so scaled and turned sprites keep clean edges.
#include "Compose.h"

#include <algorithm>
#include <cmath>

namespace artsheet {

using engine::Bitmap;
using engine::Color;
using engine::Sprite;
using engine::Vector2;

namespace {

// Bilinear sample at bitmap coordinates (pixel centres at +0.5), straight alpha out.
Color Sample(const Bitmap& b, float u, float v) {
    // Pixel centres lie at +0.5, so the half is taken off first. At u = 1.25, fx is 0.75, and
    // pixels 0 and 1 weigh 0.25 and 0.75.
    const float fx = u - 0.5f, fy = v - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    float r = 0, g = 0, bl = 0, a = 0;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            // The clamp only keeps the index legal; `inside` decides whether the pixel counts.
            // Neighbours beyond the bitmap count as transparent, so the outline fades out over
            // half a source pixel instead of smearing the border row outwards.
            const int sx = std::clamp(x0 + i, 0, b.width() - 1), sy = std::clamp(y0 + j, 0, b.height() - 1);
            const bool inside = x0 + i >= 0 && y0 + j >= 0 && x0 + i < b.width() && y0 + j < b.height();
            const Color c = inside ? b.at(sx, sy).ToColor() : Color::Clear();
            // Weighting by alpha keeps the hidden colour of transparent pixels out of the mix;
            // dividing by the summed alpha below turns the result back to straight alpha.
            r += c.r * c.a * w;
            g += c.g * c.a * w;
            bl += c.b * c.a * w;
            a += c.a * w;
        }
    }
    // Stops the division below where all four neighbours are practically transparent.
    if (a <= 1e-5f) return Color::Clear();
    return {r / a, g / a, bl / a, a};
}

Color Tinted(Color c, const Color& tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

} // namespace

void Checker(Bitmap& target, int x, int y, int w, int h, int cell) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Cells whose column and row add up to an even number are dark, so the top-left one
            // is. `cell` must not be 0.
            const bool dark = ((i / cell) + (j / cell)) % 2 == 0;
            target.Set(x + i, y + j, dark ? engine::Rgba{58, 62, 72, 255} : engine::Rgba{80, 86, 98, 255});
        }
}

void DrawSprite(Bitmap& target, const Sprite& sprite, const View& view, Vector2 at, float degrees, Color tint,
                float scale) {
    const Bitmap& src = sprite.pixels;
    const float w = static_cast<float>(src.width()), h = static_cast<float>(src.height());
    const float ppu = sprite.pixelsPerUnit;
    const float rad = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    // The sprite's corners in world units, to bound the pixels to visit.
    const Vector2 corners[] = {{-sprite.pivot.x * w, -sprite.pivot.y * h},
                               {(1 - sprite.pivot.x) * w, -sprite.pivot.y * h},
                               {(1 - sprite.pivot.x) * w, (1 - sprite.pivot.y) * h},
                               {-sprite.pivot.x * w, (1 - sprite.pivot.y) * h}};
    // Starts inside out, so the first corner sets both bounds.
    Vector2 lo(1e9f), hi(-1e9f);
    for (Vector2 k : corners) {
        const Vector2 l = k / ppu * scale;
        const Vector2 world = at + Vector2(l.x * c - l.y * s, l.x * s + l.y * c);
        const Vector2 px{view.origin.x + world.x * view.pixelsPerUnit,
                         view.origin.y - world.y * view.pixelsPerUnit};
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    // Clipped to the target. A sprite wholly to one side ends up with the start past the end, and
    // the loop does nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x))),
              x1 = std::min(target.width() - 1, static_cast<int>(hi.x));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y))),
              y1 = std::min(target.height() - 1, static_cast<int>(hi.y));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vector2 world{(static_cast<float>(x) + 0.5f - view.origin.x) / view.pixelsPerUnit,
                                (view.origin.y - static_cast<float>(y) - 0.5f) / view.pixelsPerUnit};
            const Vector2 d = world - at;
            // Undoes the placing in reverse: the transposed rotation turns the offset back, then
            // the scale is divided out and units become source pixels. `scale` must not be 0.
            const Vector2 l = Vector2(d.x * c + d.y * s, -d.x * s + d.y * c) / scale * ppu;
            const float u = l.x + sprite.pivot.x * w;
            // The pivot is measured from the bottom but bitmap rows run down. With h = 40, pivot.y
            // = 0.5 and l.y = 10, v is 40 - 30 = 10.
            const float v = h - (l.y + sprite.pivot.y * h);
            // The box round a turned sprite has empty corners, skipped here. The one-pixel margin
            // keeps the faded outline that Sample gives just outside the bitmap.
            if (u < -1 || v < -1 || u > w + 1 || v > h + 1) continue;
            const Color col = Tinted(Sample(src, u, v), tint);
            if (col.a > 0.0f) target.Blend(x, y, col);
        }
    }
}

void Blit(Bitmap& target, const Sprite& sprite, int x, int y, int zoom) {
    const Bitmap& src = sprite.pixels;
    for (int j = 0; j < src.height() * zoom; ++j)
        for (int i = 0; i < src.width() * zoom; ++i)
            target.Blend(x + i, y + j, src.at(i / zoom, j / zoom).ToColor());
}

void DrawStretched(Bitmap& target, const Sprite& sprite, int x, int y, int w, int h, Color tint) {
    const Bitmap& src = sprite.pixels;
    const float sw = static_cast<float>(src.width()), sh = static_cast<float>(src.height());
    // With zero borders `map` falls into its first case, a plain proportional stretch.
    const glm::vec4 b = sprite.hasBorder() ? sprite.border : glm::vec4(0.0f);
    // One axis: destination offset to source coordinate.
    auto map = [](float d, float size, float srcSize, float lead, float trail) {
        if (lead + trail <= 0.0f) return d / size * srcSize;
        // Shrinks both borders alike when the rectangle is too small for them: borders of 12 and
        // 12 in a size of 12 give k = 0.5, 6 pixels each.
        const float k = std::min(1.0f, size / (lead + trail));
        if (d < lead * k) return d / k;
        if (d > size - trail * k) return srcSize - (size - d) / k;
        // For size 96, source 48 and borders of 12, mid is 72, and d = 48 maps to 12 + 36 / 72 *
        // 24 = 24. When k is below 1 the middle vanishes, and the lower limit of 1e-3 avoids
        // dividing by zero.
        const float mid = size - (lead + trail) * k;
        return lead + (d - lead * k) / std::max(mid, 1e-3f) * (srcSize - lead - trail);
    };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // The border is read as left, bottom, right, top. Since v runs down the picture, its
            // leading edge is the top one, w, and its trailing edge is y.
            const float u = map(static_cast<float>(i) + 0.5f, static_cast<float>(w), sw, b.x, b.z);
            const float v = map(static_cast<float>(j) + 0.5f, static_cast<float>(h), sh, b.w, b.y);
            const Color col = Tinted(Sample(src, u, v), tint);
            if (col.a > 0.0f) target.Blend(x + i, y + j, col);
        }
}

} // namespace artsheet
