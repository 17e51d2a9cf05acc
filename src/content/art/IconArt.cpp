// The interface icons: full-colour pictures that sit untinted on the tinted round buttons, beside the
// money counter and on the cart's load counter. Each is built from parts: the whole silhouette first gets a
// thick ink rim that holds it apart from any button colour, then every part is painted back to front with a
// thinner rim of its own, a fill shaded towards the top-left light and a bevel; last the finished picture
// casts a soft shadow.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Motifs.h"
#include "content/art/Solids.h"
#include "content/art/Tools.h"
#include "content/art/UiPaint.h"
#include "content/prefabs/DrillVehicle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

namespace content::art {

namespace {

using ui::Shine;

constexpr int kIcon = 128;
constexpr float kUiUnit = 1.0f;
constexpr float kRim = 5.0f;  // the silhouette's ink
constexpr float kLine = 2.5f; // the lines between parts
constexpr float kPi = std::numbers::pi_v<float>;

const Tone kSteel = Tones(0xf6f9fc, 0xb5c0cd, 0x687486);
const Tone kRed = Tones(0xff8a73, 0xe5402f, 0x9a1d1a);
const Tone kYellow = Tones(0xfff09a, 0xffc928, 0xc47c0b);
const Tone kGold = Tones(0xfff29a, 0xf8bf26, 0xc47f10);
const Tone kTeal = Tones(0x9ef4ff, 0x2ec4e6, 0x137294);
const Tone kRubber = Tones(0x737987, 0x434855, 0x24262d);
const Tone kHose = Tones(0xa9b6c8, 0x73819a, 0x454e60);
const Tone kCream = Tones(0xfff8e2, 0xf1dcab, 0xb9965a);
const Tone kWhite = Tones(0xffffff, 0xf2f4f7, 0xb9c3d1);
const Tone kCartRed = Tones(0xff8a6a, 0xd9452c, 0x8a2014);
const Tone kIron = DarkSteel();
const Tone kCyan = Tones(0xe4fdff, 0x4fd8f0, 0x1678a8);

// Lit from the left like a standing cylinder: brightest a quarter of the way in, darkest at the right.
Shader Cylinder(float x0, float x1, const Tone& t) {
    return Gradient{{0.0f, t.base}, {0.24f, t.light}, {0.55f, t.base}, {1.0f, t.dark}}.Linear({x0, 0.0f},
                                                                                              {x1, 0.0f});
}

// Lit from the top-left corner of the box min..max.
Shader Diagonal(Vector2 min, Vector2 max, const Tone& t) {
    return Gradient{{0.0f, t.light}, {0.45f, t.base}, {1.0f, t.dark}}.Linear(min, max);
}

// The icon's outer rim (opaque, so written straight in where it covers a pixel whole).
void Silhouette(Painter& p, const Shape& s) {
    FillSolid(p, s.Grown(kRim), kInk);
}

// A part of an icon: an ink line round it, its fill, and a bevel lit from the top-left, in one pass.
void QuickPart(Painter& p, const Shape& s, const Shader& fill, const Tone& t, float bevel = 3.0f,
               float line = kLine) {
    PaintPart(p, s, line, kInk, fill, bevel, WithAlpha(t.light, 0.8f), WithAlpha(t.dark, 0.7f));
}

// Points along a quadratic curve from a through control b to c.
std::vector<Vector2> Curve(Vector2 a, Vector2 b, Vector2 c, int steps) {
    std::vector<Vector2> out;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(a * (1 - t) * (1 - t) + b * 2.0f * t * (1 - t) + c * t * t);
    }
    return out;
}

// Every icon casts a soft shadow down onto its button.
void Publish(Canvas& canvas, const std::string& name) {
    ui::CastShadow(canvas.bitmap(), 2, 4, 2, 0.35f);
    canvas.Publish("icon_" + name);
}

// A drill bit: a steel cone with spiral flutes under a red collar and a short shank.
void Drill() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Shape shank = Shape::Box({53.0f, 7.0f}, {75.0f, 32.0f}, 3.0f);
    const Shape collar = Shape::Box({27.0f, 26.0f}, {101.0f, 51.0f}, 9.0f);
    const Shape cone = Shape::Polygon({{36.0f, 49.0f}, {92.0f, 49.0f}, {64.0f, 116.0f}}).Grown(2.0f);
    Silhouette(p, shank | collar | cone);

    QuickPart(p, shank, Cylinder(53.0f, 75.0f, kSteel), kSteel, 2.0f);
    // The cone turns away from the light across its width, whatever its width at that height.
    const Gradient round{
        {0.0f, kSteel.base}, {0.25f, kSteel.light}, {0.6f, kSteel.base}, {1.0f, kSteel.dark}};
    QuickPart(
        p, cone,
        [round](Vector2 q) {
            const float half = std::max(2.0f, 30.0f * (118.0f - q.y) / 69.0f);
            return round.At(0.5f + (q.x - 64.0f) / (2.0f * half));
        },
        kSteel, 2.5f);
    p.Clip(cone);
    for (int k = 0; k < 4; ++k) {
        const float y = 50.0f + 16.0f * static_cast<float>(k);
        const std::vector<Vector2> flute{{20.0f, y}, {108.0f, y + 20.0f}};
        p.Fill(Shape::Path(flute, 4.0f).Moved({0.0f, 3.5f}), WithAlpha(kSteel.light, 0.9f));
        p.Fill(Shape::Path(flute, 4.5f), Mix(kSteel.dark, kInk, 0.35f));
    }
    p.ClearClip();
    QuickPart(p, collar, Cylinder(27.0f, 101.0f, kRed), kRed, 3.5f);
    Shine(p, collar, {46.0f, 33.0f}, {12.0f, 3.0f}, -0.1f, 0.8f);
    for (float x : {40.0f, 88.0f}) {
        const Shape bolt = Shape::Circle({x, 39.0f}, 4.0f);
        QuickPart(p, bolt, Diagonal({x - 4, 35}, {x + 4, 43}, kSteel), kSteel, 1.5f, 1.5f);
    }
    // Two spin marks either side of the flutes.
    for (float side : {-1.0f, 1.0f}) {
        const std::vector<Vector2> arc = Curve({64.0f + side * 38.0f, 66.0f}, {64.0f + side * 46.0f, 80.0f},
                                               {64.0f + side * 36.0f, 96.0f}, 5);
        p.Fill(Shape::Path(arc, 8.5f), kInk);
        p.Fill(Shape::Path(arc, 4.0f), kWhite.light);
    }
    Publish(canvas, "drill");
}

