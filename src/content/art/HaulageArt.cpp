// The ore haulage at the surface: the wagon that takes the ore away (a riveted red hopper on a steel
// chassis, three spoked wheels, the heap that rises in it as it fills), the carved stone that rides on
// its front end, the track it runs on, the depot it drives into at each side, and the belt conveyor that
// hangs off the head frame's left post with the hood over the shaft that turns rising pieces onto it.
//
// Each is painted to the numbers the scene places it by (world units, y up):
// - the wagon's pivot is its right end at rail level; it runs left. Its wheels turn about 0.75, 1.7 and
//   2.65 left of the pivot, 0.3 up; its open mouth spans 3.0 to 0.4 left of it at the rim, 1.5 up, and
//   its near side is solid below the rim so that the heap, drawn behind it, rises out of the wagon;
// - the conveyor and its belt share the head frame's coordinates (pivot on the shaft's top, x = 0): the
//   belt's top runs from (-0.62, 2.02) down to (-1.95, 1.78), a low guard in front of it hides the lower
//   half of each piece riding it, and the hood between the posts stays clear of the shaft below 2.1;
// - the depot's doorway (3.8 x 1.9 around its bottom middle) is dark and opaque, so a wagon inside is gone.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Motifs.h"
#include "content/art/Noise.h"
#include "content/art/OrePalette.h"
#include "content/art/Solids.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace content::art {

namespace {

constexpr float kUnit = 64.0f;      // the large pieces, as the head frame
constexpr float kSmallUnit = 80.0f; // the wheel and the stone, small but close to the eye
constexpr float kShedUnit = 48.0f;  // the depots: large, plain and at the screen's edges
constexpr float kPi = std::numbers::pi_v<float>;

const Tone kHopper = Tones(0xf47c5c, 0xcc4128, 0x741f12);
const Tone kSteel = FrameSteel();
const Tone kDarkSteel = DarkSteel();
const Tone kPaint = MachinePaint();
const Tone kWood = FrameTimber();
const Tone kHood = Tones(0xc4d6e6, 0x7f98b0, 0x465a70);
const Tone kRubber = Tones(0x77737c, 0x3e3c44, 0x1e1d23);
const Tone kMarker = Tones(0xc3ccd6, 0x8d98a6, 0x58626f);
const Tone kMasonry = Tones(0xd6cfc2, 0xa69d8e, 0x6a6256);
const Tone kEarth = ColorsOf(game::TypeTile::Dirt).ground; // the field's own dirt
const Tone kGrass = Turf();
const Color kGlow = Hex(0x4ff0dc);

// Noise::Value across a canvas's pixels with its lattice tabled once (cells `cell` pixels apart): the
// same smooth blotches as noise.Value(q / cell) at a fraction of the cost a pixel, for large faces.
class TabledNoise {
public:
    TabledNoise(const Noise& noise, const Canvas& canvas, Vector2 cell) : cell_(cell) {
        columns_ = static_cast<int>(std::ceil(static_cast<float>(canvas.width()) / cell.x)) + 2;
        rows_ = static_cast<int>(std::ceil(static_cast<float>(canvas.height()) / cell.y)) + 2;
        values_.resize(static_cast<size_t>(columns_ * rows_));
        for (int j = 0; j < rows_; ++j)
            for (int i = 0; i < columns_; ++i)
                values_[static_cast<size_t>(j * columns_ + i)] = noise.Random(i, j);
    }

    float operator()(Vector2 q) const {
        const Vector2 u = glm::max(q / cell_, Vector2(0.0f));
        const int x = std::min(static_cast<int>(u.x), columns_ - 2),
                  y = std::min(static_cast<int>(u.y), rows_ - 2);
        const auto smooth = [](float t) {
            t = std::clamp(t, 0.0f, 1.0f);
            return t * t * (3.0f - 2.0f * t);
        };
        const float tx = smooth(u.x - static_cast<float>(x)), ty = smooth(u.y - static_cast<float>(y));
        const float* a = &values_[static_cast<size_t>(y * columns_ + x)];
        const float* b = a + columns_;
        const float top = a[0] + (a[1] - a[0]) * tx, bottom = b[0] + (b[1] - b[0]) * tx;
        return top + (bottom - top) * ty;
    }

private:
    Vector2 cell_;
    int columns_ = 0, rows_ = 0;
    std::vector<float> values_;
};

// A painted part shaded from its lit top to its darker bottom, rimmed and bevelled.
void Panel(Painter& p, const Shape& s, const Tone& t, float rim = 1.4f, float bevel = 2.0f) {
    const Bounds& b = s.bounds();
    const Vector2 from = b.min, to{b.min.x + (b.max.x - b.min.x) * 0.3f, b.max.y};
    const Vector2 axis = (to - from) / std::max(glm::dot(to - from, to - from), 1e-6f);
    const Gradient down{{0.0f, t.light}, {0.4f, t.base}, {1.0f, t.dark}};
    PaintPart(
        p, s, rim, RimOf(t), [&](Vector2 q) { return down.At(glm::dot(q - from, axis)); }, bevel,
        WithAlpha(Lighter(t.light, 0.3f), 0.8f), WithAlpha(t.dark, 0.7f));
}

// A solid part as Solid paints it (a dome of light from the top-left of its bounds), in one pass.
void Dome(Painter& p, const Shape& s, const Tone& t, float rim = 1.6f, float bevel = 3.0f) {
    const Bounds& b = s.bounds();
    const Vector2 size = b.max - b.min;
    const Gradient dome{{0.0f, t.light}, {0.5f, t.base}, {1.0f, t.dark}};
    PaintPart(p, s, rim, RimOf(t),
              dome.Radial(b.min + size * Vector2(0.3f, 0.25f), std::max(size.x, size.y) * 1.05f), bevel,
              WithAlpha(Lighter(t.light, 0.3f), 0.85f), WithAlpha(t.dark, 0.75f));
}

// The region between the ground (y = 0) and the curve y = height(x) for |x| <= reach + flare * y (world
// units), as a shape in the canvas's pixels. The curve's height and slope are tabled every half pixel across
// the canvas, and the distance is measured across the local slope: exact along straight stretches, close on
// the bends, and far cheaper than a polygon of the same outline.
template <class Height>
Shape UnderCurve(const Canvas& canvas, Height height, float reach, float flare = 0.0f) {
    const Vector2 origin = canvas.P(0.0f, 0.0f);
    const float ppu = canvas.L(1.0f);
    const int steps = canvas.width() * 2 + 2;
    auto table = std::make_shared<std::vector<Vector2>>(); // (top in pixels, 1 / sqrt(1 + slope^2))
    table->reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const float x = (static_cast<float>(i) * 0.5f - origin.x) / ppu;
        const float slope = std::min(50.0f, std::abs(height(x + 0.01f) - height(x - 0.01f)) / 0.02f);
        table->push_back({origin.y - height(x) * ppu, 1.0f / std::sqrt(1.0f + slope * slope)});
    }
    const Bounds bounds{{0.0f, 0.0f},
                        {static_cast<float>(canvas.width()), static_cast<float>(canvas.height())}};
    return Shape(
        [origin, ppu, table, steps, reach, flare, slant = 1.0f / std::sqrt(1.0f + flare * flare)](Vector2 q) {
            const float f = std::clamp(q.x * 2.0f, 0.0f, static_cast<float>(steps) - 0.001f);
            const int i = static_cast<int>(f);
            const float t = f - static_cast<float>(i);
            const Vector2 c =
                (*table)[static_cast<size_t>(i)] * (1.0f - t) + (*table)[static_cast<size_t>(i) + 1] * t;
            const float under = (c.x - q.y) * c.y;
            const float side = (std::abs(q.x - origin.x) - reach * ppu - flare * (origin.y - q.y)) * slant;
            return std::max({under, q.y - origin.y, side});
        },
        bounds);
}

