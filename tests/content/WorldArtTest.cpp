// The world's sprites: every name the prefabs and scenes use is painted at the size and pivot they are
// placed by; the pictures fit the physics they stand for (blades, bit, housing, cab, the open shaft under
// the head frame); the strips that repeat join up; and the ore kinds can be told apart.
#include "content/art/Art.h"
#include "content/prefabs/DrillVehicle.h"
#include "engine/render/Sprite.h"
#include "game/foundation/TypeTile.h"

#include <gtest/gtest.h>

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
        {"sky", {8.0f, 32.0f}, 0.0f, {0.5f, 0.0f}, 8, 8},
        {"hills", {8.0f, 2.0f}, 0.0f, {0.5f, 0.0f}, 16, 16},
        {"headframe", {3.2f, 3.6f}, 0.35f, {0.5f, 0.0f}, 48, 96},
        {"drill_head", {0.8f, 0.8f}, 0.03f, {0.5f, 0.5f}, 96, 128},
        {"drill_body", {0.48f, 0.48f}, 0.1f, {0.5f, 0.5f}, 96, 128},
        {"vacuum_rotor", {0.29f, 0.29f}, 0.04f, {0.5f, 0.5f}, 96, 128},
        {"vacuum_nozzle", {0.63f, 1.22f}, 0.05f, {-1, -1}, 96, 128},
        {"jackhammer", {0.45f, 0.99f}, 0.05f, {-1, -1}, 96, 128},
        {"jackhammer_bit", {0.26f, 0.97f}, 0.05f, {-1, -1}, 96, 128},
    };
    for (int i = 1; i <= 5; ++i)
        cases.push_back({"shovel_" + std::to_string(i), {0.72f, 0.25f}, 0.03f, {-1, -1}, 96, 128});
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

TEST_F(WorldArt, BodyHeadAndVacuumFitTheVehicle) {
    using S = content::DrillVehicleSpec;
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
    // The drill starts at (0, 1), 0.4 round: up to its top and a little over, the column over the
    // shaft is clear.
    const Sprite& frame = Get("headframe");
    for (float y = 0.0f; y <= 1.6f; y += 0.05f)
        for (float x = -0.45f; x <= 0.45f; x += 0.05f)
            ASSERT_EQ(AlphaAt(frame, {x, y}), 0) << x << "," << y;
    // It does stand: legs at the foot on both sides and a wheel on top.
    EXPECT_GT(AlphaAt(frame, {-0.6f, 0.5f}), 200);
    EXPECT_GT(AlphaAt(frame, {0.6f, 0.5f}), 200);
    EXPECT_GT(AlphaAt(frame, {0.0f, 3.5f}), 200);
}

TEST_F(WorldArt, RepeatingStripsJoinUp) {
    // Across the seam (last column to first) the picture changes no more than between neighbouring
    // columns inside it.
    for (const char* name : {"grass", "hills"}) {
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
