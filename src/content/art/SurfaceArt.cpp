// The surface above the field: a sky that warms towards the horizon with soft clouds low in it, two
// ranges of far hills that repeat every 8 units, the turf along the field's top row that repeats every
// unit, and the timber head frame over the shaft with its pulley wheel. The head frame keeps the
// shaft's column (half a unit either side of x = 0) open below its platform, where the drill starts, and
// between the platform and the wheel, down which the game hangs the hose.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Motifs.h"
#include "content/art/Noise.h"
#include "content/art/Solids.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

namespace content::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Sky: 64 x 256 at 8 a unit (8 x 32 units), stretched sideways over the field: a gradient only, which
// stretches without showing it. Most of what the camera sees is the lowest fifth, so the colour changes
// are kept there. The clouds are sprites of their own, drawn at their size.
void AddSky() {
    Canvas canvas(64, 256, 8.0f, {0.5f, 0.0f});
    Painter& p = canvas.paint();
    engine::Bitmap& b = p.target();
    const Gradient ramp{{0.0f, Hex(0xffeccb)},  {0.025f, Hex(0xf4f0e0)}, {0.06f, Hex(0xc4e8f6)},
                        {0.13f, Hex(0x8fd0f2)}, {0.3f, Hex(0x5fb2e8)},   {1.0f, Hex(0x3a84d0)}};
    for (int y = 0; y < b.height(); ++y) {
        const float t = (static_cast<float>(b.height() - y) - 0.5f) / static_cast<float>(b.height());
        const engine::Rgba c = engine::Rgba::From(ramp.At(t));
        for (int x = 0; x < b.width(); ++x)
            b.at(x, y) = c;
    }
    canvas.Publish("sky");
}

// A cloud about `width` units across at 32 pixels a unit: a few soft puffs over a flat base, a blue-grey
// belly under a white top. Pivot in the middle.
void AddCloud(const std::string& name, uint32_t seed, float width) {
    constexpr float kPpu = 32.0f;
    const int w = static_cast<int>(width * kPpu) + 16;
    const int h = static_cast<int>(width * kPpu * 0.5f) + 12;
    Canvas canvas(w, h, kPpu);
    Painter& p = canvas.paint();
    Rng rng(seed);
    const float cx = w * 0.5f, base = h - 10.0f, half = width * kPpu * 0.5f;
    Shape puff = Shape::Box({cx - half, base - half * 0.35f}, {cx + half, base}, half * 0.35f);
    const int puffs = 4;
    for (int i = 0; i < puffs; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / puffs;
        const float r = half * rng.Range(0.3f, 0.46f) * (1.0f - std::abs(t - 0.5f));
        const Vector2 at{cx - half * 0.75f + t * half * 1.5f, base - half * 0.3f - r * rng.Range(0.4f, 0.8f)};
        puff = puff | Shape::Circle(at, r);
    }
    p.Soft(puff.Moved({0.0f, 2.5f}), Hex(0xb9d2e6, 0.85f), 4.0f);
    p.Soft(puff, Hex(0xffffff, 0.95f), 3.0f);
    canvas.Publish(name);
}

// A ridge line `base + sum of waves` in pixels from the bottom, each wave a whole number of times across
// the strip so that it joins up with itself.
float Ridge(float x, float width, float base, std::initializer_list<std::array<float, 3>> waves) {
    float h = base;
    for (const auto& [cycles, amp, phase] : waves)
        h += amp * std::sin(2.0f * kPi * cycles * x / width + phase);
    return h;
}

