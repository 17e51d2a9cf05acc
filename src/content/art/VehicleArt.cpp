// The drill vehicle and its tools, painted to the prefab's own geometry at 128 pixels a unit: the round
// yellow cab at the body's centre, the steel drum of the drill head under the blades, the five blade
// tiers cut exactly to the blade's collider, the vacuum's tank and funnel filling the body's box with the
// rotor in its mouth, and the jackhammer's piston, housing and the six bit tiers where their colliders
// are (the blades and bits themselves are painted by Tools.cpp, which the upgrade panels share).
//
// Drawing order in the game is head, blades, then cab on top: the cab covers the blades' roots and the
// drum shows between the blades. The whole vehicle turns as it drills, so the cab is drawn round.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Solids.h"
#include "content/art/Tools.h"
#include "content/prefabs/DrillVehicle.h"

#include <cmath>
#include <numbers>
#include <string>

namespace content::art {

namespace {

constexpr float kUnit = 128.0f;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kCabRadius = 0.21f; // just over the blades' roots (0.18)

const Tone kPaint = MachinePaint();
const Tone kSteel = Tones(0xe6ebf0, 0xa3acb8, 0x5b636f);
const Tone kDarkSteel = DarkSteel();
const Tone kRed = Tones(0xff8a66, 0xdd4a2c, 0x842214);
const Tone kGlass = Tones(0xe4f8ff, 0x72c8ec, 0x23608e);

// A cylinder seen from the side, its axis vertical: lit down its left, shaded down its right.
void Cylinder(Painter& p, const Shape& s, const Tone& t, float rim = 1.4f) {
    const Bounds& b = s.bounds();
    if (rim > 0.0f) Rim(p, s, rim, RimOf(t));
    const Gradient across{{0.0f, t.base}, {0.22f, Lighter(t.light, 0.2f)}, {0.5f, t.base}, {1.0f, t.dark}};
    FillSolid(p, s, across.Linear({b.min.x, 0.0f}, {b.max.x, 0.0f}));
}

// Yellow and black warning stripes over `area`.
void Hazard(Painter& p, const Shape& area, float period) {
    const Bounds& b = area.bounds();
    p.Clip(area);
    const float span = b.max.y - b.min.y;
    for (float x = b.min.x - span; x < b.max.x + span; x += period)
        FillSolid(p,
                  Shape::Polygon({{x, b.max.y},
                                  {x + period * 0.5f, b.max.y},
                                  {x + period * 0.5f + span, b.min.y},
                                  {x + span, b.min.y}}),
                  WithAlpha(kInk, 0.85f));
    p.ClearClip();
}

void AddBody() {
    Canvas canvas = Canvas::Spanning({-0.24f, -0.24f}, {0.24f, 0.24f}, kUnit);
    Painter& p = canvas.paint();
    const Vector2 c = canvas.P(0.0f, 0.0f);
    const float r = canvas.L(kCabRadius);
    // A soft shadow on the blades under it, then the cab's painted shell.
    p.Soft(Shape::Circle(c + Vector2(1.5f, 2.0f), r + 2.0f), WithAlpha(kInk, 0.35f), 3.0f);
    const Shape shell = Shape::Circle(c, r);
    Rim(p, shell, 1.8f, RimOf(kPaint));
    const Gradient dome{{0.0f, kPaint.light}, {0.55f, kPaint.base}, {1.0f, kPaint.dark}};
    FillSolid(p, shell, dome.Radial(c + kToLight * (r * 0.45f), r * 1.6f));
    p.Bevel(shell, 3.5f, WithAlpha(Lighter(kPaint.light, 0.5f), 0.9f), WithAlpha(kPaint.dark, 0.8f));
    // A ring of bolts round the rim.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f + kPi / 8.0f;
        Bolt(p, c + Vector2(std::cos(a), std::sin(a)) * (r * 0.8f), 1.6f, kSteel);
    }
    // The porthole: a steel ring round the glass, the glass lit at its top-left.
    const float rw = r * 0.56f;
    const Shape ring = Shape::Circle(c, rw);
    Rim(p, ring, 1.2f, kInk);
    const Gradient metal{{0.0f, kSteel.light}, {0.6f, kSteel.base}, {1.0f, kSteel.dark}};
    FillSolid(p, ring, metal.Radial(c + kToLight * (rw * 0.5f), rw * 1.7f));
    const Shape glass = Shape::Circle(c, rw * 0.72f);
    Rim(p, glass, 1.0f, kInk);
    const Gradient deep{{0.0f, kGlass.light}, {0.45f, kGlass.base}, {1.0f, kGlass.dark}};
    FillSolid(p, glass, deep.Radial(c + kToLight * (rw * 0.35f), rw * 1.2f));
    p.Soft(Shape::Ellipse(c + kToLight * (rw * 0.32f), {rw * 0.32f, rw * 0.17f})
               .Turned(-0.7f, c + kToLight * (rw * 0.32f)),
           WithAlpha(Color::White(), 0.9f), 1.5f);
    FillSolid(p, Shape::Circle(c - kToLight * (rw * 0.35f), rw * 0.08f), WithAlpha(Color::White(), 0.7f));
    canvas.Publish("drill_body");
}

void AddHead() {
    using S = DrillVehicleFigures;
    Canvas canvas =
        Canvas::Spanning({-S::kCircleRadius, -S::kCircleRadius}, {S::kCircleRadius, S::kCircleRadius}, kUnit);
    Painter& p = canvas.paint();
    const Vector2 c = canvas.P(0.0f, 0.0f);
    const float r = canvas.L(S::kCircleRadius - 0.015f); // the blades' tips stand just proud of the drum
    const Shape drum = Shape::Circle(c, r);
    Rim(p, drum, 1.6f, kInk);
    const Gradient dome{{0.0f, kDarkSteel.light}, {0.55f, kDarkSteel.base}, {1.0f, kDarkSteel.dark}};
    FillSolid(p, drum, dome.Radial(c + kToLight * (r * 0.4f), r * 1.55f));
    p.Bevel(drum, 3.0f, WithAlpha(kSteel.light, 0.8f), WithAlpha(kInk, 0.6f));
    // A groove round the face, and the four sockets the blades sit in.
    const Shape groove = Shape::Circle(c, r * 0.72f);
    p.Stroke(groove.Moved({0.8f, 0.8f}), 1.2f, WithAlpha(kSteel.light, 0.45f));
    p.Stroke(groove, 1.4f, WithAlpha(kInk, 0.75f));
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi / 2.0f;
        const Shape socket = Shape::Box(c + Vector2(-canvas.L(0.1f), canvas.L(0.15f)),
                                        c + Vector2(canvas.L(0.1f), canvas.L(0.3f)), 2.0f)
                                 .Turned(a, c);
        FillSolid(p, socket, WithAlpha(kInk, 0.55f));
    }
    // Bolts between the blades, where the drum shows.
    for (int i = 0; i < 4; ++i) {
        const float a = kPi / 4.0f + static_cast<float>(i) * kPi / 2.0f;
        const Vector2 dir{std::cos(a), std::sin(a)};
        Bolt(p, c + dir * (r * 0.86f), 2.2f, kSteel);
        Bolt(p, c + dir * (r * 0.55f), 1.8f, kSteel);
    }
    canvas.Publish("drill_head");
}

