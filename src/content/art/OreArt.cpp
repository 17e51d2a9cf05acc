// The loose ore pieces: a 22 x 22 chunk of each kind (a third of a cell, the size of the piece's box),
// in the colours of the tile it broke from. Every kind has a shape of its own as well as its colour, so
// a heap in the shaft still reads at a glance: clods, angular rock, coal lumps, gold nuggets and five
// different cuts of gem.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Motifs.h"
#include "content/art/Noise.h"
#include "content/art/OrePalette.h"
#include "content/art/Solids.h"

#include <cmath>
#include <string>

namespace content::art {

namespace {

using game::TypeTile;

constexpr int kPiece = 22;
constexpr float kPieceUnit = 64.0f; // 22 px is 0.34 units, the piece's box
const Vector2 kMid{11.0f, 11.0f};

// A convex cut stone: facets fanned out from a point a little towards the light, each shaded by the way
// its outer edge faces, with an optional flat table in the middle.
void Facets(Painter& p, const std::vector<Vector2>& v, Vector2 centre, const Tone& tone, float table) {
    const Shape gem = Shape::Polygon(v);
    Rim(p, gem, 1.0f, RimOf(tone));
    float reach = 0.0f;
    for (const Vector2& q : v)
        reach = std::max(reach, glm::length(q - centre));
    const Vector2 apex = centre + kToLight * (reach * 0.16f);
    std::vector<Color> facet;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector2 e = v[(i + 1) % v.size()] - v[i];
        Vector2 n = glm::normalize(Vector2(e.y, -e.x));
        if (glm::dot(n, (v[i] + v[(i + 1) % v.size()]) * 0.5f - centre) < 0.0f) n = -n;
        const float lit = glm::dot(n, kToLight);
        facet.push_back(lit > 0.0f ? Mix(tone.base, tone.light, std::min(1.0f, lit * 1.15f))
                                   : Mix(tone.base, tone.dark, std::min(1.0f, -lit * 1.25f)));
    }
    std::vector<Vector2> inner;
    for (const Vector2& q : v)
        inner.push_back(apex + (q - centre) * table);
    const Shape top = Shape::Polygon(inner);
    const Color topColor = Lighter(Mix(tone.base, tone.light, 0.55f), 0.1f);
    const auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    const float winding = cross(v[0] - apex, v[1] - apex) > 0.0f ? 1.0f : -1.0f;
    FillSolid(p, gem, [&](Vector2 q) {
        Color face = facet[0];
        for (size_t i = 0; i < v.size(); ++i) {
            const Vector2 a = v[i] - apex, b = v[(i + 1) % v.size()] - apex, d = q - apex;
            if (cross(a, d) * winding >= 0.0f && cross(d, b) * winding >= 0.0f) {
                face = facet[i];
                break;
            }
        }
        return table > 0.0f ? Mix(face, topColor, std::clamp(0.5f - top(q), 0.0f, 1.0f)) : face;
    });
    p.Bevel(gem, 1.2f, WithAlpha(Lighter(tone.light, 0.5f), 0.8f), WithAlpha(tone.dark, 0.5f));
}

// A rough chip of host rock that crystals grow out of.
void RockBase(Painter& p, Vector2 centre, Vector2 radii, uint32_t seed) {
    const Tone rock = ColorsOf(TypeTile::Iron).ground;
    std::vector<Vector2> blob = Blob(centre, 1.0f, 7, 0.25f, seed);
    for (Vector2& q : blob)
        q = centre + (q - centre) * radii;
    const Shape chip = Shape::Polygon(blob).Grown(0.5f);
    Rim(p, chip, 1.0f, RimOf(rock));
    const Gradient dome{{0.0f, rock.light}, {0.55f, rock.base}, {1.0f, rock.dark}};
    FillSolid(p, chip, dome.Radial(centre + kToLight * radii.x * 0.5f, radii.x * 1.6f));
    p.Bevel(chip, 1.2f, WithAlpha(rock.light, 0.8f), WithAlpha(rock.dark, 0.7f));
}

// A clod of earth with crumbs and a pebble in it.
void Dirt(Painter& p, const OreColors& c) {
    const Shape clod = Shape::Polygon(Blob(kMid, 7.6f, 9, 0.22f, 11u)).Grown(1.4f);
    Rim(p, clod, 1.0f, RimOf(c.ground));
    const Gradient dome{{0.0f, c.ground.light}, {0.5f, c.ground.base}, {1.0f, c.ground.dark}};
    FillSolid(p, clod, dome.Radial(kMid + Vector2(-3.0f, -3.5f), 13.0f));
    p.Clip(clod);
    Rng rng(12u);
    for (int i = 0; i < 9; ++i) {
        const Vector2 at = kMid + Vector2(rng.Range(-6.5f, 6.5f), rng.Range(-6.5f, 6.5f));
        FillSolid(p, Shape::Circle(at, rng.Range(0.5f, 0.9f)),
                  i % 3 ? WithAlpha(c.ground.dark, 0.8f) : WithAlpha(c.ground.light, 0.8f));
    }
    p.ClearClip();
    Pebble(p, kMid + Vector2(2.5f, 2.5f), {2.6f, 2.0f}, c.ore, 0.8f);
    Pebble(p, kMid + Vector2(-3.5f, 3.0f), {1.5f, 1.2f}, c.ore, 0.7f);
    p.Bevel(clod, 1.8f, WithAlpha(c.ground.light, 0.75f), WithAlpha(kInk, 0.35f));
}

// An angular chip of grey rock with a fissure across it.
void Stone(Painter& p, const OreColors& c) {
    const Shape chip = Shape::Polygon(Blob(kMid, 10.0f, 7, 0.18f, 21u));
    Rim(p, chip, 1.0f, RimOf(c.ground));
    const Gradient dome{{0.0f, c.ore.light}, {0.45f, c.ground.light}, {1.0f, c.ground.dark}};
    FillSolid(p, chip, dome.Radial(kMid + Vector2(-3.0f, -3.0f), 14.0f));
    p.Clip(chip);
    const std::vector<Vector2> crack{{4.0f, 13.0f}, {9.0f, 11.5f}, {12.5f, 14.5f}, {17.0f, 13.0f}};
    FillSolid(p, Shape::Path(crack, 1.0f).Moved({0.7f, 0.7f}), WithAlpha(c.ore.light, 0.6f));
    FillSolid(p, Shape::Path(crack, 1.1f), WithAlpha(Mix(c.ground.dark, kInk, 0.4f), 0.9f));
    p.ClearClip();
    p.Bevel(chip, 2.2f, WithAlpha(c.ore.light, 0.9f), WithAlpha(c.ground.dark, 0.8f));
}

// Two glossy black lumps stuck together.
void Coal(Painter& p, const OreColors& c) {
    Lump(p, kMid + Vector2(2.0f, 2.0f), 8.0f, 31u, c.ore);
    Lump(p, kMid + Vector2(-2.0f, -1.6f), 8.4f, 32u, c.ore);
    Sparkle(p, kMid + Vector2(-4.5f, -4.5f), 2.2f);
}

// A chip of rock flecked with rust-orange ore.
void Iron(Painter& p, const OreColors& c) {
    const Shape chip = Shape::Polygon(Blob(kMid, 10.0f, 7, 0.16f, 41u));
    Rim(p, chip, 1.0f, RimOf(c.ground));
    const Gradient dome{{0.0f, c.ground.light}, {0.5f, c.ground.base}, {1.0f, c.ground.dark}};
    FillSolid(p, chip, dome.Radial(kMid + Vector2(-3.0f, -3.0f), 14.0f));
    p.Bevel(chip, 1.8f, WithAlpha(c.ground.light, 0.9f), WithAlpha(c.ground.dark, 0.8f));
    p.Clip(chip);
    FillSolid(p, Shape::Path({{3.0f, 9.0f}, {11.0f, 12.0f}, {19.0f, 9.5f}}, 4.0f),
              WithAlpha(c.ore.dark, 0.45f));
    p.ClearClip();
    Fleck(p, kMid + Vector2(-3.5f, -1.5f), 3.2f, 42u, c.ore);
    Fleck(p, kMid + Vector2(3.5f, -2.5f), 2.7f, 43u, c.ore);
    Fleck(p, kMid + Vector2(1.0f, 4.0f), 3.0f, 44u, c.ore);
}

// A fat gold nugget with a small one fused to it.
void Gold(Painter& p, const OreColors& c) {
    Nugget(p, kMid + Vector2(4.0f, 4.2f), 4.0f, 52u, c.ore);
    Nugget(p, kMid + Vector2(-0.6f, -0.5f), 8.9f, 51u, c.ore);
    Sparkle(p, kMid + Vector2(-4.0f, -4.5f), 2.6f);
}

// The classic brilliant: a flat crown over a pointed pavilion, its facets in flat light and shade.
void Brilliant(Painter& p, const OreColors& c) {
    const Tone& t = c.ore;
    const float r = 10.2f;
    const Vector2 o = kMid + Vector2(0.0f, -0.6f);
    const Vector2 tl = o + Vector2(-0.5f, -0.62f) * r, tr = o + Vector2(0.5f, -0.62f) * r;
    const Vector2 l = o + Vector2(-0.98f, -0.18f) * r, rr = o + Vector2(0.98f, -0.18f) * r;
    const Vector2 gl = o + Vector2(-0.36f, -0.18f) * r, gr = o + Vector2(0.36f, -0.18f) * r;
    const Vector2 b = o + Vector2(0.0f, 0.95f) * r;
    const Shape gem = Shape::Polygon({tl, tr, rr, b, l});
    Rim(p, gem, 1.0f, RimOf(t));
    struct Face {
        std::vector<Vector2> pts;
        Color color;
    };
    const Face faces[] = {
        {{l, tl, gl}, Mix(t.base, t.light, 0.8f)},
        {{tl, tr, gr, gl}, Lighter(t.light, 0.3f)},
        {{tr, rr, gr}, t.base},
        {{l, gl, b}, Mix(t.base, t.light, 0.35f)},
        {{gl, gr, b}, Mix(t.base, t.dark, 0.2f)},
        {{gr, rr, b}, t.dark},
    };
    FillSolid(p, gem, t.base);
    p.Clip(gem);
    for (const Face& f : faces)
        FillSolid(p, Shape::Polygon(f.pts).Grown(0.3f), f.color);
    const Color line = WithAlpha(Lighter(t.light, 0.6f), 0.7f);
    for (const auto& seg :
         {std::vector<Vector2>{l, rr}, std::vector<Vector2>{gl, b}, std::vector<Vector2>{gr, b},
          std::vector<Vector2>{tl, gl}, std::vector<Vector2>{tr, gr}})
        FillSolid(p, Shape::Path(seg, 0.6f), line);
    p.ClearClip();
    p.Bevel(gem, 1.0f, WithAlpha(Color::White(), 0.6f), WithAlpha(t.dark, 0.5f));
    Sparkle(p, tl + Vector2(1.5f, 1.0f), 3.0f);
}

// A fat six-sided gem, standing up.
void Hexagon(Painter& p, const OreColors& c) {
    Crystal(p, kMid, 9.6f, 0.0f, c.ore, 1.0f, 0.98f);
}

// An emerald cut: a tall oblong with its corners taken off and a wide table.
void Emerald(Painter& p, const OreColors& c) {
    const float w = 7.2f, h = 9.0f, k = 2.8f;
    std::vector<Vector2> v{{-w + k, -h}, {w - k, -h}, {w, -h + k}, {w, h - k},
                           {w - k, h},   {-w + k, h}, {-w, h - k}, {-w, -h + k}};
    for (Vector2& q : v)
        q = kMid + Vector2(q.x * std::cos(0.18f) - q.y * std::sin(0.18f),
                           q.x * std::sin(0.18f) + q.y * std::cos(0.18f));
    Facets(p, v, kMid, c.ore, 0.55f);
    Sparkle(p, kMid + Vector2(-3.0f, -4.5f), 2.4f);
}

// Three slim crystals growing out of a chip of rock.
void Cluster(Painter& p, const OreColors& c) {
    RockBase(p, kMid + Vector2(0.0f, 6.2f), {8.5f, 3.8f}, 61u);
    Crystal(p, kMid + Vector2(-4.6f, 0.6f), 5.4f, -0.5f, c.ore, 1.0f, 0.55f);
    Crystal(p, kMid + Vector2(4.8f, 1.2f), 5.0f, 0.55f, c.ore, 1.0f, 0.55f);
    Crystal(p, kMid + Vector2(0.0f, -2.4f), 7.6f, 0.05f, c.ore, 1.0f, 0.52f);
}

// A rough diamond as it comes out of the rock: an eight-sided crystal seen from its point.
void Octahedron(Painter& p, const OreColors& c) {
    const std::vector<Vector2> v{kMid + Vector2(-1.0f, -10.0f), kMid + Vector2(6.4f, -3.5f),
                                 kMid + Vector2(8.2f, 1.5f),    kMid + Vector2(1.0f, 10.0f),
                                 kMid + Vector2(-6.6f, 4.5f),   kMid + Vector2(-8.4f, -1.0f)};
    Facets(p, v, kMid, c.ore, 0.0f);
    const Color edge = WithAlpha(Lighter(c.ore.light, 0.5f), 0.55f);
    FillSolid(p, Shape::Path({v[0], kMid + kToLight * 1.6f, v[3]}, 0.7f), edge);
    Sparkle(p, kMid + Vector2(-3.0f, -4.0f), 2.8f);
}

// A chunk broken off a boulder: a rounder, fuller shape with cracks.
Shape Chunk(uint32_t seed) {
    return Shape::Polygon(Blob(kMid, 9.0f, 8, 0.14f, seed)).Grown(0.8f);
}

void ChunkBody(Painter& p, const Shape& chunk, const Tone& tone) {
    Rim(p, chunk, 1.0f, RimOf(tone));
    const Gradient dome{{0.0f, tone.light}, {0.5f, tone.base}, {1.0f, tone.dark}};
    FillSolid(p, chunk, dome.Radial(kMid + Vector2(-3.5f, -3.5f), 15.0f));
}

void ChunkCrack(Painter& p, const Shape& chunk, const Tone& tone, std::vector<Vector2> crack) {
    p.Clip(chunk);
    FillSolid(p, Shape::Path(crack, 1.0f).Moved({0.7f, 0.7f}), WithAlpha(tone.light, 0.7f));
    FillSolid(p, Shape::Path(crack, 1.2f), Mix(tone.dark, kInk, 0.5f));
    p.ClearClip();
}

void BigStone(Painter& p, const OreColors& c) {
    const Shape chunk = Chunk(71u);
    ChunkBody(p, chunk, c.ore);
    p.Clip(chunk);
    Rng rng(72u);
    for (int i = 0; i < 7; ++i)
        FillSolid(p,
                  Shape::Circle(kMid + Vector2(rng.Range(-6.0f, 6.0f), rng.Range(-6.0f, 6.0f)),
                                rng.Range(0.5f, 0.8f)),
                  WithAlpha(c.ore.dark, 0.6f));
    p.ClearClip();
    ChunkCrack(p, chunk, c.ore, {{3.0f, 9.0f}, {8.0f, 11.0f}, {10.0f, 16.0f}, {9.0f, 20.0f}});
    p.Bevel(chunk, 2.2f, WithAlpha(c.ore.light, 0.85f), WithAlpha(c.ore.dark, 0.75f));
}

void BigCoal(Painter& p, const OreColors& c) {
    const Shape chunk = Chunk(81u);
    ChunkBody(p, chunk, c.ore);
    // Glassy planes meeting at a ridge, each with a lit edge.
    p.Clip(chunk);
    const std::vector<std::vector<Vector2>> faces{{{2, 7}, {11, 2}, {13, 10}, {4, 14}},
                                                  {{13, 10}, {21, 7}, {21, 17}, {15, 18}},
                                                  {{4, 14}, {13, 10}, {15, 18}, {8, 22}}};
    const float shade[] = {0.35f, 0.0f, -0.3f};
    for (size_t i = 0; i < faces.size(); ++i) {
        const Shape face = Shape::Polygon(faces[i]);
        FillSolid(p, face, shade[i] > 0 ? WithAlpha(c.ore.light, shade[i]) : WithAlpha(kInk, -shade[i]));
        p.Bevel(face, 1.0f, WithAlpha(c.ore.light, 0.9f), WithAlpha(kInk, 0.5f));
    }
    p.ClearClip();
    p.Bevel(chunk, 2.0f, WithAlpha(c.ore.light, 0.9f), WithAlpha(kInk, 0.6f));
    p.Soft(Shape::Ellipse({7.5f, 6.5f}, {2.6f, 1.3f}).Turned(-0.6f, {7.5f, 6.5f}), Color{1, 1, 1, 0.9f},
           0.9f);
    Sparkle(p, {15.0f, 12.0f}, 1.8f);
}

void BigIron(Painter& p, const OreColors& c) {
    const Shape chunk = Chunk(91u);
    ChunkBody(p, chunk, c.ore);
    ChunkCrack(p, chunk, c.ore, {{14.0f, 2.5f}, {12.0f, 8.0f}, {15.0f, 12.0f}, {20.0f, 13.0f}});
    const Tone rust = ColorsOf(TypeTile::Iron).ore;
    Fleck(p, kMid + Vector2(-4.0f, -3.0f), 2.3f, 92u, rust);
    Fleck(p, kMid + Vector2(-3.0f, 4.0f), 2.0f, 93u, rust);
    Fleck(p, kMid + Vector2(4.5f, 4.5f), 1.8f, 94u, rust);
    p.Bevel(chunk, 2.2f, WithAlpha(c.ore.light, 0.85f), WithAlpha(c.ore.dark, 0.75f));
}

void AddPiece(TypeTile kind, void (*paint)(Painter&, const OreColors&)) {
    Canvas canvas(kPiece, kPiece, kPieceUnit);
    paint(canvas.paint(), ColorsOf(kind));
    canvas.Publish("ore_" + std::string(game::TypeTileName(kind)));
}

} // namespace

void AddOreArt() {
    AddPiece(TypeTile::Dirt, Dirt);
    AddPiece(TypeTile::Stone, Stone);
    AddPiece(TypeTile::Coal, Coal);
    AddPiece(TypeTile::Iron, Iron);
    AddPiece(TypeTile::Gold, Gold);
    AddPiece(TypeTile::Diamond, Brilliant);
    AddPiece(TypeTile::RedStone, Hexagon);
    AddPiece(TypeTile::GreenStone, Emerald);
    AddPiece(TypeTile::PinkDiamond, Cluster);
    AddPiece(TypeTile::BlueDiamond, Octahedron);
    AddPiece(TypeTile::BigStone, BigStone);
    AddPiece(TypeTile::BigCoal, BigCoal);
    AddPiece(TypeTile::BigIron, BigIron);
}

} // namespace content::art
