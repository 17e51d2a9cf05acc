#pragma once
// The drill's upgradeable tools as one painting each, shared by the vehicle (at its own 128 pixels a
// unit) and the upgrade panels (large on a plate): the five shovel tiers cut to the blade's outline and
// the six jackhammer bit tiers cut to their own outlines. A `Place` says where the tool's origin lands
// and how many pixels a unit is, so the same painting comes out at any size.

#include "content/art/Canvas.h"
#include "content/art/Painter.h"

#include <vector>

namespace content::art {

inline constexpr int kShovelTiers = 5;
inline constexpr int kBitTiers = 6;

// World units around the tool's origin (y up) to pixels (y down).
struct Place {
    Vector2 origin;
    float pixelsPerUnit;

    Vector2 P(Vector2 world) const { return origin + Vector2(world.x, -world.y) * pixelsPerUnit; }
    Vector2 P(float x, float y) const { return P(Vector2(x, y)); }
    float L(float units) const { return units * pixelsPerUnit; }
    std::vector<Vector2> P(const std::vector<Vector2>& world) const;
    // Pixel sizes (rims, strokes, rivets) are chosen at 128 pixels a unit and grow with the picture.
    float Px(float pixels) const { return pixels * pixelsPerUnit / 128.0f; }
};

inline Place PlaceOf(const Canvas& canvas) {
    return {canvas.P(0.0f, 0.0f), canvas.L(1.0f)};
}

// A tool's outline (world units, counter-clockwise, no crossings) as a shape at `at`: its convex hull
// less the notches at its inward corners, far cheaper to paint than the general polygon. Each inward
// corner must lie between two outward ones, as on every tool here.
Shape OutlineShape(const Place& at, const std::vector<Vector2>& outline);

// A shovel blade of tier 1..5 pointing down from the origin, cut to ShovelOutline().
void PaintShovel(Painter& p, const Place& at, int tier);

// The bit of tier 1..6 in the stick's frame (the point down): its chisel, within x -0.12..0.12 and
// y -0.18..0.1 (so the retracted bit stays inside the housing), counter-clockwise, with no crossings.
std::vector<Vector2> BitOutline(int tier);
// The bit of tier 1..6: the chisel cut to BitOutline(tier) and its rod up to `rodTop` units.
void PaintBit(Painter& p, const Place& at, int tier, float rodTop);

// The metal a shovel tier is known by, for pictures that show the blades small.
Tone ShovelMetal(int tier);

} // namespace content::art
