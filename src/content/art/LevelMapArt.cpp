// Procedural art: the level map's ground, path and level buttons.
//
// The ground is one tall world picture that the level map's camera scrolls over: a meadow at the bottom,
// woods above it, dry rocky slopes higher up and snow at the top, with a sandy path winding up through
// every level's stop. Trees, bushes and rocks stand beside the path, never on it. The buttons, the star of
// a finished level and the arrow that bobs over the next one are interface pictures.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/LevelMapStops.h"
#include "content/art/Noise.h"
#include "content/art/Solids.h"
#include "content/art/UiPaint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace content::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kGroundPpu = 40.0f;
constexpr float kPathWidth = 0.5f; // world units

// The path through the stops, smoothed (Catmull-Rom), from below the picture's bottom to past its top.
std::vector<Vector2> PathPoints() {
    std::vector<Vector2> keys;
    keys.push_back({0.0f, levelmap::kWorldMin.y - 1.0f});
    for (const Vector2& stop : levelmap::kStops)
        keys.push_back(stop);
    keys.push_back({0.6f, levelmap::kWorldMax.y + 1.0f});
    std::vector<Vector2> out;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Vector2 p0 = keys[i == 0 ? 0 : i - 1], p1 = keys[i], p2 = keys[i + 1];
        const Vector2 p3 = keys[std::min(i + 2, keys.size() - 1)];
        constexpr int kSteps = 8;
        for (int s = 0; s < kSteps; ++s) {
            const float t = static_cast<float>(s) / kSteps, t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    out.push_back(keys.back());
    return out;
}

// The ground's colour by world height.
const Gradient& GroundRamp() {
    static const Gradient ramp{
        {0.0f, Hex(0x8fd46a)},  {0.36f, Hex(0x78c257)}, {0.5f, Hex(0x5fa84c)}, {0.66f, Hex(0x7f9a52)},
        {0.74f, Hex(0xb0976c)}, {0.84f, Hex(0xb8aa98)}, {0.88f, Hex(0xe6edf2)}, {1.0f, Hex(0xf7fbff)}};
    return ramp;
}

float RampAt(float worldY) {
    return (worldY - levelmap::kWorldMin.y) / (levelmap::kWorldMax.y - levelmap::kWorldMin.y);
}

void PaintGroundBase(Canvas& canvas) {
    engine::Bitmap& b = canvas.bitmap();
    const Noise noise(83u);
    for (int y = 0; y < b.height(); ++y) {
        // Pixel rows run down from the top of the picture.
        const float worldY = levelmap::kWorldMax.y - (static_cast<float>(y) + 0.5f) / kGroundPpu;
        const Color base = GroundRamp().At(RampAt(worldY));
        for (int x = 0; x < b.width(); ++x) {
            const Vector2 q{static_cast<float>(x) / kGroundPpu, worldY};
            const float n = noise.Fbm(q * 1.4f, 3);
            const float fine = noise.Random(x, y);
            Color c = n > 0.5f ? Lighter(base, (n - 0.5f) * 0.28f) : Darker(base, (0.5f - n) * 0.3f);
            c = Mix(c, Darker(c, 0.08f), fine * 0.35f);
            b.at(x, y) = ui::ToRgba(WithAlpha(c, 1.0f));
        }
    }
}

// Far mountains along both sides of the upper slopes, snow on their tops.
void PaintMountains(Canvas& canvas) {
    Painter& p = canvas.paint();
    const Tone rock = Tones(0xc9b9a4, 0x9a8670, 0x6a5846);
    struct Peak {
        float x, base, top, half;
    };
    const Peak peaks[] = {{-3.6f, 15.5f, 20.5f, 2.3f}, {3.4f, 16.0f, 21.3f, 2.1f}, {-2.6f, 18.5f, 22.6f, 1.8f},
                          {4.3f, 19.5f, 23.4f, 1.9f},  {-4.4f, 12.8f, 16.6f, 1.6f}};
    for (const Peak& k : peaks) {
        const Shape body = Convex({canvas.P(k.x - k.half, k.base), canvas.P(k.x + k.half, k.base),
                                   canvas.P(k.x + 0.1f, k.top)});
        Solid(p, body, rock, 2.0f, 3.0f);
        const float snowLine = k.top - (k.top - k.base) * 0.32f;
        const float w = k.half * 0.32f;
        p.Clip(body);
        const Shape cap = Convex({canvas.P(k.x - w - 0.15f, snowLine + 0.1f), canvas.P(k.x + w + 0.15f, snowLine),
                                  canvas.P(k.x + 0.1f, k.top + 0.2f)}) |
                          Shape::Circle(canvas.P(k.x - w * 0.4f, snowLine), canvas.L(0.18f)) |
                          Shape::Circle(canvas.P(k.x + w * 0.5f, snowLine - 0.05f), canvas.L(0.16f));
        FillSolid(p, cap, Hex(0xf7fbff));
        p.ClearClip();
    }
}

void PaintPond(Canvas& canvas, Vector2 at, Vector2 radii) {
    Painter& p = canvas.paint();
    const Shape water = Shape::Ellipse(canvas.P(at), {canvas.L(radii.x), canvas.L(radii.y)});
    Rim(p, water.Grown(canvas.L(0.08f)), 2.0f, Hex(0x4c7a3a));
    FillSolid(p, water.Grown(canvas.L(0.08f)), Hex(0xd9c98f));
    const Gradient deep{{0.0f, Hex(0x9fe3ff)}, {0.6f, Hex(0x4fb0e6)}, {1.0f, Hex(0x2c78b8)}};
    FillSolid(p, water, deep.Radial(canvas.P(at + Vector2(-radii.x * 0.3f, radii.y * 0.3f)), canvas.L(radii.x)));
    p.Soft(Shape::Ellipse(canvas.P(at + Vector2(-radii.x * 0.35f, radii.y * 0.35f)),
                          {canvas.L(radii.x * 0.35f), canvas.L(radii.y * 0.15f)}),
           Hex(0xffffff, 0.6f), 3.0f);
}

void PaintPath(Canvas& canvas, const Shape& path) {
    Painter& p = canvas.paint();
    // A soft worn verge, the dark edge, the sand, and a paler middle where feet go.
    p.Soft(path.Grown(canvas.L(0.16f)), Hex(0x4f6a33, 0.35f), canvas.L(0.12f));
    FillSolid(p, path.Grown(canvas.L(0.05f)), Hex(0x8a6a3c));
    FillSolid(p, path, Hex(0xe3c78b));
    p.Soft(path.Grown(-canvas.L(0.12f)), Hex(0xf4e1b0, 0.8f), canvas.L(0.08f));
}

// A round tree: trunk and a crown of three puffs.
void RoundTree(Painter& p, Canvas& c, Vector2 at, float size, const Tone& leaves) {
    const Tone bark = Tones(0xa87a4e, 0x7a5232, 0x4a2f1a);
    p.Soft(Shape::Ellipse(c.P(at + Vector2(0.06f, 0.0f)), {c.L(size * 0.42f), c.L(size * 0.14f)}),
           WithAlpha(kInk, 0.28f), 3.0f);
    Solid(p, Shape::Box(c.P(at + Vector2(-0.06f * size, 0.55f * size)), c.P(at + Vector2(0.06f * size, 0.0f)), 1.5f),
          bark, 1.5f, 1.5f);
    const Vector2 mid = at + Vector2(0.0f, size * 0.65f);
    const Shape crown = Shape::Circle(c.P(mid), c.L(size * 0.36f)) |
                        Shape::Circle(c.P(mid + Vector2(-size * 0.25f, -size * 0.08f)), c.L(size * 0.26f)) |
                        Shape::Circle(c.P(mid + Vector2(size * 0.26f, -size * 0.06f)), c.L(size * 0.27f));
    Solid(p, crown, leaves, 1.8f, 3.0f);
}

// A pine: three stacked triangles on a short trunk.
void Pine(Painter& p, Canvas& c, Vector2 at, float size, const Tone& needles) {
    p.Soft(Shape::Ellipse(c.P(at + Vector2(0.05f, 0.0f)), {c.L(size * 0.3f), c.L(size * 0.1f)}),
           WithAlpha(kInk, 0.28f), 3.0f);
    Solid(p, Shape::Box(c.P(at + Vector2(-0.05f * size, 0.25f * size)), c.P(at + Vector2(0.05f * size, 0.0f))),
          Tones(0x9a6a40, 0x6e4628, 0x3e2614), 1.4f, 0.0f);
    Shape tree = Convex({c.P(at + Vector2(-0.34f * size, 0.2f * size)), c.P(at + Vector2(0.34f * size, 0.2f * size)),
                         c.P(at + Vector2(0.0f, 0.72f * size))});
    tree = tree | Convex({c.P(at + Vector2(-0.27f * size, 0.5f * size)), c.P(at + Vector2(0.27f * size, 0.5f * size)),
                          c.P(at + Vector2(0.0f, 0.95f * size))});
    tree = tree | Convex({c.P(at + Vector2(-0.19f * size, 0.78f * size)),
                          c.P(at + Vector2(0.19f * size, 0.78f * size)), c.P(at + Vector2(0.0f, 1.15f * size))});
    Solid(p, tree, needles, 1.8f, 2.5f);
}

void Rock(Painter& p, Canvas& c, Vector2 at, float size, Rng& rng) {
    const Tone stone = Tones(0xd7d2cc, 0x9c958e, 0x625c58);
    std::vector<Vector2> points;
    for (int k = 0; k < 7; ++k) {
        const float a = kPi * static_cast<float>(k) / 6.0f;
        const float r = size * rng.Range(0.32f, 0.46f);
        points.push_back(c.P(at + Vector2(std::cos(a) * r * 1.2f, std::sin(a) * r)));
    }
    Solid(p, Convex(points), stone, 1.8f, 2.5f);
}

void Bush(Painter& p, Canvas& c, Vector2 at, float size, const Tone& leaves, bool flowers, Rng& rng) {
    const Shape bush = Shape::Circle(c.P(at + Vector2(0.0f, size * 0.3f)), c.L(size * 0.3f)) |
                       Shape::Circle(c.P(at + Vector2(-size * 0.25f, size * 0.18f)), c.L(size * 0.2f)) |
                       Shape::Circle(c.P(at + Vector2(size * 0.25f, size * 0.18f)), c.L(size * 0.22f));
    Solid(p, bush, leaves, 1.6f, 2.0f);
    if (!flowers) return;
    for (int k = 0; k < 4; ++k) {
        const Vector2 f = at + Vector2(rng.Range(-0.3f, 0.3f) * size, rng.Range(0.12f, 0.5f) * size);
        FillSolid(p, Shape::Circle(c.P(f), 2.2f), k % 2 ? Hex(0xfff1f6) : Hex(0xff8fb0));
        FillSolid(p, Shape::Circle(c.P(f), 0.9f), Hex(0xffd23a));
    }
}

void AddGround() {
    Canvas canvas = Canvas::Spanning(levelmap::kWorldMin, levelmap::kWorldMax, kGroundPpu);
    Painter& p = canvas.paint();
    PaintGroundBase(canvas);
    PaintMountains(canvas);
    PaintPond(canvas, {-2.7f, -4.4f}, {1.1f, 0.55f});
    PaintPond(canvas, {2.9f, 10.9f}, {0.8f, 0.4f});

    std::vector<Vector2> pathPixels;
    for (const Vector2& w : PathPoints())
        pathPixels.push_back(canvas.P(w));
    const Shape path = Shape::Path(pathPixels, canvas.L(kPathWidth));

    // Scenery beside the path, scattered by zone, drawn from the back (higher up) to the front.
    struct Thing {
        Vector2 at;
        float size;
        int kind; // 0 round tree, 1 pine, 2 rock, 3 bush, 4 flowering bush
    };
    std::vector<Thing> things;
    Rng rng(417u);
    const Vector2 lo = levelmap::kWorldMin, hi = levelmap::kWorldMax;
    for (int tries = 0; tries < 900 && things.size() < 150; ++tries) {
        const Vector2 at{rng.Range(lo.x + 0.2f, hi.x - 0.2f), rng.Range(lo.y + 0.2f, hi.y - 0.5f)};
        const float size = rng.Range(0.75f, 1.15f);
        const float roll = rng.Next();
        int kind;
        if (at.y < 6.0f) kind = roll < 0.45f ? 0 : roll < 0.6f ? 1 : roll < 0.85f ? 4 : 3;
        else if (at.y < 13.5f) kind = roll < 0.65f ? 1 : roll < 0.85f ? 0 : 3;
        else if (at.y < 19.0f) kind = roll < 0.55f ? 2 : 1;
        else kind = roll < 0.5f ? 2 : 1;
        // Clear of the path (a tree's crown stands above its foot) and of the ponds.
        const float clearance = canvas.L(kind == 2 || kind >= 3 ? 0.55f : 0.75f);
        if (path(canvas.P(at)) < clearance || path(canvas.P(at + Vector2(0.0f, size * 0.6f))) < clearance) continue;
        if (glm::length((at - Vector2(-2.7f, -4.4f)) / Vector2(1.5f, 0.9f)) < 1.0f) continue;
        if (glm::length((at - Vector2(2.9f, 10.9f)) / Vector2(1.2f, 0.8f)) < 1.0f) continue;
        bool crowded = false;
        for (const Thing& t : things)
            crowded = crowded || glm::length(t.at - at) < 0.55f * (t.size + size);
        if (crowded) continue;
        things.push_back({at, size, kind});
    }
    PaintPath(canvas, path);
    std::sort(things.begin(), things.end(), [](const Thing& a, const Thing& b) { return a.at.y > b.at.y; });
    const Tone leaves = Tones(0xa6e06a, 0x5fae3c, 0x2f6e26);
    const Tone bushes = Tones(0x9ad66a, 0x4f9e38, 0x2a6422);
    const Tone needles = Tones(0x7fc07a, 0x3f8a4c, 0x1f5230);
    const Tone frosted = Tones(0xe4f2ee, 0x8db8a8, 0x4c7868);
    for (const Thing& t : things) {
        switch (t.kind) {
        case 0: RoundTree(p, canvas, t.at, t.size, leaves); break;
        case 1: Pine(p, canvas, t.at, t.size, t.at.y > 19.0f ? frosted : needles); break;
        case 2: Rock(p, canvas, t.at, t.size * 0.8f, rng); break;
        default: Bush(p, canvas, t.at, t.size * 0.8f, bushes, t.kind == 4, rng); break;
        }
    }
    // A stepping stone where each level stands, under its button.
    for (const Vector2& stop : levelmap::kStops) {
        const Shape pad = Shape::Ellipse(canvas.P(stop), {canvas.L(0.62f), canvas.L(0.5f)});
        Rim(p, pad, 2.0f, Hex(0x6e5434));
        FillSolid(p, pad, Hex(0xcbb07a));
    }
    canvas.Publish("levelmap_ground");
}

// The level button: a round badge with a thick ink rim, a pale bevelled ring and a warm orange face.
void AddButton() {
    Canvas canvas(160, 160, 1.0f);
    Painter& p = canvas.paint();
    const Vector2 c{80.0f, 78.0f};
    const Shape outer = Shape::Circle(c, 70.0f), face = Shape::Circle(c, 56.0f);
    FillSolid(p, outer.Grown(5.0f), kInk);
    const Tone ring = Tones(0xfff4d0, 0xf0d08a, 0xb08a40);
    const Tone orange = Tones(0xffc266, 0xf28a22, 0xb0500e);
    Solid(p, outer, ring, 0.0f, 5.0f);
    Rim(p, face, 3.0f, Mix(kInk, orange.dark, 0.3f));
    const Gradient dome{{0.0f, orange.light}, {0.55f, orange.base}, {1.0f, orange.dark}};
    FillSolid(p, face, dome.Radial(c + Vector2(-18.0f, -22.0f), 84.0f));
    p.Bevel(face, 4.0f, WithAlpha(orange.light, 0.7f), WithAlpha(orange.dark, 0.6f));
    ui::Gloss(p, face, Shape::Ellipse(c + Vector2(0.0f, -30.0f), {40.0f, 18.0f}), 0.5f);
    ui::CastShadow(canvas.bitmap(), 2, 5, 3, 0.4f);
    canvas.Publish("levelmap_button");
}

// The star of a finished level: five points, gold, with an ink rim.
void AddStar() {
    Canvas canvas(128, 128, 1.0f);
    Painter& p = canvas.paint();
    const Vector2 c{64.0f, 66.0f};
    std::vector<Vector2> points;
    for (int k = 0; k < 10; ++k) {
        const float a = -kPi / 2.0f + kPi * static_cast<float>(k) / 5.0f;
        const float r = k % 2 == 0 ? 54.0f : 23.0f;
        points.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    const Shape star = Shape::Polygon(points).Grown(3.0f);
    FillSolid(p, star.Grown(6.0f), kInk);
    Solid(p, star, Tones(0xfff59a, 0xffc928, 0xc47c0b), 0.0f, 5.0f);
    ui::Shine(p, star, c + Vector2(-12.0f, -14.0f), {14.0f, 6.0f}, -0.6f, 0.6f);
    ui::CastShadow(canvas.bitmap(), 2, 4, 2, 0.35f);
    canvas.Publish("levelmap_star");
}

// The arrow over the next level: a chunky red arrow pointing down.
void AddArrow() {
    Canvas canvas(128, 128, 1.0f);
    Painter& p = canvas.paint();
    const Shape arrow = Shape::Polygon({{44.0f, 12.0f},
                                        {84.0f, 12.0f},
                                        {84.0f, 58.0f},
                                        {112.0f, 58.0f},
                                        {64.0f, 116.0f},
                                        {16.0f, 58.0f},
                                        {44.0f, 58.0f}})
                            .Grown(-1.0f);
    FillSolid(p, arrow.Grown(7.0f), kInk);
    Solid(p, arrow, Tones(0xff9a7a, 0xe8402c, 0x9a1a14), 0.0f, 5.0f);
    ui::Gloss(p, arrow, Shape::Box({40.0f, 10.0f}, {60.0f, 62.0f}, 6.0f), 0.35f);
    ui::CastShadow(canvas.bitmap(), 2, 4, 2, 0.35f);
    canvas.Publish("levelmap_arrow");
}

} // namespace

void AddLevelMapArt() {
    AddGround();
    AddButton();
    AddStar();
    AddArrow();
}

} // namespace content::art