// The suction nozzle: a hose into a teal funnel, with ore flying up into its mouth.
void Vacuum() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Vector2 from{104.0f, 6.0f}, bend{100.0f, 40.0f}, to{64.0f, 44.0f};
    const Shape hose = Shape::Path(Curve(from, bend, to, 6), 19.0f);
    const Shape funnel =
        Shape::Polygon({{51.0f, 42.0f}, {77.0f, 42.0f}, {103.0f, 84.0f}, {25.0f, 84.0f}}).Grown(3.0f);
    const Shape mouth = Shape::Box({15.0f, 80.0f}, {113.0f, 97.0f}, 7.0f);
    Silhouette(p, hose | funnel | mouth);

    QuickPart(p, hose, Diagonal({80, 10}, {112, 50}, kHose), kHose, 3.0f);
    // Ribs across the hose.
    p.Clip(hose);
    const std::vector<Vector2> line = Curve(from, bend, to, 11);
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        const Vector2 along = glm::normalize(line[i + 1] - line[i - 1]);
        const Vector2 across{-along.y, along.x};
        const std::vector<Vector2> rib{line[i] - across * 12.0f, line[i] + across * 12.0f};
        p.Fill(Shape::Path(rib, 2.2f), WithAlpha(Mix(kHose.dark, kInk, 0.4f), 0.8f));
    }
    p.ClearClip();
    QuickPart(p, funnel, Cylinder(22.0f, 106.0f, kTeal), kTeal, 3.0f);
    Shine(p, funnel, {52.0f, 58.0f}, {4.0f, 13.0f}, 0.45f, 0.8f);
    QuickPart(p, mouth,
              Gradient{{0.0f, kTeal.light}, {0.5f, kTeal.base}, {1.0f, kTeal.dark}}.Linear({0, 80}, {0, 97}),
              kTeal, 3.0f);
    p.Fill(Shape::Box({24.0f, 84.0f}, {104.0f, 87.5f}, 1.7f), WithAlpha(Color::White(), 0.6f));

    // What it is pulling in, and the draught that carries it up.
    for (float x : {45.0f, 82.0f}) {
        const std::vector<Vector2> chevron{{x - 6.0f, 112.0f}, {x, 105.0f}, {x + 6.0f, 112.0f}};
        p.Fill(Shape::Path(chevron, 7.5f), kInk);
        p.Fill(Shape::Path(chevron, 3.2f), kWhite.light);
    }
    Nugget(p, {63.0f, 112.0f}, 8.5f, 7u, kGold, 2.5f);
    Crystal(p, {28.0f, 110.0f}, 7.0f, -0.4f, Tones(0xff9aa8, 0xe8344a, 0x8e1230), 2.5f, 0.8f);
    Crystal(p, {100.0f, 111.0f}, 6.5f, 0.35f, Tones(0x9fd8ff, 0x3b8ef0, 0x1c3f9c), 2.5f, 0.8f);
    Publish(canvas, "vacuum");
}

// Where a picture laid out on the whole canvas lands when it is drawn smaller beside something else:
// canvas point (x, y) goes to at + (x, y) * k.
struct Fit {
    Vector2 at{0.0f};
    float k = 1.0f;

    Vector2 operator()(float x, float y) const { return at + Vector2(x, y) * k; }
    float L(float length) const { return length * k; }
};

// A jackhammer: a T handle with rubber grips over a yellow body, a chisel that strikes sparks.
void PaintJackhammer(Painter& p, const Fit& f) {
    const Shape bar = Shape::Box(f(14.0f, 10.0f), f(114.0f, 28.0f), f.L(9.0f));
    const Shape body = Shape::Box(f(37.0f, 24.0f), f(91.0f, 82.0f), f.L(12.0f));
    const Shape neck = Shape::Box(f(53.0f, 78.0f), f(75.0f, 93.0f), f.L(3.0f));
    const Shape chisel = Shape::Polygon({f(57.0f, 91.0f), f(71.0f, 91.0f), f(70.0f, 110.0f), f(64.0f, 118.0f),
                                         f(58.0f, 110.0f)})
                             .Grown(f.L(1.5f));
    Silhouette(p, bar | body | neck | chisel);

    // Sparks where the chisel bites, behind the chisel itself.
    const std::vector<std::vector<Vector2>> sparks{{f(50.0f, 116.0f), f(34.0f, 110.0f)},
                                                   {f(78.0f, 116.0f), f(94.0f, 110.0f)},
                                                   {f(52.0f, 123.0f), f(38.0f, 124.0f)},
                                                   {f(76.0f, 123.0f), f(90.0f, 124.0f)}};
    for (const auto& s : sparks) {
        p.Fill(Shape::Path(s, f.L(8.0f)), kInk);
        p.Fill(Shape::Path(s, f.L(3.5f)), kYellow.light);
    }
    QuickPart(
        p, bar,
        Gradient{{0.0f, kSteel.light}, {0.5f, kSteel.base}, {1.0f, kSteel.dark}}.Linear(f(0, 10), f(0, 28)),
        kSteel, 2.5f);
    for (float x0 : {14.0f, 86.0f}) {
        const Shape grip = Shape::Box(f(x0, 10.0f), f(x0 + 28.0f, 28.0f), f.L(9.0f));
        QuickPart(p, grip,
                  Gradient{{0.0f, kRubber.light}, {0.5f, kRubber.base}, {1.0f, kRubber.dark}}.Linear(
                      f(0, 10), f(0, 28)),
                  kRubber, 2.5f);
        for (float gx = x0 + 9.0f; gx < x0 + 24.0f; gx += 6.0f)
            p.Fill(Shape::Path({f(gx, 14.0f), f(gx, 24.0f)}, f.L(1.6f)), WithAlpha(kInk, 0.6f));
    }
    QuickPart(p, neck, Cylinder(f(53.0f, 0).x, f(75.0f, 0).x, kSteel), kSteel, 2.0f);
    QuickPart(p, chisel, Cylinder(f(56.0f, 0).x, f(72.0f, 0).x, kSteel), kSteel, 2.0f);
    QuickPart(p, body, Cylinder(f(37.0f, 0).x, f(91.0f, 0).x, kYellow), kYellow, 4.0f);
    p.Clip(body);
    const Shape band = Shape::Box(f(30.0f, 46.0f), f(98.0f, 55.0f));
    p.Outline(band, 1.5f, kInk);
    p.Fill(band, Cylinder(f(37.0f, 0).x, f(91.0f, 0).x, kRubber));
    p.ClearClip();
    for (float y : {63.0f, 71.0f}) {
        const Shape vent = Shape::Box(f(50.0f, y), f(78.0f, y + 4.0f), f.L(2.0f));
        p.Fill(vent.Moved({0.0f, f.L(1.2f)}), WithAlpha(kYellow.light, 0.9f));
        p.Fill(vent, Mix(kYellow.dark, kInk, 0.55f));
    }
    Shine(p, body, f(48.0f, 34.0f), {f.L(3.5f), f.L(8.0f)}, 0.2f, 0.8f);
}

void Jackhammer() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    PaintJackhammer(canvas.paint(), {});
    Publish(canvas, "jackhammer");
}

