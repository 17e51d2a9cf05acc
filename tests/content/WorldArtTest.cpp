// The world's sprites: every name the prefabs and scenes use is painted at the size and pivot they are
// placed by; the pictures fit the physics they stand for (blades, bit, housing, cab, the open shaft under
// the head frame) and the places the scene puts them (the wagon's wheels, load and stone, the depot's
// doorway, the conveyor on the head frame); the strips that repeat join up; the belt runs; and the ore
// kinds can be told apart.
#include "content/art/Art.h"
#include "content/art/LevelMapStops.h"
#include "content/prefabs/DrillVehicle.h"
#include "engine/physics2d/PolygonDecomposition.h"
#include "engine/render/Sprite.h"
#include "game/foundation/TypeTile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Sprite;
using engine::SpriteLibrary;
using engine::Vector2;

class WorldArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SpriteLibrary::Clear();
        content::MakeArt();
    }

    static const Sprite& Get(const std::string& name) {
        const Sprite* s = SpriteLibrary::Find(name);
        if (!s) ADD_FAILURE() << "no sprite " << name;
        static const Sprite empty;
        return s ? *s : empty;
    }
};

// The alpha (0..255) of the pixel under a world point (units from the pivot, y up); 0 off the bitmap.
int AlphaAt(const Sprite& s, Vector2 world) {
    const float w = static_cast<float>(s.pixels.width()), h = static_cast<float>(s.pixels.height());
    const int x = static_cast<int>(std::floor(s.pivot.x * w + world.x * s.pixelsPerUnit));
    const int y = static_cast<int>(std::floor(h - (s.pivot.y * h + world.y * s.pixelsPerUnit)));
    return s.pixels.Get(x, y).a;
}

// The world point at a pixel's centre.
Vector2 WorldOf(const Sprite& s, int x, int y) {
    const float w = static_cast<float>(s.pixels.width()), h = static_cast<float>(s.pixels.height());
    return {(static_cast<float>(x) + 0.5f - s.pivot.x * w) / s.pixelsPerUnit,
            (h - static_cast<float>(y) - 0.5f - s.pivot.y * h) / s.pixelsPerUnit};
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Convex and counter-clockwise: every corner turns left.
bool ConvexCcw(const std::vector<Vector2>& pts) {
    if (pts.size() < 3) return false;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
        if (Cross(b - a, c - b) <= 0.0f) return false;
    }
    return true;
}

// Signed distance to a convex CCW polygon (negative inside).
float ConvexDistance(const std::vector<Vector2>& pts, Vector2 p) {
    float inside = -1e9f, outside = 1e9f;
    bool in = true;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
        const Vector2 e = b - a;
        const float side = Cross(e, p - a) / glm::length(e); // > 0 inside
        inside = std::max(inside, -side);
        if (side < 0.0f) in = false;
        const float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
        outside = std::min(outside, glm::length(p - (a + e * t)));
    }
    return in ? inside : outside;
}

// Signed distance to any simple polygon, either winding (negative inside).
float PolygonDistance(const std::vector<Vector2>& pts, Vector2 p) {
    bool inside = false;
    float d = 1e9f;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[j], b = pts[i], e = b - a;
        const float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::length(p - (a + e * t)));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside ? -d : d;
}

// The area, positive for a counter-clockwise polygon.
float SignedArea(const std::vector<Vector2>& pts) {
    float twice = 0.0f;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        twice += Cross(pts[j], pts[i]);
    return twice * 0.5f;
}

// No two edges that do not share a corner cross or touch.
bool Simple(const std::vector<Vector2>& pts) {
    const size_t n = pts.size();
    const auto side = [](Vector2 a, Vector2 b, Vector2 c) { return Cross(b - a, c - a); };
    const auto within = [](Vector2 a, Vector2 b, Vector2 p) { // p on the line through a and b: between them?
        return glm::dot(p - a, p - b) <= 0.0f;
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            const Vector2 a = pts[i], b = pts[(i + 1) % n], c = pts[j], d = pts[(j + 1) % n];
            const float c1 = side(a, b, c), c2 = side(a, b, d), c3 = side(c, d, a), c4 = side(c, d, b);
            if (c1 == 0.0f && c2 == 0.0f) { // on one line: they meet only if they overlap
                if (within(a, b, c) || within(a, b, d) || within(c, d, a)) return false;
                continue;
            }
            if (c1 * c2 <= 0.0f && c3 * c4 <= 0.0f) return false;
        }
    return true;
}

// The share of opaque pixels lying further than `slack` units outside the outline, and the share of
// pixels at least `slack` inside it that are not opaque.
struct Fit {
    float spill = 0.0f, holes = 0.0f;
};

Fit FitOf(const Sprite& s, const std::vector<Vector2>& outline, float slack) {
    int opaque = 0, spill = 0, deep = 0, holes = 0;
    for (int y = 0; y < s.pixels.height(); ++y) {
        for (int x = 0; x < s.pixels.width(); ++x) {
            const float d = ConvexDistance(outline, WorldOf(s, x, y));
            const bool solid = s.pixels.Get(x, y).a > 128;
            if (solid) ++opaque;
            if (solid && d > slack) ++spill;
            if (d < -slack) {
                ++deep;
                if (!solid) ++holes;
            }
        }
    }
    return {opaque ? static_cast<float>(spill) / static_cast<float>(opaque) : 1.0f,
            deep ? static_cast<float>(holes) / static_cast<float>(deep) : 1.0f};
}