// Hills: 8 x 2 units at 16 a unit, pivot at the bottom middle; repeats left to right every 8 units.
void AddHills() {
    constexpr int kW = 128, kH = 32;
    Canvas canvas(kW, kH, 16.0f, {0.5f, 0.0f});
    Painter& p = canvas.paint();
    engine::Bitmap& b = p.target();
    const Noise noise(31u);
    const Tone far = Tones(0xc3e0c6, 0xa6cfb2, 0x86b39a);
    const Tone near = Tones(0xa9d86e, 0x78b84a, 0x4d8a34);
    for (int x = 0; x < kW; ++x) {
        const float fx = static_cast<float>(x) + 0.5f;
        const float h1 = Ridge(fx, kW, 20.0f, {{1, 4.5f, 0.4f}, {3, 2.2f, 1.3f}, {7, 0.8f, 2.0f}});
        const float h2 = Ridge(fx, kW, 10.5f, {{2, 3.2f, 2.2f}, {5, 1.4f, 0.6f}, {11, 0.5f, 1.0f}});
        // Slope of the near ridge, for its lit and shaded flanks.
        const float slope = Ridge(fx + 1.0f, kW, 0.0f, {{2, 3.2f, 2.2f}, {5, 1.4f, 0.6f}}) -
                            Ridge(fx - 1.0f, kW, 0.0f, {{2, 3.2f, 2.2f}, {5, 1.4f, 0.6f}});
        for (int y = 0; y < kH; ++y) {
            const float up = static_cast<float>(kH - y) - 0.5f; // pixel centre from the bottom
            Color c = Color::Clear();
            const float cover1 = std::clamp(h1 - up + 0.5f, 0.0f, 1.0f);
            if (cover1 > 0.0f) {
                const float n = noise.Fbm({fx / 12.0f, up / 6.0f}, 2, kW / 12 > 0 ? 0 : 0);
                c = Mix(far.base, far.light, std::clamp((up / h1) * 0.6f + (n - 0.5f) * 0.3f, 0.0f, 1.0f));
                if (h1 - up < 1.5f) c = Mix(c, Lighter(far.light, 0.3f), 0.6f);
                c.a = cover1;
            }
            const float cover2 = std::clamp(h2 - up + 0.5f, 0.0f, 1.0f);
            if (cover2 > 0.0f) {
                const float n = noise.Random((x * 7) % kW, y);
                Color g = Mix(near.dark, near.base, std::clamp(up / h2 + 0.2f, 0.0f, 1.0f));
                g = slope > 0.0f ? Mix(g, near.light, std::min(0.5f, slope * 0.25f))
                                 : Mix(g, near.dark, std::min(0.4f, -slope * 0.2f));
                g = Mix(g, near.light, (n - 0.5f) * 0.15f + 0.05f);
                if (h2 - up < 1.4f) g = Mix(g, Lighter(near.light, 0.25f), 0.7f);
                c = Mix(WithAlpha(c, c.a), WithAlpha(g, 1.0f), cover2);
                c.a = std::max(c.a, cover2);
            }
            b.at(x, y) = engine::Rgba::From(c);
        }
    }
    // Round trees along the near ridge, each painted again a strip's width to either side so that the
    // ones cut by an edge carry on over it.
    const Tone tree = Tones(0x8fcc5a, 0x5a9c3c, 0x336a2a);
    const float at[] = {9.0f, 15.0f, 47.0f, 52.0f, 83.0f, 101.0f, 106.0f, 124.0f};
    for (float x0 : at) {
        const float h = Ridge(x0, kW, 10.5f, {{2, 3.2f, 2.2f}, {5, 1.4f, 0.6f}, {11, 0.5f, 1.0f}});
        for (float shift : {-static_cast<float>(kW), 0.0f, static_cast<float>(kW)}) {
            const Vector2 c{x0 + shift, static_cast<float>(kH) - h - 2.0f};
            const Shape crown = Shape::Circle(c, 3.0f) | Shape::Circle(c + Vector2(2.0f, 1.2f), 2.2f);
            FillSolid(p, Shape::Box(c + Vector2(-0.6f, 1.0f), c + Vector2(0.6f, 4.5f)), Hex(0x6a4a30));
            Rim(p, crown, 0.7f, WithAlpha(tree.dark, 0.9f));
            const Gradient dome{{0.0f, tree.light}, {0.6f, tree.base}, {1.0f, tree.dark}};
            FillSolid(p, crown, dome.Radial(c + Vector2(-1.2f, -1.4f), 5.0f));
        }
    }
    canvas.Publish("hills");
}