// Three sticks of dynamite taped together, the fuse lit.
void Dynamite() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Shape left = Shape::Box({20.0f, 46.0f}, {49.0f, 114.0f}, 7.0f);
    const Shape right = Shape::Box({79.0f, 46.0f}, {108.0f, 114.0f}, 7.0f);
    const Shape middle = Shape::Box({49.5f, 38.0f}, {78.5f, 111.0f}, 7.0f);
    const Shape tape = Shape::Box({16.0f, 72.0f}, {112.0f, 88.0f}, 4.0f);
    const std::vector<Vector2> cord = Curve({64.0f, 40.0f}, {64.0f, 18.0f}, {86.0f, 16.0f}, 6);
    const Shape fuse = Shape::Path(cord, 5.0f);
    Silhouette(p, left | right | middle | tape | fuse);

    p.Fill(fuse, Hex(0x5a3d2b));
    p.Fill(Shape::Path(cord, 1.6f).Moved({-0.8f, -0.8f}), WithAlpha(Hex(0xb08a66), 0.9f));
    const Tone cap = Tones(0xffd2c4, 0xff9c88, 0xd05a48);
    for (const auto& [stick, x0, x1, top] :
         {std::tuple{left, 20.0f, 49.0f, 46.0f}, std::tuple{right, 79.0f, 108.0f, 46.0f},
          std::tuple{middle, 49.5f, 78.5f, 38.0f}}) {
        QuickPart(p, stick, Cylinder(x0, x1, kRed), kRed, 3.0f);
        // The cut end, seen from a little above.
        const Vector2 end{(x0 + x1) * 0.5f, top + 6.5f};
        const Shape face = Shape::Ellipse(end, {(x1 - x0) * 0.5f - 3.5f, 3.6f});
        p.Fill(face, Diagonal(end - Vector2(12, 4), end + Vector2(12, 4), cap));
        p.Stroke(face, 1.2f, WithAlpha(kRed.dark, 0.8f));
        Shine(p, stick, {x0 + 8.0f, top + 26.0f}, {2.5f, 12.0f}, 0.0f, 0.65f);
    }
    p.Fill(Shape::Circle({64.0f, 44.5f}, 2.4f), kInk); // where the fuse goes in
    QuickPart(
        p, tape,
        Gradient{{0.0f, kCream.light}, {0.5f, kCream.base}, {1.0f, kCream.dark}}.Linear({0, 72}, {0, 88}),
        kCream, 2.5f);
    p.Fill(Shape::Path({{22.0f, 80.0f}, {106.0f, 80.0f}}, 1.4f), WithAlpha(kCream.dark, 0.7f));

    // The spark: a hot glow and a white star.
    const Vector2 spark{89.0f, 15.0f};
    p.Soft(Shape::Circle(spark, 15.0f), WithAlpha(Hex(0xffa51e), 0.85f), 10.0f);
    p.Soft(Shape::Circle(spark, 8.0f), WithAlpha(Hex(0xfff2a0), 0.95f), 5.0f);
    Sparkle(p, spark, 13.0f, Color::White());
    Publish(canvas, "dynamite");
}

// White symbols for the blue buttons: chunky, bevelled, rimmed in ink.
void Symbol(Painter& p, const Shape& s) {
    const Bounds& b = s.bounds();
    PaintPart(p, s, kRim, kInk,
              Gradient{{0.0f, kWhite.light}, {0.6f, kWhite.base}, {1.0f, kWhite.dark}}.Linear(
                  b.min, {b.min.x, b.max.y}),
              4.0f, WithAlpha(Color::White(), 0.9f), WithAlpha(kWhite.dark, 0.9f));
}

void Pause() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Symbol(canvas.paint(), Shape::Box({29.0f, 20.0f}, {55.0f, 104.0f}, 8.0f) |
                               Shape::Box({73.0f, 20.0f}, {99.0f, 104.0f}, 8.0f));
    Publish(canvas, "pause");
}

// An arrow pointing up, or down for the mirror image (lit from the top-left either way).
enum class Pointing { Up, Down, Right };

void Arrow(Pointing way, const std::string& name) {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    std::vector<Vector2> points{{64.0f, 17.0f},  {108.0f, 62.0f}, {82.0f, 62.0f}, {82.0f, 106.0f},
                                {46.0f, 106.0f}, {46.0f, 62.0f},  {20.0f, 62.0f}};
    for (Vector2& q : points) {
        if (way == Pointing::Down) q.y = 124.0f - q.y;
        if (way == Pointing::Right) q = {124.0f - q.y, q.x};
    }
    Symbol(canvas.paint(), Shape::Polygon(points).Grown(3.5f));
    Publish(canvas, name);
}

// A gold coin: a bevelled rim round a domed face with a raised star, and a glint.
void Coin() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Vector2 c{63.0f, 62.0f};
    const Shape coin = Shape::Circle(c, 54.0f);
    Silhouette(p, coin);
    p.Fill(coin, Diagonal(c - Vector2(54), c + Vector2(54), Tones(0xffe27a, 0xe9a21c, 0xa86208)));
    p.Bevel(coin, 5.0f, WithAlpha(kGold.light, 0.95f), WithAlpha(Hex(0x7a4306), 0.7f));
    const Shape face = Shape::Circle(c, 42.0f);
    // The face is sunk into the rim: shadow on its top-left edge, light on the bottom-right.
    p.Fill(face.Grown(1.5f), WithAlpha(Hex(0x8a4e08), 0.8f));
    const Gradient dome{{0.0f, kGold.light}, {0.5f, kGold.base}, {1.0f, kGold.dark}};
    p.Fill(face, dome.Radial(c + Vector2(-16.0f, -18.0f), 70.0f));
    p.Bevel(face, 4.0f, WithAlpha(Hex(0xa86208), 0.6f), WithAlpha(kGold.light, 0.9f));
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? 27.0f : 11.5f;
        star.push_back(c + Vector2(std::cos(a), std::sin(a)) * r + Vector2(0.0f, 2.0f));
    }
    const Shape raised = Shape::Polygon(star).Grown(1.5f);
    p.Fill(raised.Moved({1.5f, 2.5f}), WithAlpha(Hex(0x8a4e08), 0.55f));
    p.Fill(raised, Diagonal(c - Vector2(27), c + Vector2(27), Tones(0xfff6c0, 0xffcf3a, 0xd98d12)));
    p.Bevel(raised, 2.5f, WithAlpha(Color::White(), 0.85f), WithAlpha(Hex(0xa86208), 0.8f));
    Shine(p, coin, c + Vector2(-26.0f, -30.0f), {14.0f, 6.0f}, -0.75f, 0.7f);
    Sparkle(p, c + Vector2(-34.0f, -34.0f), 10.0f);
    Publish(canvas, "coin");
}

