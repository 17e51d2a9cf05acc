// The tile field's pictures: every tile is a 32 x 32 opaque block of earth or rock with its ore painted on
// and a bevel lit from the top-left so the grid reads as blocks; the tunnel wall is a darker, seamless
// earth; the cracks are dark lines that grow from the middle of a damaged cell.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Motifs.h"
#include "content/art/Noise.h"
#include "content/art/OrePalette.h"

#include <cmath>
#include <numbers>
#include <string>

namespace content::art {

namespace {

using game::TypeTile;

// The canvas takes its size in pixels and its scale in pixels per unit, so with both at 32 a tile
// is exactly one unit wide. Change one and the other must follow.
constexpr int kTile = 32;
constexpr float kTileUnit = 32.0f;
constexpr float kPi = std::numbers::pi_v<float>;

// Mottled ground from a tone: fine noise over broad patches. With wrap set the noise repeats across
// the tile's edges so that neighbouring cells join without a seam.
void Ground(Painter& p, const Tone& tone, uint32_t seed, float grain, bool wrap = false) {
    // The second seed keeps the per-pixel grain from following the broad patches.
    const Noise broad(seed), fine(seed + 17u);
    const Gradient ramp{{0.0f, tone.dark}, {0.5f, tone.base}, {1.0f, tone.light}};
    engine::Bitmap& b = p.target();
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const Vector2 q{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Dividing by 8 puts 4 noise cells across the 32 pixels, so a period of 4 closes
            // exactly at the tile's edge. The divisor here and the one in the period must stay
            // equal.
            const float n = broad.Fbm(q / 8.0f, 3, wrap ? kTile / 8 : 0);
            const float g = fine.Random(x, y) - 0.5f;
            // Patches are stretched by half about the middle, then grain is added. With n = 0.7, g
            // = 0.2 and grain = 0.35 this gives 0.5 + 0.3 + 0.07 = 0.87, a colour near the light
            // end.
            const float t = std::clamp(0.5f + (n - 0.5f) * 1.5f + g * grain, 0.0f, 1.0f);
            // This replaces the pixel rather than blending, over the whole bitmap, so Ground has
            // to be a painter's first step: anything painted earlier would be lost.
            b.at(x, y) = engine::Rgba::From(WithAlpha(ramp.At(t), 1.0f));
        }
    }
}

// Rock texture: a few lighter faces with lit edges and short dark fissures.
void RockFaces(Painter& p, const Tone& tone, uint32_t seed, int faces, int fissures) {
    // Faces and fissures draw from one random sequence, so changing the number of faces also moves
    // every fissure.
    Rng rng(seed);
    for (int i = 0; i < faces; ++i) {
        const Vector2 c{rng.Range(7.0f, 25.0f), rng.Range(7.0f, 25.0f)};
        const Shape face = Shape::Polygon(Blob(c, rng.Range(4.0f, 7.0f), 5, 0.35f, rng.NextBits()));
        p.Fill(face, WithAlpha(tone.light, 0.22f));
        p.Bevel(face, 1.2f, WithAlpha(tone.light, 0.5f), WithAlpha(tone.dark, 0.6f));
    }
    for (int i = 0; i < fissures; ++i) {
        Vector2 a{rng.Range(5.0f, 27.0f), rng.Range(5.0f, 27.0f)};
        std::vector<Vector2> line{a};
        float angle = rng.Range(0.0f, 2.0f * kPi);
        for (int k = 0; k < 3; ++k) {
            angle += rng.Range(-0.8f, 0.8f);
            a += Vector2(std::cos(angle), std::sin(angle)) * rng.Range(2.0f, 3.5f);
            // The stored point is clamped but the walk itself is not, so a fissure that heads off
            // the tile slides along the 3 pixel margin instead of turning back or reaching the
            // block's bevel.
            line.push_back(glm::clamp(a, Vector2(3.0f), Vector2(29.0f)));
        }
        // The light copy lies down and to the right and goes on first. The dark line then covers
        // most of it and leaves a lit lip on the side of the groove that faces the light.
        p.Fill(Shape::Path(line, 1.0f).Moved({0.7f, 0.7f}), WithAlpha(tone.light, 0.35f));
        p.Fill(Shape::Path(line, 1.0f), WithAlpha(Mix(tone.dark, kInk, 0.4f), 0.8f));
    }
}

// The block's edge: light along the top and left, shade along the bottom and right.
void BlockBevel(Painter& p, float light, float shade) {
    // The shape is the bitmap's exact outline, so the bevel runs inwards from the tile's own
    // border. The two alphas set how strongly the light and shade show.
    const Shape cell = Shape::Box({0.0f, 0.0f}, {kTile, kTile});
    p.Bevel(cell, 3.0f, Color{1.0f, 0.97f, 0.9f, light}, WithAlpha(kInk, shade));
}

void Dirt(Painter& p, const OreColors& c) {
    Ground(p, c.ground, 101u, 0.35f);
    Rng rng(7u);
    // Crumbs: darker and lighter specks.
    for (int i = 0; i < 26; ++i) {
        const Vector2 at{rng.Range(3.0f, 29.0f), rng.Range(3.0f, 29.0f)};
        // One crumb in three is light: of the 26, nine (0, 3, ... 24) are light and seventeen
        // dark.
        const bool dark = i % 3 != 0;
        p.Fill(Shape::Circle(at, rng.Range(0.5f, 0.9f)),
               dark ? WithAlpha(c.ground.dark, 0.85f) : WithAlpha(c.ground.light, 0.8f));
    }
    // Pebbles and sizes are paired by index, and the loop counts the pebbles, so an added pebble
    // needs a size too.
    const Vector2 pebbles[] = {{9, 9}, {22, 7}, {25, 19}, {12, 22}, {19, 14}, {6, 17}, {21, 26}};
    const float sizes[] = {2.8f, 2.0f, 2.6f, 3.1f, 1.6f, 1.7f, 2.0f};
    for (size_t i = 0; i < std::size(pebbles); ++i) {
        const float r = sizes[i];
        Pebble(p, pebbles[i] + Vector2(rng.Range(-1, 1), rng.Range(-1, 1)), {r * 1.25f, r}, c.ore, 0.9f);
    }
}

void Stone(Painter& p, const OreColors& c) {
    Ground(p, c.ground, 202u, 0.25f);
    // The rock texture goes on before the pebbles, which lie over its faces and fissures.
    RockFaces(p, c.ground, 33u, 4, 3);
    Rng rng(5u);
    for (int i = 0; i < 5; ++i)
        Pebble(p, {rng.Range(6.0f, 26.0f), rng.Range(6.0f, 26.0f)}, Vector2(rng.Range(1.2f, 2.0f)), c.ore,
               0.7f);
}

// The host rock of an ore tile: a little texture, kept quiet so the ore reads first.
void HostRock(Painter& p, const OreColors& c, uint32_t seed) {
    // One seed per ore gives each its own patches, and the offset gives the faces and fissures a
    // number of their own.
    Ground(p, c.ground, seed, 0.22f);
    RockFaces(p, c.ground, seed + 3u, 2, 2);
}

void Coal(Painter& p, const OreColors& c) {
    Ground(p, c.ground, 303u, 0.25f);
    RockFaces(p, c.ground, 8u, 2, 1);
    // Each centre plus or minus its size stays within 4 to 29, clear of the 3 pixel block bevel
    // that is painted over the tile afterwards.
    Lump(p, {11.5f, 11.5f}, 7.5f, 41u, c.ore);
    Lump(p, {22.5f, 20.5f}, 6.5f, 42u, c.ore);
    Lump(p, {9.0f, 24.0f}, 4.5f, 43u, c.ore);
    Lump(p, {24.0f, 8.0f}, 3.6f, 44u, c.ore);
}

void Iron(Painter& p, const OreColors& c) {
    HostRock(p, c, 404u);
    // Rust-coloured streaks with chunky flecks along them.
    const Color stain = WithAlpha(c.ore.dark, 0.45f);
    // The stains go down first so that the flecks sit on top of them.
    p.Fill(Shape::Path({{5, 11}, {12, 9}, {19, 13}, {27, 10}}, 3.0f), stain);
    p.Fill(Shape::Path({{6, 24}, {14, 20}, {21, 23}, {27, 21}}, 3.0f), stain);
    // The first eight flecks follow the two streaks above, four on each, and the last two fill the
    // gap between them. Sizes are matched by index, and the index also varies the seed.
    const Vector2 at[] = {{7, 10},  {13, 9},  {19, 13}, {25, 10}, {7, 24},
                          {14, 20}, {21, 23}, {26, 21}, {16, 16}, {10, 17}};
    const float r[] = {2.6f, 3.2f, 2.8f, 2.4f, 2.7f, 3.3f, 2.6f, 2.2f, 2.0f, 1.8f};
    for (size_t i = 0; i < std::size(at); ++i)
        Fleck(p, at[i], r[i], 50u + static_cast<uint32_t>(i), c.ore);
}

void Gold(Painter& p, const OreColors& c) {
    HostRock(p, c, 505u);
    Nugget(p, {11.0f, 11.5f}, 6.2f, 61u, c.ore);
    Nugget(p, {22.5f, 19.5f}, 5.6f, 62u, c.ore);
    Nugget(p, {9.5f, 23.5f}, 4.4f, 63u, c.ore);
    Nugget(p, {23.0f, 8.0f}, 3.6f, 64u, c.ore);
    Sparkle(p, {17.0f, 26.0f}, 2.2f);
}

// A cluster of slim crystals growing out of one point, for the diamonds.
void Cluster(Painter& p, Vector2 base, float size, float lean, const Tone& tone) {
    // The upright, longest crystal comes last so that it overlaps the two leaning ones at its
    // sides.
    const float angles[] = {-0.55f, 0.5f, 0.0f};
    const float lengths[] = {0.72f, 0.68f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const float a = angles[i] + lean;
        const float len = size * lengths[i];
        // With y pointing down, angle 0 points up and positive angles lean right. The centre lies
        // as far from the base as the size given to Crystal. For base (12, 19), size 14 and lean
        // -0.15, the middle crystal's centre is about (10.7, 10.4).
        const Vector2 centre = base + Vector2(std::sin(a), -std::cos(a)) * (len * 0.62f);
        Crystal(p, centre, len * 0.62f, a, tone, 1.0f, 0.5f);
    }
}

void Diamonds(Painter& p, const OreColors& c, uint32_t seed) {
    // The seed reaches just the host rock. The crystals below have fixed places, so the diamond
    // tiles share one arrangement and differ by palette and rock.
    HostRock(p, c, seed);
    Cluster(p, {12.0f, 19.0f}, 14.0f, -0.15f, c.ore);
    Cluster(p, {23.5f, 27.0f}, 10.0f, 0.25f, c.ore);
    Crystal(p, {24.0f, 9.0f}, 4.2f, 0.35f, c.ore, 1.0f, 0.6f);
    Crystal(p, {7.0f, 26.5f}, 3.2f, -0.3f, c.ore, 1.0f, 0.6f);
}

void Gems(Painter& p, const OreColors& c, uint32_t seed) {
    // As with the diamonds, the seed varies the rock behind the gems and not their layout.
    HostRock(p, c, seed);
    Crystal(p, {11.5f, 11.5f}, 7.2f, 0.0f, c.ore, 1.0f, 0.95f);
    Crystal(p, {22.5f, 21.0f}, 6.2f, 0.0f, c.ore, 1.0f, 0.95f);
    Crystal(p, {9.5f, 24.0f}, 4.4f, 0.0f, c.ore, 1.0f, 0.95f);
    Crystal(p, {23.5f, 8.5f}, 3.8f, 0.0f, c.ore, 1.0f, 0.95f);
}

// A boulder that fills the cell, on dark crevices.
Shape Boulder(uint32_t seed) {
    // Growing the polygon rounds its eleven corners. The nominal radius becomes 13.5 + 1.2 = 14.7,
    // which leaves a thin border of dark ground round the boulder.
    return Shape::Polygon(Blob({16.0f, 16.5f}, 13.5f, 11, 0.1f, seed)).Grown(1.2f);
}

// Callers pass the same boulder here and to their later clips and bevels, so that details and
// edges line up with this fill. The ground overwrites the bitmap, so this has to run before any
// other detail.
void BoulderBase(Painter& p, const OreColors& c, uint32_t seed, const Shape& boulder) {
    Ground(p, c.ground, seed, 0.2f);
    p.Fill(boulder.Moved({1.0f, 1.5f}).Grown(0.5f), WithAlpha(kInk, 0.45f)); // its shadow in the crevice
    // The outline goes under the fill, which covers the boulder's inside and leaves the dark line
    // showing round it.
    p.Outline(boulder, 1.0f, Mix(kInk, c.ore.dark, 0.3f));
    const Gradient dome{{0.0f, c.ore.light}, {0.5f, c.ore.base}, {1.0f, c.ore.dark}};
    p.Fill(boulder, dome.Radial({11.0f, 10.0f}, 24.0f));
}

void BoulderCracks(Painter& p, const Tone& tone, const Shape& boulder) {
    // The cracks start close to the boulder's edge, so the clip keeps their ends off the crevice.
    // The clip is cleared at the end, so a caller cannot count on one of its own lasting through
    // this call.
    p.Clip(boulder);
    // The second crack starts at (13, 20), a point of the first, and so reads as a branch of it.
    const std::vector<std::vector<Vector2>> cracks{
        {{5, 13}, {10, 15}, {13, 20}, {12, 25}}, {{13, 20}, {19, 21}}, {{24, 5}, {21, 10}, {24, 14}}};
    for (const auto& line : cracks) {
        p.Fill(Shape::Path(line, 1.2f).Moved({0.8f, 0.8f}), WithAlpha(tone.light, 0.7f));
        p.Fill(Shape::Path(line, 1.3f), Mix(tone.dark, kInk, 0.5f));
    }
    p.ClearClip();
}

void BigStone(Painter& p, const OreColors& c) {
    const Shape boulder = Boulder(71u);
    BoulderBase(p, c, 707u, boulder);
    // Specks are scattered over a square whose corners lie outside the boulder: (5, 5) is about
    // 15.9 from its centre, against a radius of about 14.7. The clip drops those that miss.
    p.Clip(boulder);
    Rng rng(9u);
    for (int i = 0; i < 14; ++i)
        p.Fill(Shape::Circle({rng.Range(5.0f, 27.0f), rng.Range(5.0f, 27.0f)}, rng.Range(0.5f, 0.9f)),
               WithAlpha(c.ore.dark, 0.6f));
    p.ClearClip();
    BoulderCracks(p, c.ore, boulder);
    // The bevel comes last so that the edge light runs unbroken over specks and cracks.
    p.Bevel(boulder, 2.5f, WithAlpha(c.ore.light, 0.8f), WithAlpha(c.ore.dark, 0.7f));
}

void BigCoal(Painter& p, const OreColors& c) {
    const Shape boulder = Boulder(72u);
    BoulderBase(p, c, 808u, boulder);
    // Glassy faces: a few angular planes, each with a lit edge.
    p.Clip(boulder);
    // The three planes meet at (18, 13) and share the edges between them, so moving a shared
    // corner means changing it in each face that uses it.
    const std::vector<std::vector<Vector2>> faces{{{6, 9}, {15, 5}, {18, 13}, {9, 17}},
                                                  {{18, 13}, {27, 11}, {27, 21}, {20, 23}},
                                                  {{9, 17}, {18, 13}, {20, 23}, {12, 28}}};
    // The sign picks the tint: 0.35 lightens, -0.25 darkens with ink at 0.25, and 0 adds nothing,
    // so the second face keeps the boulder's own colour and is marked out by its bevel alone.
    const float shade[] = {0.35f, 0.0f, -0.25f};
    for (size_t i = 0; i < faces.size(); ++i) {
        const Shape face = Shape::Polygon(faces[i]);
        p.Fill(face, shade[i] > 0 ? WithAlpha(c.ore.light, shade[i]) : WithAlpha(kInk, -shade[i]));
        p.Bevel(face, 1.2f, WithAlpha(c.ore.light, 0.9f), WithAlpha(kInk, 0.5f));
    }
    p.ClearClip();
    p.Bevel(boulder, 2.5f, WithAlpha(c.ore.light, 0.9f), WithAlpha(kInk, 0.6f));
    // The glint is turned about its own centre; about another point it would swing away from the
    // top-left.
    p.Soft(Shape::Ellipse({10.5f, 9.5f}, {3.2f, 1.6f}).Turned(-0.6f, {10.5f, 9.5f}), Color{1, 1, 1, 0.9f},
           1.0f);
    Sparkle(p, {22.0f, 16.0f}, 2.0f);
}

void BigIron(Painter& p, const OreColors& c) {
    const Shape boulder = Boulder(73u);
    BoulderBase(p, c, 909u, boulder);
    BoulderCracks(p, c.ore, boulder);
    // The flecks take the ore tone of the ordinary iron tile rather than this tile's own, so a
    // change to that palette entry shows here too.
    const Tone rust = ColorsOf(TypeTile::Iron).ore;
    const Vector2 at[] = {{10, 9}, {20, 8}, {24, 17}, {16, 15}, {9, 21}, {19, 25}, {26, 24}};
    for (size_t i = 0; i < std::size(at); ++i)
        Fleck(p, at[i], 2.2f, 90u + static_cast<uint32_t>(i), rust);
    p.Bevel(boulder, 2.5f, WithAlpha(c.ore.light, 0.8f), WithAlpha(c.ore.dark, 0.7f));
}

void Bedrock(Painter& p, const OreColors& c) {
    Ground(p, c.ground, 1313u, 0.15f);
    // Hatching: engraved diagonal grooves.
    for (int k = -32; k < 64; k += 6) {
        const std::vector<Vector2> line{{static_cast<float>(k), 32.0f},
                                        {static_cast<float>(k) + 32.0f, 0.0f}};
        p.Fill(Shape::Path(line, 1.0f).Moved({0.8f, 0.8f}), WithAlpha(c.ground.light, 0.35f));
        p.Fill(Shape::Path(line, 1.4f), WithAlpha(c.ground.dark, 0.9f));
    }
    // A riveted plate frame.
    const Shape plate = Shape::Box({2.5f, 2.5f}, {29.5f, 29.5f}, 2.0f);
    p.Stroke(plate, 1.2f, WithAlpha(kInk, 0.7f));
    // The light line sits just inside the dark one, so the pair reads as a cut edge.
    p.Stroke(plate.Grown(-1.1f), 1.0f, WithAlpha(c.ground.light, 0.35f));
    for (Vector2 at :
         {Vector2(6.5f, 6.5f), Vector2(25.5f, 6.5f), Vector2(6.5f, 25.5f), Vector2(25.5f, 25.5f)}) {
        const Shape rivet = Shape::Circle(at, 2.3f);
        // Shadow, outline and dome go on in this order, each covering the middle of the one
        // before.
        p.Fill(rivet.Moved({0.8f, 1.0f}), WithAlpha(kInk, 0.6f));
        p.Outline(rivet, 0.8f, kInk);
        const Gradient dome{{0.0f, c.ore.light}, {0.55f, c.ore.base}, {1.0f, c.ore.dark}};
        p.Fill(rivet, dome.Radial(at + Vector2(-0.9f, -0.9f), 3.2f));
    }
}

// The painter is a plain function pointer, so a lambda passed here must not capture anything; that
// is why the seeds are written inside the lambdas in AddTileArt.
void AddTile(const std::string& name, void (*paint)(Painter&, const OreColors&), TypeTile kind) {
    Canvas canvas(kTile, kTile, kTileUnit);
    paint(canvas.paint(), ColorsOf(kind));
    // This comes after the painter, whose ground would otherwise wipe it out. The None tile gets
    // weaker light and deeper shade than the others.
    BlockBevel(canvas.paint(), kind == TypeTile::None ? 0.3f : 0.4f, kind == TypeTile::None ? 0.65f : 0.5f);
    canvas.Publish(name);
}

void AddTunnel() {
    Canvas canvas(kTile, kTile, kTileUnit);
    Painter& p = canvas.paint();
    // The noise wraps here, and no block bevel follows, because either a seam or a lit edge would
    // show the grid on the wall.
    Ground(p, Tones(0x51463f, 0x3b322c, 0x28211d), 1717u, 0.22f, true);
    // Faint buried stones, kept off the edges so the wall repeats cleanly.
    Rng rng(17u);
    for (int i = 0; i < 6; ++i) {
        // The widest stone reaches 2.4 pixels from its centre, so stones stay between 2.6 and
        // 29.4. One that crossed the edge would be cut off where the next cell begins.
        const Vector2 at{rng.Range(5.0f, 27.0f), rng.Range(5.0f, 27.0f)};
        const Shape stone = Shape::Ellipse(at, Vector2(rng.Range(1.4f, 2.4f), rng.Range(1.0f, 1.6f)));
        p.Fill(stone, Color{0.2f, 0.17f, 0.15f, 0.55f});
        p.Bevel(stone, 1.0f, Color{0.45f, 0.4f, 0.36f, 0.45f}, Color{0.1f, 0.08f, 0.07f, 0.5f});
    }
    canvas.Publish("tunnel");
}

// One tree of cracks from near the middle; each segment knows how far along the tree it starts, so a
// stage shows everything up to its reach and the cracks grow from one stage to the next.
struct CrackSegment {
    // The end nearer the root is a, which AddCracks relies on when it shortens a segment from b.
    Vector2 a, b;
    float start, end; // distance from the root along the crack
};

// Grows the tree with a stack of open tips. Each round takes the newest tip, adds a segment and
// puts back its continuation, sometimes with a fork. The fixed seed and this order shape the
// pattern, so an extra random draw changes everything after it.
std::vector<CrackSegment> CrackTree() {
    std::vector<CrackSegment> out;
    Rng rng(2024u);
    struct Tip {
        Vector2 at;
        float angle, along;
        // Counts the forks between this tip and the root, not the segments.
        int depth;
    };
    std::vector<Tip> tips;
    const Vector2 root{15.5f, 16.5f};
    const float firsts[] = {-2.6f, -0.9f, 0.4f, 1.7f, 2.9f};
    for (float a : firsts)
        tips.push_back({root, a, 0.0f, 0});
    while (!tips.empty()) {
        Tip t = tips.back();
        tips.pop_back();
        const float len = rng.Range(2.5f, 4.0f);
        t.angle += rng.Range(-0.5f, 0.5f);
        const Vector2 next = t.at + Vector2(std::cos(t.angle), std::sin(t.angle)) * len;
        // A step that would leave the margin is dropped whole and its crack ends there. Steps are
        // at least 2.5 long, so the distance limit stops any crack within seven segments. Together
        // with the fork limit this ends the loop.
        if (next.x < 1.5f || next.y < 1.5f || next.x > 30.5f || next.y > 30.5f || t.along > 17.0f) continue;
        out.push_back({t.at, next, t.along, t.along + len});
        tips.push_back({next, t.angle, t.along + len, t.depth});
        // The test uses the segment's start, so the first segments, which start at 0, do not fork.
        // A fork turns about 52 degrees to one side, and after two forks a branch can only carry
        // on.
        if (t.depth < 2 && t.along > 3.0f && rng.Next() < 0.35f)
            tips.push_back({next, t.angle + (rng.Next() < 0.5f ? 0.9f : -0.9f), t.along + len, t.depth + 1});
    }
    return out;
}

void AddCracks() {
    // All three stages are cut from this one tree, so a later stage keeps the lines of the earlier
    // ones and extends them.
    const std::vector<CrackSegment> tree = CrackTree();
    const float reach[] = {6.0f, 11.0f, 18.0f};
    for (int stage = 0; stage < 3; ++stage) {
        const float limit = reach[stage];
        std::vector<std::pair<CrackSegment, float>> shown; // segment, half width
        for (const CrackSegment& s : tree) {
            if (s.start >= limit) continue;
            CrackSegment cut = s;
            if (s.end > limit) {
                // Shortens the segment to the stage's reach. One running from 4.5 to 7.5 with a
                // limit of 6 is cut at (6 - 4.5) / 3 = 0.5, its midpoint. The divisor is the
                // segment's length, at least 2.5.
                cut.b = s.a + (s.b - s.a) * ((limit - s.start) / (s.end - s.start));
                cut.end = limit;
            }
            // Cracks thin out from the root and widen with each stage. In the first stage the half
            // width is 1.05 at the root and about 0.76 for a segment starting at 9; in the last
            // stage the root has 1.25.
            const float half = 1.05f * (1.0f - 0.55f * cut.start / 18.0f) + 0.1f * static_cast<float>(stage);
            shown.push_back({cut, half});
        }
        // The segments are captured by copy, so the shape does not depend on the list that this
        // loop rebuilds. The distance is the smallest over all segments, which joins them into one
        // shape without overlaps showing.
        const Shape lines(
            [shown](Vector2 q) {
                float d = 1e9f;
                for (const auto& [s, half] : shown) {
                    const Vector2 pa = q - s.a, ba = s.b - s.a;
                    // How far along the segment the nearest point lies, held to 0..1 so that the
                    // ends come out round. For a segment from (0, 0) to (4, 0) of half width 1,
                    // the point (5, 0) gives 1 and a distance of 1 - 1 = 0, right on the edge. The
                    // small minimum guards against a segment of no length.
                    const float h =
                        std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
                    d = std::min(d, glm::length(pa - ba * h) - half);
                }
                return d;
            },
            {{0.0f, 0.0f}, {kTile, kTile}});
        Canvas canvas(kTile, kTile, kTileUnit);
        Painter& p = canvas.paint();
        // A faint dark halo goes down first, then the lit lip, then the crack itself, so the sharp
        // line stays on top.
        p.Soft(lines.Grown(1.5f), WithAlpha(kInk, 0.25f), 1.5f);
        p.Fill(lines.Moved({0.8f, 0.9f}), Color{1.0f, 0.95f, 0.85f, 0.35f});
        p.Fill(lines, WithAlpha(Hex(0x1a1210), 0.95f));
        canvas.Publish("crack_" + std::to_string(stage + 1));
    }
}

} // namespace