// Each blade tier on its own canvas, cut to the blade's collider.
void AddShovel(int tier) {
    Canvas canvas = Canvas::Spanning({-0.36f, -0.415f}, {0.36f, -0.165f}, kUnit);
    PaintShovel(canvas.paint(), PlaceOf(canvas), tier);
    canvas.Publish("shovel_" + std::to_string(tier), ShovelOutline());
}

void AddNozzle() {
    Canvas canvas = Canvas::Spanning({-0.315f, -0.75f}, {0.315f, 0.465f}, kUnit);
    Painter& p = canvas.paint();
    // The tank fills the body's box (0.6 x 0.9) down to its funnel.
    const Shape tank = Shape::Box(canvas.P(-0.3f, 0.45f), canvas.P(0.3f, -0.3f), canvas.L(0.12f));
    const Shape funnel = Shape::Polygon({canvas.P(-0.25f, -0.24f), canvas.P(0.25f, -0.24f),
                                         canvas.P(0.15f, -0.47f), canvas.P(-0.15f, -0.47f)});
    Solid(p, funnel, kPaint, 1.6f, 2.5f);
    Hazard(p, funnel.Grown(-1.5f), canvas.L(0.1f));
    Solid(p, tank, kSteel, 1.8f, 3.5f);
    // Straps round the tank and a gauge window showing how full it is.
    for (float y : {0.3f, -0.18f}) {
        const Shape strap = Shape::Box(canvas.P(-0.3f, y + 0.04f), canvas.P(0.3f, y - 0.04f)) & tank;
        FillSolid(p, strap, kPaint.base);
        p.Bevel(strap, 1.5f, WithAlpha(kPaint.light, 0.9f), WithAlpha(kPaint.dark, 0.9f));
        p.Stroke(strap, 1.0f, WithAlpha(kInk, 0.6f));
    }
    const Shape gauge = Shape::Box(canvas.P(0.17f, 0.18f), canvas.P(0.24f, -0.08f), 3.0f);
    Rim(p, gauge, 1.2f, kInk);
    FillSolid(p, gauge, WithAlpha(kGlass.dark, 1.0f));
    FillSolid(p, Shape::Box(canvas.P(0.17f, 0.0f), canvas.P(0.24f, -0.08f)) & gauge, Hex(0x7ad35a));
    FillSolid(p, Shape::Box(canvas.P(0.18f, 0.17f), canvas.P(0.195f, -0.07f)) & gauge,
              WithAlpha(Color::White(), 0.5f));
    // The mouth: a steel ring the rotor turns in.
    const Vector2 mouth = canvas.P(0.0f, -0.55f);
    const Shape lip = Shape::Circle(mouth, canvas.L(0.185f));
    Solid(p, lip, kDarkSteel, 1.6f, 2.5f);
    const Shape throat = Shape::Circle(mouth, canvas.L(0.145f));
    FillSolid(p, throat, Hex(0x1c1718));
    p.Bevel(throat, 3.0f, WithAlpha(kInk, 0.9f), WithAlpha(kSteel.base, 0.5f));
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * kPi / 3.0f + kPi / 6.0f;
        Bolt(p, mouth + Vector2(std::cos(a), std::sin(a)) * canvas.L(0.165f), 1.4f, kSteel);
    }
    canvas.Publish("vacuum_nozzle");
}