// The ore wagon: a red hopper heaped with ore on two spoked wheels.
void Cart() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Shape heap =
        Shape::Ellipse({64.0f, 46.0f}, {46.0f, 32.0f}) & Shape::Box({0.0f, 0.0f}, {128.0f, 50.0f});
    const Shape hopper = Convex({{12.0f, 46.0f}, {116.0f, 46.0f}, {102.0f, 88.0f}, {26.0f, 88.0f}});
    const Shape rim = Shape::Box({8.0f, 42.0f}, {120.0f, 55.0f}, 5.0f);
    const Vector2 wheels[] = {{40.0f, 100.0f}, {88.0f, 100.0f}};
    Shape body = heap | hopper | rim;
    for (const Vector2& w : wheels)
        body = body | Shape::Circle(w, 16.0f);
    Silhouette(p, body);

    // The load: an earthy mound under lumps of coal and stone, a gold nugget and a gem on top.
    QuickPart(p, heap, Diagonal({20, 14}, {108, 50}, Tones(0xc48c52, 0x8d5e34, 0x5a3a20)), kCream, 2.0f);
    const Tone coal = Tones(0x6c7388, 0x2a2930, 0x111014), stone = Tones(0xd4d7de, 0xa4a8b1, 0x6e727c);
    Lump(p, {42.0f, 29.0f}, 12.0f, 3u, coal, 2.0f);
    Lump(p, {90.0f, 31.0f}, 11.0f, 9u, stone, 2.0f);
    Nugget(p, {66.0f, 24.0f}, 13.0f, 5u, kGold, 2.5f);
    Crystal(p, {77.0f, 40.0f}, 8.0f, 0.4f, kCyan, 2.0f, 0.8f);

    for (const Vector2& w : wheels) {
        const Shape tyre = Shape::Circle(w, 16.0f);
        QuickPart(p, tyre,
                  Gradient{{0.0f, kIron.light}, {0.6f, kIron.base}, {1.0f, kIron.dark}}.Radial(
                      w + Vector2(-5.0f, -5.0f), 22.0f),
                  kIron, 2.5f);
        FillSolid(p, Shape::Ring(w, 9.5f, 2.5f), Mix(kIron.dark, kInk, 0.5f));
        const Shape hub = Shape::Circle(w, 5.0f);
        QuickPart(p, hub, Diagonal(w - Vector2(5), w + Vector2(5), kYellow), kYellow, 1.5f, 1.5f);
    }
    QuickPart(p, hopper, Diagonal({12, 46}, {116, 88}, kCartRed), kCartRed, 3.5f);
    // Steel straps down the hopper and rivets along them.
    for (const auto& [top, bottom] : {std::pair{Vector2(30.0f, 52.0f), Vector2(37.0f, 88.0f)},
                                      std::pair{Vector2(64.0f, 52.0f), Vector2(64.0f, 88.0f)},
                                      std::pair{Vector2(98.0f, 52.0f), Vector2(91.0f, 88.0f)}}) {
        const Shape strap = Shape::Path({top, bottom}, 8.0f);
        PaintPart(p, strap, 1.5f, kInk, Cylinder(top.x - 4.0f, top.x + 4.0f, kIron));
        for (float t : {0.35f, 0.75f})
            p.Fill(Shape::Circle(top + (bottom - top) * t, 1.8f), kSteel.light);
    }
    Shine(p, hopper, {48.0f, 62.0f}, {10.0f, 3.5f}, -0.1f, 0.55f);
    QuickPart(
        p, rim,
        Gradient{{0.0f, kSteel.light}, {0.5f, kSteel.base}, {1.0f, kSteel.dark}}.Linear({0, 42}, {0, 55}),
        kSteel, 2.5f);
    for (float x = 20.0f; x < 112.0f; x += 22.0f)
        p.Fill(Shape::Circle({x, 48.5f}, 2.0f), kIron.dark);
    Publish(canvas, "cart");
}

// A cut gem seen from the side: a crown of lit facets over a pavilion narrowing to its point.
void Gem() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Vector2 tableL{42.0f, 18.0f}, tableR{86.0f, 18.0f}, girdleL{10.0f, 48.0f}, girdleR{118.0f, 48.0f},
        culet{64.0f, 118.0f};
    const Shape gem = Convex({tableL, tableR, girdleR, culet, girdleL});
    Silhouette(p, gem);
    // Facets: the crown's table and bezels, the pavilion's long facets to the point, each lit by the way
    // it faces the top-left light.
    const Vector2 crownL{30.0f, 48.0f}, crownM{64.0f, 48.0f}, crownR{98.0f, 48.0f};
    const Color lit = Lighter(kCyan.light, 0.2f), bright = kCyan.light,
                mid = Mix(kCyan.light, kCyan.base, 0.5f), base = kCyan.base,
                deep = Mix(kCyan.base, kCyan.dark, 0.5f), dark = kCyan.dark;
    const struct Facet {
        std::vector<Vector2> points;
        Color color;
    } facets[] = {
        {{tableL, tableR, crownR, crownL}, bright},
        {{tableL, crownL, girdleL}, lit},
        {{tableR, girdleR, crownR}, base},
        {{girdleL, crownL, culet}, mid},
        {{crownL, crownM, culet}, base},
        {{crownM, crownR, culet}, deep},
        {{crownR, girdleR, culet}, dark},
    };
    // One pass: each pixel takes the colour of the facet it lies in (a ramp across the facet).
    const auto inside = [](const std::vector<Vector2>& f, Vector2 q) {
        for (size_t i = 0; i < f.size(); ++i) {
            const Vector2 a = f[i], b = f[(i + 1) % f.size()];
            if ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x) < 0.0f) return false;
        }
        return true;
    };
    FillSolid(p, gem, [&](Vector2 q) {
        for (const Facet& f : facets)
            if (inside(f.points, q))
                return Mix(Lighter(f.color, 0.15f), f.color, std::clamp((q.y - 18.0f) / 100.0f, 0.0f, 1.0f));
        return base;
    });
    for (const auto& [a, b] :
         {std::pair{tableL, crownL}, std::pair{tableR, crownR}, std::pair{crownL, crownR},
          std::pair{crownL, culet}, std::pair{crownM, culet}, std::pair{crownR, culet}})
        p.Fill(Shape::Path({a, b}, 1.6f), WithAlpha(kCyan.dark, 0.55f));
    p.Bevel(gem, 3.0f, WithAlpha(Color::White(), 0.8f), WithAlpha(kCyan.dark, 0.7f));
    Shine(p, gem, {52.0f, 30.0f}, {12.0f, 4.0f}, 0.0f, 0.7f);
    Sparkle(p, {40.0f, 26.0f}, 11.0f);
    Sparkle(p, {96.0f, 70.0f}, 6.0f);
    Publish(canvas, "gem");
}

// The marker beside the money counter: a round red badge with a white exclamation mark.
void Info() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Vector2 c{64.0f, 63.0f};
    const Shape badge = Shape::Circle(c, 52.0f);
    Silhouette(p, badge);
    p.Fill(badge, Gradient{{0.0f, kRed.light}, {0.5f, kRed.base}, {1.0f, kRed.dark}}.Radial(
                      c + Vector2(-18.0f, -20.0f), 86.0f));
    p.Bevel(badge, 5.0f, WithAlpha(Lighter(kRed.light, 0.4f), 0.9f), WithAlpha(kRed.dark, 0.8f));
    Shine(p, badge, c + Vector2(-22.0f, -28.0f), {16.0f, 6.0f}, -0.6f, 0.6f);
    const Shape bar =
        Shape::Polygon({{53.0f, 24.0f}, {75.0f, 24.0f}, {70.0f, 78.0f}, {58.0f, 78.0f}}).Grown(2.5f);
    const Shape dot = Shape::Circle({64.0f, 95.0f}, 10.0f);
    Symbol(p, bar | dot);
    ui::CastShadow(canvas.bitmap(), 2, 4, 2, 0.35f);
    canvas.Publish("ui_info");
}