TEST_F(WorldArt, EveryWorldSpriteHasItsSizeAndPivot) {
    struct Case {
        std::string name;
        Vector2 size;    // world units
        float tolerance; // units either way
        Vector2 pivot;   // 0..1 from the bottom-left; negative: not checked
        float minPpu, maxPpu;
    };
    std::vector<Case> cases{
        {"dynamite", {0.6f, 0.6f}, 0.1f, {0.5f, 0.5f}, 64, 128},
        {"BoxLvlCompleted", {1.2f, 1.0f}, 0.12f, {0.5f, 0.5f}, 64, 128},
        {"box_rays", {2.4f, 2.4f}, 0.05f, {0.5f, 0.5f}, 96, 96},
        {"box_arrow", {0.56f, 0.66f}, 0.05f, {0.5f, 0.5f}, 96, 96},
        // The fortune box fits the cell of its pocket; its rays reach into the ground round it.
        {"BoxFortune", {0.92f, 0.86f}, 0.06f, {0.5f, 0.5f}, 64, 128},
        {"BoxFortune_rays", {2.4f, 2.4f}, 0.1f, {0.5f, 0.5f}, 64, 128},
        // The gem crystals: a small one fits a quarter of a pocket's cell, a big one most of the cell.
        {"gem_small", {0.5f, 0.5f}, 0.03f, {0.5f, 0.5f}, 96, 96},
        {"gem_big", {0.96f, 0.96f}, 0.04f, {0.5f, 0.5f}, 96, 96},
        {"sky", {8.0f, 32.0f}, 0.0f, {0.5f, 0.0f}, 8, 8},
        {"hills", {8.0f, 2.0f}, 0.0f, {0.5f, 0.0f}, 16, 16},
        {"headframe", {3.2f, 3.6f}, 0.35f, {0.5f, 0.0f}, 48, 96},
        {"drill_head", {0.8f, 0.8f}, 0.03f, {0.5f, 0.5f}, 96, 128},
        {"drill_body", {0.48f, 0.48f}, 0.1f, {0.5f, 0.5f}, 96, 128},
        {"vacuum_rotor", {0.29f, 0.29f}, 0.04f, {0.5f, 0.5f}, 96, 128},
        {"vacuum_nozzle", {0.63f, 1.22f}, 0.05f, {-1, -1}, 96, 128},
        {"jackhammer", {0.45f, 0.99f}, 0.05f, {-1, -1}, 96, 128},
        {"jackhammer_bit", {0.26f, 0.97f}, 0.05f, {-1, -1}, 96, 128},
        // The wagon's pivot is its right end at rail level.
        {"cart_body", {3.3f, 1.5f}, 0.03f, {1.0f, 0.0f}, 48, 96},
        {"cart_wheel", {0.62f, 0.62f}, 0.03f, {0.5f, 0.5f}, 64, 128},
        {"cart_load", {2.5f, 0.7f}, 0.03f, {0.5f, 0.0f}, 48, 96},
        {"mine_stone", {0.55f, 0.7f}, 0.04f, {0.5f, 0.0f}, 64, 128},
        {"cart_shed", {4.4f, 2.6f}, 0.03f, {0.5f, 0.0f}, 40, 96},
        // The conveyor and its belt are painted round the world's origin (checked by their geometry).
        {"conveyor", {2.8f, 3.2f}, 0.05f, {-1, -1}, 48, 96},
    };
    for (int k = 0; k < 4; ++k)
        cases.push_back({"conveyor_belt_" + std::to_string(k), {2.06f, 2.1f}, 0.05f, {-1, -1}, 48, 96});
    for (int i = 1; i <= 5; ++i)
        cases.push_back({"shovel_" + std::to_string(i), {0.72f, 0.25f}, 0.03f, {-1, -1}, 96, 128});
    // The bits: the glowing top one has a little more room round it for its halo.
    for (int i = 1; i <= 5; ++i)
        cases.push_back({"jackhammer_bit_" + std::to_string(i), {0.26f, 0.97f}, 0.05f, {-1, -1}, 96, 128});
    cases.push_back({"jackhammer_bit_6", {0.31f, 0.99f}, 0.03f, {-1, -1}, 96, 128});
    for (int k = 0; k <= static_cast<int>(game::TypeTile::BigIron); ++k)
        cases.push_back({"ore_" + std::string(game::TypeTileName(static_cast<game::TypeTile>(k))),
                         {0.34f, 0.34f},
                         0.02f,
                         {0.5f, 0.5f},
                         64,
                         64});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sprite& s = Get(c.name);
        ASSERT_FALSE(s.pixels.empty());
        EXPECT_NEAR(s.size().x, c.size.x, c.tolerance + 1e-4f);
        EXPECT_NEAR(s.size().y, c.size.y, c.tolerance + 1e-4f);
        EXPECT_GE(s.pixelsPerUnit, c.minPpu);
        EXPECT_LE(s.pixelsPerUnit, c.maxPpu);
        if (c.pivot.x >= 0.0f) {
            EXPECT_NEAR(s.pivot.x, c.pivot.x, 0.02f);
            EXPECT_NEAR(s.pivot.y, c.pivot.y, 0.02f);
        }
    }
    // The grass: one unit across, standing on its bottom edge.
    const Sprite& grass = Get("grass");
    EXPECT_FLOAT_EQ(grass.size().x, 1.0f);
    EXPECT_EQ(grass.pixelsPerUnit, 64.0f);
    EXPECT_FLOAT_EQ(grass.pivot.y, 0.0f);
    // The rail: one unit across, pivoted in the middle of its top, which every column reaches (the
    // wheels roll there), sleepers under it down to about 0.18.
    const Sprite& rail = Get("rail");
    EXPECT_FLOAT_EQ(rail.size().x, 1.0f);
    EXPECT_FLOAT_EQ(rail.pivot.x, 0.5f);
    EXPECT_NEAR(rail.size().y, 0.19f, 0.02f);
    for (int x = 0; x < rail.pixels.width(); ++x) {
        const float wx = WorldOf(rail, x, 0).x;
        EXPECT_GT(AlphaAt(rail, {wx, -0.005f}), 250) << x;
        EXPECT_EQ(AlphaAt(rail, {wx, 0.005f}), 0) << x;
    }
    EXPECT_GT(AlphaAt(rail, {-0.25f, -0.16f}), 200); // the sleepers under it
}

