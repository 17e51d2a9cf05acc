// Rewards art: the level box's rays and arrow in the mine, and the reward cards' pictures (a heap of
// coins, a bundle of dynamite) with the light burst they stand on.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Motifs.h"
#include "content/art/Solids.h"
#include "content/art/UiPaint.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace content::art {

namespace {

constexpr float kUnit = 96.0f;  // world sprites, as the chest is painted
constexpr float kUiUnit = 1.0f; // interface pictures are sized by their elements
constexpr float kPi = std::numbers::pi_v<float>;

const Tone kGold = Tones(0xfff29a, 0xf8bf26, 0xc47f10);
const Tone kCoinRim = Tones(0xffe27a, 0xe9a21c, 0xa86208);
const Tone kPaper = Tones(0xff7c5e, 0xd9382a, 0x80170f);
const Tone kTape = Tones(0x8a7060, 0x5c4538, 0x33251d);
const Tone kArrow = Tones(0xb8ff8a, 0x4fcf3a, 0x1f7a1a);

// A wheel of `count` light wedges round `c`, out to `radius`, fading towards their tips, over a soft
// glow in the middle.
void Burst(Painter& p, Vector2 c, float radius, int count, const Color& light, float glowAlpha) {
    const float half = kPi / static_cast<float>(count) * 0.5f;
    const Gradient fade{{0.0f, WithAlpha(light, 0.85f)}, {0.55f, WithAlpha(light, 0.45f)}, {1.0f, WithAlpha(light, 0.0f)}};
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / static_cast<float>(count);
        const Vector2 tipA = c + Vector2(std::cos(a - half), std::sin(a - half)) * radius;
        const Vector2 tipB = c + Vector2(std::cos(a + half), std::sin(a + half)) * radius;
        p.Fill(Shape::Polygon({c, tipA, tipB}), fade.Radial(c, radius));
    }
    p.Soft(Shape::Circle(c, radius * 0.55f), WithAlpha(light, glowAlpha), radius * 0.45f);
}

// The rays that turn behind the chest: twelve warm wedges 2.4 units across, so they reach well past the
// chest's sides and the treasure shows from afar in the dark of the field.
void AddBoxRays() {
    Canvas canvas(230, 230, kUnit);
    Burst(canvas.paint(), canvas.P(0.0f, 0.0f), canvas.L(1.18f), 12, Color{1.0f, 0.86f, 0.38f, 1.0f}, 0.55f);
    canvas.Publish("box_rays");
}

// The arrow that nods at the chest from above: a fat green arrow pointing down, with an ink rim so it
// reads on rock, tunnel and sky alike. 0.56 x 0.66 units, the pivot in the middle.
void AddBoxArrow() {
    Canvas canvas(54, 64, kUnit);
    Painter& p = canvas.paint();
    const std::vector<Vector2> points = canvas.P(std::vector<Vector2>{{-0.11f, 0.29f}, {0.11f, 0.29f}, {0.11f, 0.02f},
                                                                      {0.24f, 0.02f}, {0.0f, -0.29f}, {-0.24f, 0.02f},
                                                                      {-0.11f, 0.02f}});
    const Shape arrow = Shape::Polygon(points).Grown(1.5f);
    FillSolid(p, arrow.Grown(2.5f), kInk);
    const Bounds& b = arrow.bounds();
    p.Fill(arrow, Gradient{{0.0f, kArrow.light}, {0.5f, kArrow.base}, {1.0f, kArrow.dark}}.Linear(b.min, b.max));
    p.Bevel(arrow, 2.5f, WithAlpha(kArrow.light, 0.9f), WithAlpha(kArrow.dark, 0.9f));
    canvas.Publish("box_arrow");
}

// The light a reward card's picture stands on: the chest's rays, in the interface.
void AddRewardGlow() {
    Canvas canvas(256, 256, kUiUnit);
    Burst(canvas.paint(), {128.0f, 128.0f}, 126.0f, 16, Color{1.0f, 0.88f, 0.45f, 1.0f}, 0.6f);
    canvas.Publish("reward_glow");
}

// One coin lying flat, seen from a little above: an ellipse with its rim showing below the face.
void FlatCoin(Painter& p, Vector2 c, float r) {
    const Vector2 radii{r, r * 0.42f};
    const Shape edge = Shape::Ellipse(c + Vector2(0.0f, r * 0.16f), radii);
    const Shape face = Shape::Ellipse(c, radii);
    FillSolid(p, (edge | face).Grown(2.5f), kInk);
    FillSolid(p, edge, kCoinRim.dark);
    p.Fill(face, Gradient{{0.0f, kGold.light}, {0.55f, kGold.base}, {1.0f, kCoinRim.base}}.Radial(
                     c - Vector2(r * 0.4f, r * 0.2f), r * 1.4f));
    p.Stroke(Shape::Ellipse(c, radii * 0.72f), 1.6f, WithAlpha(kCoinRim.dark, 0.7f));
}