// The settings toggles: a speaker and a pair of notes, white like the other button symbols; switched
// off, each is struck through by a red bar.
Shape Speaker() {
    return Shape::Box({20.0f, 46.0f}, {42.0f, 80.0f}, 4.0f) |
           Shape::Polygon({{38.0f, 48.0f}, {66.0f, 24.0f}, {66.0f, 102.0f}, {38.0f, 78.0f}}).Grown(2.0f);
}

Shape Notes() {
    const Shape heads = Shape::Ellipse({38.0f, 92.0f}, {15.0f, 11.0f}).Turned(-0.35f, {38.0f, 92.0f}) |
                        Shape::Ellipse({90.0f, 82.0f}, {15.0f, 11.0f}).Turned(-0.35f, {90.0f, 82.0f});
    const Shape stems =
        Shape::Box({47.0f, 34.0f}, {56.0f, 92.0f}) | Shape::Box({99.0f, 24.0f}, {108.0f, 82.0f});
    const Shape beam = Shape::Polygon({{47.0f, 30.0f}, {108.0f, 18.0f}, {108.0f, 36.0f}, {47.0f, 48.0f}});
    return heads | stems | beam;
}

void StrikeThrough(Painter& p) {
    const Shape bar = Shape::Path({{24.0f, 26.0f}, {104.0f, 102.0f}}, 14.0f);
    Silhouette(p, bar);
    p.Fill(bar, Gradient{{0.0f, kRed.light}, {0.55f, kRed.base}, {1.0f, kRed.dark}}.Linear({24.0f, 26.0f},
                                                                                           {104.0f, 102.0f}));
}

void SoundToggle(bool on) {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    if (on) {
        // Two sound waves: rings cut to their right-hand arcs.
        const Shape right = Shape::Box({72.0f, 0.0f}, {128.0f, 128.0f});
        const Shape waves =
            (Shape::Ring({58.0f, 63.0f}, 24.0f, 8.0f) | Shape::Ring({58.0f, 63.0f}, 44.0f, 8.0f)) & right &
            Shape::Box({0.0f, 14.0f}, {128.0f, 112.0f});
        Symbol(p, Speaker().Moved({-6.0f, 0.0f}) | waves);
    } else {
        Symbol(p, Speaker().Moved({6.0f, 0.0f}));
        StrikeThrough(p);
    }
    Publish(canvas, on ? "sound_on" : "sound_off");
}

// The notes are painted once: the "off" picture is the "on" one struck through.
void MusicToggles() {
    Canvas on(kIcon, kIcon, kUiUnit), off(kIcon, kIcon, kUiUnit);
    Symbol(on.paint(), Notes().Moved({-4.0f, 4.0f}));
    off.bitmap() = on.bitmap();
    StrikeThrough(off.paint());
    Publish(on, "music_on");
    Publish(off, "music_off");
}

// Privacy: a white shield, like the other button symbols, with a tick cut through it.
void Privacy() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    std::vector<Vector2> outline{{64.0f, 12.0f}, {104.0f, 26.0f}};
    for (const Vector2& q : Curve({104.0f, 26.0f}, {104.0f, 92.0f}, {64.0f, 116.0f}, 8))
        outline.push_back(q);
    for (const Vector2& q : Curve({64.0f, 116.0f}, {24.0f, 92.0f}, {24.0f, 26.0f}, 8))
        outline.push_back(q);
    const Shape shield = Shape::Polygon(outline).Grown(2.0f);
    const Shape tick = Shape::Path({{42.0f, 62.0f}, {58.0f, 78.0f}, {86.0f, 44.0f}}, 11.0f);
    Symbol(canvas.paint(), shield - tick);
    Publish(canvas, "privacy");
}

// --- The upgrade panels' icons ---

const Tone kGreen = Tones(0xc4f78a, 0x4fc43c, 0x1f7a22);
const Tone kWood = Tones(0xf0c48a, 0xc48a4e, 0x7a4a22);
const Tone kBrass = Tones(0xffe9a0, 0xe0a93a, 0x8a5a12);
const Tone kViolet = Tones(0xc9a8ff, 0x7b52e0, 0x3a2196);
const Tone kPale = Tones(0xffffff, 0xe4e9ef, 0x9ba6b6);

// A part in one pass lit from the top-left of its own bounds.
void Lit(Painter& p, const Shape& s, const Tone& t, float bevel = 3.0f, float line = kLine) {
    const Bounds& b = s.bounds();
    QuickPart(p, s, Diagonal(b.min, b.max, t), t, bevel, line);
}

// A gold coin seen face on, a star raised on it.
void SmallCoin(Painter& p, Vector2 c, float r) {
    const Shape coin = Shape::Circle(c, r);
    const Tone rim = Tones(0xffe27a, 0xe9a21c, 0xa86208);
    QuickPart(p, coin, Diagonal(c - Vector2(r), c + Vector2(r), rim), rim, 3.0f);
    const Shape face = Shape::Circle(c, r * 0.74f);
    FillSolid(p, face.Grown(1.2f), WithAlpha(Hex(0x8a4e08), 0.8f));
    FillSolid(p, face,
              Gradient{{0.0f, kGold.light}, {0.5f, kGold.base}, {1.0f, kGold.dark}}.Radial(
                  c - Vector2(r * 0.35f, r * 0.4f), r * 1.5f));
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        star.push_back(c + Vector2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? r * 0.52f : r * 0.22f));
    }
    FillSolid(p, Shape::Polygon(star), Tones(0xfff6c0, 0xffcf3a, 0xd98d12).light);
    Shine(p, coin, c - Vector2(r * 0.45f, r * 0.5f), {r * 0.28f, r * 0.12f}, -0.75f, 0.75f);
}

// A row of `n` round scallops `step` apart from `first`: the awning's edge. Only the nearest three are
// asked, so the row costs no more than three circles however long it is.
Shape Scallops(Vector2 first, float step, int n, float r) {
    return Shape(
        [first, step, n, r](Vector2 q) {
            const int near = std::clamp(static_cast<int>(std::lround((q.x - first.x) / step)), 0, n - 1);
            float d = 1e9f;
            for (int i = std::max(0, near - 1); i <= std::min(n - 1, near + 1); ++i)
                d = std::min(d, glm::length(q - (first + Vector2(step * static_cast<float>(i), 0.0f))) - r);
            return d;
        },
        {first - Vector2(r), first + Vector2(step * static_cast<float>(n - 1), 0.0f) + Vector2(r)});
}

