#pragma once
// A sprite being painted: its bitmap, a painter on it, and the mapping from the sprite's world units
// (around its pivot, y up) to the bitmap's pixels (from the top-left, y down), so that pictures drawn to
// fixed game geometry (the drill's blades, the cab box) land exactly where the physics puts them.

#include "content/art/Painter.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace content::art {

class Canvas {
public:
    // A width x height bitmap at pixelsPerUnit whose pivot lies at `pivot` (0..1 from the bottom-left).
    Canvas(int width, int height, float pixelsPerUnit, Vector2 pivot = {0.5f, 0.5f});
    // A bitmap just large enough for the world rectangle min..max (rounded out to whole pixels, the
    // pivot at the world origin).
    static Canvas Spanning(Vector2 worldMin, Vector2 worldMax, float pixelsPerUnit);
    // The painter points into the bitmap, so a canvas stays where it was made.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return bitmap_.width(); }
    int height() const { return bitmap_.height(); }
    engine::Bitmap& bitmap() { return bitmap_; }
    Painter& paint() { return painter_; }

    // World point (units from the pivot, y up) to pixel point, and a world length to pixels.
    Vector2 P(Vector2 world) const;
    Vector2 P(float x, float y) const { return P(Vector2(x, y)); }
    float L(float units) const { return units * pixelsPerUnit_; }
    std::vector<Vector2> P(const std::vector<Vector2>& world) const;

    // Adds the finished picture to the sprite library.
    void Publish(const std::string& name, std::vector<Vector2> outline = {},
                 glm::vec4 border = glm::vec4(0.0f));

private:
    engine::Bitmap bitmap_;
    Painter painter_;
    float pixelsPerUnit_;
    Vector2 pivot_;
};

} // namespace content::art