void AddRotor() {
    Canvas canvas = Canvas::Spanning({-0.145f, -0.145f}, {0.145f, 0.145f}, kUnit);
    Painter& p = canvas.paint();
    const Vector2 c = canvas.P(0.0f, 0.0f);
    const float r = canvas.L(0.135f);
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 5.0f;
        // A swept fan blade: an ellipse leaning off the radius.
        const Vector2 mid = c + Vector2(std::cos(a), std::sin(a)) * (r * 0.55f);
        const Shape vane =
            Shape::Ellipse(mid, {r * 0.5f, r * 0.2f}).Turned(a + 0.5f, mid) & Shape::Circle(c, r);
        Solid(p, vane, kSteel, 1.1f, 1.6f);
    }
    const Shape hub = Shape::Circle(c, r * 0.34f);
    Solid(p, hub, kRed, 1.2f, 2.0f);
    Bolt(p, c, r * 0.12f, kSteel);
    canvas.Publish("vacuum_rotor");
}

void AddJackhammer() {
    Canvas canvas = Canvas::Spanning({-0.225f, -1.085f}, {0.225f, -0.1f}, kUnit);
    Painter& p = canvas.paint();
    // A bracket under the cab holding the piston.
    const Shape bracket = Shape::Box(canvas.P(-0.16f, -0.12f), canvas.P(0.16f, -0.27f), canvas.L(0.05f));
    Solid(p, bracket, kDarkSteel, 1.5f, 2.0f);
    Bolt(p, canvas.P(-0.11f, -0.22f), 2.0f, kSteel);
    Bolt(p, canvas.P(0.11f, -0.22f), 2.0f, kSteel);
    // The piston down to the housing, with rings round it.
    const Shape piston = Shape::Box(canvas.P(-0.075f, -0.24f), canvas.P(0.075f, -0.72f), 2.0f);
    Cylinder(p, piston, kSteel);
    for (float y : {-0.36f, -0.46f, -0.56f}) {
        const Shape ringBand = Shape::Box(canvas.P(-0.09f, y + 0.02f), canvas.P(0.09f, y - 0.02f), 2.0f);
        Cylinder(p, ringBand, kDarkSteel, 1.1f);
    }
    // The housing: its box is the collider's (0.32 x 0.3 at 0.87 below the centre, rounded by 0.04).
    const Shape housing = Shape::Box(canvas.P(-0.2f, -0.68f), canvas.P(0.2f, -1.06f), canvas.L(0.05f));
    Solid(p, housing, kRed, 1.8f, 3.0f);
    p.Clip(housing);
    const Shape collar = Shape::Box(canvas.P(-0.25f, -0.97f), canvas.P(0.25f, -1.1f));
    FillSolid(p, collar, kDarkSteel.base);
    p.Bevel(collar, 2.0f, WithAlpha(kDarkSteel.light, 0.9f), WithAlpha(kInk, 0.5f));
    p.Stroke(Shape::Box(canvas.P(-0.25f, -0.97f), canvas.P(0.25f, -2.0f)), 1.2f, WithAlpha(kInk, 0.8f));
    p.ClearClip();
    // Cooling slots and a warning stripe along the top.
    for (float x : {-0.09f, 0.0f, 0.09f}) {
        const Shape slot = Shape::Box(canvas.P(x - 0.018f, -0.79f), canvas.P(x + 0.018f, -0.92f), 2.0f);
        FillSolid(p, slot, Hex(0x3a1510));
        p.Bevel(slot, 1.2f, WithAlpha(kInk, 0.8f), WithAlpha(kRed.light, 0.7f));
    }
    const Shape stripe = Shape::Box(canvas.P(-0.2f, -0.7f), canvas.P(0.2f, -0.755f)) & housing.Grown(-1.5f);
    FillSolid(p, stripe, kPaint.base);
    Hazard(p, stripe, canvas.L(0.07f));
    canvas.Publish("jackhammer");
}