// The drill shop: a market stall under a striped awning, a coin at its counter.
void Shop() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Shape ridge = Shape::Box({14.0f, 9.0f}, {114.0f, 23.0f}, 6.0f);
    const Shape awning = Convex({{18.0f, 20.0f}, {110.0f, 20.0f}, {121.0f, 48.0f}, {7.0f, 48.0f}}) |
                         Scallops({14.0f, 48.0f}, 14.3f, 8, 7.2f);
    const Shape booth = Shape::Box({17.0f, 50.0f}, {111.0f, 116.0f}, 5.0f);
    const Vector2 coin{93.0f, 95.0f};
    Silhouette(p, ridge | awning | booth | Shape::Circle(coin, 22.0f));

    Lit(p, booth, kWood, 3.0f);
    const Shape window = Shape::Box({28.0f, 58.0f}, {100.0f, 88.0f}, 4.0f);
    FillSolid(p, window, Gradient{{0.0f, Hex(0x2a1c18)}, {1.0f, Hex(0x4a3226)}}.Linear({0, 58}, {0, 88}));
    p.Bevel(window, 3.0f, WithAlpha(kInk, 0.8f), WithAlpha(kWood.light, 0.6f));
    for (float x : {46.0f, 64.0f, 82.0f}) // planks
        FillSolid(p, Shape::Box({x - 0.8f, 92.0f}, {x + 0.8f, 114.0f}), WithAlpha(kWood.dark, 0.55f));
    Lit(p, Shape::Box({21.0f, 86.0f}, {107.0f, 95.0f}, 3.0f), kWood, 2.0f);
    // The awning: red and cream stripes fanning out over the scallops.
    Lit(p, awning, kRed, 3.0f);
    p.Clip(awning);
    for (int i = 0; i < 8; i += 2) {
        const float t0 = static_cast<float>(i) / 8.0f, t1 = static_cast<float>(i + 1) / 8.0f;
        const auto top = [](float t) { return 18.0f + 92.0f * t; };
        const auto low = [](float t) { return 7.0f + 114.0f * t; };
        FillSolid(p, Convex({{top(t0), 18.0f}, {top(t1), 18.0f}, {low(t1), 58.0f}, {low(t0), 58.0f}}),
                  Diagonal({18, 18}, {110, 58}, kCream));
    }
    FillSolid(p, Shape::Box({0.0f, 20.0f}, {128.0f, 25.0f}), WithAlpha(kInk, 0.25f));
    p.ClearClip();
    p.Bevel(awning, 3.0f, WithAlpha(Color::White(), 0.5f), WithAlpha(kRed.dark, 0.6f));
    Lit(p, ridge, Tones(0xff8a73, 0xc73422, 0x7a1410), 2.5f);
    SmallCoin(p, coin, 19.0f);
    Publish(canvas, "shop");
}

// The drill head seen from the front: four blades of different tiers round the yellow cab.
void Cells() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Vector2 c{64.0f, 64.0f};
    const Place head{c, 128.0f};
    std::vector<Shape> blades;
    for (int k = 0; k < 4; ++k) {
        const float a = kPi * 0.25f + static_cast<float>(k) * kPi * 0.5f;
        std::vector<Vector2> points = head.P(ShovelOutline());
        for (Vector2& q : points) {
            const Vector2 d = q - c;
            q = c + Vector2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
        }
        blades.push_back(Convex(points));
    }
    const Shape drum = Shape::Circle(c, 46.0f);
    Silhouette(p, drum | blades[0] | blades[1] | blades[2] | blades[3]);
    QuickPart(p, drum,
              Gradient{{0.0f, kIron.light}, {0.6f, kIron.base}, {1.0f, kIron.dark}}.Radial(
                  c - Vector2(16.0f, 18.0f), 70.0f),
              kIron, 2.5f);
    const int tiers[] = {2, 4, 3, 1};
    for (int k = 0; k < 4; ++k) {
        const Tone metal = ShovelMetal(tiers[k]);
        const Bounds& b = blades[static_cast<size_t>(k)].bounds();
        QuickPart(p, blades[static_cast<size_t>(k)], Diagonal(b.min, b.max, metal), metal, 3.0f);
    }
    // The cab over the blades' roots, its porthole lit.
    const Shape cab = Shape::Circle(c, 29.0f);
    QuickPart(p, cab,
              Gradient{{0.0f, kYellow.light}, {0.55f, kYellow.base}, {1.0f, kYellow.dark}}.Radial(
                  c - Vector2(10.0f, 12.0f), 44.0f),
              kYellow, 3.5f);
    const Shape glass = Shape::Circle(c, 14.0f);
    QuickPart(p, glass,
              Gradient{{0.0f, kCyan.light}, {0.5f, kCyan.base}, {1.0f, kCyan.dark}}.Radial(
                  c - Vector2(5.0f, 6.0f), 20.0f),
              kCyan, 2.0f, 3.0f);
    Shine(p, glass, c - Vector2(5.0f, 6.0f), {5.0f, 2.5f}, -0.7f, 0.9f);
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * kPi / 3.0f + kPi / 6.0f;
        const Vector2 at = c + Vector2(std::cos(a), std::sin(a)) * 22.0f;
        FillSolid(p, Shape::Circle(at, 2.6f), kInk);
        FillSolid(p, Shape::Circle(at - Vector2(0.5f), 1.6f), kSteel.light);
    }
    Publish(canvas, "cells");
}

// A green arrow pointing up, `width` across, its tip at `tip`.
void UpArrow(Painter& p, Vector2 tip, float width) {
    const float k = width / 88.0f;
    std::vector<Vector2> points{{0.0f, 0.0f},    {44.0f, 45.0f},  {18.0f, 45.0f}, {18.0f, 86.0f},
                                {-18.0f, 86.0f}, {-18.0f, 45.0f}, {-44.0f, 45.0f}};
    for (Vector2& q : points)
        q = tip + q * k;
    const Shape arrow = Shape::Polygon(points).Grown(3.0f);
    Silhouette(p, arrow);
    const Bounds& b = arrow.bounds();
    QuickPart(p, arrow,
              Gradient{{0.0f, kGreen.light}, {0.55f, kGreen.base}, {1.0f, kGreen.dark}}.Linear(
                  b.min, {b.min.x, b.max.y}),
              kGreen, 3.5f, 0.0f);
}

// A gear of `teeth` teeth round a hub with a hole.
Shape Gear(Vector2 c, float r, int teeth) {
    Shape gear = Shape::Circle(c, r);
    for (int i = 0; i < teeth; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / static_cast<float>(teeth);
        const Vector2 at = c + Vector2(std::cos(a), std::sin(a)) * r;
        gear = gear | Shape::Box(at - Vector2(r * 0.28f), at + Vector2(r * 0.28f), 1.5f).Turned(a, at);
    }
    return gear - Shape::Circle(c, r * 0.38f);
}

void PaintGear(Painter& p, Vector2 c, float r, int teeth, const Tone& t) {
    const Shape gear = Gear(c, r, teeth);
    Silhouette(p, gear);
    QuickPart(p, gear, Diagonal(c - Vector2(r * 1.3f), c + Vector2(r * 1.3f), t), t, 3.0f, 0.0f);
    p.Stroke(Shape::Circle(c, r * 0.72f), 1.6f, WithAlpha(t.dark, 0.8f));
}

// The jackhammer's two rows share one smaller jackhammer: with a green arrow up beside it for the
// jackhammer upgrade, with a gear turning beside it for the drill hammer's engine.
void HammerIcons() {
    Canvas up(kIcon, kIcon, kUiUnit), engine(kIcon, kIcon, kUiUnit);
    PaintJackhammer(up.paint(), {{-5.0f, 10.0f}, 0.8f});
    engine.bitmap() = up.bitmap();
    UpArrow(up.paint(), {96.0f, 12.0f}, 52.0f);
    PaintGear(engine.paint(), {95.0f, 94.0f}, 21.0f, 8, kSteel);
    Publish(up, "hammer_up");
    Publish(engine, "hammer_engine");
}

