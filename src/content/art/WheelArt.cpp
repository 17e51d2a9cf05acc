// The fortune wheel and its box: the wheel of eight coloured sectors in a gold rim with a stud at every
// sector edge, its hub, the red pointer that hangs over the rim at the top, the two prize pictures (a pile
// of coins and a bundle of dynamite; the amounts are labels over them), and the fortune box buried in the
// field (a violet chest with blue steel bands and a gold star on its lock) with its turning rays.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Motifs.h"
#include "content/art/Solids.h"
#include "content/art/UiPaint.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace content::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kUiUnit = 1.0f;
constexpr float kWorldUnit = 96.0f;

const Tone kGold = Tones(0xfff3a6, 0xffc530, 0xa66a0c);
const Tone kRed = Tones(0xff8a73, 0xe5402f, 0x9a1d1a);
const Tone kViolet = Tones(0xc9a0ff, 0x7b3fd6, 0x3b1680);
const Tone kBlueSteel = Tones(0xbfe0ff, 0x4f8fdc, 0x1f4a8a);
const Tone kPaper = Tones(0xff7c5e, 0xd9382a, 0x80170f);
const Tone kTape = Tones(0x8a7060, 0x5c4538, 0x33251d);

// Sector i's colour, going clockwise from the top: warm and cool in turn, so neighbours never blend.
const std::array<Tone, 8> kSectorTones{
    Tones(0xfff07a, 0xffc21a, 0xc77d00), // the jackpot, gold
    Tones(0x8fe0ff, 0x2a9fe0, 0x11528a), Tones(0xff9a8a, 0xe8443a, 0x8f1a16),
    Tones(0xa9f59a, 0x45c23a, 0x1f6e1a), Tones(0xffc08a, 0xf07f22, 0x9a4308),
    Tones(0xd6b0ff, 0x8a4fe0, 0x45208a), Tones(0xffa6d6, 0xe8489a, 0x8a1a55),
    Tones(0x9ff5e6, 0x26c2a8, 0x0f6e5e),
};

// A point `radius` from `centre` at `clockwise` radians from straight up (pixel space, y down).
Vector2 Around(Vector2 centre, float radius, float clockwise) {
    return centre + radius * Vector2(std::sin(clockwise), -std::cos(clockwise));
}

// A star of `points` points round `centre`, its first point straight up.
Shape Star(Vector2 centre, float outer, float inner, int points = 5) {
    std::vector<Vector2> v;
    for (int k = 0; k < points * 2; ++k)
        v.push_back(Around(centre, k % 2 == 0 ? outer : inner, kPi * static_cast<float>(k) / points));
    return Shape::Polygon(v);
}

void Metal(Painter& p, const Shape& s, const Tone& t, float rim = 1.6f) {
    Rim(p, s, rim, RimOf(t));
    const Bounds& b = s.bounds();
    const Gradient shine{{0.0f, t.light}, {0.5f, t.base}, {1.0f, t.dark}};
    FillSolid(p, s,
              shine.Radial(b.min + (b.max - b.min) * Vector2(0.25f, 0.2f),
                           std::max(b.max.x - b.min.x, b.max.y - b.min.y) * 1.1f));
    p.Bevel(s, 2.5f, WithAlpha(Color::White(), 0.7f), WithAlpha(t.dark, 0.9f));
}

