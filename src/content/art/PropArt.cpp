// Props: the dynamite the vehicle carries under its box (a bundle of three red sticks taped together,
// the fuse lit) and the treasure chest that drops into the field when a level is done (planked wood,
// gold bands and lock, light leaking from under the lid).
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Motifs.h"
#include "content/art/Noise.h"
#include "content/art/Solids.h"

#include <cmath>

namespace content::art {

namespace {

constexpr float kUnit = 96.0f;

const Tone kPaper = Tones(0xff7c5e, 0xd9382a, 0x80170f);
const Tone kTape = Tones(0x8a7060, 0x5c4538, 0x33251d);
const Tone kWood = Tones(0xd99a58, 0xa8652f, 0x653717);
const Tone kGold = Tones(0xfff3a6, 0xffc530, 0xa66a0c);

// A stick of dynamite from the front: a cylinder lit down its left side, its paper end showing on top.
void Stick(Painter& p, const Canvas& canvas, float x, float bottom, float top, float half) {
    const Shape body =
        Shape::Box(canvas.P(x - half, top), canvas.P(x + half, bottom), canvas.L(half * 0.35f));
    Rim(p, body, 1.5f, RimOf(kPaper));
    const Gradient across{
        {0.0f, kPaper.base}, {0.25f, kPaper.light}, {0.55f, kPaper.base}, {1.0f, kPaper.dark}};
    FillSolid(p, body, across.Linear(canvas.P(x - half, 0.0f), canvas.P(x + half, 0.0f)));
    const Shape end =
        Shape::Ellipse(canvas.P(x, top - half * 0.3f), {canvas.L(half * 0.8f), canvas.L(half * 0.28f)});
    FillSolid(p, end, Hex(0xf2dcb8));
    p.Stroke(end, 1.0f, WithAlpha(kPaper.dark, 0.8f));
}

void AddDynamite() {
    Canvas canvas(58, 58, kUnit); // 0.6 units, the pivot in the middle
    Painter& p = canvas.paint();
    const float half = 0.068f;
    // The back two first, then the front one a little lower.
    Stick(p, canvas, -0.125f, -0.24f, 0.15f, half);
    Stick(p, canvas, 0.125f, -0.24f, 0.15f, half);
    Stick(p, canvas, 0.0f, -0.27f, 0.12f, half);
    // Two bands of tape round the bundle.
    for (float y : {-0.17f, 0.04f}) {
        const Shape band = Shape::Box(canvas.P(-0.2f, y + 0.035f), canvas.P(0.2f, y - 0.035f), 2.0f);
        Rim(p, band, 1.3f, RimOf(kTape));
        FillSolid(p, band, kTape.base);
        p.Bevel(band, 1.5f, WithAlpha(kTape.light, 0.9f), WithAlpha(kTape.dark, 0.9f));
    }
    // The fuse curls up out of the middle stick to a spark.
    const std::vector<Vector2> fuse{canvas.P(0.0f, 0.12f), canvas.P(0.02f, 0.18f), canvas.P(0.07f, 0.21f),
                                    canvas.P(0.12f, 0.2f), canvas.P(0.16f, 0.23f)};
    FillSolid(p, Shape::Path(fuse, 4.0f), kInk);
    FillSolid(p, Shape::Path(fuse, 2.0f), Hex(0xcdb38a));
    const Vector2 spark = canvas.P(0.18f, 0.245f);
    p.Soft(Shape::Circle(spark, 7.0f), Color{1.0f, 0.75f, 0.2f, 0.6f}, 5.0f);
    Sparkle(p, spark, 6.0f, Color{1.0f, 0.95f, 0.6f, 1.0f});
    FillSolid(p, Shape::Circle(spark, 1.8f), Color::White());
    canvas.Publish("dynamite");
}

void AddChest() {
    Canvas canvas(120, 100, kUnit); // 1.25 x 1.04 units, the pivot in the middle
    Painter& p = canvas.paint();
    const float w = 0.56f, bottom = -0.46f, seam = 0.02f, lidTop = 0.4f;
    const Shape box = Shape::Box(canvas.P(-w, seam), canvas.P(w, bottom), 3.0f);
    const Shape lid = Shape::Box(canvas.P(-w, 0.22f), canvas.P(w, seam + 0.01f), 3.0f) |
                      Shape::Ellipse(canvas.P(0.0f, 0.2f), {canvas.L(w), canvas.L(lidTop - 0.2f)});
    const Shape lidShape = lid & Shape::Box(canvas.P(-w, lidTop), canvas.P(w, seam + 0.01f));
    // Its shadow on the ground.
    p.Soft(Shape::Ellipse(canvas.P(0.04f, bottom + 0.02f), {canvas.L(w + 0.04f), canvas.L(0.05f)}),
           WithAlpha(kInk, 0.45f), 4.0f);
    // Light from inside, leaking out round the seam.
    p.Soft(Shape::Ellipse(canvas.P(0.0f, seam + 0.02f), {canvas.L(w + 0.05f), canvas.L(0.1f)}),
           Color{1.0f, 0.85f, 0.35f, 0.7f}, 7.0f);
    for (const Shape* part : {&box, &lidShape}) {
        Rim(p, *part, 2.0f, RimOf(kWood));
        const Bounds& b = part->bounds();
        const Gradient dome{{0.0f, kWood.light}, {0.55f, kWood.base}, {1.0f, kWood.dark}};
        FillSolid(p, *part, dome.Radial(b.min + (b.max - b.min) * Vector2(0.25f, 0.2f), canvas.L(1.1f)));
        // Planks and a little grain.
        p.Clip(*part);
        const Noise grain(77u);
        FillSolid(p, *part, [&](Vector2 q) {
            const float v = grain.Fbm({q.x / 14.0f, q.y / 2.0f}, 2);
            return WithAlpha(kWood.dark, std::clamp((v - 0.55f) * 2.5f, 0.0f, 0.45f));
        });
        for (float y = b.min.y + 12.0f; y < b.max.y - 4.0f; y += 12.0f) {
            FillSolid(p, Shape::Path({{b.min.x, y + 1.0f}, {b.max.x, y + 1.0f}}, 1.0f),
                      WithAlpha(kWood.light, 0.5f));
            FillSolid(p, Shape::Path({{b.min.x, y}, {b.max.x, y}}, 1.3f), WithAlpha(kInk, 0.55f));
        }
        p.ClearClip();
        p.Bevel(*part, 3.0f, WithAlpha(kWood.light, 0.9f), WithAlpha(kWood.dark, 0.9f));
    }
    // Gold bands over lid and box, a rim along the lid and corner caps.
    const auto metal = [&](const Shape& s) {
        Rim(p, s, 1.4f, RimOf(kGold));
        const Gradient shine{{0.0f, kGold.light}, {0.5f, kGold.base}, {1.0f, kGold.dark}};
        const Bounds& b = s.bounds();
        FillSolid(p, s,
                  shine.Radial(b.min + (b.max - b.min) * Vector2(0.2f, 0.2f),
                               std::max(b.max.x - b.min.x, b.max.y - b.min.y) * 1.1f));
        p.Bevel(s, 2.0f, WithAlpha(Color::White(), 0.8f), WithAlpha(kGold.dark, 0.9f));
    };
    for (float x : {-0.36f, 0.36f}) {
        metal(Shape::Box(canvas.P(x - 0.055f, lidTop + 0.1f), canvas.P(x + 0.055f, seam + 0.01f)) &
              lidShape.Grown(1.0f));
        metal(Shape::Box(canvas.P(x - 0.055f, seam), canvas.P(x + 0.055f, bottom)) & box.Grown(1.0f));
    }
    metal(Shape::Box(canvas.P(-w - 0.01f, 0.09f), canvas.P(w + 0.01f, seam + 0.01f), 2.0f));
    metal(Shape::Box(canvas.P(-w - 0.01f, bottom + 0.07f), canvas.P(w + 0.01f, bottom - 0.005f), 2.0f));
    for (float x : {-0.36f, 0.36f})
        for (float y : {-0.08f, -0.3f, 0.17f})
            Bolt(p, canvas.P(x, y), 2.2f, kGold);
    // The lock: a gold plate with a keyhole, overlapping lid and box.
    const Shape plate = Shape::Box(canvas.P(-0.1f, 0.13f), canvas.P(0.1f, -0.13f), 4.0f);
    metal(plate);
    const Vector2 hole = canvas.P(0.0f, 0.01f);
    FillSolid(p,
              Shape::Circle(hole, 3.0f) |
                  Shape::Polygon({hole + Vector2(-1.6f, 1.0f), hole + Vector2(1.6f, 1.0f),
                                  hole + Vector2(2.4f, 8.0f), hole + Vector2(-2.4f, 8.0f)}),
              Hex(0x3a2208));
    Sparkle(p, canvas.P(-0.42f, 0.3f), 5.0f);
    Sparkle(p, canvas.P(0.2f, 0.06f), 3.5f);
    canvas.Publish("BoxLvlCompleted");
}

} // namespace

void AddPropArt() {
    AddDynamite();
    AddChest();
}

} // namespace content::art