// ---------------------------------------------------------------------------------------------------
// The wagon.

constexpr float kWheelRadius = 0.3f;

void AddWagonBody() {
    Canvas canvas = Canvas::Spanning({-3.3f, 0.0f}, {0.0f, 1.5f}, kUnit);
    Painter& p = canvas.paint();
    const auto P = [&](float x, float y) { return canvas.P(x, y); };

    // The chassis: a steel frame the hopper sits on, end beams at both ends, hangers between the wheels.
    const float frameBottom = 0.46f, frameTop = 0.62f;
    for (float x : {-1.225f, -2.175f}) {
        const Shape hanger = Convex({P(x - 0.13f, frameBottom + 0.01f), P(x + 0.13f, frameBottom + 0.01f),
                                     P(x + 0.06f, 0.3f), P(x - 0.06f, 0.3f)});
        Panel(p, hanger, kDarkSteel, 1.3f, 1.5f);
        Bolt(p, P(x, 0.37f), 1.8f, kSteel);
    }
    // The coupling at the front: a drawbar out of the end beam and an open hook turned up.
    const Shape drawbar = Shape::Box(P(-3.22f, 0.53f), P(-3.0f, 0.45f), 1.5f);
    Panel(p, drawbar, kDarkSteel, 1.3f, 1.2f);
    const Vector2 eye = P(-3.2f, 0.56f);
    const float eyeR = canvas.L(0.068f);
    const Shape hook = Shape::Ring(eye, eyeR, canvas.L(0.034f)) -
                       Shape::Box(eye + Vector2(-1.0f, -eyeR - 3.0f), eye + Vector2(eyeR + 3.0f, 1.0f));
    PaintPart(p, hook, 1.3f, kInk,
              Gradient{{0.0f, kSteel.light}, {1.0f, kSteel.dark}}.Radial(eye - Vector2(eyeR), eyeR * 2.5f));
    // The buffer at the back.
    const Shape stub = Shape::Box(P(-0.26f, 0.54f), P(-0.15f, 0.46f));
    Panel(p, stub, kDarkSteel, 1.2f, 1.0f);
    const Shape buffer = Shape::Box(P(-0.16f, 0.6f), P(-0.115f, 0.4f), canvas.L(0.02f));
    Panel(p, buffer, kSteel, 1.3f, 1.2f);
    const Shape frame = Shape::Box(P(-3.02f, frameTop), P(-0.3f, frameBottom), 1.5f);
    Panel(p, frame, kDarkSteel, 1.5f, 1.8f);
    for (float x : {-3.04f, -0.42f}) {
        const Shape headstock = Shape::Box(P(x, 0.68f), P(x + 0.16f, 0.27f), 2.0f);
        Panel(p, headstock, kDarkSteel, 1.5f, 1.8f);
        Bolt(p, P(x + 0.08f, 0.6f), 1.7f, kSteel);
        Bolt(p, P(x + 0.08f, 0.35f), 1.7f, kSteel);
    }
    for (float x = -2.75f; x < -0.5f; x += 0.45f)
        Bolt(p, P(x, 0.54f), 1.3f, kSteel);
    // A plank across the front end beam: the step the mine stone rides on.
    const Shape step = Shape::Box(P(-3.3f + 0.02f, 0.72f), P(-2.86f, 0.66f), 1.0f);
    Panel(p, step, kWood, 1.3f, 1.2f);

    // The open top seen from a little above: the far rim at the top, the dark inside between it and the
    // near rim, the end walls' edges at the corners.
    const float nearTop = 1.36f, farTop = 1.475f;
    const Shape inside = Convex({P(-3.09f, nearTop - 0.02f), P(-0.31f, nearTop - 0.02f),
                                 P(-0.4f, farTop - 0.01f), P(-3.0f, farTop - 0.01f)});
    PaintPart(p, inside, 1.5f, kInk,
              Gradient{{0.0f, Hex(0x4a3430)}, {0.45f, Hex(0x2a1e1e)}, {1.0f, Hex(0x181213)}}.Linear(
                  P(0.0f, farTop), P(0.0f, nearTop)));
    const Shape farRim = Shape::Box(P(-3.0f, farTop), P(-0.4f, farTop - 0.035f), 1.0f);
    Panel(p, farRim, kSteel, 1.2f, 1.0f);
    for (float s : {-1.0f, 1.0f}) {
        const float outer = s < 0.0f ? -3.09f : -0.31f, inner = s < 0.0f ? -3.0f : -0.4f;
        const Shape end = Shape::Path({P(outer, nearTop), P(inner, farTop - 0.018f)}, canvas.L(0.045f));
        PaintPart(p, end, 1.2f, kInk, [](Vector2) { return kSteel.base; });
    }

    // The near side: a tapering steel hopper, painted red, banded and riveted.
    const Shape side =
        Convex({P(-3.08f, nearTop), P(-0.32f, nearTop), P(-0.56f, frameTop), P(-2.84f, frameTop)});
    // Red paint lit from the top-left, worn in blotches, grimy along the bottom: one pass.
    const Gradient paint{{0.0f, kHopper.light}, {0.35f, kHopper.base}, {1.0f, kHopper.dark}};
    const Vector2 from = P(-3.0f, nearTop + 0.1f), to = P(-2.6f, frameTop - 0.2f);
    const Vector2 axis = (to - from) / glm::dot(to - from, to - from);
    const float grimeFrom = P(0.0f, 0.85f).y, grimeDepth = canvas.L(0.3f), bottom = P(0.0f, frameTop).y;
    const TabledNoise wear(Noise(812u), canvas, {9.0f, 3.5f});
    PaintPart(p, side, 1.6f, RimOf(kHopper), [&](Vector2 q) {
        const Color c = paint.At(std::clamp(glm::dot(q - from, axis), 0.0f, 1.0f));
        const float v = wear(q);
        const float grime = std::clamp((q.y - grimeFrom) / grimeDepth, 0.0f, 1.0f);
        // The lower edge turns away from the light (the top and the ends are under the rim and bands).
        const float lip = std::clamp(1.0f - (bottom - q.y) / 3.0f, 0.0f, 1.0f);
        return Mix(c, kHopper.dark,
                   std::min(1.0f, std::clamp((v - 0.55f) * 1.6f, 0.0f, 0.35f) + grime * 0.3f + lip * 0.6f));
    });
    // Two sunk panels either side of the middle band, lit from below at their top edge.
    for (const auto& [x0, x1] : {std::pair{-2.78f, -1.82f}, std::pair{-1.58f, -0.62f}}) {
        const Shape sunk = Shape::Box(P(x0, 1.2f), P(x1, 0.78f), canvas.L(0.04f));
        p.Bevel(sunk, 2.5f, WithAlpha(kHopper.dark, 0.75f), WithAlpha(Lighter(kHopper.light, 0.2f), 0.6f));
    }
    // Steel bands down the ends and the middle.
    const auto band = [&](Vector2 top, Vector2 bottom, float width) {
        const Shape b = Bar(canvas.P(top), canvas.P(bottom), canvas.L(width) * 0.5f);
        Panel(p, b, kDarkSteel, 1.3f, 1.4f);
        for (float t : {0.16f, 0.5f, 0.84f})
            Bolt(p, canvas.P(top + (bottom - top) * t), 1.6f, kSteel);
    };
    band({-3.0f, nearTop}, {-2.77f, frameTop}, 0.12f);
    band({-0.4f, nearTop}, {-0.63f, frameTop}, 0.12f);
    band({-1.7f, nearTop}, {-1.7f, frameTop}, 0.12f);
    // The rolled rim round the top of the near side.
    const Shape rim = Shape::Box(P(-3.12f, nearTop + 0.035f), P(-0.28f, nearTop - 0.07f), canvas.L(0.05f));
    PaintPart(p, rim, 1.5f, kInk,
              Gradient{{0.0f, Lighter(kSteel.light, 0.3f)}, {0.45f, kSteel.base}, {1.0f, kSteel.dark}}.Linear(
                  P(0.0f, nearTop + 0.035f), P(0.0f, nearTop - 0.07f)));
    for (float x = -2.92f; x < -0.3f; x += 0.42f)
        Bolt(p, P(x, nearTop - 0.018f), 1.4f, kSteel);
    canvas.Publish("cart_body");
}