// The kind given with each name picks the palette and the bevel strength, so name, painter and
// kind have to agree.
void AddTileArt() {
    AddTile("Dirt", Dirt, TypeTile::Dirt);
    AddTile("Stone", Stone, TypeTile::Stone);
    AddTile("Coal", Coal, TypeTile::Coal);
    AddTile("Iron", Iron, TypeTile::Iron);
    AddTile("Gold", Gold, TypeTile::Gold);
    AddTile(
        "Diamond", [](Painter& p, const OreColors& c) { Diamonds(p, c, 606u); }, TypeTile::Diamond);
    AddTile(
        "RedStone", [](Painter& p, const OreColors& c) { Gems(p, c, 616u); }, TypeTile::RedStone);
    AddTile(
        "GreenStone", [](Painter& p, const OreColors& c) { Gems(p, c, 626u); }, TypeTile::GreenStone);
    AddTile(
        "PinkDiamond", [](Painter& p, const OreColors& c) { Diamonds(p, c, 636u); }, TypeTile::PinkDiamond);
    AddTile(
        "BlueDiamond", [](Painter& p, const OreColors& c) { Diamonds(p, c, 646u); }, TypeTile::BlueDiamond);
    AddTile("BigStone", BigStone, TypeTile::BigStone);
    AddTile("BigCoal", BigCoal, TypeTile::BigCoal);
    AddTile("BigIron", BigIron, TypeTile::BigIron);
    // The None kind has a picture of its own, the hatched and riveted block.
    AddTile("None", Bedrock, TypeTile::None);
    AddTunnel();
    AddCracks();
}

} // namespace content::art