// The level map's ground is one picture the map's camera scrolls over: solid everywhere, and reaching
// past every edge a phone's view can show at the camera's whole range (heights 0 to 17, five units either
// way; a view as wide as a tablet's 3:4). Its sandy path runs through every level's stop and the trees
// and rocks beside it leave the stops clear.
TEST_F(WorldArt, TheLevelMapGroundCoversTheWholeScrollAndItsPathRunsThroughEveryStop) {
    const Sprite& ground = Get("levelmap_ground");
    ASSERT_FALSE(ground.pixels.empty());
    const Vector2 lo = WorldOf(ground, 0, ground.pixels.height() - 1);
    const Vector2 hi = WorldOf(ground, ground.pixels.width() - 1, 0);
    EXPECT_LE(lo.x, -3.75f);
    EXPECT_GE(hi.x, 3.75f);
    EXPECT_LE(lo.y, -5.0f);
    EXPECT_GE(hi.y, 22.0f);
    int clear = 0;
    for (const engine::Rgba& p : ground.pixels.pixels())
        clear += p.a < 255;
    EXPECT_EQ(clear, 0) << "no sky shows through the map";
    // The stops sit on the path's sandy pads: warm and light, unlike the greens, greys and snow round them.
    const float w = static_cast<float>(ground.pixels.width()), h = static_cast<float>(ground.pixels.height());
    for (const Vector2& stop : content::levelmap::kStops) {
        for (const Vector2 d : {Vector2(0.0f), Vector2(0.3f, 0.0f), Vector2(-0.3f, 0.0f), Vector2(0.0f, 0.3f)}) {
            const Vector2 at = stop + d;
            const int x = static_cast<int>(ground.pivot.x * w + at.x * ground.pixelsPerUnit);
            const int y = static_cast<int>(h - (ground.pivot.y * h + at.y * ground.pixelsPerUnit));
            const engine::Color c = ground.pixels.Get(x, y).ToColor();
            EXPECT_GT(c.r, c.b + 0.15f) << "sand at " << at.x << ", " << at.y;
            EXPECT_GT(c.r, 0.6f) << at.x << ", " << at.y;
        }
    }
}

// The level box's arrow hangs over the chest and points down at it: a flat end at the top, its head
// (the widest part) below that and a point at the bottom. The rays behind the chest are light, never a
// solid disc that would hide the rock round the chest: no pixel of them is opaque and their corners are
// clear.
TEST_F(WorldArt, TheBoxArrowPointsDownAndItsRaysAreSeeThrough) {
    const Sprite& arrow = Get("box_arrow");
    const int w = arrow.pixels.width(), h = arrow.pixels.height();
    auto solidWidth = [&](int y) {
        int n = 0;
        for (int x = 0; x < w; ++x)
            n += arrow.pixels.Get(x, y).a > 128;
        return n;
    };
    int widest = 0, widestRow = -1, firstSolidRow = -1, lastSolidRow = -1;
    for (int y = 0; y < h; ++y) {
        if (solidWidth(y) > widest) widest = solidWidth(y), widestRow = y;
        if (solidWidth(y) > 0 && firstSolidRow < 0) firstSolidRow = y;
        if (solidWidth(y) > 0) lastSolidRow = y;
    }
    ASSERT_GE(firstSolidRow, 0);
    EXPECT_GT(solidWidth(firstSolidRow), 2 * solidWidth(lastSolidRow)) << "the point is not at the bottom";
    EXPECT_GT(widestRow - firstSolidRow, (lastSolidRow - firstSolidRow) / 4) << "the head is at the top";
    EXPECT_LT(solidWidth(lastSolidRow), widest / 4);

    const Sprite& rays = Get("box_rays");
    int maxAlpha = 0;
    for (const engine::Rgba& px : rays.pixels.pixels())
        maxAlpha = std::max<int>(maxAlpha, px.a);
    EXPECT_LT(maxAlpha, 250);
    EXPECT_GT(maxAlpha, 100) << "too faint to see";
    EXPECT_EQ(AlphaAt(rays, {-1.15f, -1.15f}), 0);
}

TEST_F(WorldArt, ShovelsAreCutToTheBladeCollider) {
    const std::vector<Vector2> blade = content::ShovelOutline();
    ASSERT_TRUE(ConvexCcw(blade));
    std::vector<engine::Color> means;
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const Sprite& s = Get("shovel_" + std::to_string(level));
        ASSERT_EQ(s.outline.size(), blade.size());
        for (size_t i = 0; i < blade.size(); ++i) {
            EXPECT_FLOAT_EQ(s.outline[i].x, blade[i].x);
            EXPECT_FLOAT_EQ(s.outline[i].y, blade[i].y);
        }
        // Nothing more than its dark rim (about 1.5 px) outside the collider, and no holes inside it.
        const Fit fit = FitOf(s, blade, 2.0f / s.pixelsPerUnit);
        EXPECT_LT(fit.spill, 0.005f);
        EXPECT_LT(fit.holes, 0.005f);
        engine::Color sum{0, 0, 0, 0};
        int n = 0;
        for (const engine::Rgba& px : s.pixels.pixels()) {
            if (px.a < 200) continue;
            const engine::Color c = px.ToColor();
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1.0f};
            ++n;
        }
        ASSERT_GT(n, 0);
        means.push_back({sum.r / n, sum.g / n, sum.b / n, 1.0f});
    }
    // Each tier is a different metal.
    for (size_t a = 0; a < means.size(); ++a)
        for (size_t b = a + 1; b < means.size(); ++b)
            EXPECT_GT(std::abs(means[a].r - means[b].r) + std::abs(means[a].g - means[b].g) +
                          std::abs(means[a].b - means[b].b),
                      0.06f)
                << "shovel_" << a + 1 << " and shovel_" << b + 1 << " look alike";
}

// The premultiplied colour of the sprite over the square of world points `half` either side of `at`, as a
// screen pixel that size shows it (nine samples across the square); `degrees` turns the sprite
// anticlockwise about its pivot.
engine::Color Footprint(const Sprite& s, Vector2 at, float half, float degrees) {
    const float a = -degrees * 3.14159265f / 180.0f, c = std::cos(a), sn = std::sin(a);
    engine::Color sum{0, 0, 0, 0};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const Vector2 w = at + Vector2(static_cast<float>(i), static_cast<float>(j)) * (half * 0.67f);
            const Vector2 r{w.x * c - w.y * sn, w.x * sn + w.y * c};
            const float px = s.pivot.x * s.pixels.width() + r.x * s.pixelsPerUnit;
            const float py = s.pixels.height() - (s.pivot.y * s.pixels.height() + r.y * s.pixelsPerUnit);
            const engine::Color k =
                s.pixels.Get(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py))).ToColor();
            sum = {sum.r + k.r * k.a, sum.g + k.g * k.a, sum.b + k.b * k.a, sum.a + k.a};
        }
    return {sum.r / 9.0f, sum.g / 9.0f, sum.b / 9.0f, sum.a / 9.0f};
}