void AddWagonWheel() {
    Canvas canvas = Canvas::Spanning({-kWheelRadius - 0.01f, -kWheelRadius - 0.01f},
                                     {kWheelRadius + 0.01f, kWheelRadius + 0.01f}, kSmallUnit);
    Painter& p = canvas.paint();
    const Vector2 c = canvas.P(0.0f, 0.0f);
    const float r = canvas.L(kWheelRadius) - 1.5f; // the rim's ink ends on the wheel's radius
    const float tread = canvas.L(0.235f);
    // The tyre: a heavy steel band, bright where the rail polishes it.
    const Shape wheel = Shape::Circle(c, r);
    const Gradient metal{{0.0f, kSteel.light}, {0.5f, kSteel.base}, {1.0f, kDarkSteel.dark}};
    PaintPart(p, wheel, 1.5f, kInk, metal.Radial(c + kToLight * (r * 0.7f), r * 1.9f), 2.0f,
              WithAlpha(Color::White(), 0.8f), WithAlpha(kInk, 0.6f));
    p.Stroke(Shape::Circle(c, r - 2.2f), 1.0f, WithAlpha(kDarkSteel.dark, 0.6f));
    // The dark inside of the wheel, five spokes across it: one painted yellow, so a turning wheel shows.
    const Shape inner = Shape::Circle(c, tread);
    PaintPart(p, inner, 1.2f, kInk,
              Gradient{{0.0f, Hex(0x3a3236)}, {1.0f, Hex(0x1a1517)}}.Radial(c - kToLight * 4.0f, tread));
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 5.0f - kPi / 2.0f;
        const Vector2 dir{std::cos(a), std::sin(a)};
        const Vector2 side{-dir.y, dir.x};
        const Shape spoke = Convex({c + side * 4.2f, c + dir * (tread + 1.0f) + side * 2.6f,
                                    c + dir * (tread + 1.0f) - side * 2.6f, c - side * 4.2f});
        const Tone& tone = i == 0 ? kPaint : kSteel;
        PaintPart(p, spoke, 1.1f, kInk,
                  Gradient{{0.0f, tone.light}, {1.0f, tone.dark}}.Linear(c + side * 4.0f, c - side * 4.0f));
    }
    p.Stroke(Shape::Circle(c, tread), 1.3f, WithAlpha(kInk, 0.9f));
    // The hub: a yellow cap held by three nuts.
    const Shape hub = Shape::Circle(c, canvas.L(0.085f));
    PaintPart(p, hub, 1.2f, kInk,
              Gradient{{0.0f, kPaint.light}, {0.55f, kPaint.base}, {1.0f, kPaint.dark}}.Radial(
                  c + kToLight * canvas.L(0.04f), canvas.L(0.13f)));
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 3.0f + 0.5f;
        Bolt(p, c + Vector2(std::cos(a), std::sin(a)) * canvas.L(0.05f), 1.5f, kDarkSteel);
    }
    FillSolid(p, Shape::Circle(c, 1.8f), kInk);
    canvas.Publish("cart_wheel");
}

// One chunk of the heap: an angular lump rimmed in ink, shaded from its lit top-left, with a bright facet.
void HeapChunk(Painter& p, Vector2 at, float r, uint32_t seed, const Tone& tone) {
    const Shape lump = Convex(Blob(at, r, 5, 0.25f, seed));
    const Vector2 lit = at + kToLight * (r * 0.45f);
    const float reach = r * 1.5f;
    PaintPart(p, lump, 1.0f, RimOf(tone), [&](Vector2 q) {
        const float t = std::min(1.0f, glm::length(q - lit) / reach);
        return t < 0.5f ? Mix(tone.light, tone.base, t * 2.0f) : Mix(tone.base, tone.dark, t * 2.0f - 1.0f);
    });
    FillSolid(p, Shape::Circle(at + kToLight * (r * 0.5f), std::max(0.8f, r * 0.22f)),
              WithAlpha(Lighter(tone.light, 0.5f), 0.9f));
}

// The heap: a bed of dark earth under a crowd of chunks, the higher ones painted last so that they stand
// on the heap's outline. Flat along the bottom, where the wagon's side hides it.
float HeapHeight(float x) {
    const float t = std::clamp(std::abs(x) / 1.25f, 0.0f, 1.0f);
    return 0.14f + 0.44f * std::pow(1.0f - t * t, 0.7f) + 0.025f * std::sin(x * 7.0f + 0.6f);
}

