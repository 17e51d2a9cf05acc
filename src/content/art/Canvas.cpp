// Sprite canvases: world-to-pixel mapping around a pivot, and handing the finished bitmap to the library.
#include "content/art/Canvas.h"

#include <cmath>

namespace content::art {

// Holds a picture while it is painted, converts world points to its pixels, and finally hands the
// bitmap to the sprite library. The painter is built on the bitmap, so the bitmap must stay
// declared before it in the class.
Canvas::Canvas(int width, int height, float pixelsPerUnit, Vector2 pivot)
    : bitmap_(width, height), painter_(bitmap_), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot) {}

Canvas Canvas::Spanning(Vector2 worldMin, Vector2 worldMax, float pixelsPerUnit) {
    // Floor and ceil round outwards: at 10 pixels per unit, x from -0.33 to 0.5 becomes -4 to 5,
    // so 9 pixels with the pivot at 4/9.
    const int x0 = static_cast<int>(std::floor(worldMin.x * pixelsPerUnit));
    const int y0 = static_cast<int>(std::floor(worldMin.y * pixelsPerUnit));
    const int x1 = static_cast<int>(std::ceil(worldMax.x * pixelsPerUnit));
    const int y1 = static_cast<int>(std::ceil(worldMax.y * pixelsPerUnit));
    const int w = std::max(1, x1 - x0), h = std::max(1, y1 - y0);
    return Canvas(
        w, h, pixelsPerUnit,
        {static_cast<float>(-x0) / static_cast<float>(w), static_cast<float>(-y0) / static_cast<float>(h)});
}

Vector2 Canvas::P(Vector2 world) const {
    const float w = static_cast<float>(bitmap_.width()), h = static_cast<float>(bitmap_.height());
    // Subtracting from the height turns y over: 100 pixels high, pivot 0.5, 10 pixels per unit, y
    // 2 gives 100 - (50 + 20) = 30.
    return {pivot_.x * w + world.x * pixelsPerUnit_, h - (pivot_.y * h + world.y * pixelsPerUnit_)};
}

std::vector<Vector2> Canvas::P(const std::vector<Vector2>& world) const {
    std::vector<Vector2> out;
    out.reserve(world.size());
    for (const Vector2& w : world)
        out.push_back(P(w));
    return out;
}

void Canvas::Publish(const std::string& name, std::vector<Vector2> outline, glm::vec4 border) {
    engine::Sprite sprite;
    sprite.pixels = std::move(bitmap_);
    sprite.pivot = pivot_;
    sprite.pixelsPerUnit = pixelsPerUnit_;
    sprite.border = border;
    sprite.outline = std::move(outline);
    engine::SpriteLibrary::Add(name, std::move(sprite));
    // The pixels were moved away above, so a canvas is published once, after all painting.
    bitmap_ = engine::Bitmap(1, 1);
}

} // namespace content::art