// The drill head as the prefab layers it (the drum, a blade of `tier` in each of the four slots, the cab
// on top) at `ppu` screen pixels a unit: one premultiplied colour per screen pixel across the head.
std::vector<engine::Color> DrillOnScreen(const Sprite& head, const Sprite& blade, const Sprite& cab,
                                         float ppu) {
    const int n = static_cast<int>(0.84f * ppu);
    std::vector<engine::Color> out;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Vector2 at = (Vector2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / ppu - 0.42f;
            engine::Color c = Footprint(head, at, 0.5f / ppu, 0.0f);
            const auto over = [&c](const engine::Color& s) {
                c = {s.r + c.r * (1 - s.a), s.g + c.g * (1 - s.a), s.b + c.b * (1 - s.a),
                     s.a + c.a * (1 - s.a)};
            };
            for (int k = 0; k < 4; ++k)
                over(Footprint(blade, at, 0.5f / ppu, 90.0f * static_cast<float>(k)));
            over(Footprint(cab, at, 0.5f / ppu, 0.0f));
            out.push_back(c);
        }
    return out;
}

// A portrait window 960 high shows 16 units, 60 pixels a unit; a phone twice as many. Drawn that small,
// with the four slots holding the same tier, each shovel tier still has to look unlike every other: the
// screen pixels differ by a clear margin on average, not just in a few details.
TEST_F(WorldArt, ShovelTiersTellApartOnTheDrillAtPhoneSize) {
    const Sprite& head = Get("drill_head");
    const Sprite& cab = Get("drill_body");
    for (float ppu : {60.0f, 120.0f}) {
        SCOPED_TRACE(ppu);
        std::vector<std::vector<engine::Color>> drills;
        for (int tier = 1; tier <= 5; ++tier)
            drills.push_back(DrillOnScreen(head, Get("shovel_" + std::to_string(tier)), cab, ppu));
        for (size_t a = 0; a < drills.size(); ++a)
            for (size_t b = a + 1; b < drills.size(); ++b) {
                float d = 0.0f;
                int seen = 0;
                for (size_t k = 0; k < drills[a].size(); ++k) {
                    const engine::Color p = drills[a][k], q = drills[b][k];
                    if (p.a < 0.5f && q.a < 0.5f) continue;
                    d += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
                    ++seen;
                }
                ASSERT_GT(seen, 0);
                EXPECT_GT(d / static_cast<float>(seen), 0.2f)
                    << "shovel_" << a + 1 << " and shovel_" << b + 1;
            }
    }
}

TEST_F(WorldArt, JackhammerPartsSitOnTheirColliders) {
    const Sprite& bit = Get("jackhammer_bit");
    const std::vector<Vector2> chisel{{-0.05f, -0.18f}, {0.05f, -0.18f}, {0.12f, 0.1f}, {-0.12f, 0.1f}};
    ASSERT_EQ(bit.outline.size(), chisel.size());
    ASSERT_TRUE(ConvexCcw(bit.outline));
    for (const Vector2& corner : chisel) {
        bool found = false;
        for (const Vector2& o : bit.outline)
            found = found || glm::length(o - corner) < 1e-5f;
        EXPECT_TRUE(found) << corner.x << "," << corner.y;
    }
    // The chisel fills its outline; its rod runs 0.6 up (the stroke) so a bit pumped out to its lowest
    // still reaches into the housing.
    EXPECT_LT(FitOf(bit, chisel, 2.0f / bit.pixelsPerUnit).holes, 0.01f);
    EXPECT_GT(AlphaAt(bit, {0.0f, 0.72f}), 200);
    EXPECT_EQ(AlphaAt(bit, {0.0f, -0.2f}), 0);

    // The housing covers its collider box (0.32 x 0.3 at 0.87 under the body's centre) and the
    // retracted chisel behind it (from 0.7 to 0.98 under the centre).
    const Sprite& hammer = Get("jackhammer");
    for (float x : {-0.15f, 0.0f, 0.15f})
        for (float y : {-0.72f, -0.87f, -1.0f})
            EXPECT_GT(AlphaAt(hammer, {x, y}), 250) << x << "," << y;
    EXPECT_EQ(AlphaAt(hammer, {0.0f, -1.1f}), 0);
    // The piston it slides in runs up to the body, so the rod is never seen between them.
    for (float y = -0.7f; y <= -0.25f; y += 0.05f)
        EXPECT_GT(AlphaAt(hammer, {0.03f, y}), 250) << y;
}

