// The shovel and bit tiers. Each tier is told apart first by its metal (a shovel: rusty iron, steel,
// gold, blue steel, then black steel crusted with diamonds; a bit: steel, bronze, gold, blue steel,
// diamond-set gunmetal, then a glowing violet alloy), then by a count the eye can read close up (the
// shovel's rivets, one per tier; the rings round the bit's rod, one per tier above the first) and, for
// the bits, by the shape of the point (a flat chisel, one point, two teeth, a crown of three, a round
// nose, a barbed spear).
#include "content/art/Tools.h"

#include "content/art/Motifs.h"
#include "content/art/Noise.h"
#include "content/art/OrePalette.h"
#include "content/art/Solids.h"
#include "content/prefabs/DrillVehicle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace content::art {

namespace {

const Tone kSteel = Tones(0xe6ebf0, 0xa3acb8, 0x5b636f);
const Tone kDarkSteel = DarkSteel();

// A cylinder seen from the side, its axis vertical: lit down its left, shaded down its right.
void Cylinder(Painter& p, const Shape& s, const Tone& t, float rim) {
    const Bounds& b = s.bounds();
    if (rim > 0.0f) Rim(p, s, rim, RimOf(t));
    const Gradient across{{0.0f, t.base}, {0.22f, Lighter(t.light, 0.2f)}, {0.5f, t.base}, {1.0f, t.dark}};
    FillSolid(p, s, across.Linear({b.min.x, 0.0f}, {b.max.x, 0.0f}));
}

struct BladeLook {
    Tone body;
    Tone edge;
    float rust;    // 0..1 of rust blotches
    bool diamonds; // the cutting edge a crust of diamonds
};

const BladeLook& BladeOf(int tier) {
    static const BladeLook looks[kShovelTiers] = {
        {Tones(0xc49272, 0x8c5e42, 0x553425), Tones(0xc9b3a0, 0x9c8674, 0x64503f), 0.9f, false}, // rusty iron
        {Tones(0xe2e8ee, 0x9ea8b4, 0x5c6571), Tones(0xffffff, 0xd6dde5, 0x8a95a2), 0.0f, false}, // steel
        {Tones(0xffe08a, 0xdc9a32, 0x8e5812), Tones(0xfff7cf, 0xffd560, 0xb98418), 0.0f, false}, // gold
        {Tones(0x8ec4ff, 0x3a6fd6, 0x1b3484), Tones(0xe6f8ff, 0x8ee2ff, 0x3a8cc4), 0.0f, false}, // blue steel
        {Tones(0x6d6a86, 0x35334a, 0x17161f), Tones(0xf2feff, 0x9af0ff, 0x2c9cc8), 0.0f, true},  // diamond
    };
    return looks[std::clamp(tier, 1, kShovelTiers) - 1];
}

struct BitLook {
    Tone metal;           // the chisel
    Tone accent;          // the collar and the rings round the rod
    Color hard;           // the hardened point
    Color edge;           // the ground edge along the bottom
    bool stripes = false; // the collar striped
    bool gems = false;    // diamonds set along the edge
    bool glow = false;    // the point and the rings glow
    // Facet lines down the chisel (units).
    std::vector<std::pair<Vector2, Vector2>> facets;
};

const BitLook& BitOf(int tier) {
    static const BitLook looks[kBitTiers] = {
        // Steel, the flat chisel.
        {.metal = kSteel,
         .accent = kDarkSteel,
         .hard = kDarkSteel.base,
         .edge = kSteel.light,
         .facets = {{{-0.06f, 0.1f}, {-0.025f, -0.18f}}, {{0.06f, 0.1f}, {0.025f, -0.18f}}}},
        // Bronze, one point.
        {.metal = Tones(0xf6c08a, 0xc77a3e, 0x6b3818),
         .accent = Tones(0xd9a070, 0x8a4a22, 0x47220c),
         .hard = Hex(0x7a3f1a),
         .edge = Hex(0xffe2c0),
         .facets = {{{-0.06f, 0.1f}, {0.0f, -0.18f}}, {{0.06f, 0.1f}, {0.0f, -0.18f}}}},
        // Gold with red rings, two teeth.
        {.metal = Tones(0xfff3a6, 0xf2c232, 0x9a6410),
         .accent = Tones(0xff8a73, 0xd8402c, 0x7e1a12),
         .hard = Hex(0xa86c12),
         .edge = Hex(0xfffbe0),
         .facets = {{{-0.05f, 0.1f}, {-0.07f, -0.18f}},
                    {{0.05f, 0.1f}, {0.07f, -0.18f}},
                    {{0.0f, 0.06f}, {0.0f, -0.1f}}}},
        // Blue steel under a striped collar, a crown of three teeth.
        {.metal = Tones(0xa8d6ff, 0x4a86e8, 0x1d3d8e),
         .accent = Tones(0xffffff, 0xd6e4f0, 0x7d8ea4),
         .hard = Hex(0x1d3d8e),
         .edge = Hex(0xeaf8ff),
         .stripes = true,
         .facets = {{{-0.05f, 0.1f}, {-0.085f, -0.18f}},
                    {{0.0f, 0.1f}, {0.0f, -0.18f}},
                    {{0.05f, 0.1f}, {0.085f, -0.18f}}}},
        // Gunmetal set with diamonds round its nose.
        {.metal = Tones(0x9ca2b6, 0x4b5064, 0x232634),
         .accent = ColorsOf(game::TypeTile::Diamond).ore,
         .hard = Hex(0x2a2d3c),
         .edge = Hex(0xd8f6ff),
         .gems = true,
         .facets = {{{-0.05f, 0.1f}, {-0.06f, -0.14f}}, {{0.05f, 0.1f}, {0.06f, -0.14f}}}},
        // A violet alloy glowing pink, the barbed spear.
        {.metal = Tones(0xc7a4ff, 0x7444d8, 0x2e1670),
         .accent = Tones(0xffe8ff, 0xff6ae6, 0xa01f8e),
         .hard = Hex(0xff7ae8),
         .edge = Hex(0xfff0ff),
         .glow = true,
         .facets = {{{-0.07f, 0.1f}, {0.0f, -0.18f}}, {{0.07f, 0.1f}, {0.0f, -0.18f}}}},
    };
    return looks[std::clamp(tier, 1, kBitTiers) - 1];
}

} // namespace