// The wheel, seen face on: sector i is centred 45 * i degrees clockwise from the top.
void AddWheel() {
    constexpr int kSize = 512;
    Canvas canvas(kSize, kSize, kUiUnit);
    Painter& p = canvas.paint();
    const Vector2 c{kSize * 0.5f, kSize * 0.5f};
    const float outer = 250.0f, rimWidth = 26.0f, face = outer - rimWidth;
    FillSolid(p, Shape::Circle(c, outer + 4.0f), kInk);
    const Shape faceDisc = Shape::Circle(c, face);
    for (int i = 0; i < 8; ++i) {
        const float mid = kPi / 4.0f * static_cast<float>(i);
        std::vector<Vector2> wedge{c};
        for (int k = 0; k <= 8; ++k)
            wedge.push_back(
                Around(c, face + 8.0f, mid - kPi / 8.0f + kPi / 4.0f * static_cast<float>(k) / 8.0f));
        const Shape sector = Shape::Polygon(wedge) & faceDisc;
        const Tone& t = kSectorTones[static_cast<size_t>(i)];
        // Lighter towards the hub, deeper towards the rim.
        const Gradient depth{{0.0f, t.light}, {0.55f, t.base}, {1.0f, t.dark}};
        FillSolid(p, sector, depth.Radial(c, face));
    }
    // Ink spokes between the sectors.
    for (int i = 0; i < 8; ++i) {
        const float edge = kPi / 4.0f * static_cast<float>(i) + kPi / 8.0f;
        FillSolid(p, Shape::Path({c, Around(c, face, edge)}, 5.0f), kInk);
    }
    // A soft shine over the upper left of the face.
    p.Soft(Shape::Ellipse(c + Vector2(-60.0f, -80.0f), {120.0f, 70.0f}), WithAlpha(Color::White(), 0.18f),
           60.0f);
    // The gold rim with a stud at every sector edge.
    const Shape rim = Shape::Ring(c, outer - rimWidth * 0.5f, rimWidth);
    FillSolid(p, rim,
              Gradient{{0.0f, kGold.light}, {0.5f, kGold.base}, {1.0f, kGold.dark}}.Linear(
                  c + Vector2(-outer, -outer), c + Vector2(outer, outer)));
    p.Stroke(Shape::Circle(c, face), 3.0f, kInk);
    p.Stroke(Shape::Circle(c, outer), 3.0f, kInk);
    for (int i = 0; i < 8; ++i) {
        const float edge = kPi / 4.0f * static_cast<float>(i) + kPi / 8.0f;
        Bolt(p, Around(c, outer - rimWidth * 0.5f, edge), 7.0f, Tones(0xffffff, 0xe6e9ef, 0x9aa3b3));
    }
    canvas.Publish("fortune_wheel");
}

// The hub: a gold boss with a red star.
void AddHub() {
    Canvas canvas(128, 128, kUiUnit);
    Painter& p = canvas.paint();
    const Vector2 c{64.0f, 64.0f};
    Metal(p, Shape::Circle(c, 56.0f), kGold, 4.0f);
    const Shape star = Star(c, 38.0f, 16.0f);
    Rim(p, star, 2.5f, kInk);
    FillSolid(p, star,
              Gradient{{0.0f, kRed.light}, {0.6f, kRed.base}, {1.0f, kRed.dark}}.Radial(c - Vector2(10, 12),
                                                                                        46.0f));
    Sparkle(p, c + Vector2(-24.0f, -24.0f), 8.0f);
    canvas.Publish("fortune_hub");
}

// The pointer: a red drop pointing down, a gold pin through its round head.
void AddPointer() {
    Canvas canvas(128, 160, kUiUnit);
    Painter& p = canvas.paint();
    const Vector2 head{64.0f, 52.0f};
    const Shape body =
        Shape::Circle(head, 44.0f) | Shape::Polygon({{22.0f, 66.0f}, {106.0f, 66.0f}, {64.0f, 154.0f}});
    ui::DropShadow(p, body, 5.0f, 0.35f, 6.0f);
    FillSolid(p, body.Grown(4.0f), kInk);
    FillSolid(
        p, body,
        Gradient{{0.0f, kRed.light}, {0.5f, kRed.base}, {1.0f, kRed.dark}}.Linear({20, 10}, {108, 150}));
    p.Bevel(body, 4.0f, WithAlpha(Color::White(), 0.6f), WithAlpha(kRed.dark, 0.9f));
    Metal(p, Shape::Circle(head, 16.0f), kGold, 2.5f);
    canvas.Publish("fortune_pointer");
}

// A coin seen at a slant: its edge below and its face above, a star stamped in it.
void Coin(Painter& p, Vector2 at, float r) {
    const float squash = 0.45f, thick = r * 0.28f;
    const Shape edge = Shape::Ellipse(at + Vector2(0.0f, thick), {r, r * squash}) |
                       Shape::Box(at - Vector2(r, 0.0f), at + Vector2(r, thick));
    FillSolid(p, edge.Grown(2.5f), kInk);
    FillSolid(p, edge, kGold.dark);
    const Shape top = Shape::Ellipse(at, {r, r * squash});
    FillSolid(p, top,
              Gradient{{0.0f, kGold.light}, {0.6f, kGold.base}, {1.0f, kGold.dark}}.Radial(
                  at - Vector2(r * 0.4f, r * 0.2f), r * 1.4f));
    p.Stroke(Shape::Ellipse(at, {r * 0.72f, r * 0.72f * squash}), 2.0f, WithAlpha(kGold.dark, 0.8f));
}