// Every bit tier as the stick's collider takes it: the chisel within the housing's envelope, a simple
// counter-clockwise polygon that the physics cuts into convex pieces without losing any of it, its picture
// filling it, and at rest (0.8 under the body's centre) every painted pixel hidden behind the housing, the
// piston or the cab. The first tier is the plain bit, and the tiers look unlike each other.
TEST_F(WorldArt, BitTiersKeepTheirChiselsInsideTheHousing) {
    const Sprite& hammer = Get("jackhammer");
    const Sprite& cab = Get("drill_body");
    std::vector<engine::Color> means;
    for (int tier = 1; tier <= 6; ++tier) {
        SCOPED_TRACE(tier);
        const Sprite& bit = Get("jackhammer_bit_" + std::to_string(tier));
        const std::vector<Vector2>& outline = bit.outline;
        ASSERT_GE(outline.size(), 3u);
        float low = 1e9f, high = -1e9f;
        for (const Vector2& q : outline) {
            EXPECT_LE(std::abs(q.x), 0.12f + 1e-6f) << q.x << "," << q.y;
            low = std::min(low, q.y);
            high = std::max(high, q.y);
        }
        EXPECT_NEAR(low, -0.18f, 1e-5f);
        EXPECT_NEAR(high, 0.1f, 1e-5f);
        EXPECT_TRUE(Simple(outline));
        const float area = SignedArea(outline);
        EXPECT_GT(area, 0.03f) << "counter-clockwise, and a chisel rather than a sliver";
        float pieces = 0.0f;
        for (const std::vector<Vector2>& piece : engine::DecomposePolygon(outline)) {
            EXPECT_LE(piece.size(), 8u);
            pieces += SignedArea(piece);
        }
        EXPECT_NEAR(pieces, area, 1e-4f);

        const float slack = 2.0f / bit.pixelsPerUnit;
        int chisel = 0, spill = 0, deep = 0, holes = 0, shows = 0;
        Vector2 shown{0.0f};
        engine::Color sum{0, 0, 0, 0};
        for (int y = 0; y < bit.pixels.height(); ++y)
            for (int x = 0; x < bit.pixels.width(); ++x) {
                const Vector2 w = WorldOf(bit, x, y);
                const engine::Rgba px = bit.pixels.Get(x, y);
                const Vector2 atRest = w + Vector2(0.0f, -0.8f);
                if (px.a > 8 && AlphaAt(hammer, atRest) <= 250 && AlphaAt(cab, atRest) <= 250) {
                    ++shows;
                    shown = w;
                }
                if (w.y > 0.1f) continue; // the rod
                const float d = PolygonDistance(outline, w);
                if (px.a > 128) {
                    ++chisel;
                    spill += d > slack;
                    const engine::Color c = px.ToColor();
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1.0f};
                }
                if (d < -slack) {
                    ++deep;
                    holes += px.a <= 128;
                }
            }
        EXPECT_EQ(shows, 0) << "the bit at rest shows past the housing, e.g. at " << shown.x << ","
                            << shown.y;
        ASSERT_GT(chisel, 0);
        ASSERT_GT(deep, 0);
        EXPECT_LT(static_cast<float>(spill) / static_cast<float>(chisel), 0.005f);
        EXPECT_LT(static_cast<float>(holes) / static_cast<float>(deep), 0.01f);
        EXPECT_GT(AlphaAt(bit, {0.0f, 0.72f}), 200) << "the rod reaches into the housing pumped out";
        means.push_back({sum.r / chisel, sum.g / chisel, sum.b / chisel, 1.0f});
    }
    for (size_t a = 0; a < means.size(); ++a)
        for (size_t b = a + 1; b < means.size(); ++b)
            EXPECT_GT(std::abs(means[a].r - means[b].r) + std::abs(means[a].g - means[b].g) +
                          std::abs(means[a].b - means[b].b),
                      0.15f)
                << "jackhammer_bit_" << a + 1 << " and jackhammer_bit_" << b + 1 << " look alike";

    const Sprite& plain = Get("jackhammer_bit");
    const Sprite& first = Get("jackhammer_bit_1");
    EXPECT_EQ(plain.outline, first.outline);
    EXPECT_EQ(plain.pivot, first.pivot);
    ASSERT_EQ(plain.pixels.pixels().size(), first.pixels.pixels().size());
    EXPECT_TRUE(std::equal(
        plain.pixels.pixels().begin(), plain.pixels.pixels().end(), first.pixels.pixels().begin(),
        [](engine::Rgba p, engine::Rgba q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }));
}

TEST_F(WorldArt, BodyHeadAndVacuumFitTheVehicle) {
    using S = content::DrillVehicleFigures;
    const float kPi = 3.14159265f;
    const Sprite& body = Get("drill_body");
    const Sprite& head = Get("drill_head");
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * kPi / 8.0f;
        const Vector2 dir{std::cos(a), std::sin(a)};
        // The cab covers the blades' roots and leaves the rest of each blade to be seen (a soft shadow
        // round it aside).
        EXPECT_GT(AlphaAt(body, dir * (S::kBladeInner + 0.01f)), 250) << a;
        EXPECT_LT(AlphaAt(body, dir * (S::kBladeInner + 0.08f)), 32) << a;
        // The drum fills the body's circle and stops at it (an anti-aliased fringe aside).
        EXPECT_GT(AlphaAt(head, dir * (S::kCircleRadius - 0.03f)), 250) << a;
        EXPECT_LT(AlphaAt(head, dir * (S::kCircleRadius + 0.005f)), 32) << a;
    }
    // The vacuum's tank fills the body's box (0.6 x 0.9) and the rotor turns inside its mouth.
    const Sprite& nozzle = Get("vacuum_nozzle");
    for (float x : {-0.27f, 0.27f})
        for (float y : {-0.2f, 0.0f, 0.42f})
            EXPECT_GT(AlphaAt(nozzle, {x, y}), 250) << x << "," << y;
    EXPECT_GT(AlphaAt(nozzle, {0.0f, -0.55f}), 250);
    const Sprite& rotor = Get("vacuum_rotor");
    for (int y = 0; y < rotor.pixels.height(); ++y)
        for (int x = 0; x < rotor.pixels.width(); ++x)
            if (rotor.pixels.Get(x, y).a > 0) {
                EXPECT_LT(glm::length(WorldOf(rotor, x, y)), 0.15f);
            }
}

TEST_F(WorldArt, HeadframeLeavesTheShaftOpen) {
    // The drill starts at (0, 1), 0.4 round: the column over the shaft is clear up to the platform, and
    // from the platform up to the wheel, where the game hangs the hose (nothing is painted hanging there).
    const Sprite& frame = Get("headframe");
    for (float x = -0.45f; x <= 0.45f; x += 0.05f) {
        for (float y = 0.0f; y <= 2.15f; y += 0.05f)
            ASSERT_EQ(AlphaAt(frame, {x, y}), 0) << x << "," << y;
        for (float y = 2.36f; y <= 2.72f; y += 0.04f)
            ASSERT_EQ(AlphaAt(frame, {x, y}), 0) << x << "," << y;
    }
    // It does stand: legs at the foot on both sides and a wheel on top, whose right side the hose leaves.
    EXPECT_GT(AlphaAt(frame, {-0.6f, 0.5f}), 200);
    EXPECT_GT(AlphaAt(frame, {0.6f, 0.5f}), 200);
    EXPECT_GT(AlphaAt(frame, {0.0f, 3.5f}), 200);
    EXPECT_GT(AlphaAt(frame, {0.36f, 3.16f}), 200);
}