std::vector<Vector2> Place::P(const std::vector<Vector2>& world) const {
    std::vector<Vector2> out;
    out.reserve(world.size());
    for (const Vector2& w : world)
        out.push_back(P(w));
    return out;
}

Shape OutlineShape(const Place& at, const std::vector<Vector2>& outline) {
    Shape shape = Convex(at.P(outline));
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[(i + n - 1) % n], b = outline[i], c = outline[(i + 1) % n];
        const Vector2 in = b - a, out = c - b;
        // The notch's sides run on past the hull, so that its mouth lies far from the outline.
        if (in.x * out.y - in.y * out.x < 0.0f)
            shape = shape - Convex(at.P(std::vector<Vector2>{b + (a - b) * 3.0f, b, b + (c - b) * 3.0f}));
    }
    return shape;
}

Tone ShovelMetal(int tier) {
    return BladeOf(tier).body;
}

void PaintShovel(Painter& p, const Place& at, int tier) {
    using S = DrillVehicleFigures;
    const BladeLook& look = BladeOf(tier);
    const Vector2 c = at.P(0.0f, 0.0f);
    const Shape blade = OutlineShape(at, ShovelOutline());
    Rim(p, blade, at.Px(1.3f), RimOf(look.body));
    const Gradient dome{{0.0f, look.body.light}, {0.55f, look.body.base}, {1.0f, look.body.dark}};
    FillSolid(p, blade, dome.Radial(at.P(-0.16f, -0.2f), at.L(0.5f)));
    p.Clip(blade);
    // The blade is pressed with a fold down its middle: the half turned from the light is darker.
    FillSolid(p, Convex({at.P(0.0f, -0.1f), at.P(0.5f, -0.1f), at.P(0.5f, -0.5f), at.P(0.0f, -0.5f)}),
              WithAlpha(look.body.dark, 0.35f));
    FillSolid(p, Shape::Path({at.P(-0.004f, -0.18f), at.P(-0.004f, -0.33f)}, at.Px(1.2f)),
              WithAlpha(look.body.light, 0.8f));
    if (look.rust > 0.0f) {
        const Noise n(400u + static_cast<uint32_t>(tier));
        const Color rust = Hex(0x9a4a1c);
        const float grain = at.Px(5.0f);
        FillSolid(p, blade, [&](Vector2 q) {
            const float v = n.Fbm((q - c) / grain, 2);
            return WithAlpha(rust, std::clamp((v - 0.52f) * 4.0f, 0.0f, 1.0f) * look.rust);
        });
    }
    // The cutting edge: a band of harder metal along the tip's arc.
    const float inner = at.L(S::kBladeRadius - (look.diamonds ? 0.075f : 0.06f));
    const Shape band = blade - Shape::Circle(c, inner);
    const Gradient bright{{0.0f, look.edge.light}, {0.6f, look.edge.base}, {1.0f, look.edge.dark}};
    FillSolid(p, band, bright.Radial(at.P(-0.2f, -0.25f), at.L(0.55f)));
    p.Stroke(Shape::Circle(c, inner), at.Px(1.2f), WithAlpha(Mix(look.body.dark, kInk, 0.5f), 0.9f));
    p.Stroke(Shape::Circle(c, inner + at.Px(1.4f)), at.Px(0.8f),
             WithAlpha(Lighter(look.edge.light, 0.5f), 0.6f));
    if (look.diamonds) {
        // A crust of cut stones along the whole edge, big ones between small ones.
        const Tone gem = ColorsOf(game::TypeTile::Diamond).ore;
        for (int k = -4; k <= 4; ++k) {
            const float a = static_cast<float>(k) * 0.24f;
            const bool big = k % 2 == 0;
            const Vector2 dir{std::sin(a), std::cos(a)};
            const Vector2 spot = c + dir * at.L(S::kBladeRadius - (big ? 0.036f : 0.03f));
            Crystal(p, spot, at.Px(big ? 5.2f : 3.4f), -a, gem, at.Px(0.9f), 0.8f);
        }
        Sparkle(p, at.P(-0.16f, -0.33f), at.Px(7.0f));
    }
    p.ClearClip();
    // One rivet for each tier where the blade meets its socket, in a row round the root.
    const float spread = 0.2f;
    for (int k = 0; k < tier; ++k) {
        const float a = (static_cast<float>(k) - static_cast<float>(tier - 1) * 0.5f) * spread;
        const Vector2 dir{std::sin(a), -std::cos(a)};
        Bolt(p, at.P(dir * 0.258f), at.Px(2.0f), look.diamonds ? kSteel : look.edge);
    }
    p.Bevel(blade, at.Px(2.2f), WithAlpha(Lighter(look.edge.light, 0.4f), 0.85f),
            WithAlpha(look.body.dark, 0.8f));
}