// Grass: one unit wide at 64 a unit, its bottom 0.05 below the field's top; repeats every unit. A turf
// band with a scalloped underside over the field's top row, tufts of blades standing up from it.
void AddGrass() {
    constexpr int kW = 64, kH = 22;
    Canvas canvas(kW, kH, 64.0f, {0.5f, 0.0f});
    Painter& p = canvas.paint();
    const Tone grass = Turf();
    const float bandTop = static_cast<float>(kH) - 10.0f, bandBottom = static_cast<float>(kH) - 3.5f;
    // The blades, three copies a strip apart so that the strip wraps.
    Rng rng(5u);
    const Gradient blade{{0.0f, grass.dark}, {0.55f, grass.base}, {1.0f, grass.light}};
    for (int i = 0; i < 22; ++i) {
        const float x = (static_cast<float>(i) + rng.Range(0.0f, 0.7f)) * kW / 22.0f;
        const float tall = rng.Range(5.0f, 9.5f), lean = rng.Range(-2.5f, 2.5f), half = rng.Range(1.3f, 2.0f);
        for (float shift : {-static_cast<float>(kW), 0.0f, static_cast<float>(kW)}) {
            const float bx = x + shift;
            const Shape b = Shape::Polygon(
                {{bx - half, bandTop + 2.0f}, {bx + half, bandTop + 2.0f}, {bx + lean, bandTop - tall}});
            Rim(p, b, 0.8f, RimOf(grass));
            FillSolid(p, b, blade.Linear({0.0f, bandTop + 2.0f}, {0.0f, bandTop - tall}));
        }
    }
    // The band, with scallops hanging from it every 8 pixels (a whole number of times across).
    Shape band = Shape::Box({-8.0f, bandTop}, {static_cast<float>(kW) + 8.0f, bandBottom}, 0.0f);
    for (int k = -1; k <= kW / 8; ++k)
        band = band | Shape::Circle({static_cast<float>(k) * 8.0f + 4.0f, bandBottom - 0.5f}, 3.2f);
    Rim(p, band, 1.0f, RimOf(grass));
    const Gradient down{{0.0f, grass.light}, {0.35f, grass.base}, {1.0f, grass.dark}};
    FillSolid(p, band, down.Linear({0.0f, bandTop}, {0.0f, static_cast<float>(kH)}));
    FillSolid(p, Shape::Box({-8.0f, bandTop}, {static_cast<float>(kW) + 8.0f, bandTop + 1.6f}),
              WithAlpha(Lighter(grass.light, 0.3f), 0.8f));
    // Small highlights along the top so the band is not flat.
    for (int k = 0; k < kW / 8; ++k) {
        const Vector2 c{static_cast<float>(k) * 8.0f + 2.0f, bandTop + 3.5f};
        p.Soft(Shape::Ellipse(c, {2.0f, 0.8f}), WithAlpha(grass.light, 0.6f), 0.8f);
    }
    canvas.Publish("grass");
}

void Plate(Painter& p, Vector2 at, float size) {
    const Tone steel = Tones(0xb8c0ca, 0x7d8592, 0x474d58);
    const Shape plate = Shape::Box(at - Vector2(size), at + Vector2(size), 1.5f);
    Rim(p, plate, 1.0f, kInk);
    FillSolid(p, plate, steel.base);
    p.Bevel(plate, 1.2f, steel.light, steel.dark);
    FillSolid(p, Shape::Circle(at, size * 0.35f), steel.dark);
}