TEST_F(WorldArt, RepeatingStripsJoinUp) {
    // Across the seam (last column to first) the picture changes no more than between neighbouring
    // columns inside it.
    for (const char* name : {"grass", "hills", "rail"}) {
        SCOPED_TRACE(name);
        const Sprite& s = Get(name);
        const engine::Bitmap& b = s.pixels;
        const auto step = [&](int x0, int x1) {
            float d = 0.0f;
            for (int y = 0; y < b.height(); ++y) {
                const engine::Rgba p = b.Get(x0, y), q = b.Get(x1, y);
                d += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
            }
            return d / static_cast<float>(b.height());
        };
        float inside = 0.0f;
        for (int x = 0; x + 1 < b.width(); ++x)
            inside = std::max(inside, step(x, x + 1));
        EXPECT_LE(step(b.width() - 1, 0), inside);
        // Not a flat strip that would join trivially.
        EXPECT_GT(inside, 10.0f);
    }
    // The sky brightens towards the horizon.
    const engine::Bitmap& sky = Get("sky").pixels;
    const engine::Color low = sky.Get(0, sky.height() - 1).ToColor(), high = sky.Get(0, 0).ToColor();
    EXPECT_GT(low.r + low.g + low.b, high.r + high.g + high.b + 0.4f);
}

// The wagon as the scene puts it together: wheels at their axles, the load behind the near side, the
// mine stone on the front end.
TEST_F(WorldArt, WagonPartsFitTogether) {
    const Sprite& body = Get("cart_body");
    const Vector2 axles[] = {{-0.75f, 0.3f}, {-1.7f, 0.3f}, {-2.65f, 0.3f}};
    for (const Vector2& axle : axles) {
        SCOPED_TRACE(axle.x);
        // The wheel shows round its hub and under the frame: nothing of the body is painted there.
        for (const Vector2& at :
             {axle, axle + Vector2(0.0f, -0.2f), axle + Vector2(0.15f, 0.05f), axle + Vector2(-0.15f, 0.05f)})
            EXPECT_EQ(AlphaAt(body, at), 0) << at.x << "," << at.y << " of the wheel at " << axle.x;
    }
    // It reaches from the hook at the front (left) to the buffer at the back and stays off the rail.
    bool hook = false, buffer = false;
    for (int y = 0; y < body.pixels.height(); ++y)
        for (int x = 0; x < body.pixels.width(); ++x) {
            if (body.pixels.Get(x, y).a < 200) continue;
            const Vector2 w = WorldOf(body, x, y);
            hook = hook || w.x < -3.2f;
            buffer = buffer || w.x > -0.15f;
            EXPECT_GT(w.y, 0.22f) << w.x;
            EXPECT_LT(w.x, -0.08f) << w.y;
        }
    EXPECT_TRUE(hook);
    EXPECT_TRUE(buffer);
    // The load rises out of the wagon behind its near side, centred under the mouth: while its top is
    // between the near rim and the far one none of it shows; raised to the rim, its crown does.
    const Sprite& load = Get("cart_load");
    const auto shows = [&](float bottom) {
        int seen = 0;
        for (int y = 0; y < load.pixels.height(); ++y)
            for (int x = 0; x < load.pixels.width(); ++x)
                if (load.pixels.Get(x, y).a > 128) {
                    const Vector2 at = Vector2(-1.7f, bottom) + WorldOf(load, x, y);
                    seen += AlphaAt(body, at) < 250;
                }
        return seen;
    };
    for (float bottom = 0.68f; bottom <= 0.76f; bottom += 0.02f)
        EXPECT_EQ(shows(bottom), 0) << bottom;
    EXPECT_GT(shows(1.4f), 500);

    // The wheel fills its radius, stops at it (it rolls on the rail's top), and looks different however
    // far it has turned.
    const Sprite& wheel = Get("cart_wheel");
    const float kPi = 3.14159265f;
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * kPi / 12.0f;
        const Vector2 dir{std::cos(a), std::sin(a)};
        EXPECT_GT(AlphaAt(wheel, dir * 0.28f), 250) << a;
        EXPECT_LT(AlphaAt(wheel, dir * 0.31f), 40) << a; // an anti-aliased fringe at most
    }
    for (int degrees = 15; degrees < 360; degrees += 15) {
        const float a = static_cast<float>(degrees) * kPi / 180.0f, c = std::cos(a), sn = std::sin(a);
        float diff = 0.0f;
        int n = 0;
        for (float y = -0.22f; y <= 0.22f; y += 0.02f)
            for (float x = -0.22f; x <= 0.22f; x += 0.02f) {
                if (x * x + y * y > 0.22f * 0.22f) continue;
                const engine::Rgba p = wheel.pixels.Get(
                    static_cast<int>(
                        std::floor(wheel.pivot.x * wheel.pixels.width() + x * wheel.pixelsPerUnit)),
                    static_cast<int>(std::floor((1.0f - wheel.pivot.y) * wheel.pixels.height() -
                                                y * wheel.pixelsPerUnit)));
                const Vector2 r{x * c - y * sn, x * sn + y * c};
                const engine::Rgba q = wheel.pixels.Get(
                    static_cast<int>(
                        std::floor(wheel.pivot.x * wheel.pixels.width() + r.x * wheel.pixelsPerUnit)),
                    static_cast<int>(std::floor((1.0f - wheel.pivot.y) * wheel.pixels.height() -
                                                r.y * wheel.pixelsPerUnit)));
                diff += static_cast<float>(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b));
                ++n;
            }
        EXPECT_GT(diff / static_cast<float>(n), 20.0f)
            << "the wheel turned " << degrees << " degrees looks the same";
    }

    // The load: flat along the bottom, mounded, and a mix of earth, stone, coal and gold.
    for (float x = -1.1f; x <= 1.1f; x += 0.05f)
        EXPECT_GT(AlphaAt(load, {x, 0.02f}), 250) << x;
    const auto top = [&](float x) {
        for (float y = 0.7f; y > 0.0f; y -= 0.01f)
            if (AlphaAt(load, {x, y}) > 128) return y;
        return 0.0f;
    };
    EXPECT_GT(top(0.0f), 0.5f);
    EXPECT_LT(top(-1.15f), 0.4f);
    EXPECT_LT(top(1.15f), 0.4f);
    int gold = 0, coal = 0, stone = 0, earth = 0;
    for (const engine::Rgba& px : load.pixels.pixels()) {
        if (px.a < 250) continue;
        const engine::Color c = px.ToColor();
        const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        if (c.r > 0.85f && c.g > 0.6f && c.b < 0.45f)
            ++gold;
        else if (hi < 0.25f && hi - lo < 0.08f)
            ++coal;
        else if (hi > 0.55f && hi - lo < 0.1f)
            ++stone;
        else if (c.r > c.g + 0.12f && c.g > c.b)
            ++earth;
    }
    EXPECT_GT(gold, 20);
    EXPECT_GT(coal, 60);
    EXPECT_GT(stone, 60);
    EXPECT_GT(earth, 500);

    // The mine stone stands flat on its foot and carries a glowing teal emblem.
    const Sprite& marker = Get("mine_stone");
    for (float x = -0.2f; x <= 0.2f; x += 0.05f)
        EXPECT_GT(AlphaAt(marker, {x, 0.02f}), 250) << x;
    int teal = 0;
    for (const engine::Rgba& px : marker.pixels.pixels()) {
        const engine::Color c = px.ToColor();
        if (px.a > 200 && c.g > 0.75f && c.b > 0.65f && c.r < c.g - 0.2f) ++teal;
    }
    EXPECT_GT(teal, 60);
}