std::vector<Vector2> BitOutline(int tier) {
    switch (std::clamp(tier, 1, kBitTiers)) {
    case 1: // a flat chisel
        return {{-0.05f, -0.18f}, {0.05f, -0.18f}, {0.12f, 0.1f}, {-0.12f, 0.1f}};
    case 2: // one point
        return {{0.0f, -0.18f}, {0.1f, -0.02f}, {0.12f, 0.1f}, {-0.12f, 0.1f}, {-0.1f, -0.02f}};
    case 3: // two teeth
        return {{-0.09f, -0.18f}, {-0.05f, -0.18f}, {0.0f, -0.1f}, {0.05f, -0.18f},
                {0.09f, -0.18f},  {0.12f, 0.1f},    {-0.12f, 0.1f}};
    case 4: // a crown of three teeth
        return {{-0.1f, -0.18f},  {-0.07f, -0.18f}, {-0.043f, -0.12f}, {-0.016f, -0.18f}, {0.016f, -0.18f},
                {0.043f, -0.12f}, {0.07f, -0.18f},  {0.1f, -0.18f},    {0.12f, 0.1f},     {-0.12f, 0.1f}};
    case 5: { // a round nose
        std::vector<Vector2> outline;
        constexpr int kArc = 7;
        for (int k = 0; k < kArc; ++k) {
            const float a = std::numbers::pi_v<float> * (1.0f + static_cast<float>(k) / (kArc - 1));
            outline.push_back({0.12f * std::cos(a), -0.03f + 0.15f * std::sin(a)});
        }
        outline.front().x = -0.12f, outline.back().x = 0.12f;
        outline[kArc / 2] = {0.0f, -0.18f};
        outline.push_back({0.12f, 0.1f});
        outline.push_back({-0.12f, 0.1f});
        return outline;
    }
    default: // a barbed spear
        return {{0.0f, -0.18f}, {0.055f, -0.07f}, {0.085f, -0.09f},  {0.12f, 0.02f},   {0.12f, 0.1f},
                {-0.12f, 0.1f}, {-0.12f, 0.02f},  {-0.085f, -0.09f}, {-0.055f, -0.07f}};
    }
}