// A pile of coins: two short stacks behind, a tall one in front and a coin standing up with a star.
void AddCoins() {
    Canvas canvas(160, 160, kUiUnit);
    Painter& p = canvas.paint();
    const auto stack = [&](float x, float bottom, int count, float r) {
        for (int k = 0; k < count; ++k)
            Coin(p, {x, bottom - static_cast<float>(k) * r * 0.3f}, r);
    };
    stack(48.0f, 120.0f, 4, 30.0f);
    stack(112.0f, 124.0f, 3, 30.0f);
    stack(80.0f, 140.0f, 6, 32.0f);
    // The standing coin.
    const Vector2 face{112.0f, 62.0f};
    Metal(p, Shape::Circle(face, 30.0f), kGold, 3.0f);
    p.Stroke(Shape::Circle(face, 22.0f), 2.5f, WithAlpha(kGold.dark, 0.9f));
    FillSolid(p, Star(face, 15.0f, 6.5f), kGold.dark);
    Sparkle(p, {38.0f, 60.0f}, 9.0f);
    Sparkle(p, {96.0f, 30.0f}, 6.0f);
    ui::CastShadow(canvas.bitmap(), 2, 4, 2, 0.35f);
    canvas.Publish("prize_coins");
}

// A stick of dynamite standing up, lit down its left side.
void Stick(Painter& p, float x, float top, float bottom, float half) {
    const Shape body = Shape::Box({x - half, top}, {x + half, bottom}, half * 0.35f);
    Rim(p, body, 2.5f, kInk);
    const Gradient across{
        {0.0f, kPaper.base}, {0.25f, kPaper.light}, {0.55f, kPaper.base}, {1.0f, kPaper.dark}};
    FillSolid(p, body, across.Linear({x - half, 0.0f}, {x + half, 0.0f}));
    FillSolid(p, Shape::Ellipse({x, top + half * 0.3f}, {half * 0.8f, half * 0.3f}), Hex(0xf2dcb8));
}

// A bundle of three sticks taped together, its fuse lit.
void AddDynamiteBundle() {
    Canvas canvas(160, 160, kUiUnit);
    Painter& p = canvas.paint();
    const float half = 17.0f;
    Stick(p, 52.0f, 52.0f, 142.0f, half);
    Stick(p, 108.0f, 52.0f, 142.0f, half);
    Stick(p, 80.0f, 60.0f, 150.0f, half);
    for (float y : {78.0f, 122.0f}) {
        const Shape band = Shape::Box({30.0f, y - 8.0f}, {130.0f, y + 8.0f}, 3.0f);
        Rim(p, band, 2.0f, kInk);
        FillSolid(p, band, kTape.base);
        p.Bevel(band, 2.0f, WithAlpha(kTape.light, 0.9f), WithAlpha(kTape.dark, 0.9f));
    }
    const std::vector<Vector2> fuse{
        {80.0f, 60.0f}, {84.0f, 44.0f}, {96.0f, 34.0f}, {110.0f, 34.0f}, {120.0f, 24.0f}};
    FillSolid(p, Shape::Path(fuse, 7.0f), kInk);
    FillSolid(p, Shape::Path(fuse, 3.5f), Hex(0xcdb38a));
    const Vector2 spark{124.0f, 20.0f};
    p.Soft(Shape::Circle(spark, 16.0f), Color{1.0f, 0.75f, 0.2f, 0.7f}, 10.0f);
    Sparkle(p, spark, 14.0f, Color{1.0f, 0.95f, 0.6f, 1.0f});
    ui::CastShadow(canvas.bitmap(), 2, 4, 2, 0.35f);
    canvas.Publish("prize_dynamite");
}