// The engine row: a piston on its rod, driving a red crank wheel.
void Engine() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Vector2 crank{64.0f, 93.0f}, pin{80.0f, 84.0f}, wrist{64.0f, 42.0f};
    const Shape wheel = Shape::Circle(crank, 28.0f);
    const Shape rod = Shape::Path({wrist, pin}, 17.0f);
    const Shape piston = Shape::Box({27.0f, 11.0f}, {101.0f, 52.0f}, 7.0f);
    Silhouette(p, wheel | rod | piston);
    QuickPart(p, wheel,
              Gradient{{0.0f, kRed.light}, {0.55f, kRed.base}, {1.0f, kRed.dark}}.Radial(
                  crank - Vector2(10.0f, 12.0f), 44.0f),
              kRed, 3.5f);
    FillSolid(p, Shape::Ring(crank, 19.0f, 3.0f), WithAlpha(kRed.dark, 0.8f));
    const Shape hub = Shape::Circle(crank, 8.0f);
    QuickPart(p, hub, Diagonal(crank - Vector2(8.0f), crank + Vector2(8.0f), kSteel), kSteel, 2.0f);
    QuickPart(p, rod, Cylinder(56.0f, 88.0f, kIron), kIron, 2.5f);
    QuickPart(p, Shape::Circle(pin, 6.5f), Diagonal(pin - Vector2(6.5f), pin + Vector2(6.5f), kSteel), kSteel,
              2.0f);
    QuickPart(p, piston, Cylinder(27.0f, 101.0f, kSteel), kSteel, 3.0f);
    // Its rings, and the wrist pin the rod hangs from.
    for (float y : {19.0f, 27.0f}) {
        FillSolid(p, Shape::Box({27.0f, y}, {101.0f, y + 3.0f}) & piston, Mix(kSteel.dark, kInk, 0.4f));
        FillSolid(p, Shape::Box({27.0f, y + 3.0f}, {101.0f, y + 4.2f}) & piston,
                  WithAlpha(kSteel.light, 0.8f));
    }
    QuickPart(p, Shape::Circle(wrist, 6.0f), Diagonal(wrist - Vector2(6.0f), wrist + Vector2(6.0f), kIron),
              kIron, 2.0f);
    Shine(p, piston, {44.0f, 16.0f}, {9.0f, 2.5f}, 0.0f, 0.8f);
    Publish(canvas, "engine");
}

// `count` lines `width` wide running out from `centre` at even angles, over `bounds`: its distance is the
// one to the nearest line, so any number of them cost one shape.
Shape Spokes(Vector2 centre, int count, float width, Bounds bounds) {
    const float step = 2.0f * kPi / static_cast<float>(count);
    return Shape(
        [centre, step, width](Vector2 q) {
            const Vector2 d = q - centre;
            const float a = std::atan2(d.y, d.x);
            const float off = a - std::round(a / step) * step;
            return glm::length(d) * std::abs(std::sin(off)) - width * 0.5f;
        },
        bounds);
}

// The hose row: the white hose wound in a flat coil, its end running off along the bottom to a brass
// coupling. The coil is a spiral of half turns, the upper ones round one centre and the lower ones round
// a point half a turn's spacing to the right, each half running a little past the join so that the
// turns meet without a seam.
void Rope() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    constexpr float kWidth = 12.0f, kStep = 15.0f, kOverlap = 3.0f;
    const Vector2 a{50.0f, 57.0f}, b = a + Vector2(kStep * 0.5f, 0.0f);
    const Shape above = Shape::Box({0.0f, 0.0f}, {128.0f, a.y + kOverlap});
    const Shape below = Shape::Box({0.0f, a.y - kOverlap}, {128.0f, 128.0f});
    Shape coil = Shape::Ring(b, 7.0f, kWidth) & below;
    float r = 7.0f;
    for (int turn = 0; turn < 2; ++turn) {
        coil = coil | (Shape::Ring(a, r + kStep * 0.5f, kWidth) & above);
        r += kStep;
        coil = coil | (Shape::Ring(b, r, kWidth) & below &
                       (turn == 1 ? Shape::Box({0.0f, 0.0f}, {b.x + 2.0f, 128.0f}) : above.Grown(200.0f)));
    }
    // The outer half turn ends at the bottom, heading right: the end runs on from there.
    const float bottom = b.y + r;
    const Shape end = Shape::Box({b.x - 2.0f, bottom - kWidth * 0.5f}, {97.0f, bottom + kWidth * 0.5f});
    const Shape coupling = Shape::Box({93.0f, bottom - 9.0f}, {114.0f, bottom + 9.0f}, 3.0f);
    Silhouette(p, coil | end | coupling);
    const Shader shade = Gradient{{0.0f, kPale.light}, {0.55f, kPale.base}, {1.0f, kPale.dark}}.Radial(
        a - Vector2(22.0f, 24.0f), 90.0f);
    QuickPart(p, coil | end, shade, kPale, 3.0f, 0.0f);
    // Ribs across the hose, radial on the coil (all of them in one pass) and upright along the end.
    p.Clip(coil);
    FillSolid(p, Spokes(a, 28, 1.3f, {a - Vector2(60.0f), a + Vector2(60.0f)}), WithAlpha(kPale.dark, 0.5f));
    p.ClearClip();
    for (float x = b.x + 6.0f; x < 91.0f; x += 7.0f)
        FillSolid(p, Shape::Path({{x, bottom - 5.0f}, {x, bottom + 5.0f}}, 1.3f),
                  WithAlpha(kPale.dark, 0.5f));
    FillSolid(p, Shape::Circle(b - Vector2(7.0f, 0.0f), 3.5f), WithAlpha(kInk, 0.8f)); // the inner end
    QuickPart(p, Shape::Box({81.0f, bottom - 7.5f}, {88.0f, bottom + 7.5f}, 2.0f),
              Diagonal({81, bottom - 8}, {88, bottom + 8}, kRed), kRed, 1.5f, 1.5f);
    QuickPart(p, coupling,
              Gradient{{0.0f, kBrass.light}, {0.5f, kBrass.base}, {1.0f, kBrass.dark}}.Linear(
                  {0.0f, bottom - 9.0f}, {0.0f, bottom + 9.0f}),
              kBrass, 2.5f);
    for (float x : {100.0f, 107.0f})
        FillSolid(p, Shape::Box({x - 0.8f, bottom - 8.0f}, {x + 0.8f, bottom + 8.0f}),
                  WithAlpha(kBrass.dark, 0.9f));
    Publish(canvas, "rope");
}