// A coin standing up, face on, with a raised star.
void StandingCoin(Painter& p, Vector2 c, float r) {
    const Shape coin = Shape::Circle(c, r);
    FillSolid(p, coin.Grown(2.5f), kInk);
    p.Fill(coin, Gradient{{0.0f, kCoinRim.light}, {0.5f, kCoinRim.base}, {1.0f, kCoinRim.dark}}.Linear(
                     c - Vector2(r), c + Vector2(r)));
    const Shape face = Shape::Circle(c, r * 0.76f);
    FillSolid(p, face.Grown(1.2f), WithAlpha(Hex(0x8a4e08), 0.8f));
    p.Fill(face, Gradient{{0.0f, kGold.light}, {0.5f, kGold.base}, {1.0f, kGold.dark}}.Radial(
                     c - Vector2(r * 0.35f, r * 0.4f), r * 1.5f));
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        star.push_back(c + Vector2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? r * 0.52f : r * 0.22f));
    }
    FillSolid(p, Shape::Polygon(star), kGold.light);
    ui::Shine(p, coin, c - Vector2(r * 0.45f, r * 0.5f), {r * 0.28f, r * 0.12f}, -0.75f, 0.75f);
}

// The money card's picture: a heap of coins with two standing up in front and a glint.
void AddRewardCoins() {
    Canvas canvas(256, 256, kUiUnit);
    Painter& p = canvas.paint();
    p.Soft(Shape::Ellipse({128.0f, 214.0f}, {112.0f, 24.0f}), WithAlpha(kInk, 0.4f), 14.0f);
    // The heap, back rows first: each row a little higher and narrower than the one before it.
    struct Row {
        float y, half;
        int count;
    };
    for (const Row& row : {Row{196.0f, 92.0f, 5}, Row{172.0f, 74.0f, 4}, Row{148.0f, 54.0f, 3}, Row{126.0f, 30.0f, 2},
                           Row{106.0f, 0.0f, 1}})
        for (int i = 0; i < row.count; ++i) {
            const float t = row.count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(row.count - 1);
            FlatCoin(p, {128.0f - row.half + 2.0f * row.half * t, row.y - static_cast<float>(i % 2) * 4.0f}, 34.0f);
        }
    StandingCoin(p, {72.0f, 176.0f}, 40.0f);
    StandingCoin(p, {180.0f, 184.0f}, 34.0f);
    Sparkle(p, {98.0f, 84.0f}, 16.0f);
    Sparkle(p, {206.0f, 126.0f}, 10.0f);
    ui::CastShadow(canvas.bitmap(), 3, 5, 3, 0.35f);
    canvas.Publish("reward_coins");
}

// One stick of the dynamite card: a red paper cylinder lit down its left side, its paper end on top.
void CardStick(Painter& p, float x, float top, float bottom, float half) {
    const Shape body = Shape::Box({x - half, top}, {x + half, bottom}, half * 0.35f);
    FillSolid(p, body.Grown(3.0f), kInk);
    p.Fill(body, Gradient{{0.0f, kPaper.base}, {0.25f, kPaper.light}, {0.55f, kPaper.base}, {1.0f, kPaper.dark}}.Linear(
                     {x - half, 0.0f}, {x + half, 0.0f}));
    const Shape end = Shape::Ellipse({x, top + half * 0.3f}, {half * 0.8f, half * 0.3f});
    FillSolid(p, end, Hex(0xf2dcb8));
    p.Stroke(end, 1.5f, WithAlpha(kPaper.dark, 0.8f));
}

// The dynamite card's picture: five sticks taped into a bundle, the middle fuse lit.
void AddRewardDynamite() {
    Canvas canvas(256, 256, kUiUnit);
    Painter& p = canvas.paint();
    p.Soft(Shape::Ellipse({128.0f, 226.0f}, {100.0f, 18.0f}), WithAlpha(kInk, 0.4f), 12.0f);
    const float half = 20.0f;
    for (float x : {68.0f, 108.0f, 148.0f, 188.0f}) CardStick(p, x, 82.0f, 220.0f, half);
    CardStick(p, 128.0f, 96.0f, 226.0f, half);
    for (float y : {128.0f, 190.0f}) {
        const Shape band = Shape::Box({40.0f, y - 10.0f}, {216.0f, y + 10.0f}, 4.0f);
        FillSolid(p, band.Grown(2.5f), kInk);
        FillSolid(p, band, kTape.base);
        p.Bevel(band, 2.5f, WithAlpha(kTape.light, 0.9f), WithAlpha(kTape.dark, 0.9f));
    }
    const std::vector<Vector2> fuse{{128.0f, 92.0f}, {132.0f, 70.0f}, {148.0f, 56.0f}, {166.0f, 52.0f}, {178.0f, 38.0f}};
    FillSolid(p, Shape::Path(fuse, 8.0f), kInk);
    FillSolid(p, Shape::Path(fuse, 4.0f), Hex(0xcdb38a));
    const Vector2 spark{182.0f, 32.0f};
    p.Soft(Shape::Circle(spark, 20.0f), Color{1.0f, 0.75f, 0.2f, 0.65f}, 14.0f);
    Sparkle(p, spark, 18.0f, Color{1.0f, 0.95f, 0.6f, 1.0f});
    FillSolid(p, Shape::Circle(spark, 4.0f), Color::White());
    ui::CastShadow(canvas.bitmap(), 3, 5, 3, 0.35f);
    canvas.Publish("reward_dynamite");
}

} // namespace

void AddRewardArt() {
    AddBoxRays();
    AddBoxArrow();
    AddRewardGlow();
    AddRewardCoins();
    AddRewardDynamite();
}

} // namespace content::art
