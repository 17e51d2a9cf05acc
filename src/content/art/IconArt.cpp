// The interface icons: full-colour pictures that sit untinted on the tinted round buttons and beside the
// money counter. Each is built from parts: the whole silhouette first gets a thick ink rim that holds it
// apart from any button colour, then every part is painted back to front with a thinner rim of its own, a
// fill shaded towards the top-left light and a bevel; last the finished picture casts a soft shadow.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Motifs.h"
#include "content/art/UiPaint.h"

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

// Lit from the left like a standing cylinder: brightest a quarter of the way in, darkest at the right.
Shader Cylinder(float x0, float x1, const Tone& t) {
    return Gradient{{0.0f, t.base}, {0.24f, t.light}, {0.55f, t.base}, {1.0f, t.dark}}.Linear({x0, 0.0f},
                                                                                              {x1, 0.0f});
}

// Lit from the top-left corner of the box min..max.
Shader Diagonal(Vector2 min, Vector2 max, const Tone& t) {
    return Gradient{{0.0f, t.light}, {0.45f, t.base}, {1.0f, t.dark}}.Linear(min, max);
}

// The icon's outer rim.
void Silhouette(Painter& p, const Shape& s) {
    p.Fill(s.Grown(kRim), kInk);
}

void Part(Painter& p, const Shape& s, const Shader& fill, const Tone& t, float bevel = 3.0f,
          float line = kLine) {
    if (line > 0.0f) p.Outline(s, line, kInk);
    p.Fill(s, fill);
    p.Bevel(s, bevel, WithAlpha(t.light, 0.8f), WithAlpha(t.dark, 0.7f));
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

    Part(p, shank, Cylinder(53.0f, 75.0f, kSteel), kSteel, 2.0f);
    // The cone turns away from the light across its width, whatever its width at that height.
    const Gradient round{
        {0.0f, kSteel.base}, {0.25f, kSteel.light}, {0.6f, kSteel.base}, {1.0f, kSteel.dark}};
    Part(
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
    Part(p, collar, Cylinder(27.0f, 101.0f, kRed), kRed, 3.5f);
    Shine(p, collar, {46.0f, 33.0f}, {12.0f, 3.0f}, -0.1f, 0.8f);
    for (float x : {40.0f, 88.0f}) {
        const Shape bolt = Shape::Circle({x, 39.0f}, 4.0f);
        Part(p, bolt, Diagonal({x - 4, 35}, {x + 4, 43}, kSteel), kSteel, 1.5f, 1.5f);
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

    Part(p, hose, Diagonal({80, 10}, {112, 50}, kHose), kHose, 3.0f);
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
    Part(p, funnel, Cylinder(22.0f, 106.0f, kTeal), kTeal, 3.0f);
    Shine(p, funnel, {52.0f, 58.0f}, {4.0f, 13.0f}, 0.45f, 0.8f);
    Part(p, mouth,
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

// A jackhammer: a T handle with rubber grips over a yellow body, a chisel that strikes sparks.
void Jackhammer() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Shape bar = Shape::Box({14.0f, 10.0f}, {114.0f, 28.0f}, 9.0f);
    const Shape body = Shape::Box({37.0f, 24.0f}, {91.0f, 82.0f}, 12.0f);
    const Shape neck = Shape::Box({53.0f, 78.0f}, {75.0f, 93.0f}, 3.0f);
    const Shape chisel =
        Shape::Polygon({{57.0f, 91.0f}, {71.0f, 91.0f}, {70.0f, 110.0f}, {64.0f, 118.0f}, {58.0f, 110.0f}})
            .Grown(1.5f);
    Silhouette(p, bar | body | neck | chisel);

    // Sparks where the chisel bites, behind the chisel itself.
    const std::vector<std::vector<Vector2>> sparks{{{50.0f, 116.0f}, {34.0f, 110.0f}},
                                                   {{78.0f, 116.0f}, {94.0f, 110.0f}},
                                                   {{52.0f, 123.0f}, {38.0f, 124.0f}},
                                                   {{76.0f, 123.0f}, {90.0f, 124.0f}}};
    for (const auto& s : sparks) {
        p.Fill(Shape::Path(s, 8.0f), kInk);
        p.Fill(Shape::Path(s, 3.5f), kYellow.light);
    }
    Part(p, bar,
         Gradient{{0.0f, kSteel.light}, {0.5f, kSteel.base}, {1.0f, kSteel.dark}}.Linear({0, 10}, {0, 28}),
         kSteel, 2.5f);
    for (float x0 : {14.0f, 86.0f}) {
        const Shape grip = Shape::Box({x0, 10.0f}, {x0 + 28.0f, 28.0f}, 9.0f);
        Part(p, grip,
             Gradient{{0.0f, kRubber.light}, {0.5f, kRubber.base}, {1.0f, kRubber.dark}}.Linear({0, 10},
                                                                                                {0, 28}),
             kRubber, 2.5f);
        for (float gx = x0 + 9.0f; gx < x0 + 24.0f; gx += 6.0f)
            p.Fill(Shape::Path({{gx, 14.0f}, {gx, 24.0f}}, 1.6f), WithAlpha(kInk, 0.6f));
    }
    Part(p, neck, Cylinder(53.0f, 75.0f, kSteel), kSteel, 2.0f);
    Part(p, chisel, Cylinder(56.0f, 72.0f, kSteel), kSteel, 2.0f);
    Part(p, body, Cylinder(37.0f, 91.0f, kYellow), kYellow, 4.0f);
    p.Clip(body);
    const Shape band = Shape::Box({30.0f, 46.0f}, {98.0f, 55.0f});
    p.Outline(band, 1.5f, kInk);
    p.Fill(band, Cylinder(37.0f, 91.0f, kRubber));
    p.ClearClip();
    for (float y : {63.0f, 71.0f}) {
        const Shape vent = Shape::Box({50.0f, y}, {78.0f, y + 4.0f}, 2.0f);
        p.Fill(vent.Moved({0.0f, 1.2f}), WithAlpha(kYellow.light, 0.9f));
        p.Fill(vent, Mix(kYellow.dark, kInk, 0.55f));
    }
    Shine(p, body, {48.0f, 34.0f}, {3.5f, 8.0f}, 0.2f, 0.8f);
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
        Part(p, stick, Cylinder(x0, x1, kRed), kRed, 3.0f);
        // The cut end, seen from a little above.
        const Vector2 end{(x0 + x1) * 0.5f, top + 6.5f};
        const Shape face = Shape::Ellipse(end, {(x1 - x0) * 0.5f - 3.5f, 3.6f});
        p.Fill(face, Diagonal(end - Vector2(12, 4), end + Vector2(12, 4), cap));
        p.Stroke(face, 1.2f, WithAlpha(kRed.dark, 0.8f));
        Shine(p, stick, {x0 + 8.0f, top + 26.0f}, {2.5f, 12.0f}, 0.0f, 0.65f);
    }
    p.Fill(Shape::Circle({64.0f, 44.5f}, 2.4f), kInk); // where the fuse goes in
    Part(p, tape,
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
    Silhouette(p, s);
    const Bounds& b = s.bounds();
    p.Fill(s, Gradient{{0.0f, kWhite.light}, {0.6f, kWhite.base}, {1.0f, kWhite.dark}}.Linear(
                  b.min, {b.min.x, b.max.y}));
    p.Bevel(s, 4.0f, WithAlpha(Color::White(), 0.9f), WithAlpha(kWhite.dark, 0.9f));
}

void Pause() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Symbol(canvas.paint(), Shape::Box({29.0f, 20.0f}, {55.0f, 104.0f}, 8.0f) |
                               Shape::Box({73.0f, 20.0f}, {99.0f, 104.0f}, 8.0f));
    Publish(canvas, "pause");
}

// An arrow pointing up, or down for the mirror image (lit from the top-left either way).
void Arrow(bool up, const std::string& name) {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    std::vector<Vector2> points{{64.0f, 17.0f},  {108.0f, 62.0f}, {82.0f, 62.0f}, {82.0f, 106.0f},
                                {46.0f, 106.0f}, {46.0f, 62.0f},  {20.0f, 62.0f}};
    if (!up)
        for (Vector2& q : points)
            q.y = 124.0f - q.y;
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

} // namespace

void AddIconArt() {
    Drill();
    Vacuum();
    Jackhammer();
    Dynamite();
    Pause();
    Arrow(true, "up");
    Arrow(false, "down");
    Coin();
}

} // namespace content::art