TEST_F(WorldArt, DepotHidesWhatIsInItsDoorway) {
    // The doorway (3.8 x 1.9 round the pivot) is opaque throughout and dark: the wagon drawn under the
    // depot vanishes into it. Over it stand the portal and the hill.
    const Sprite& shed = Get("cart_shed");
    int pixels = 0, dark = 0;
    for (float y = 0.01f; y <= 1.89f; y += 0.02f)
        for (float x = -1.89f; x <= 1.89f; x += 0.02f) {
            ASSERT_EQ(AlphaAt(shed, {x, y}), 255) << x << "," << y;
            const engine::Color c =
                shed.pixels
                    .Get(static_cast<int>(
                             std::floor(shed.pivot.x * shed.pixels.width() + x * shed.pixelsPerUnit)),
                         static_cast<int>(std::floor(shed.pixels.height() - y * shed.pixelsPerUnit)))
                    .ToColor();
            ++pixels;
            dark += 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.2f;
        }
    EXPECT_GT(dark, pixels * 95 / 100);
    for (float x : {-1.8f, -1.0f, 0.0f, 1.0f, 1.8f})
        EXPECT_GT(AlphaAt(shed, {x, 2.0f}), 250) << x;
    EXPECT_GT(AlphaAt(shed, {0.0f, 2.5f}), 250);
}

// The conveyor, painted round the head frame's origin: its belt's top runs from (-0.62, 2.02) down to
// (-1.95, 1.78).
struct BeltLine {
    Vector2 right{-0.62f, 2.02f}, left{-1.95f, 1.78f};
    float length() const { return glm::length(left - right); }
    // `s` along from the right end, `v` up from the belt's top.
    Vector2 at(float s, float v) const {
        const Vector2 along = glm::normalize(left - right);
        return right + along * s + Vector2(along.y, -along.x) * v;
    }
};

TEST_F(WorldArt, ConveyorHangsOffTheHeadframeOverTheWagon) {
    const BeltLine belt;
    const Sprite& frame = Get("conveyor");
    std::vector<const Sprite*> belts;
    for (int k = 0; k < 4; ++k)
        belts.push_back(&Get("conveyor_belt_" + std::to_string(k)));
    for (float s = 0.14f; s <= belt.length() - 0.14f; s += 0.03f) {
        SCOPED_TRACE(s);
        // The belt lies along the line, under its top; between the end rollers its face is left in view
        // by the frame...
        for (const Sprite* b : belts) {
            EXPECT_GT(AlphaAt(*b, belt.at(s, -0.06f)), 250);
            EXPECT_LT(AlphaAt(*b, belt.at(s, 0.03f)), 40);
        }
        EXPECT_EQ(AlphaAt(frame, belt.at(s, -0.06f)), 0);
        // ...and the guard in front of it hides the lower half of a piece riding it (0.34 across), not
        // the upper half.
        EXPECT_GT(AlphaAt(frame, belt.at(s, 0.1f)), 250);
        EXPECT_EQ(AlphaAt(frame, belt.at(s, 0.26f)), 0);
    }
    // The bracket holds on to the left post; nothing reaches down towards the wagon passing under it, and
    // nothing covers the shaft's column below the hood.
    EXPECT_GT(AlphaAt(frame, {-0.6f, 1.45f}), 250);
    EXPECT_GT(AlphaAt(frame, {-0.6f, 2.25f}), 250);
    for (const Sprite* s : {&frame, belts[0], belts[1], belts[2], belts[3]})
        for (int y = 0; y < s->pixels.height(); ++y)
            for (int x = 0; x < s->pixels.width(); ++x) {
                if (s->pixels.Get(x, y).a == 0) continue;
                const Vector2 w = WorldOf(*s, x, y);
                ASSERT_GT(w.y, 1.38f) << w.x;
                if (std::abs(w.x) < 0.45f) {
                    ASSERT_GT(w.y, 2.1f) << w.x;
                }
            }
    // The hood over the shaft is mostly seen through, yet there; the pulley over it stays in view.
    int under = 0, clear = 0, mesh = 0, wheel = 0, covered = 0;
    for (int y = 0; y < frame.pixels.height(); ++y)
        for (int x = 0; x < frame.pixels.width(); ++x) {
            const Vector2 w = WorldOf(frame, x, y);
            const int a = frame.pixels.Get(x, y).a;
            if (w.x > -0.1f && w.x < 0.4f && w.y > 2.36f && w.y < 2.48f) {
                ++under;
                clear += a < 128;
                mesh += a > 0;
            }
            if (glm::length(w - Vector2(0.0f, 3.16f)) < 0.36f) {
                ++wheel;
                covered += a > 128;
            }
        }
    ASSERT_GT(under, 0);
    EXPECT_GT(clear, under * 6 / 10);
    EXPECT_GT(mesh, under / 5);
    EXPECT_LT(covered, wheel / 10);
}