void AddWagonLoad() {
    Canvas canvas = Canvas::Spanning({-1.25f, 0.0f}, {1.25f, 0.7f}, kUnit);
    Painter& p = canvas.paint();
    // Its ends lean out as the wagon's walls do, so that while it is low in the wagon the near side
    // hides all of it.
    const Shape bed = UnderCurve(canvas, HeapHeight, 1.16f, 0.32f);
    const Tone dirt = ColorsOf(game::TypeTile::Dirt).ground;
    const Noise grit(55u);
    FillSolid(p, bed.Grown(1.0f), RimOf(dirt));
    FillSolid(p, bed, [&](Vector2 q) {
        const float n = grit.Random(static_cast<int>(q.x) / 2, static_cast<int>(q.y) / 2);
        return Mix(Darker(dirt.dark, 0.2f), dirt.base, n * 0.8f);
    });
    // The chunks, by kind.
    struct Kind {
        game::TypeTile tile;
        float share;
    };
    const Kind kinds[] = {{game::TypeTile::Dirt, 0.3f},
                          {game::TypeTile::Stone, 0.28f},
                          {game::TypeTile::Coal, 0.22f},
                          {game::TypeTile::Iron, 0.11f},
                          {game::TypeTile::Gold, 0.09f}};
    struct Chunk {
        Vector2 at;
        float radius;
        game::TypeTile tile;
        uint32_t seed;
    };
    std::vector<Chunk> chunks;
    Rng rng(2024u);
    for (int i = 0; i < 27; ++i) {
        const float x = rng.Range(-1.17f, 1.17f);
        const float depth = rng.Next();
        const float y = HeapHeight(x) - 0.03f - depth * depth * 0.4f;
        const float radius = rng.Range(0.065f, 0.11f) * (depth < 0.3f ? 1.15f : 1.0f);
        float pick = rng.Next();
        game::TypeTile tile = game::TypeTile::Dirt;
        for (const Kind& k : kinds) {
            tile = k.tile;
            if ((pick -= k.share) < 0.0f) break;
        }
        // Inside the leaning ends, as the bed is.
        const float at = std::max(y, radius * 0.6f), reach = 1.16f + 0.32f * at - radius;
        chunks.push_back({{std::clamp(x, -reach, reach), at}, radius, tile, rng.NextBits()});
    }
    // Lowest first, so the ones on top stand on the heap's outline.
    std::sort(chunks.begin(), chunks.end(), [](const Chunk& a, const Chunk& b) { return a.at.y < b.at.y; });
    for (const Chunk& c : chunks) {
        const Vector2 at = canvas.P(c.at);
        const float r = canvas.L(c.radius);
        switch (c.tile) {
        case game::TypeTile::Gold:
            Nugget(p, at, r * 0.9f, c.seed, ColorsOf(c.tile).ore, 1.0f);
            Sparkle(p, at + kToLight * (r * 0.5f), r * 0.7f);
            break;
        case game::TypeTile::Iron:
            HeapChunk(p, at, r, c.seed, ColorsOf(game::TypeTile::Stone).ground);
            Fleck(p, at + Vector2(r * 0.15f, r * 0.1f), r * 0.45f, c.seed, ColorsOf(c.tile).ore);
            break;
        case game::TypeTile::Dirt:
            HeapChunk(p, at, r, c.seed, ColorsOf(c.tile).ground);
            break;
        default:
            HeapChunk(p, at, r, c.seed, ColorsOf(c.tile).ore);
            break;
        }
    }
    canvas.Publish("cart_load");
}

// The mine stone: a round-topped marker on a plinth, the sunken face carved with a little house that
// glows teal, and four notches under it, one for each piece the stone counts before it sends one on.
void AddMineStone() {
    Canvas canvas = Canvas::Spanning({-0.28f, 0.0f}, {0.28f, 0.7f}, kSmallUnit);
    Painter& p = canvas.paint();
    const auto P = [&](float x, float y) { return canvas.P(x, y); };
    const Tone plinthTone = Tones(0xa9b1bb, 0x747d89, 0x454c56);
    const Shape plinth = Shape::Box(P(-0.262f, 0.13f), P(0.262f, 0.0f) - Vector2(0.0f, 1.4f), 3.0f);
    Dome(p, plinth, plinthTone, 1.4f, 2.0f);
    const Shape slab = Shape::Box(P(-0.2f, 0.5f), P(0.2f, 0.11f)) |
                       Shape::Ellipse(P(0.0f, 0.5f), {canvas.L(0.2f), canvas.L(0.18f) - 1.6f});
    // Grey stone domed towards the light, flecked light and dark, in one pass.
    const Noise speck(91u);
    const Gradient dome{{0.0f, kMarker.light}, {0.5f, kMarker.base}, {1.0f, kMarker.dark}};
    const Vector2 lit = P(-0.1f, 0.55f);
    const float reach = canvas.L(0.7f);
    PaintPart(
        p, slab, 1.6f, RimOf(kMarker),
        [&](Vector2 q) {
            const Color c = dome.At(std::min(1.0f, glm::length(q - lit) / reach));
            const float n = speck.Random(static_cast<int>(q.x) / 2, static_cast<int>(q.y) / 2);
            return n > 0.9f ? Mix(c, kMarker.light, 0.5f) : n < 0.1f ? Mix(c, kMarker.dark, 0.4f) : c;
        },
        3.0f, WithAlpha(Lighter(kMarker.light, 0.3f), 0.85f), WithAlpha(kMarker.dark, 0.75f));
    p.Clip(slab);
    // A hairline crack down the right shoulder.
    FillSolid(p, Shape::Path({P(0.2f, 0.47f), P(0.15f, 0.42f), P(0.165f, 0.36f), P(0.13f, 0.3f)}, 1.1f),
              WithAlpha(kInk, 0.55f));
    p.ClearClip();
    // The sunken face: shaded along its top-left edge, lit along the bottom-right.
    const Shape face = Shape::Box(P(-0.14f, 0.5f), P(0.14f, 0.16f), 3.0f) |
                       Shape::Ellipse(P(0.0f, 0.5f), {canvas.L(0.14f), canvas.L(0.115f)});
    FillSolid(p, face, Darker(kMarker.base, 0.12f));
    p.Bevel(face, 2.5f, WithAlpha(kMarker.dark, 0.9f), WithAlpha(kMarker.light, 0.9f));
    // The emblem: a house with a chimney, its glow spilling over the stone.
    const Shape roof = Shape::Path({P(-0.105f, 0.43f), P(0.0f, 0.535f), P(0.105f, 0.43f)}, canvas.L(0.042f));
    const Shape walls = Shape::Box(P(-0.07f, 0.44f), P(0.07f, 0.31f), 1.0f) -
                        Shape::Box(P(-0.022f, 0.4f), P(0.022f, 0.3f), 1.0f);
    const Shape chimney = Shape::Box(P(0.045f, 0.53f), P(0.075f, 0.47f));
    const Shape emblem = roof | walls | chimney;
    p.Soft(emblem.Grown(5.0f), WithAlpha(kGlow, 0.55f), 5.0f);
    FillSolid(p, emblem.Grown(1.0f), Hex(0x0d5a5c));
    FillSolid(p, emblem,
              Gradient{{0.0f, Hex(0xf0fffd)}, {0.5f, Hex(0x9ffcf0)}, {1.0f, kGlow}}.Radial(P(-0.02f, 0.47f),
                                                                                           canvas.L(0.14f)));
    for (int i = 0; i < 4; ++i) {
        const float x = -0.075f + 0.05f * static_cast<float>(i);
        const Shape notch = Shape::Path({P(x, 0.25f), P(x, 0.205f)}, canvas.L(0.02f));
        FillSolid(p, notch.Grown(0.8f), Hex(0x0d5a5c));
        FillSolid(p, notch, Mix(kGlow, Color::White(), 0.3f));
    }
    // Moss at the foot.
    const Tone moss = Tones(0xa6d86a, 0x5f9e3c, 0x2f6428);
    for (const auto& [x, y, r] : {std::tuple{-0.2f, 0.13f, 0.045f}, std::tuple{-0.13f, 0.115f, 0.03f},
                                  std::tuple{0.19f, 0.125f, 0.03f}}) {
        const Shape tuft = Shape::Ellipse(P(x, y), {canvas.L(r), canvas.L(r * 0.6f)});
        Dome(p, tuft, moss, 1.0f, 0.0f);
    }
    canvas.Publish("mine_stone");
}