// The bit tiers, each with its chisel's outline for the stick's collider. The rod runs up into the
// housing: pumped out to its lowest, 0.6 below rest, it still does. The first tier is also the plain
// "jackhammer_bit"; the glowing top tier has a little more room round it for its halo.
void AddBits() {
    for (int tier = 1; tier <= kBitTiers; ++tier) {
        const float side = tier == kBitTiers ? 0.15f : 0.13f, bottom = tier == kBitTiers ? -0.21f : -0.19f;
        Canvas canvas = Canvas::Spanning({-side, bottom}, {side, 0.78f}, kUnit);
        PaintBit(canvas.paint(), PlaceOf(canvas), tier, 0.77f);
        const std::vector<Vector2> outline = BitOutline(tier);
        if (tier == 1) {
            engine::Bitmap picture = canvas.bitmap();
            canvas.Publish("jackhammer_bit", outline);
            canvas.bitmap() = std::move(picture);
        }
        canvas.Publish("jackhammer_bit_" + std::to_string(tier), outline);
    }
}

} // namespace

void AddVehicleArt() {
    AddHead();
    for (int tier = 1; tier <= kShovelTiers; ++tier)
        AddShovel(tier);
    AddBody();
    AddNozzle();
    AddRotor();
    AddJackhammer();
    AddBits();
}

} // namespace content::art