void PaintBit(Painter& p, const Place& at, int tier, float rodTop) {
    tier = std::clamp(tier, 1, kBitTiers);
    const BitLook& look = BitOf(tier);
    const std::vector<Vector2> outline = BitOutline(tier);
    const Shape rod = Shape::Box(at.P(-0.04f, rodTop), at.P(0.04f, 0.04f), at.Px(2.0f));
    Cylinder(p, rod, kSteel, at.Px(1.3f));
    // One ring round the rod for each tier above the first.
    for (int k = 0; k + 1 < tier; ++k) {
        const float y = 0.14f + 0.06f * static_cast<float>(k);
        if (y + 0.03f > rodTop) break;
        const Shape ring = Shape::Box(at.P(-0.052f, y + 0.018f), at.P(0.052f, y - 0.018f), at.Px(1.5f));
        Cylinder(p, ring, look.accent, at.Px(1.1f));
        if (look.glow) p.Soft(ring.Grown(at.Px(2.0f)), WithAlpha(look.accent.light, 0.35f), at.Px(2.5f));
    }
    const Shape chisel = OutlineShape(at, outline);
    if (look.glow) {
        // A halo hugging the point, faint and only a few pixels out: the housing still hides it all.
        const float reach = at.Px(3.0f);
        FillSolid(p, chisel.Grown(reach) - chisel, [&](Vector2 q) {
            const float d = std::max(chisel(q), 0.0f) / reach;
            return WithAlpha(look.accent.base, 0.45f * (1.0f - d) * (1.0f - d));
        });
    }
    Rim(p, chisel, at.Px(1.4f), RimOf(look.metal));
    const Gradient across{{0.0f, look.metal.base},
                          {0.25f, Lighter(look.metal.light, 0.2f)},
                          {0.55f, look.metal.base},
                          {1.0f, look.metal.dark}};
    FillSolid(p, chisel, across.Linear(at.P(-0.12f, 0.0f), at.P(0.12f, 0.0f)));
    p.Clip(chisel);
    // A hardened, darker point with a bright ground edge along every face that bites, and facets
    // running down to it.
    FillSolid(p, Shape::Box(at.P(-0.125f, -0.08f), at.P(0.125f, -0.19f)), WithAlpha(look.hard, 0.85f));
    FillSolid(p, chisel - chisel.Moved({0.0f, -at.L(0.025f)}), WithAlpha(look.edge, 0.9f));
    for (const auto& [from, to] : look.facets)
        FillSolid(p, Shape::Path({at.P(from), at.P(to)}, at.Px(1.0f)),
                  WithAlpha(look.glow ? look.accent.light : kInk, look.glow ? 0.6f : 0.35f));
    if (look.glow) {
        // The point burns from within: a hot core fading up the chisel.
        p.Soft(Shape::Ellipse(at.P(0.0f, -0.1f), {at.L(0.07f), at.L(0.1f)}),
               WithAlpha(look.accent.base, 0.8f), at.Px(7.0f));
        p.Soft(Shape::Ellipse(at.P(0.0f, -0.13f), {at.L(0.03f), at.L(0.05f)}),
               WithAlpha(Color::White(), 0.9f), at.Px(3.5f));
    }
    if (look.gems) {
        const Tone gem = look.accent;
        for (int k = -2; k <= 2; ++k) {
            const float a = std::numbers::pi_v<float> * (1.5f + static_cast<float>(k) * 0.2f);
            const Vector2 on{0.095f * std::cos(a), -0.03f + 0.122f * std::sin(a)};
            Crystal(p, at.P(on), at.Px(k == 0 ? 4.2f : 3.4f), -static_cast<float>(k) * 0.35f, gem,
                    at.Px(0.8f), 0.8f);
        }
    }
    const Shape collar = Shape::Box(at.P(-0.13f, 0.105f), at.P(0.13f, 0.055f));
    FillSolid(p, collar, look.accent.base);
    if (tier > 1)
        p.Bevel(collar, at.Px(1.5f), WithAlpha(look.accent.light, 0.8f), WithAlpha(look.accent.dark, 0.8f));
    if (look.stripes) {
        const float period = at.L(0.05f);
        const Bounds& b = collar.bounds();
        for (float x = b.min.x - period; x < b.max.x + period; x += period)
            FillSolid(p,
                      Convex({{x, b.max.y},
                              {x + period * 0.45f, b.max.y},
                              {x + period * 0.85f, b.min.y},
                              {x + period * 0.4f, b.min.y}}),
                      WithAlpha(Hex(0x2f5fc0), 0.9f));
    }
    p.Stroke(collar, at.Px(1.0f), WithAlpha(kInk, 0.7f));
    p.ClearClip();
    p.Bevel(chisel, at.Px(2.0f),
            WithAlpha(look.glow ? Lighter(look.accent.light, 0.3f) : Color::White(), 0.8f),
            WithAlpha(look.metal.dark, 0.7f));
}

} // namespace content::art