// ---------------------------------------------------------------------------------------------------
// The track: one unit of rail over two sleepers; the rail's top is the pivot's height and every band
// runs past both edges, so that copies side by side join without a seam.

void AddRail() {
    Canvas canvas = Canvas::Spanning({-0.5f, -0.19f}, {0.5f, 0.0f}, kUnit);
    Painter& p = canvas.paint();
    const float w = static_cast<float>(canvas.width());
    const auto Y = [&](float y) { return canvas.P(0.0f, y).y; };
    for (float x : {-0.25f, 0.25f}) {
        const Shape sleeper = Shape::Box(canvas.P(x - 0.12f, -0.06f), canvas.P(x + 0.12f, -0.185f), 1.5f);
        PaintPart(
            p, sleeper, 1.2f, RimOf(kWood),
            Gradient{{0.0f, kWood.base}, {1.0f, kWood.dark}}.Linear({0.0f, Y(-0.06f)}, {0.0f, Y(-0.185f)}),
            1.5f, WithAlpha(kWood.light, 0.9f), WithAlpha(kWood.dark, 0.6f));
        FillSolid(p, Shape::Path({canvas.P(x - 0.09f, -0.14f), canvas.P(x + 0.07f, -0.14f)}, 0.9f),
                  WithAlpha(kWood.dark, 0.8f));
    }
    // The rail: foot, a shaded web and the head, its running top polished bright. The ink along the top
    // ends on the rail's top, where the wheels' own ink touches it.
    const float left = -8.0f, right = w + 8.0f, ink = 1.2f;
    const Shape head = Shape::Box({left, Y(0.0f) + ink}, {right, Y(-0.05f)});
    const Shape web = Shape::Box({left, Y(-0.05f)}, {right, Y(-0.08f)});
    const Shape foot = Shape::Box({left, Y(-0.08f)}, {right, Y(-0.105f)});
    FillSolid(p, (head | web | foot).Grown(ink), kInk);
    FillSolid(
        p, foot,
        Gradient{{0.0f, kSteel.base}, {1.0f, kSteel.dark}}.Linear({0.0f, Y(-0.08f)}, {0.0f, Y(-0.105f)}));
    FillSolid(p, web,
              Gradient{{0.0f, kDarkSteel.dark}, {1.0f, kDarkSteel.base}}.Linear({0.0f, Y(-0.05f)},
                                                                                {0.0f, Y(-0.08f)}));
    FillSolid(
        p, head,
        Gradient{{0.0f, Color::White()}, {0.25f, kSteel.light}, {0.6f, kSteel.base}, {1.0f, kSteel.dark}}
            .Linear({0.0f, Y(0.0f) + ink}, {0.0f, Y(-0.05f)}));
    // Plates and spikes where it crosses a sleeper.
    for (float x : {-0.25f, 0.25f}) {
        const Shape plate = Shape::Box(canvas.P(x - 0.085f, -0.095f), canvas.P(x + 0.085f, -0.118f), 1.0f);
        PaintPart(p, plate, 1.0f, kInk, [](Vector2) { return kDarkSteel.base; });
        for (float dx : {-0.06f, 0.06f})
            Bolt(p, canvas.P(x + dx, -0.1f), 1.6f, kDarkSteel);
    }
    canvas.Publish("rail");
}

// ---------------------------------------------------------------------------------------------------
// The depot: a stone-faced doorway dug into a grassy hill, a timber lintel over it under a course of
// stones, a lantern on the left jamb. Symmetric apart from the lantern, so one picture serves both sides.

// The hill's crown line: nearly flat over the doorway, falling steeply to the ground at either edge.
float HillTop(float x) {
    const float t = std::min(1.0f, std::abs(x) / 2.2f);
    const float t2 = t * t, t4 = t2 * t2;
    return 2.57f * std::sqrt(std::max(0.0f, 1.0f - t4 * t4));
}