// Shown in turn, the belt's frames carry its cleats towards the left end by one equal step each, the
// fourth step bringing the first frame back, so the belt runs without a jump.
TEST_F(WorldArt, BeltFramesRunTowardsTheLeftEnd) {
    const BeltLine belt;
    const auto profile = [&](const Sprite& s, float from, float to) {
        std::vector<float> luma;
        for (float at = from; at <= to; at += 0.004f) {
            const Vector2 w = belt.at(at, -0.075f);
            const int x = static_cast<int>(std::floor(s.pivot.x * s.pixels.width() + w.x * s.pixelsPerUnit));
            const int y = static_cast<int>(
                std::floor(s.pixels.height() - (s.pivot.y * s.pixels.height() + w.y * s.pixelsPerUnit)));
            const engine::Color c = s.pixels.Get(x, y).ToColor();
            luma.push_back(0.299f * c.r + 0.587f * c.g + 0.114f * c.b);
        }
        return luma;
    };
    std::vector<float> steps;
    for (int k = 0; k < 4; ++k) {
        const Sprite& now = Get("conveyor_belt_" + std::to_string(k));
        const Sprite& next = Get("conveyor_belt_" + std::to_string((k + 1) % 4));
        const std::vector<float> before = profile(now, 0.2f, belt.length() - 0.2f);
        float best = 1e9f, lag = 0.0f;
        for (int i = -15; i <= 15; ++i) {
            const float shift = static_cast<float>(i) * 0.004f;
            const std::vector<float> after = profile(next, 0.2f + shift, belt.length() - 0.2f + shift);
            float err = 0.0f;
            for (size_t j = 0; j < before.size() && j < after.size(); ++j)
                err += std::abs(after[j] - before[j]);
            if (err < best) best = err, lag = shift;
        }
        steps.push_back(lag);
    }
    for (float step : steps) {
        EXPECT_GT(step, 0.015f) << "frames must move the cleats towards the left end";
        EXPECT_NEAR(step, steps[0], 0.009f);
    }
}

TEST_F(WorldArt, OrePiecesFillTheirBoxAndDifferFromEachOther) {
    std::vector<std::string> names;
    for (int k = 0; k <= static_cast<int>(game::TypeTile::BigIron); ++k)
        names.push_back("ore_" + std::string(game::TypeTileName(static_cast<game::TypeTile>(k))));
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        const engine::Bitmap& b = Get(n).pixels;
        int solid = 0, edge = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                if (b.Get(x, y).a > 128) ++solid;
                if ((x == 0 || y == 0 || x == b.width() - 1 || y == b.height() - 1) && b.Get(x, y).a > 128)
                    ++edge;
            }
        // The piece fills much of its box (a round nugget inscribed in it would cover under 80%), and
        // it is not cut off by the bitmap's edge.
        EXPECT_GT(solid, b.width() * b.height() * 45 / 100);
        EXPECT_LT(edge, 6);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            const engine::Bitmap &a = Get(names[i]).pixels, &b = Get(names[j]).pixels;
            ASSERT_EQ(a.width(), b.width());
            float d = 0.0f;
            for (size_t k = 0; k < a.pixels().size(); ++k) {
                const engine::Rgba p = a.pixels()[k], q = b.pixels()[k];
                d += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
            }
            EXPECT_GT(d / static_cast<float>(a.pixels().size()), 40.0f) << names[i] << " vs " << names[j];
        }
    }
}

} // namespace

namespace {

// The mean colour of a sprite's solid, mid-toned pixels (not its ink, not its highlights).
engine::Color BodyColour(const Sprite& s) {
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (const engine::Rgba& px : s.pixels.pixels()) {
        const engine::Color k = px.ToColor();
        const float luma = 0.299f * k.r + 0.587f * k.g + 0.114f * k.b;
        if (k.a < 0.95f || luma < 0.2f || luma > 0.9f) continue;
        r += k.r, g += k.g, b += k.b, ++n;
    }
    return n ? engine::Color{r / n, g / n, b / n, 1.0f} : engine::Color{0, 0, 0, 0};
}

} // namespace

// A buried fortune box must never be taken for the level box: it is a cool violet chest where the
// level box is warm wood and gold.
TEST_F(WorldArt, TheFortuneBoxIsAVioletChestUnlikeTheLevelBox) {
    const engine::Color fortune = BodyColour(Get("BoxFortune"));
    const engine::Color level = BodyColour(Get("BoxLvlCompleted"));
    EXPECT_GT(fortune.b, fortune.g + 0.15f);
    EXPECT_GT(fortune.r, fortune.g);
    EXPECT_GT(level.r, level.b + 0.2f);
    // The rays are see-through at their tips, so the ground shows between and beyond them.
    const Sprite& rays = Get("BoxFortune_rays");
    EXPECT_EQ(rays.pixels.Get(0, 0).a, 0);
    EXPECT_GT(rays.pixels.Get(rays.pixels.width() / 2, rays.pixels.height() / 2).a, 100);
}

// The gem crystals are the cyan of the gem icon, so a player links the pickup to the gem toast, and they
// glitter: their crystals reach near-white glints. Their corners are clear, so the pocket shows round
// them, and the big crystal covers more of its picture's width than the small one does of its own
// quarter cell, standing out at the bottom of the deeper pockets.
TEST_F(WorldArt, GemCrystalsAreCyanAndGlitterInAClearPocket) {
    for (const char* name : {"gem_small", "gem_big"}) {
        SCOPED_TRACE(name);
        const Sprite& s = Get(name);
        ASSERT_FALSE(s.pixels.empty());
        const engine::Color body = BodyColour(s);
        EXPECT_GT(body.b, body.r + 0.15f);
        EXPECT_GT(body.g, body.r + 0.1f);
        int glints = 0;
        for (const engine::Rgba& px : s.pixels.pixels())
            glints += px.a > 240 && px.r > 225 && px.g > 235 && px.b > 235;
        EXPECT_GE(glints, 3);
        const int w = s.pixels.width(), h = s.pixels.height();
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
            EXPECT_LT(s.pixels.Get(x, y).a, 40) << x << "," << y;
    }
    // Opaque area in square units: the big crystal is several times the small one.
    auto solidArea = [](const Sprite& s) {
        int n = 0;
        for (const engine::Rgba& px : s.pixels.pixels())
            n += px.a > 200;
        return static_cast<float>(n) / (s.pixelsPerUnit * s.pixelsPerUnit);
    };
    EXPECT_GT(solidArea(Get("gem_big")), 2.5f * solidArea(Get("gem_small")));
}
