// Procedural art: the world map's sea, its four islands, the route markers between them and the back
// arrow. Each island is a cliff-sided plateau seen from a little above, its top in its own ground (grass,
// sand, snow, dark rock) with its own scenery, set in a ring of shallow water; the markers are a small
// sailing boat and a pennant on a mound.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Gradient.h"
#include "content/art/Motifs.h"
#include "content/art/Noise.h"
#include "content/art/Palette.h"
#include "content/art/Solids.h"
#include "content/art/UiPaint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace content::art {

namespace {

constexpr int kIsland = 400; // pixels across an island's picture
constexpr float kLine = 2.5f;

// One island's looks: the shore ring, the top and the cliff under it.
struct Ground {
    Tone top;
    Tone cliff;
    Color shore;   // the beach or the frozen edge between water and top
    Color shallow; // the water ring round it
    uint32_t seed;
};

// The plateau's outline: an irregular ring squashed to be seen from above at a slant.
std::vector<Vector2> Outline(Vector2 centre, float radius, uint32_t seed, float squash = 0.72f) {
    std::vector<Vector2> points = Blob(centre, radius, 22, 0.16f, seed);
    for (Vector2& q : points)
        q.y = centre.y + (q.y - centre.y) * squash;
    return points;
}

// The plateau: the shallow water, the cliff under the top, the shore and the top itself, with speckles
// of noise in the ground. Returns the top's shape, for the scenery to stand on.
Shape Plateau(Painter& p, const Ground& g) {
    const Vector2 centre{200.0f, 190.0f};
    const Shape top = Shape::Polygon(Outline(centre, 150.0f, g.seed));
    const Shape cliff = top.Moved({0.0f, 34.0f}) | top.Moved({0.0f, 17.0f});
    // Shallow water, soft at its edge, and a line of foam.
    p.Soft(cliff.Grown(34.0f), g.shallow, 24.0f);
    p.Stroke(cliff.Grown(10.0f), 3.0f, WithAlpha(Color::White(), 0.55f));
    ui::DropShadow(p, cliff, 6.0f, 0.3f, 8.0f);
    PaintPart(p, cliff | top, kLine + 1.0f, kInk,
              Gradient{{0.0f, g.cliff.light}, {0.5f, g.cliff.base}, {1.0f, g.cliff.dark}}.Linear({0.0f, 120.0f},
                                                                                                {0.0f, 330.0f}));
    // Strata across the cliff face.
    p.Clip(cliff - top.Grown(1.0f));
    for (int band = 0; band < 3; ++band)
        p.Fill(top.Moved({0.0f, 10.0f + 9.0f * static_cast<float>(band)}) - top.Moved({0.0f, 12.0f + 9.0f * band}),
               WithAlpha(g.cliff.dark, 0.45f));
    p.ClearClip();
    // The shore round the top, then the top, lit from the top-left.
    p.Fill(top, g.shore);
    const Shape inner = top.Grown(-12.0f);
    const Noise noise(g.seed);
    FillSolid(p, inner, [&](Vector2 q) {
        const float n = noise.Fbm(q / 22.0f, 3);
        const float t = std::clamp((q.y - 80.0f) / 200.0f + (q.x - 200.0f) / 900.0f, 0.0f, 1.0f);
        const Color base = t < 0.5f ? Mix(g.top.light, g.top.base, t * 2.0f) : Mix(g.top.base, g.top.dark, t * 2.0f - 1.0f);
        return Mix(base, n > 0.5f ? g.top.light : g.top.dark, std::abs(n - 0.5f) * 0.5f);
    });
    p.Bevel(inner, 5.0f, WithAlpha(Lighter(g.top.light, 0.3f), 0.7f), WithAlpha(g.top.dark, 0.6f));
    p.Bevel(top, 3.0f, WithAlpha(Color::White(), 0.5f), WithAlpha(kInk, 0.3f));
    return inner;
}

// A round-crowned tree: a trunk and three leafy balls.
void Tree(Painter& p, Vector2 base, float size) {
    const Tone leaves = Tones(0x9be66a, 0x3fa535, 0x1d5e20);
    const Tone bark = Tones(0xb98a5a, 0x7a4e2a, 0x4a2c14);
    p.Soft(Shape::Ellipse(base + Vector2(6.0f, 2.0f), {size * 0.7f, size * 0.22f}), WithAlpha(kInk, 0.35f), 5.0f);
    Solid(p, Shape::Box(base - Vector2(size * 0.12f, size * 0.7f), base + Vector2(size * 0.12f, 0.0f), 3.0f), bark,
          kLine);
    const Shape crown = Shape::Circle(base + Vector2(0.0f, -size * 1.15f), size * 0.55f) |
                        Shape::Circle(base + Vector2(-size * 0.38f, -size * 0.8f), size * 0.42f) |
                        Shape::Circle(base + Vector2(size * 0.4f, -size * 0.78f), size * 0.4f);
    Solid(p, crown, leaves, kLine, 4.0f);
    ui::Shine(p, crown, base + Vector2(-size * 0.18f, -size * 1.38f), {size * 0.2f, size * 0.1f}, -0.4f, 0.5f);
}

// A pine: three stacked tiers, snow on each.
void Pine(Painter& p, Vector2 base, float size) {
    const Tone needles = Tones(0x5fae7a, 0x2a6e4c, 0x123c2a);
    p.Soft(Shape::Ellipse(base + Vector2(6.0f, 2.0f), {size * 0.6f, size * 0.18f}), WithAlpha(kInk, 0.35f), 5.0f);
    Solid(p, Shape::Box(base - Vector2(size * 0.1f, size * 0.4f), base + Vector2(size * 0.1f, 0.0f)),
          Tones(0xa87a50, 0x6a4222, 0x3a220e), kLine);
    for (int tier = 0; tier < 3; ++tier) {
        const float w = size * (0.62f - 0.14f * tier), y = base.y - size * (0.3f + 0.42f * tier);
        const Shape t = Convex({{base.x - w, y}, {base.x + w, y}, {base.x, y - size * 0.62f}});
        Solid(p, t, needles, kLine, 3.0f);
        p.Clip(t);
        p.Fill(Convex({{base.x - w * 0.45f, y - size * 0.34f}, {base.x + w * 0.45f, y - size * 0.34f},
                       {base.x, y - size * 0.62f}}),
               Hex(0xf4fbff));
        p.ClearClip();
    }
}

// A cactus: a green column with two arms, ribbed.
void Cactus(Painter& p, Vector2 base, float size) {
    const Tone green = Tones(0xa6e07a, 0x4f9a3a, 0x275a1c);
    p.Soft(Shape::Ellipse(base + Vector2(5.0f, 2.0f), {size * 0.45f, size * 0.14f}), WithAlpha(kInk, 0.35f), 4.0f);
    const Shape body = Shape::Path({base, base + Vector2(0.0f, -size * 1.3f)}, size * 0.34f) |
                       Shape::Path({base + Vector2(0.0f, -size * 0.55f), base + Vector2(-size * 0.42f, -size * 0.6f),
                                    base + Vector2(-size * 0.42f, -size * 0.98f)},
                                   size * 0.22f) |
                       Shape::Path({base + Vector2(0.0f, -size * 0.75f), base + Vector2(size * 0.4f, -size * 0.8f),
                                    base + Vector2(size * 0.4f, -size * 1.12f)},
                                   size * 0.2f);
    Solid(p, body, green, kLine, 3.0f);
    p.Clip(body);
    p.Fill(Shape::Path({base + Vector2(size * 0.06f, -size * 0.08f), base + Vector2(size * 0.06f, -size * 1.25f)}, 2.0f),
           WithAlpha(green.dark, 0.6f));
    p.ClearClip();
}

// A heap of boulders.
void Rocks(Painter& p, Vector2 at, float size, uint32_t seed, const Tone& tone) {
    p.Soft(Shape::Ellipse(at + Vector2(4.0f, size * 0.4f), {size * 1.1f, size * 0.3f}), WithAlpha(kInk, 0.3f), 4.0f);
    Lump(p, at + Vector2(-size * 0.45f, 0.0f), size * 0.6f, seed, tone, kLine);
    Lump(p, at + Vector2(size * 0.5f, size * 0.1f), size * 0.5f, seed + 1, tone, kLine);
    Lump(p, at + Vector2(0.0f, -size * 0.25f), size * 0.7f, seed + 2, tone, kLine);
}

void Publish(Canvas& canvas, const std::string& name) {
    canvas.Publish(name);
}

void GrassIsland() {
    Canvas canvas(kIsland, kIsland, 1.0f);
    Painter& p = canvas.paint();
    Plateau(p, {Tones(0xa6ec6e, 0x5cc245, 0x2f8a2c), Tones(0xc79a66, 0x8a5e36, 0x4e321a), Hex(0xf2dd9a),
                WithAlpha(Hex(0x7fe6f0), 0.75f), 11u});
    // A dirt track to the mine's headframe, flowers, trees.
    p.Fill(Shape::Path({{120.0f, 250.0f}, {170.0f, 215.0f}, {230.0f, 200.0f}, {262.0f, 165.0f}}, 14.0f),
           WithAlpha(Hex(0xc9a064), 0.9f));
    const Tone wood = Tones(0xe0b078, 0xa06a3a, 0x5a3618);
    Solid(p, Shape::Path({{250.0f, 168.0f}, {266.0f, 110.0f}, {282.0f, 168.0f}}, 6.0f), wood, kLine);
    Solid(p, Shape::Circle({266.0f, 112.0f}, 10.0f), Tones(0xdfe6ee, 0x9aa6b4, 0x56606e), kLine);
    Rng rng(5u);
    for (int i = 0; i < 26; ++i) {
        const Vector2 q{90.0f + rng.Next() * 220.0f, 130.0f + rng.Next() * 130.0f};
        const Color petal = i % 3 == 0 ? Hex(0xfff06a) : i % 3 == 1 ? Hex(0xffffff) : Hex(0xff8aa8);
        p.Fill(Shape::Circle(q, 3.0f), petal);
    }
    for (const auto& [at, size] : {std::pair{Vector2{110.0f, 170.0f}, 40.0f}, {Vector2{160.0f, 140.0f}, 34.0f},
                                   {Vector2{300.0f, 215.0f}, 42.0f}, {Vector2{205.0f, 265.0f}, 38.0f},
                                   {Vector2{320.0f, 150.0f}, 30.0f}, {Vector2{88.0f, 232.0f}, 32.0f}})
        Tree(p, at, size);
    Publish(canvas, "island_grass");
}

void DesertIsland() {
    Canvas canvas(kIsland, kIsland, 1.0f);
    Painter& p = canvas.paint();
    Plateau(p, {Tones(0xfff0b0, 0xf2c46a, 0xc88a3a), Tones(0xe0a070, 0xb0683a, 0x6a3818), Hex(0xfff4c8),
                WithAlpha(Hex(0x7fe6f0), 0.75f), 23u});
    // Dune ridges catching the light.
    for (const auto& [a, b, c] : {std::tuple{Vector2{90.0f, 200.0f}, Vector2{150.0f, 170.0f}, Vector2{210.0f, 200.0f}},
                                  {Vector2{200.0f, 245.0f}, Vector2{260.0f, 215.0f}, Vector2{320.0f, 240.0f}},
                                  {Vector2{170.0f, 140.0f}, Vector2{220.0f, 120.0f}, Vector2{275.0f, 138.0f}}}) {
        p.Fill(Shape::Path({a, (a + b) * 0.5f + Vector2(0.0f, -6.0f), b, (b + c) * 0.5f + Vector2(0.0f, -4.0f), c}, 5.0f),
               WithAlpha(Hex(0xfff8d8), 0.85f));
        p.Fill(Shape::Path({a + Vector2(6.0f, 7.0f), b + Vector2(0.0f, 8.0f), c + Vector2(-6.0f, 7.0f)}, 5.0f),
               WithAlpha(Hex(0xc88a3a), 0.5f));
    }
    const Tone stone = Tones(0xd8b89a, 0x9a7a62, 0x5a4434);
    Rocks(p, {115.0f, 150.0f}, 22.0f, 3u, stone);
    Rocks(p, {300.0f, 190.0f}, 26.0f, 9u, stone);
    Rocks(p, {230.0f, 275.0f}, 16.0f, 15u, stone);
    Cactus(p, {165.0f, 225.0f}, 48.0f);
    Cactus(p, {255.0f, 170.0f}, 40.0f);
    Cactus(p, {95.0f, 250.0f}, 32.0f);
    Cactus(p, {325.0f, 265.0f}, 30.0f);
    Publish(canvas, "island_desert");
}

void IceIsland() {
    Canvas canvas(kIsland, kIsland, 1.0f);
    Painter& p = canvas.paint();
    Plateau(p, {Tones(0xffffff, 0xe2eef8, 0xa8c4dc), Tones(0xb8dcf4, 0x6aa6d6, 0x2e5e92), Hex(0xcfeaff),
                WithAlpha(Hex(0xa8e8ff), 0.8f), 37u});
    // Sheets of blue ice with their cracks and glints.
    const Tone ice = Tones(0xd8f6ff, 0x7cc8f0, 0x3a7cc0);
    for (const auto& [at, r, seed] : {std::tuple{Vector2{150.0f, 220.0f}, 40.0f, 3u}, {Vector2{270.0f, 160.0f}, 30.0f, 8u},
                                      {Vector2{285.0f, 250.0f}, 24.0f, 13u}}) {
        std::vector<Vector2> sheet = Blob(at, r, 9, 0.3f, seed);
        for (Vector2& q : sheet)
            q.y = at.y + (q.y - at.y) * 0.6f;
        const Shape s = Shape::Polygon(sheet);
        Solid(p, s, ice, 1.5f, 3.0f);
        p.Clip(s);
        p.Fill(Shape::Path({at + Vector2(-r * 0.6f, -4.0f), at + Vector2(0.0f, 3.0f), at + Vector2(r * 0.5f, -6.0f)}, 1.5f),
               WithAlpha(Color::White(), 0.8f));
        p.ClearClip();
        Sparkle(p, at + Vector2(-r * 0.3f, -r * 0.25f), 9.0f);
    }
    for (const auto& [at, size] : {std::pair{Vector2{100.0f, 180.0f}, 44.0f}, {Vector2{135.0f, 145.0f}, 36.0f},
                                   {Vector2{215.0f, 130.0f}, 40.0f}, {Vector2{325.0f, 205.0f}, 42.0f},
                                   {Vector2{220.0f, 280.0f}, 38.0f}, {Vector2{95.0f, 250.0f}, 30.0f}})
        Pine(p, at, size);
    Publish(canvas, "island_ice");
}

void LavaIsland() {
    Canvas canvas(kIsland, kIsland, 1.0f);
    Painter& p = canvas.paint();
    const Shape top = Plateau(p, {Tones(0x6a5a64, 0x3e3440, 0x1e181e), Tones(0x5a4448, 0x342628, 0x160e10),
                                  Hex(0x2a2024), WithAlpha(Hex(0xff9a5a), 0.45f), 51u});
    // Glowing cracks: a soft glow, then the hot line.
    p.Clip(top);
    for (const std::vector<Vector2>& crack :
         {std::vector<Vector2>{{80.0f, 200.0f}, {120.0f, 210.0f}, {150.0f, 240.0f}, {200.0f, 250.0f}},
          std::vector<Vector2>{{230.0f, 260.0f}, {270.0f, 240.0f}, {320.0f, 250.0f}},
          std::vector<Vector2>{{150.0f, 150.0f}, {175.0f, 180.0f}, {170.0f, 215.0f}},
          std::vector<Vector2>{{290.0f, 150.0f}, {310.0f, 185.0f}, {345.0f, 200.0f}}}) {
        p.Soft(Shape::Path(crack, 16.0f), WithAlpha(Hex(0xff5a1a), 0.6f), 8.0f);
        p.Fill(Shape::Path(crack, 5.0f), Hex(0xffb030));
        p.Fill(Shape::Path(crack, 2.0f), Hex(0xfff0a0));
    }
    p.ClearClip();
    // The volcano: a dark cone with a glowing crater and lava running down.
    const Vector2 peak{228.0f, 92.0f};
    const Shape cone = Convex({{160.0f, 200.0f}, {300.0f, 200.0f}, {peak.x + 26.0f, peak.y}, {peak.x - 26.0f, peak.y}});
    p.Soft(Shape::Ellipse({236.0f, 204.0f}, {80.0f, 14.0f}), WithAlpha(kInk, 0.4f), 8.0f);
    Solid(p, cone, Tones(0x74646c, 0x40343a, 0x1c1418), kLine + 0.5f, 4.0f);
    p.Clip(cone);
    p.Soft(Shape::Path({{peak.x - 6.0f, peak.y}, {peak.x - 14.0f, 140.0f}, {peak.x - 30.0f, 198.0f}}, 16.0f),
           WithAlpha(Hex(0xff6a1a), 0.7f), 6.0f);
    p.Fill(Shape::Path({{peak.x - 6.0f, peak.y}, {peak.x - 14.0f, 140.0f}, {peak.x - 30.0f, 198.0f}}, 6.0f), Hex(0xffc040));
    p.Fill(Shape::Path({{peak.x + 10.0f, peak.y}, {peak.x + 20.0f, 150.0f}}, 4.0f), Hex(0xff9a2a));
    p.ClearClip();
    const Shape crater = Shape::Ellipse(peak, {26.0f, 8.0f});
    p.Soft(crater.Grown(12.0f), WithAlpha(Hex(0xff7a2a), 0.7f), 10.0f);
    PaintPart(p, crater, kLine, kInk, [](Vector2) { return Hex(0xffd050); });
    // Smoke puffs drifting up out of the crater.
    for (const auto& [at, r] : {std::pair{Vector2{236.0f, 66.0f}, 15.0f}, {Vector2{250.0f, 44.0f}, 19.0f},
                                {Vector2{270.0f, 22.0f}, 16.0f}})
        p.Soft(Shape::Circle(at, r), WithAlpha(Hex(0x9a9096), 0.8f), 8.0f);
    Rocks(p, {110.0f, 160.0f}, 18.0f, 4u, Tones(0x7a6a72, 0x4a3e46, 0x221a20));
    Rocks(p, {320.0f, 225.0f}, 20.0f, 7u, Tones(0x7a6a72, 0x4a3e46, 0x221a20));
    Publish(canvas, "island_lava");
}

// The sea behind the pages: deep at the bottom, lighter towards the top, with rows of small wave crests.
void Sea() {
    Canvas canvas(270, 480, 1.0f);
    Painter& p = canvas.paint();
    p.Fill(Shape::Box({0.0f, 0.0f}, {270.0f, 480.0f}),
           ui::Vertical(0.0f, 480.0f, {{0.0f, Hex(0x5ec8ec)}, {0.5f, Hex(0x2e8ed0)}, {1.0f, Hex(0x1a5aa0)}}));
    const Noise noise(77u);
    FillSolid(p, Shape::Box({0.0f, 0.0f}, {270.0f, 480.0f}), [&](Vector2 q) {
        const float n = noise.Fbm(q / Vector2(40.0f, 18.0f), 3);
        return WithAlpha(n > 0.5f ? Hex(0x8ae4ff) : Hex(0x104a88), std::abs(n - 0.5f) * 0.35f);
    });
    Rng rng(9u);
    for (int i = 0; i < 46; ++i) {
        const Vector2 at{rng.Next() * 260.0f + 5.0f, rng.Next() * 470.0f + 5.0f};
        const float w = 6.0f + rng.Next() * 7.0f;
        p.Fill(Shape::Path({at + Vector2(-w, 2.0f), at, at + Vector2(w, 2.0f)}, 1.6f),
               WithAlpha(Color::White(), 0.35f + 0.25f * (1.0f - at.y / 480.0f)));
    }
    canvas.Publish("worldmap_sea");
}

// The route's start beside an island: a little sailing boat on its wake.
void Boat() {
    Canvas canvas(128, 128, 1.0f);
    Painter& p = canvas.paint();
    p.Soft(Shape::Ellipse({64.0f, 104.0f}, {48.0f, 9.0f}), WithAlpha(Color::White(), 0.7f), 6.0f);
    const Shape hull = Convex({{18.0f, 84.0f}, {110.0f, 84.0f}, {92.0f, 104.0f}, {34.0f, 104.0f}});
    const Shape mast = Shape::Box({61.0f, 20.0f}, {67.0f, 86.0f}, 2.0f);
    const Shape sail = Convex({{70.0f, 24.0f}, {70.0f, 78.0f}, {104.0f, 78.0f}});
    const Shape jib = Convex({{58.0f, 32.0f}, {58.0f, 78.0f}, {28.0f, 78.0f}});
    FillSolid(p, (hull | mast | sail | jib).Grown(4.0f), kInk);
    Solid(p, mast, Tones(0xd8a870, 0x9a6a3a, 0x5a3a1a), 0.0f, 1.5f);
    Solid(p, sail, Tones(0xffffff, 0xf0ece2, 0xb8b0a0), kLine, 3.0f);
    Solid(p, jib, Tones(0xffb8a0, 0xf06a4a, 0xa83a22), kLine, 3.0f);
    Solid(p, hull, Tones(0xf0a060, 0xb8652e, 0x6a3414), kLine, 3.0f);
    p.Fill(Shape::Box({26.0f, 88.0f}, {102.0f, 91.0f}), WithAlpha(Hex(0xffe0a0), 0.8f));
    ui::CastShadow(canvas.bitmap(), 2, 4, 2, 0.3f);
    canvas.Publish("marker_boat");
}

// The route's end on an island: a red pennant on a pole planted in a grassy mound.
void Flag() {
    Canvas canvas(128, 128, 1.0f);
    Painter& p = canvas.paint();
    const Shape mound = Shape::Ellipse({60.0f, 108.0f}, {40.0f, 12.0f});
    const Shape pole = Shape::Box({44.0f, 16.0f}, {51.0f, 108.0f}, 2.0f);
    const Shape cloth = Shape::Polygon({{51.0f, 18.0f}, {108.0f, 30.0f}, {90.0f, 40.0f}, {106.0f, 52.0f}, {51.0f, 60.0f}});
    FillSolid(p, (mound | pole | cloth).Grown(4.0f), kInk);
    Solid(p, mound, Tones(0xa6ec6e, 0x5cc245, 0x2f8a2c), kLine, 3.0f);
    Solid(p, pole, Tones(0xffffff, 0xd8dde4, 0x8a94a2), 0.0f, 1.5f);
    Solid(p, cloth, Tones(0xff9a80, 0xe5402f, 0x9a1d1a), kLine, 3.0f);
    Solid(p, Shape::Circle({47.5f, 14.0f}, 6.0f), Tones(0xfff29a, 0xf8bf26, 0xc47f10), kLine, 2.0f);
    ui::CastShadow(canvas.bitmap(), 2, 4, 2, 0.3f);
    canvas.Publish("marker_flag");
}

// Back to the island pages: a white arrow pointing left, rimmed in ink like the other button symbols.
void BackArrow() {
    Canvas canvas(128, 128, 1.0f);
    Painter& p = canvas.paint();
    const Shape arrow =
        Shape::Polygon({{17.0f, 64.0f}, {62.0f, 20.0f}, {62.0f, 46.0f}, {108.0f, 46.0f}, {108.0f, 82.0f},
                        {62.0f, 82.0f}, {62.0f, 108.0f}})
            .Grown(3.5f);
    const Bounds& b = arrow.bounds();
    PaintPart(p, arrow, 5.0f, kInk,
              Gradient{{0.0f, Hex(0xffffff)}, {0.6f, Hex(0xf2f4f7)}, {1.0f, Hex(0xb9c3d1)}}.Linear(b.min, {b.min.x, b.max.y}),
              4.0f, WithAlpha(Color::White(), 0.9f), WithAlpha(Hex(0xb9c3d1), 0.9f));
    ui::CastShadow(canvas.bitmap(), 2, 4, 2, 0.35f);
    canvas.Publish("icon_back");
}

} // namespace

void AddIslandArt() {
    Sea();
    GrassIsland();
    DesertIsland();
    IceIsland();
    LavaIsland();
    Boat();
    Flag();
    BackArrow();
}

} // namespace content::art