// The rewarded ad: a little television with a big play triangle on its screen.
void Ad() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Shape body = Shape::Box({10.0f, 30.0f}, {118.0f, 108.0f}, 14.0f);
    const Shape aerials = Shape::Path({{44.0f, 8.0f}, {64.0f, 30.0f}, {84.0f, 8.0f}}, 5.0f) |
                          Shape::Circle({44.0f, 8.0f}, 5.0f) | Shape::Circle({84.0f, 8.0f}, 5.0f);
    const Shape feet = Shape::Box({26.0f, 104.0f}, {42.0f, 118.0f}, 3.0f) |
                       Shape::Box({86.0f, 104.0f}, {102.0f, 118.0f}, 3.0f);
    Silhouette(p, body | aerials | feet);
    FillSolid(p, aerials, kIron.base);
    Lit(p, feet, kIron, 2.0f);
    Lit(p, body, kViolet, 4.0f);
    // The screen: bright, so the triangle on it reads at a glance, even small.
    const Shape screen = Shape::Box({21.0f, 40.0f}, {107.0f, 98.0f}, 9.0f);
    FillSolid(p, screen.Grown(2.5f), kInk);
    FillSolid(p, screen,
              Gradient{{0.0f, Hex(0xfff3c4)}, {0.55f, Hex(0xffc94a)}, {1.0f, Hex(0xf08a1c)}}.Linear(
                  {21, 40}, {21, 98}));
    p.Bevel(screen, 3.0f, WithAlpha(kInk, 0.3f), WithAlpha(Color::White(), 0.6f));
    const Shape play = Shape::Polygon({{50.0f, 47.0f}, {85.0f, 69.0f}, {50.0f, 91.0f}}).Grown(3.0f);
    FillSolid(p, play.Grown(3.0f), kInk);
    QuickPart(p, play, Gradient{{0.0f, Color::White()}, {1.0f, Hex(0xe8eef6)}}.Linear({50, 47}, {50, 91}),
              kWhite, 2.5f, 0.0f);
    Shine(p, screen, {36.0f, 50.0f}, {10.0f, 3.0f}, -0.5f, 0.7f);
    Publish(canvas, "ad");
}

// A blocked row: a gold padlock on a steel shackle, its keyhole dark.
void Lock() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Vector2 top{64.0f, 47.0f};
    const Shape shackle = Shape::Ring(top, 24.0f, 12.0f) & Shape::Box({0.0f, 0.0f}, {128.0f, 60.0f});
    const Shape legs =
        Shape::Box({34.0f, 46.0f}, {46.0f, 62.0f}) | Shape::Box({82.0f, 46.0f}, {94.0f, 62.0f});
    const Shape body = Shape::Box({24.0f, 56.0f}, {104.0f, 116.0f}, 12.0f);
    Silhouette(p, shackle | legs | body);
    QuickPart(p, shackle | legs, Cylinder(34.0f, 94.0f, kSteel), kSteel, 2.5f);
    QuickPart(p, body, Diagonal({24, 56}, {104, 116}, kGold), kGold, 4.0f);
    FillSolid(p, Shape::Box({24.0f, 70.0f}, {104.0f, 72.5f}) & body, WithAlpha(kGold.dark, 0.7f));
    const Shape keyhole = Shape::Circle({64.0f, 84.0f}, 8.5f) |
                          Convex({{60.0f, 86.0f}, {68.0f, 86.0f}, {71.0f, 104.0f}, {57.0f, 104.0f}});
    FillSolid(p, keyhole, Hex(0x2a1a0c));
    p.Bevel(keyhole, 2.5f, WithAlpha(kInk, 0.8f), WithAlpha(kGold.light, 0.8f));
    Shine(p, body, {40.0f, 64.0f}, {10.0f, 3.0f}, -0.2f, 0.75f);
    Publish(canvas, "lock");
}

// Closing a panel: a white cross like the other button symbols.
void Close() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Symbol(canvas.paint(), Shape::Path({{30.0f, 30.0f}, {98.0f, 98.0f}}, 26.0f) |
                               Shape::Path({{98.0f, 30.0f}, {30.0f, 98.0f}}, 26.0f));
    Publish(canvas, "close");
}

// Up to the city: a little town of a red-roofed house before a blue tower, on a green lawn.
void City() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Shape lawn = Shape::Box({8.0f, 104.0f}, {120.0f, 118.0f}, 6.0f);
    const Shape tower = Shape::Box({70.0f, 26.0f}, {108.0f, 108.0f}, 4.0f);
    const Shape towerTop = Convex({{66.0f, 28.0f}, {112.0f, 28.0f}, {89.0f, 8.0f}});
    const Shape house = Shape::Box({18.0f, 62.0f}, {76.0f, 108.0f}, 3.0f);
    const Shape roof = Convex({{10.0f, 66.0f}, {84.0f, 66.0f}, {47.0f, 32.0f}});
    Silhouette(p, lawn | tower | towerTop | house | roof);
    Lit(p, lawn, kGreen, 2.0f);
    Lit(p, tower, Tones(0xb8e4ff, 0x4a9ee0, 0x1f5a96), 3.0f);
    for (float y : {40.0f, 58.0f, 76.0f})
        for (float x : {78.0f, 93.0f})
            FillSolid(p, Shape::Box({x, y}, {x + 8.0f, y + 10.0f}, 1.5f), kYellow.light);
    Lit(p, towerTop, kRed, 2.5f);
    Lit(p, house, kCream, 3.0f);
    Lit(p, roof, kRed, 3.0f);
    const Shape door = Shape::Box({40.0f, 82.0f}, {54.0f, 108.0f}, 2.0f);
    FillSolid(p, door, kWood.dark);
    FillSolid(p, Shape::Box({24.0f, 76.0f}, {35.0f, 88.0f}, 1.5f), kCyan.base);
    FillSolid(p, Shape::Box({59.0f, 76.0f}, {70.0f, 88.0f}, 1.5f), kCyan.base);
    Publish(canvas, "city");
}

// Down to the mine: a pickaxe over a lump of gold ore.
void Mine() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Shape lump = Shape::Circle({40.0f, 94.0f}, 24.0f) | Shape::Circle({62.0f, 100.0f}, 18.0f);
    const Shape handle = Shape::Path({{34.0f, 110.0f}, {100.0f, 28.0f}}, 11.0f);
    const std::vector<Vector2> arc = Curve({52.0f, 12.0f}, {100.0f, 14.0f}, {118.0f, 58.0f}, 10);
    const Shape head = Shape::Path(arc, 14.0f);
    Silhouette(p, lump | handle | head);
    Lit(p, lump, Tones(0x9a8a7a, 0x6a5a4c, 0x3a3028), 3.0f);
    for (Vector2 c : {Vector2{34.0f, 88.0f}, Vector2{50.0f, 100.0f}, Vector2{62.0f, 94.0f}})
        Lit(p, Shape::Circle(c, 6.0f), kGold, 1.5f, 1.5f);
    QuickPart(p, handle, Diagonal({34, 28}, {100, 110}, kWood), kWood, 2.5f);
    QuickPart(p, head, Diagonal({52, 12}, {118, 58}, kSteel), kSteel, 3.0f);
    Publish(canvas, "mine");
}

} // namespace

void AddIconArt() {
    Drill();
    Vacuum();
    Jackhammer();
    Dynamite();
    Pause();
    Arrow(Pointing::Up, "up");
    Arrow(Pointing::Down, "down");
    Arrow(Pointing::Right, "right"); // the pointer of guided tips
    Coin();
    Cart();
    Gem();
    Info();
    SoundToggle(true);
    SoundToggle(false);
    MusicToggles();
    Privacy();
    Shop();
    Cells();
    HammerIcons();
    Engine();
    Rope();
    Ad();
    Lock();
    Close();
    City();
    Mine();
}

} // namespace content::art