// The head frame: ~3.2 x 3.6 units at 64 a unit, pivot at the bottom middle over the shaft.
void AddHeadframe() {
    Canvas canvas = Canvas::Spanning({-1.6f, 0.0f}, {1.6f, 3.6f}, 64.0f);
    Painter& p = canvas.paint();
    const Tone wood = FrameTimber();
    const Tone back = Tones(0xa87a52, 0x7e5432, 0x4c311c); // timbers further back, in shade
    // The braces at the back, on either side of the shaft only.
    for (float s : {-1.0f, 1.0f}) {
        Timber(p, canvas, {s * 1.28f, 0.25f}, {s * 0.62f, 1.35f}, 0.09f, back);
        Timber(p, canvas, {s * 0.62f, 0.25f}, {s * 1.08f, 1.35f}, 0.09f, back);
        Timber(p, canvas, {s * 1.05f, 1.45f}, {s * 0.62f, 2.2f}, 0.09f, back);
        Timber(p, canvas, {s * 0.62f, 1.45f}, {s * 0.9f, 2.2f}, 0.09f, back);
    }
    // Posts beside the shaft and the slanted outer legs, tied across on each side.
    for (float s : {-1.0f, 1.0f}) {
        Timber(p, canvas, {s * 0.6f, 0.0f}, {s * 0.6f, 3.02f}, 0.13f, wood);
        Timber(p, canvas, {s * 1.4f, 0.0f}, {s * 0.7f, 3.0f}, 0.15f, wood);
        Timber(p, canvas, {s * 1.33f, 1.4f}, {s * 0.55f, 1.4f}, 0.09f, wood);
    }
    // The platform and the top beam, both well above the drill's start (its top is 1.4 up).
    Timber(p, canvas, {-1.0f, 2.25f}, {1.0f, 2.25f}, 0.12f, wood);
    Timber(p, canvas, {-0.95f, 3.02f}, {0.95f, 3.02f}, 0.14f, wood);
    for (float s : {-1.0f, 1.0f}) {
        Plate(p, canvas.P(s * 0.6f, 1.4f), 3.0f);
        Plate(p, canvas.P(s * 0.6f, 2.25f), 3.2f);
        Plate(p, canvas.P(s * 0.68f, 3.02f), 3.4f);
    }
    // Bearing blocks holding the wheel's axle.
    const Tone steel = FrameSteel();
    const Tone red = Tones(0xff8a66, 0xd8462c, 0x7f2014);
    for (float s : {-1.0f, 1.0f}) {
        const Shape strut = Shape::Polygon({canvas.P(s * 0.34f, 3.08f), canvas.P(s * 0.16f, 3.08f),
                                            canvas.P(s * 0.03f, 3.2f), canvas.P(s * 0.08f, 3.26f)});
        Rim(p, strut, 1.2f, kInk);
        FillSolid(p, strut, steel.base);
        p.Bevel(strut, 1.5f, steel.light, steel.dark);
    }
    // The pulley wheel: a red rim on spokes round a steel hub. The hose that runs off its right side
    // (0.37 right of the hub) and down the shaft is drawn by the game, not painted here.
    const Vector2 hub = canvas.P(0.0f, 3.16f);
    const float r = canvas.L(0.4f);
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * kPi / 3.0f + 0.3f;
        const Vector2 tip = hub + Vector2(std::cos(a), std::sin(a)) * (r * 0.85f);
        FillSolid(p, Shape::Path({hub, tip}, 4.4f), kInk);
        FillSolid(p, Shape::Path({hub, tip}, 2.4f), red.base);
    }
    const Shape rim = Shape::Ring(hub, r - 2.5f, 5.0f);
    Rim(p, rim, 1.4f, kInk);
    const Gradient metal{{0.0f, red.light}, {0.5f, red.base}, {1.0f, red.dark}};
    FillSolid(p, rim, metal.Radial(hub + kToLight * (r * 0.8f), r * 1.9f));
    p.Bevel(rim, 1.8f, WithAlpha(Lighter(red.light, 0.4f), 0.9f), WithAlpha(red.dark, 0.9f));
    p.Stroke(Shape::Circle(hub, r - 2.5f), 1.0f, WithAlpha(kInk, 0.6f)); // the groove for the hose
    const Shape boss = Shape::Circle(hub, 4.5f);
    Rim(p, boss, 1.2f, kInk);
    FillSolid(p, boss,
              Gradient{{0.0f, steel.light}, {1.0f, steel.dark}}.Radial(hub + Vector2(-1.5f, -1.5f), 7.0f));
    // Foot pads under legs and posts.
    for (float x : {-1.4f, -0.6f, 0.6f, 1.4f}) {
        const Shape pad = Shape::Box(canvas.P(x - 0.1f, 0.1f), canvas.P(x + 0.1f, 0.0f), 1.5f);
        Rim(p, pad, 1.2f, kInk);
        FillSolid(p, pad, Hex(0x9a968e));
        p.Bevel(pad, 1.2f, Hex(0xc8c4bc), Hex(0x5a5650));
    }
    canvas.Publish("headframe");
}

} // namespace

void AddSurfaceArt() {
    AddSky();
    AddCloud("cloud_1", 3u, 3.0f);
    AddCloud("cloud_2", 8u, 2.2f);
    AddHills();
    AddGrass();
    AddHeadframe();
}

} // namespace content::art