void AddShed() {
    Canvas canvas = Canvas::Spanning({-2.2f, 0.0f}, {2.2f, 2.6f}, kShedUnit);
    Painter& p = canvas.paint();
    const float px = canvas.L(1.0f / kUnit); // the small details are sized as on the 64-a-unit pieces
    const auto P = [&](float x, float y) { return canvas.P(x, y); };
    const float door = 1.9f, doorTop = 1.9f, lintelTop = 2.06f;
    const Shape hill = UnderCurve(canvas, HillTop, 2.2f);

    // The hill in one pass: a thick cap of turf along the crown, its scalloped lower edge rimmed dark,
    // over earth flecked with clods; none of it below the lintel, which the jambs and doorway cover.
    Rim(p, hill, 1.6f, RimOf(kGrass));
    const Noise soil(17u);
    const Gradient green{
        {0.0f, Lighter(kGrass.light, 0.2f)}, {0.2f, kGrass.light}, {0.6f, kGrass.base}, {1.0f, kGrass.dark}};
    const float turf = canvas.L(0.3f), scallop = canvas.L(0.2f), origin = P(0.0f, 0.0f).x;
    const Color turfRim = RimOf(kGrass), clod = Mix(kEarth.base, kEarth.light, 0.5f);
    FillSolid(p, hill - Shape::Box(P(-2.3f, lintelTop - 0.05f), P(2.3f, -0.1f)), [&](Vector2 q) {
        const float depth = -hill(q);
        const float wave = 0.5f + 0.5f * std::cos((q.x - origin) / scallop * 2.0f * kPi);
        const float edge = turf - canvas.L(0.06f) * wave;
        if (depth < edge - 1.4f) return green.At(depth / edge);
        if (depth < edge) return turfRim;
        const float n = soil.Random(static_cast<int>(q.x) / 2, static_cast<int>(q.y) / 2);
        return n > 0.9f ? clod : Mix(kEarth.dark, kEarth.base, n * 0.9f);
    });
    // Blades of grass standing on the crown, and a few flowers.
    Rng blades(41u);
    for (int i = 0; i < 24; ++i) {
        const float x = blades.Range(-2.05f, 2.05f);
        const Vector2 foot = P(x, HillTop(x) - 0.04f);
        const float tall = blades.Range(5.0f, 9.0f) * px, lean = blades.Range(-2.5f, 2.5f) * px;
        const float half = blades.Range(1.2f, 1.8f) * px;
        if (foot.y - tall < 1.5f) continue;
        const Shape blade = Convex(
            {foot + Vector2(-half, 2.0f * px), foot + Vector2(half, 2.0f * px), foot + Vector2(lean, -tall)});
        PaintPart(
            p, blade, 0.8f, RimOf(kGrass),
            Gradient{{0.0f, kGrass.base}, {1.0f, kGrass.light}}.Linear(foot, foot - Vector2(0.0f, tall)));
    }
    const Color petals[] = {Hex(0xffffff), Hex(0xffe066), Hex(0xff9ec4)};
    Rng flowers(77u);
    for (int i = 0; i < 8; ++i) {
        const float x = flowers.Range(-1.9f, 1.9f);
        const Vector2 at = P(x, HillTop(x) - flowers.Range(0.05f, 0.15f));
        p.Fill(Shape::Circle(at, 2.6f * px), WithAlpha(kInk, 0.7f));
        p.Fill(Shape::Circle(at, 1.8f * px), petals[i % 3]);
        p.Fill(Shape::Circle(at, 0.7f * px), Hex(0xe08a20));
    }

    // The doorway: dark, deepening inwards, two timber sets and the track fading into it.
    {
        // Written straight into the bitmap from a small ramp: the doorway is a large, plain rectangle.
        const Vector2 deep = P(0.0f, 0.7f), lo = P(-door, doorTop), hi = P(door, 0.0f);
        const float rx = canvas.L(2.1f), ry = canvas.L(2.1f) / 1.6f;
        std::array<engine::Rgba, 33> ramp{};
        for (size_t i = 0; i < ramp.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(ramp.size() - 1);
            ramp[i] = engine::Rgba::From(Mix(Hex(0x0c0809), Hex(0x2a1d1a), t * t * t));
        }
        engine::Bitmap& bitmap = p.target();
        for (int y = std::max(0, static_cast<int>(lo.y));
             y < std::min(bitmap.height(), static_cast<int>(hi.y)); ++y)
            for (int x = std::max(0, static_cast<int>(lo.x));
                 x < std::min(bitmap.width(), static_cast<int>(hi.x)); ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - deep.x) / rx,
                            dy = (static_cast<float>(y) + 0.5f - deep.y) / ry;
                const float t = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                bitmap.at(x, y) = ramp[static_cast<size_t>(t * static_cast<float>(ramp.size() - 1) + 0.5f)];
            }
    }
    for (const auto& [half, top, c] :
         {std::tuple{1.62f, 1.66f, Hex(0x3a2a22)}, std::tuple{1.3f, 1.38f, Hex(0x251b17)}}) {
        const float beam = canvas.L(0.1f);
        FillSolid(p, Shape::Box(P(-half, top), P(half, top) + Vector2(0.0f, beam)), c);
        for (float x : {-half, half - 0.1f})
            FillSolid(p, Shape::Box(P(x, top), P(x + 0.1f, 0.0f)), c);
    }
    FillSolid(p, Shape::Box(P(-door, 0.06f), P(door, 0.025f)), Hex(0x3b3d44));
    FillSolid(p, Shape::Box(P(-door, 0.025f), P(door, 0.0f)), Hex(0x1f1b1c));

    // Dressed stones: each a little lighter or darker than the next, lit from the top-left.
    Rng stones(5u);
    const auto Stone = [&](const Shape& s) {
        const float k = stones.Range(-0.07f, 0.07f);
        const Color base = Mix(kMasonry.base, k > 0.0f ? kMasonry.light : kMasonry.dark, std::abs(k) * 2.5f);
        const Bounds& b = s.bounds();
        // Lit towards the top-left corner, with a bright lip along the top and left edges and a shaded one
        // along the bottom and right (cheaper than a bevel pass, and the stones are boxes).
        const Color lip = Lighter(kMasonry.light, 0.35f), shade = Mix(kMasonry.dark, kInk, 0.2f);
        const Vector2 size = b.max - b.min;
        PaintPart(p, s, 1.4f, kInk, [&](Vector2 q) {
            const Vector2 u = (q - b.min) / size;
            Color c = Mix(Mix(kMasonry.light, base, std::min(1.0f, (u.x + u.y) * 1.2f)), kMasonry.dark,
                          std::max(0.0f, u.x + u.y - 1.1f) * 0.8f);
            const float top = q.y - b.min.y, left = q.x - b.min.x, bottom = b.max.y - q.y,
                        right = b.max.x - q.x;
            if (std::min(top, left) < 2.2f * px)
                c = Mix(c, lip, 0.6f);
            else if (std::min(bottom, right) < 2.2f * px)
                c = Mix(c, shade, 0.5f);
            return c;
        });
    };
    // The jambs: quoins up both sides, set into the hill's flanks.
    const Shape inHill = hill.Grown(-canvas.L(0.04f));
    const float courses[] = {0.44f, 0.38f, 0.44f, 0.38f, 0.42f};
    for (float s : {-1.0f, 1.0f}) {
        float y = 0.0f;
        for (int course = 0; course < 5; ++course) {
            const float top = course == 4 ? lintelTop : y + courses[course];
            const float outer = course % 2 == 0 ? 2.18f : 2.1f;
            const Shape block = Shape::Box(P(s < 0 ? -outer : door - 0.02f, top),
                                           P(s < 0 ? -door + 0.02f : outer, y), 2.0f * px);
            // Only the top courses reach the hill's flank and are cut back to it.
            Stone(top > HillTop(outer) - 0.05f ? block & inHill : block);
            y = top;
        }
    }
    // A course of stones over the lintel, the middle one a keystone carved with crossed picks.
    const float widths[] = {0.5f, 0.44f, 0.52f, 0.6f, 0.52f, 0.44f, 0.5f};
    float x = -1.76f;
    for (int i = 0; i < 7; ++i) {
        const float w = widths[i];
        const bool key = i == 3;
        Stone(Shape::Box(P(x + 0.015f, key ? 2.36f : 2.22f - 0.02f * static_cast<float>(i % 2)),
                         P(x + w - 0.015f, lintelTop - 0.02f), canvas.L(0.04f)));
        if (key) {
            const Vector2 c = P(x + w * 0.5f, 2.2f);
            for (float k : {-1.0f, 1.0f}) {
                const Vector2 a = c + Vector2(-7.0f * k, 6.0f) * px, b = c + Vector2(5.0f * k, -5.0f) * px;
                FillSolid(p, Shape::Path({a, b}, 2.0f * px), WithAlpha(kInk, 0.7f));
                FillSolid(p,
                          Shape::Path({b + Vector2(-4.5f * k, -1.0f) * px, b + Vector2(0.5f * k, 0.5f) * px,
                                       b + Vector2(3.0f * k, 4.5f) * px},
                                      2.0f * px),
                          WithAlpha(kInk, 0.7f));
            }
        }
        x += w;
    }
    // The lintel, resting on the jambs.
    Timber(p, canvas, {-1.98f, doorTop + 0.075f}, {1.98f, doorTop + 0.075f}, 0.16f, kWood);
    for (float bx : {-1.74f, 1.74f})
        Bolt(p, P(bx, doorTop + 0.075f), 2.0f * px, kDarkSteel);
    // The lantern on the left jamb, its light warming the stone round it.
    const Vector2 lamp = P(-2.03f, 1.42f);
    p.Soft(Shape::Circle(lamp, canvas.L(0.2f)), Color{1.0f, 0.78f, 0.35f, 0.45f}, canvas.L(0.16f));
    FillSolid(p, Shape::Path({P(-2.03f, 1.62f), P(-2.03f, 1.52f)}, 1.6f), kInk);
    const Shape cage =
        Shape::Box(lamp + Vector2(-4.0f, -5.0f) * px, lamp + Vector2(4.0f, 5.0f) * px, 2.0f * px);
    PaintPart(p, cage, 1.2f, kInk,
              Gradient{{0.0f, Hex(0xfffbe0)}, {0.5f, Hex(0xffd45a)}, {1.0f, Hex(0xf08a1a)}}.Radial(
                  lamp, 6.0f * px));
    for (float y : {-6.0f, 6.0f})
        FillSolid(p,
                  Shape::Box(lamp + Vector2(-5.0f, y - 1.0f) * px, lamp + Vector2(5.0f, y + 1.0f) * px, 1.0f),
                  kDarkSteel.base);
    FillSolid(p, Shape::Path({lamp + Vector2(0.0f, -5.0f) * px, lamp + Vector2(0.0f, 5.0f) * px}, 1.0f),
              WithAlpha(kDarkSteel.dark, 0.8f));
    // Tufts at the foot of the jambs.
    for (float tx : {-2.04f, 2.04f}) {
        const Vector2 at = P(tx, 0.0f);
        for (float lean : {-3.0f, 0.0f, 3.0f}) {
            const Shape blade = Convex({at + Vector2(-1.6f + lean * 0.2f, 0.0f) * px,
                                        at + Vector2(1.6f + lean * 0.2f, 0.0f) * px,
                                        at + Vector2(lean, -7.0f + std::abs(lean)) * px});
            PaintPart(p, blade, 0.8f, RimOf(kGrass),
                      Gradient{{0.0f, kGrass.base}, {1.0f, kGrass.light}}.Linear(
                          at, at - Vector2(0.0f, 7.0f * px)));
        }
    }
    canvas.Publish("cart_shed");
}

