// Rewards art: the achievements' button, icons and panel pictures. The trophy on the HUD button and the
// tick of a claimed row are icons like the others (IconArt.cpp): a thick ink rim round the silhouette,
// parts lit from the top-left, a soft shadow under the whole.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Motifs.h"
#include "content/art/Solids.h"
#include "content/art/UiPaint.h"

#include <cmath>
#include <string>
#include <vector>

namespace content::art {

namespace {

using ui::Shine;

constexpr int kIcon = 128;
constexpr float kUiUnit = 1.0f;
constexpr float kRim = 5.0f;  // the silhouette's ink
constexpr float kLine = 2.5f; // the lines between parts

const Tone kTrophyGold = Tones(0xfff29a, 0xf8bf26, 0xc47f10);
const Tone kPlinth = Tones(0x9b6a4a, 0x6e452c, 0x3e2416);
const Tone kTickGreen = Tones(0xa8f08a, 0x4cc23a, 0x1f7a1c);
const Tone kWhite = Tones(0xffffff, 0xf2f4f7, 0xb9c3d1);

Shader Diagonal(Vector2 min, Vector2 max, const Tone& t) {
    return Gradient{{0.0f, t.light}, {0.45f, t.base}, {1.0f, t.dark}}.Linear(min, max);
}

// Lit from the left like a standing cylinder.
Shader Cylinder(float x0, float x1, const Tone& t) {
    return Gradient{{0.0f, t.base}, {0.24f, t.light}, {0.55f, t.base}, {1.0f, t.dark}}.Linear({x0, 0.0f},
                                                                                              {x1, 0.0f});
}

void Part(Painter& p, const Shape& s, const Shader& fill, const Tone& t, float bevel = 3.0f) {
    PaintPart(p, s, kLine, kInk, fill, bevel, WithAlpha(t.light, 0.8f), WithAlpha(t.dark, 0.7f));
}

void Publish(Canvas& canvas, const std::string& name) {
    ui::CastShadow(canvas.bitmap(), 2, 4, 2, 0.35f);
    canvas.Publish(name);
}

// A gold cup on a stem with two loop handles, standing on a dark wooden plinth with a gold plate; a
// star is struck into the bowl. The picture's y runs down.
void Trophy() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    // The bowl: wide at the rim, rounding into the stem.
    std::vector<Vector2> bowlOutline{{28.0f, 14.0f}, {100.0f, 14.0f}, {98.0f, 34.0f}, {92.0f, 50.0f},
                                     {82.0f, 62.0f}, {70.0f, 69.0f},  {58.0f, 69.0f}, {46.0f, 62.0f},
                                     {36.0f, 50.0f}, {30.0f, 34.0f}};
    const Shape bowl = Shape::Polygon(bowlOutline).Grown(2.0f);
    const Shape leftHandle =
        Shape::Ring({27.0f, 34.0f}, 14.0f, 7.0f) - Shape::Box({27.0f, 10.0f}, {50.0f, 60.0f});
    const Shape rightHandle =
        Shape::Ring({101.0f, 34.0f}, 14.0f, 7.0f) - Shape::Box({78.0f, 10.0f}, {101.0f, 60.0f});
    const Shape stem = Shape::Box({57.0f, 66.0f}, {71.0f, 88.0f}, 3.0f);
    const Shape foot = Shape::Box({42.0f, 84.0f}, {86.0f, 95.0f}, 4.0f);
    const Shape plinth = Shape::Box({30.0f, 93.0f}, {98.0f, 118.0f}, 5.0f);
    p.Fill((bowl | leftHandle | rightHandle | stem | foot | plinth).Grown(kRim), kInk);

    Part(p, plinth, Diagonal({30, 93}, {98, 118}, kPlinth), kPlinth, 3.0f);
    const Shape plate = Shape::Box({48.0f, 99.0f}, {80.0f, 112.0f}, 2.5f);
    Part(p, plate, Diagonal({48, 99}, {80, 112}, kTrophyGold), kTrophyGold, 2.0f);
    Part(p, foot, Cylinder(42.0f, 86.0f, kTrophyGold), kTrophyGold, 2.5f);
    Part(p, stem, Cylinder(57.0f, 71.0f, kTrophyGold), kTrophyGold, 2.0f);
    Part(p, leftHandle, Diagonal({13, 20}, {40, 48}, kTrophyGold), kTrophyGold, 2.0f);
    Part(p, rightHandle, Diagonal({88, 20}, {115, 48}, kTrophyGold), kTrophyGold, 2.0f);
    Part(p, bowl, Cylinder(28.0f, 100.0f, kTrophyGold), kTrophyGold, 4.0f);
    // The rim's lip, seen from a little above.
    p.Fill(Shape::Box({31.0f, 15.0f}, {97.0f, 19.0f}, 2.0f), WithAlpha(kTrophyGold.dark, 0.8f));
    // A star struck into the bowl.
    std::vector<Vector2> star;
    const Vector2 c{64.0f, 40.0f};
    for (int i = 0; i < 10; ++i) {
        const float a = -1.5707964f + static_cast<float>(i) * 0.62831855f;
        const float r = i % 2 == 0 ? 15.0f : 6.5f;
        star.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    const Shape raised = Shape::Polygon(star).Grown(1.0f);
    p.Fill(raised.Moved({1.0f, 2.0f}), WithAlpha(kTrophyGold.dark, 0.8f));
    p.Fill(raised, Diagonal(c - Vector2(15), c + Vector2(15), Tones(0xffffff, 0xfff3b0, 0xf0b020)));
    Shine(p, bowl, {42.0f, 30.0f}, {4.0f, 13.0f}, 0.25f, 0.85f);
    Sparkle(p, {96.0f, 12.0f}, 10.0f);
    Publish(canvas, "icon_trophy");
}

// A claimed row's mark: a white tick on a round green badge.
void Tick() {
    Canvas canvas(kIcon, kIcon, kUiUnit);
    Painter& p = canvas.paint();
    const Vector2 c{64.0f, 63.0f};
    const Shape badge = Shape::Circle(c, 52.0f);
    p.Fill(badge.Grown(kRim), kInk);
    p.Fill(badge, Gradient{{0.0f, kTickGreen.light}, {0.5f, kTickGreen.base}, {1.0f, kTickGreen.dark}}.Radial(
                      c + Vector2(-18.0f, -20.0f), 86.0f));
    p.Bevel(badge, 5.0f, WithAlpha(Lighter(kTickGreen.light, 0.4f), 0.9f), WithAlpha(kTickGreen.dark, 0.8f));
    Shine(p, badge, c + Vector2(-22.0f, -28.0f), {16.0f, 6.0f}, -0.6f, 0.6f);
    const std::vector<Vector2> stroke{{36.0f, 64.0f}, {56.0f, 84.0f}, {92.0f, 44.0f}};
    const Shape tick = Shape::Path(stroke, 16.0f);
    const Bounds& b = tick.bounds();
    PaintPart(p, tick, 4.0f, kInk,
              Gradient{{0.0f, kWhite.light}, {0.6f, kWhite.base}, {1.0f, kWhite.dark}}.Linear(
                  b.min, {b.min.x, b.max.y}),
              3.0f, WithAlpha(Color::White(), 0.9f), WithAlpha(kWhite.dark, 0.9f));
    Publish(canvas, "icon_tick");
}

} // namespace

void AddAchievementArt() {
    Trophy();
    Tick();
}

} // namespace content::art