// The fortune box: a violet chest with blue steel bands and a lock plate with a gold star, 0.9 units
// wide (it fits its pocket's cell with room round it).
void AddFortuneBox() {
    Canvas canvas(90, 84, kWorldUnit);
    Painter& p = canvas.paint();
    const float w = 0.42f, bottom = -0.4f, seam = 0.02f, lidTop = 0.36f;
    const Shape box = Shape::Box(canvas.P(-w, seam), canvas.P(w, bottom), 3.0f);
    const Shape lid = (Shape::Box(canvas.P(-w, 0.2f), canvas.P(w, seam + 0.01f), 3.0f) |
                       Shape::Ellipse(canvas.P(0.0f, 0.18f), {canvas.L(w), canvas.L(lidTop - 0.18f)})) &
                      Shape::Box(canvas.P(-w, lidTop), canvas.P(w, seam + 0.01f));
    // Light leaking from under the lid.
    p.Soft(Shape::Ellipse(canvas.P(0.0f, seam + 0.02f), {canvas.L(w + 0.04f), canvas.L(0.09f)}),
           Color{0.85f, 0.7f, 1.0f, 0.8f}, 6.0f);
    for (const Shape* part : {&box, &lid}) {
        Rim(p, *part, 2.0f, kInk);
        const Bounds& b = part->bounds();
        const Gradient dome{{0.0f, kViolet.light}, {0.55f, kViolet.base}, {1.0f, kViolet.dark}};
        FillSolid(p, *part, dome.Radial(b.min + (b.max - b.min) * Vector2(0.25f, 0.2f), canvas.L(0.9f)));
        p.Bevel(*part, 3.0f, WithAlpha(kViolet.light, 0.9f), WithAlpha(kViolet.dark, 0.9f));
    }
    for (float x : {-0.28f, 0.28f}) {
        Metal(p,
              Shape::Box(canvas.P(x - 0.045f, lidTop + 0.1f), canvas.P(x + 0.045f, seam + 0.01f)) &
                  lid.Grown(1.0f),
              kBlueSteel, 1.2f);
        Metal(p, Shape::Box(canvas.P(x - 0.045f, seam), canvas.P(x + 0.045f, bottom)) & box.Grown(1.0f),
              kBlueSteel, 1.2f);
    }
    Metal(p, Shape::Box(canvas.P(-w - 0.01f, 0.07f), canvas.P(w + 0.01f, seam + 0.005f), 2.0f), kBlueSteel,
          1.2f);
    // The lock plate and its star, the mark of the fortune box.
    const Shape plate = Shape::Circle(canvas.P(0.0f, -0.06f), canvas.L(0.14f));
    Metal(p, plate, kBlueSteel, 1.5f);
    const Shape star = Star(canvas.P(0.0f, -0.065f), canvas.L(0.11f), canvas.L(0.045f));
    Rim(p, star, 1.2f, kInk);
    FillSolid(p, star,
              Gradient{{0.0f, kGold.light}, {0.6f, kGold.base}, {1.0f, kGold.dark}}.Radial(
                  canvas.P(-0.03f, -0.02f), canvas.L(0.14f)));
    Sparkle(p, canvas.P(-0.3f, 0.27f), 4.5f);
    Sparkle(p, canvas.P(0.33f, -0.2f), 3.5f);
    canvas.Publish("BoxFortune");
}

// The rays behind the fortune box: twelve soft beams, gold and violet in turn, fading outwards.
void AddFortuneRays() {
    constexpr int kSize = 230; // 2.4 units: the beams reach half a cell past the pocket's neighbours
    Canvas canvas(kSize, kSize, kWorldUnit);
    Painter& p = canvas.paint();
    const Vector2 c{kSize * 0.5f, kSize * 0.5f};
    const float reach = kSize * 0.5f - 2.0f;
    for (int k = 0; k < 12; ++k) {
        const float a = kPi / 6.0f * static_cast<float>(k);
        const Shape beam = Shape::Polygon({c, Around(c, reach, a - 0.13f), Around(c, reach, a + 0.13f)});
        const Color tint = k % 2 == 0 ? Color{1.0f, 0.88f, 0.4f, 0.95f} : Color{0.85f, 0.65f, 1.0f, 0.9f};
        const Gradient fade{
            {0.0f, tint}, {0.6f, WithAlpha(tint, tint.a * 0.5f)}, {1.0f, WithAlpha(tint, 0.0f)}};
        p.Fill(beam, fade.Radial(c, reach));
    }
    p.Soft(Shape::Circle(c, reach * 0.45f), Color{1.0f, 0.9f, 0.6f, 0.55f}, reach * 0.4f);
    canvas.Publish("BoxFortune_rays");
}

} // namespace

void AddWheelArt() {
    AddWheel();
    AddHub();
    AddPointer();
    AddCoins();
    AddDynamiteBundle();
    AddFortuneBox();
    AddFortuneRays();
}

} // namespace content::art