// ---------------------------------------------------------------------------------------------------
// The conveyor, in the head frame's coordinates.

constexpr Vector2 kBeltRight{-0.62f, 2.02f};
constexpr Vector2 kBeltLeft{-1.95f, 1.78f};
constexpr float kBeltThickness = 0.12f;
constexpr float kRollerRadius = 0.09f;
constexpr float kRollerDrop = 0.065f; // roller centres under the belt's top
constexpr float kGuardHeight = 0.18f;
constexpr int kBeltFrames = 4;

float BeltLength() {
    return glm::length(kBeltLeft - kBeltRight);
}

// The point `s` along the belt's top from its right end towards the left and `v` up from it.
Vector2 OnBelt(float s, float v) {
    const Vector2 along = glm::normalize(kBeltLeft - kBeltRight);
    const Vector2 up{along.y, -along.x};
    return kBeltRight + along * s + up * v;
}

// The hood's roof: a sheet curving from high on the right post down to the left, under the pulley.
Vector2 Roof(float t) {
    const Vector2 a{0.53f, 3.1f}, c{0.2f, 2.55f}, b{-0.64f, 2.42f};
    return a * (1 - t) * (1 - t) + c * 2.0f * t * (1 - t) + b * t * t;
}

void PaintHood(Canvas& canvas) {
    Painter& p = canvas.paint();
    const float bottom = 2.32f, wall = 0.5f;
    std::vector<Vector2> roofLine;
    for (int i = 0; i <= 7; ++i)
        roofLine.push_back(Roof(static_cast<float>(i) / 7.0f));
    // The front: a steel mesh over the open panel under the roof, the pieces seen through it. One pass
    // over the panel's box: nothing above the roof (its sheet covers that edge, and the pulley shows over
    // it), the shadow under the roof, deepest against it, and the wires of a diamond mesh, each lit along
    // one side. The roof's height is tabled by column.
    const Shape front = Shape::Box(canvas.P(-0.62f, 3.1f), canvas.P(wall, bottom));
    const float pitch = canvas.L(0.11f), shadowDepth = canvas.L(0.4f);
    const Vector2 corner = front.bounds().min;
    std::vector<float> roofAt(static_cast<size_t>(canvas.width()), 0.0f);
    for (int i = 0; i <= 64; ++i) {
        const Vector2 q = canvas.P(Roof(static_cast<float>(i) / 64.0f));
        const int x = static_cast<int>(q.x);
        if (x >= 0 && x < canvas.width()) roofAt[static_cast<size_t>(x)] = q.y;
    }
    for (size_t x = 1; x < roofAt.size(); ++x)
        if (roofAt[x] == 0.0f) roofAt[x] = roofAt[x - 1];
    const Color wire = WithAlpha(kHood.dark, 0.65f), glint = WithAlpha(kHood.light, 0.45f);
    p.Fill(front, [&](Vector2 q) {
        const Vector2 d = q - corner;
        const auto off = [pitch](float u) { return u - pitch * std::floor(u / pitch + 0.5f); };
        const float a = off((d.x + d.y) * 0.7071f), b = off((d.x - d.y) * 0.7071f);
        const float line = std::clamp(1.0f - (std::min(std::abs(a), std::abs(b)) - 0.5f), 0.0f, 1.0f);
        const float lit =
            std::clamp(1.0f - (std::min(std::abs(a - 0.9f), std::abs(b + 0.9f)) - 0.4f), 0.0f, 1.0f);
        const size_t column =
            static_cast<size_t>(std::clamp(q.x, 0.0f, static_cast<float>(roofAt.size() - 1)));
        if (q.y < roofAt[column]) return Color::Clear();
        const float under = std::clamp((q.y - roofAt[column]) / shadowDepth, 0.0f, 1.0f);
        const Color shadow = WithAlpha(Mix(kInk, kHood.dark, under), 0.42f - 0.32f * under);
        return line > 0.0f ? Mix(shadow, wire, line) : Mix(shadow, glint, lit);
    });
    // The frame: the right wall on the post, a bottom bar on the platform, a strap up to the top beam.
    const Shape post = Bar(canvas.P(wall, bottom - 0.03f), canvas.P(wall, 3.1f), canvas.L(0.04f));
    const Shape sill = Bar(canvas.P(-0.6f, bottom), canvas.P(wall, bottom), canvas.L(0.022f));
    const Vector2 strapFoot = Roof(0.9f);
    const Shape strap = Bar(canvas.P(strapFoot), canvas.P(strapFoot.x, 2.97f), canvas.L(0.02f));
    Panel(p, strap, kHood, 1.2f, 1.2f);
    Panel(p, sill, kHood, 1.2f, 1.2f);
    Panel(p, post, kPaint, 1.3f, 1.5f);
    for (float y : {2.45f, 2.75f, 3.02f})
        Bolt(p, canvas.P(wall, y), 1.4f, kDarkSteel);
    Bolt(p, canvas.P(strapFoot.x, 2.93f), 1.5f, kSteel);
    // The roof: a painted sheet seen on edge, a bright rolled edge along its top, the lip at its low end
    // turned down to drop the pieces onto the belt.
    const Vector2 lipEnd = Roof(1.0f) + Vector2(-0.05f, -0.09f);
    roofLine.push_back(lipEnd);
    const Shape roof = Shape::Path(canvas.P(roofLine), canvas.L(0.085f));
    PaintPart(p, roof, 1.5f, kInk,
              Gradient{{0.0f, kPaint.light}, {0.5f, kPaint.base}, {1.0f, kPaint.dark}}.Linear(
                  canvas.P(0.0f, 3.1f), canvas.P(0.3f, 2.4f)),
              1.8f, WithAlpha(Color::White(), 0.75f), WithAlpha(kPaint.dark, 0.9f));
    for (float t : {0.08f, 0.36f, 0.52f, 0.68f, 0.84f})
        Bolt(p, canvas.P(Roof(t)), 1.4f, kDarkSteel);
    // Where the hose passes through the roof, a rubber grommet.
    const Vector2 grommet = canvas.P(Roof(0.205f));
    FillSolid(p, Shape::Circle(grommet, canvas.L(0.05f)), kInk);
    FillSolid(p, Shape::Ring(grommet, canvas.L(0.03f), canvas.L(0.022f)), kRubber.base);
}

void AddConveyor() {
    Canvas canvas = Canvas::Spanning({-2.08f, 0.0f}, {0.7f, 3.2f}, kUnit);
    Painter& p = canvas.paint();
    const float length = BeltLength();
    PaintHood(canvas);
    // The bracket: a plate bolted to the post and a knee brace out to the beam.
    const Shape brace = Bar(canvas.P(-0.62f, 1.46f), canvas.P(OnBelt(0.72f, -0.2f)), canvas.L(0.032f));
    Panel(p, brace, kPaint, 1.3f, 1.4f);
    const Shape plate = Shape::Box(canvas.P(-0.68f, 2.3f), canvas.P(-0.53f, 1.4f), 2.0f);
    Panel(p, plate, kPaint, 1.5f, 2.0f);
    for (float y : {1.48f, 1.72f, 1.96f, 2.2f})
        Bolt(p, canvas.P(-0.605f, y), 1.8f, kDarkSteel);
    // The beam under the belt.
    const Shape beam = Bar(canvas.P(OnBelt(-0.02f, -kBeltThickness - 0.05f)),
                           canvas.P(OnBelt(length + 0.02f, -kBeltThickness - 0.05f)), canvas.L(0.05f));
    Panel(p, beam, kPaint, 1.5f, 1.8f);
    p.Clip(beam);
    FillSolid(p,
              Bar(canvas.P(OnBelt(-0.1f, -kBeltThickness - 0.09f)),
                  canvas.P(OnBelt(length + 0.1f, -kBeltThickness - 0.09f)), canvas.L(0.012f)),
              WithAlpha(kPaint.dark, 0.8f));
    p.ClearClip();
    for (float s = 0.14f; s < length - 0.1f; s += 0.16f)
        Bolt(p, canvas.P(OnBelt(s, -kBeltThickness - 0.045f)), 1.3f, kDarkSteel);
    // The end rollers the belt turns round.
    for (float s : {0.0f, length}) {
        const Vector2 c = canvas.P(OnBelt(s, -kRollerDrop));
        const float r = canvas.L(kRollerRadius);
        const Shape roller = Shape::Circle(c, r);
        PaintPart(p, roller, 1.4f, kInk,
                  Gradient{{0.0f, kSteel.light}, {0.5f, kSteel.base}, {1.0f, kSteel.dark}}.Radial(
                      c + kToLight * (r * 0.5f), r * 1.6f));
        p.Stroke(Shape::Circle(c, r * 0.62f), 1.0f, WithAlpha(kDarkSteel.dark, 0.7f));
        Bolt(p, c, canvas.L(0.025f), kDarkSteel);
    }
    // The guard in front of the belt: a yellow board with a rail along its top.
    const float g0 = 0.09f, g1 = length - 0.09f;
    const Shape board =
        Convex({canvas.P(OnBelt(g0, 0.0f)), canvas.P(OnBelt(g1, 0.0f)),
                canvas.P(OnBelt(g1, kGuardHeight - 0.03f)), canvas.P(OnBelt(g0, kGuardHeight - 0.03f))});
    Panel(p, board, kPaint, 1.4f, 1.6f);
    for (float s : {g0, (g0 + g1) * 0.5f, g1}) {
        const Shape upright =
            Bar(canvas.P(OnBelt(s, -0.01f)), canvas.P(OnBelt(s, kGuardHeight - 0.02f)), canvas.L(0.025f));
        Panel(p, upright, kDarkSteel, 1.2f, 1.0f);
        Bolt(p, canvas.P(OnBelt(s, 0.05f)), 1.3f, kSteel);
    }
    const Shape rail = Shape::Path({canvas.P(OnBelt(g0 - 0.02f, kGuardHeight - 0.025f)),
                                    canvas.P(OnBelt(g1 + 0.02f, kGuardHeight - 0.025f))},
                                   canvas.L(0.045f));
    PaintPart(p, rail, 1.3f, kInk,
              Gradient{{0.0f, kSteel.light}, {1.0f, kSteel.dark}}.Linear(
                  canvas.P(OnBelt(0.0f, kGuardHeight)), canvas.P(OnBelt(0.0f, kGuardHeight - 0.05f))));
    canvas.Publish("conveyor");
}

// The belt's outer edge, dark rubber with raised cleats a tenth of the belt apart; frame k has them a
// quarter of that further along towards the left end, so 0, 1, 2, 3 in turn carry the ore that way.
void AddBeltFrame(int k) {
    Canvas canvas = Canvas::Spanning({-2.06f, 0.0f}, {0.0f, 2.1f}, kUnit);
    Painter& p = canvas.paint();
    const float length = BeltLength();
    const float pitch = length / 10.0f;
    const Shape strip = Shape::Path(
        {canvas.P(OnBelt(0.0f, -kBeltThickness * 0.5f)), canvas.P(OnBelt(length, -kBeltThickness * 0.5f))},
        canvas.L(kBeltThickness) - 1.2f);
    // One pass: dark rubber shaded across, and the cleats (lit rubber ringed in ink) leaning back from
    // the way the belt runs, their pattern moved on a quarter pitch each frame.
    const Vector2 origin = canvas.P(kBeltRight);
    const Vector2 along = glm::normalize(canvas.P(kBeltLeft) - origin);
    const Vector2 down{along.y, -along.x}; // across the belt, from its top towards its underside
    const float pitchPx = canvas.L(pitch), phase = pitchPx * static_cast<float>(k) / kBeltFrames;
    const float half = canvas.L(0.0225f), lean = -0.4f, thickness = canvas.L(kBeltThickness);
    const Gradient rubber{{0.0f, kRubber.light}, {0.3f, kRubber.base}, {1.0f, kRubber.dark}};
    const Gradient cleat{{0.0f, Hex(0xb3aeb8)}, {1.0f, Hex(0x6b6770)}};
    const Color ink = WithAlpha(kInk, 0.8f);
    PaintPart(p, strip, 1.2f, kInk, [&](Vector2 q) {
        const Vector2 d = q - origin;
        const float across = std::clamp(glm::dot(d, down) / thickness, 0.0f, 1.0f);
        const float u = glm::dot(d, along) + lean * glm::dot(d, down) - phase;
        const float w = std::abs(u - pitchPx * std::floor(u / pitchPx + 0.5f)) * 0.93f - half;
        Color c = rubber.At(across);
        if (w < 0.8f)
            c = Mix(c, Mix(ink, cleat.At(across), std::clamp(-w, 0.0f, 1.0f)), std::min(1.0f, 0.8f - w));
        if (across * thickness < 1.5f) c = Mix(c, Color::White(), 0.35f); // the top edge catches the light
        return WithAlpha(c, 1.0f);
    });
    canvas.Publish("conveyor_belt_" + std::to_string(k));
}

} // namespace

void AddHaulageArt() {
    AddWagonBody();
    AddWagonWheel();
    AddWagonLoad();
    AddMineStone();
    AddRail();
    AddShed();
    AddConveyor();
    for (int k = 0; k < kBeltFrames; ++k)
        AddBeltFrame(k);
}

} // namespace content::art
