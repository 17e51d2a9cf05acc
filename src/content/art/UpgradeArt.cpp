// The upgrade panels' pictures, in interface pixels: the drill cells' slots ("cell_0" an empty socket,
// "cell_1".."cell_5" the shovel tiers) and the jackhammer's bits ("hammer_1".."hammer_6"), each large on
// a round steel plate with a sunken slate face, and a row of stars round the plate's foot, one lit for
// each tier (the rest dark sockets, so the row also says how far the tiers go). What every picture of a
// kind shares (the plate, the drill's cab over the blades, the jackhammer's housing over the bits) is
// painted once and copied.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Solids.h"
#include "content/art/Tools.h"
#include "content/art/UiPaint.h"
#include "content/prefabs/DrillVehicle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace content::art {

namespace {

constexpr int kSize = 160;
constexpr float kUiUnit = 1.0f;
constexpr float kPi = std::numbers::pi_v<float>;
const Vector2 kCentre{80.0f, 77.0f};
constexpr float kOuter = 75.0f; // the plate's rim
constexpr float kFace = 58.0f;  // the sunken face inside the steel ring
constexpr float kStarRing = 66.5f;
constexpr float kStarStep = 0.29f; // radians between stars

const Tone kSteel = Tones(0xf2f5f8, 0xaab4c1, 0x5f6a7a);
const Tone kSlate = Tones(0x5b6678, 0x3a4252, 0x1f242e);
const Tone kStar = Tones(0xfff6b0, 0xffc928, 0xc47c0b);
const Tone kPaint = MachinePaint();
const Tone kRed = Tones(0xff8a66, 0xdd4a2c, 0x842214);

Shape Face() {
    return Shape::Circle(kCentre, kFace);
}

// The plate: an ink rim, a bevelled steel ring with bolts over the top, and the sunken face.
engine::Bitmap Plate() {
    Canvas canvas(kSize, kSize, kUiUnit);
    Painter& p = canvas.paint();
    const Shape plate = Shape::Circle(kCentre, kOuter);
    ui::DropShadow(p, plate, 3.0f, 0.4f, 4.0f);
    const Gradient metal{{0.0f, kSteel.light}, {0.5f, kSteel.base}, {1.0f, kSteel.dark}};
    PaintPart(p, plate, 3.5f, kInk, metal.Radial(kCentre + Vector2(-30.0f, -36.0f), 130.0f), 4.0f,
              WithAlpha(Color::White(), 0.85f), WithAlpha(kSteel.dark, 0.8f));
    for (int k = 0; k < 5; ++k) {
        const float a = kPi * (1.15f + 0.175f * static_cast<float>(k));
        Bolt(p, kCentre + Vector2(std::cos(a), std::sin(a)) * kStarRing, 3.0f, kSteel);
    }
    // The face is sunk into the ring: shadow along its top-left edge, light along the bottom-right.
    const Shape face = Face();
    FillSolid(p, face.Grown(1.5f), kInk);
    const Gradient deep{{0.0f, kSlate.light}, {0.6f, kSlate.base}, {1.0f, kSlate.dark}};
    FillSolid(p, face, deep.Radial(kCentre + Vector2(-18.0f, -22.0f), 90.0f));
    p.Bevel(face, 5.0f, WithAlpha(kInk, 0.55f), WithAlpha(kSlate.light, 0.9f));
    return std::move(canvas.bitmap());
}

// A five-pointed star, its top point up, `r` to its points and `inner` times that to the corners between
// them. Its distance is worked out by folding the plane onto one point's edge, which is far cheaper than
// a ten-sided polygon's.
Shape Star(Vector2 c, float r, float inner = 0.45f) {
    const Vector2 k1{0.809016994f, -0.587785252f}, k2{-k1.x, k1.y};
    const Vector2 edge = Vector2(-k1.y, k1.x) * inner - Vector2(0.0f, 1.0f);
    return Shape(
        [c, r, k1, k2, edge](Vector2 q) {
            Vector2 d{std::abs(q.x - c.x), c.y - q.y}; // y up, about the centre
            d -= 2.0f * std::max(glm::dot(k1, d), 0.0f) * k1;
            d -= 2.0f * std::max(glm::dot(k2, d), 0.0f) * k2;
            d.x = std::abs(d.x);
            d.y -= r;
            const float h = std::clamp(glm::dot(d, edge) / glm::dot(edge, edge), 0.0f, r);
            const float side = d.y * edge.x - d.x * edge.y;
            return glm::length(d - edge * h) * (side < 0.0f ? -1.0f : 1.0f);
        },
        {c - Vector2(r), c + Vector2(r)});
}

// `count` places round the plate's foot, `lit` of them (from the left) gold stars, the rest sockets.
void Stars(Painter& p, int count, int lit) {
    for (int k = 0; k < count; ++k) {
        const float a =
            kPi * 0.5f + (static_cast<float>(count - 1) * 0.5f - static_cast<float>(k)) * kStarStep;
        const Vector2 at = kCentre + Vector2(std::cos(a), std::sin(a)) * kStarRing;
        if (k < lit) {
            const Shape star = Star(at + Vector2(0.0f, 0.6f), 7.6f);
            PaintPart(p, star, 1.6f, kInk,
                      Gradient{{0.0f, kStar.light}, {0.5f, kStar.base}, {1.0f, kStar.dark}}.Linear(
                          at - Vector2(5.0f, 6.0f), at + Vector2(5.0f, 6.0f)),
                      1.6f, WithAlpha(Color::White(), 0.8f), WithAlpha(kStar.dark, 0.8f));
        } else {
            const Shape socket = Shape::Circle(at, 3.6f);
            FillSolid(p, socket, Mix(kSlate.dark, kInk, 0.4f));
            p.Bevel(socket, 1.5f, WithAlpha(kInk, 0.7f), WithAlpha(kSteel.light, 0.7f));
        }
    }
}

// Where the blade is painted on the plate, and at what size.
Place BladePlace() {
    return {kCentre + Vector2(0.0f, 15.0f - 0.29f * 160.0f), 160.0f};
}

// The drill's cab over the blade's root, as on the vehicle, cut off by the face's edge: painted once on
// a clear layer that every cell picture lays over its blade.
engine::Bitmap HubLayer() {
    Canvas canvas(kSize, kSize, kUiUnit);
    Painter& p = canvas.paint();
    const Place at = BladePlace();
    const Vector2 c = at.P(0.0f, 0.0f);
    const float r = at.L(0.21f);
    p.Clip(Face());
    const Shape cab = Shape::Circle(c, r);
    FillSolid(p, cab.Grown(2.0f), WithAlpha(kInk, 0.9f));
    const Gradient dome{{0.0f, kPaint.light}, {0.55f, kPaint.base}, {1.0f, kPaint.dark}};
    FillSolid(p, cab, dome.Radial(c + Vector2(-r * 0.3f, r * 0.2f), r * 1.4f));
    p.Bevel(cab, 3.0f, WithAlpha(Lighter(kPaint.light, 0.5f), 0.9f), WithAlpha(kPaint.dark, 0.8f));
    for (int k = -2; k <= 2; ++k) {
        const float a = kPi * 0.5f + static_cast<float>(k) * 0.42f;
        Bolt(p, c + Vector2(std::cos(a), std::sin(a)) * (r * 0.8f), 2.4f, kSteel);
    }
    p.ClearClip();
    return std::move(canvas.bitmap());
}

// Lays `layer` (the same size) over `target`.
void Over(engine::Bitmap& target, const engine::Bitmap& layer) {
    const std::vector<engine::Rgba>& src = layer.pixels();
    std::vector<engine::Rgba>& dst = target.pixels();
    for (size_t i = 0; i < src.size(); ++i) {
        const engine::Rgba& q = src[i];
        if (q.a == 255) {
            dst[i] = q;
        } else if (q.a > 0) {
            const int x = static_cast<int>(i % static_cast<size_t>(target.width()));
            const int y = static_cast<int>(i / static_cast<size_t>(target.width()));
            target.Blend(x, y, q.ToColor());
        }
    }
}

// A dashed line round the closed outline, `dash` pixels on and `gap` off.
void Dashed(Painter& p, const std::vector<Vector2>& outline, float dash, float gap, float width,
            const Color& c) {
    float phase = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const float length = glm::length(b - a);
        const Vector2 along = (b - a) / length;
        for (float t = -phase; t < length; t += dash + gap) {
            const float from = std::max(t, 0.0f), to = std::min(t + dash, length);
            if (to > from + 0.5f) p.Fill(Shape::Path({a + along * from, a + along * to}, width), c);
        }
        phase = std::fmod(length + phase, dash + gap); // the pattern carries on round the corner
    }
}

void EmptyCell(const engine::Bitmap& plate, const engine::Bitmap& hub) {
    Canvas canvas(1, 1, kUiUnit);
    canvas.bitmap() = plate;
    Painter& p = canvas.paint();
    const Place at = BladePlace();
    const std::vector<Vector2> outline = at.P(ShovelOutline());
    // The socket the blade would sit in, sunk into the face, with the blade's place dashed round it.
    const Shape slot = OutlineShape(at, ShovelOutline());
    FillSolid(p, slot, WithAlpha(kInk, 0.4f));
    p.Bevel(slot, 3.0f, WithAlpha(kInk, 0.5f), WithAlpha(kSlate.light, 0.8f));
    Dashed(p, outline, 7.0f, 5.0f, 2.6f, WithAlpha(Color::White(), 0.85f));
    Over(canvas.bitmap(), hub);
    // A plus in the middle: something can be fitted here.
    const Vector2 c = at.P(0.0f, -0.31f) + Vector2(0.0f, 2.0f);
    const Shape plus = Shape::Box(c - Vector2(13.0f, 4.5f), c + Vector2(13.0f, 4.5f), 2.5f) |
                       Shape::Box(c - Vector2(4.5f, 13.0f), c + Vector2(4.5f, 13.0f), 2.5f);
    PaintPart(p, plus, 2.5f, kInk,
              Gradient{{0.0f, Color::White()}, {1.0f, Hex(0xc8d6e6)}}.Linear(c - Vector2(0, 13),
                                                                             c + Vector2(0, 13)),
              2.0f, WithAlpha(Color::White(), 0.9f), WithAlpha(Hex(0x8494a8), 0.9f));
    Stars(p, kShovelTiers, 0);
    canvas.Publish("cell_0");
}

void ShovelCell(const engine::Bitmap& plate, const engine::Bitmap& hub, int tier) {
    Canvas canvas(1, 1, kUiUnit);
    canvas.bitmap() = plate;
    Painter& p = canvas.paint();
    const Place at = BladePlace();
    // A soft shadow on the face under the blade.
    p.Soft(OutlineShape(at, ShovelOutline()).Moved({2.0f, 4.0f}), WithAlpha(kInk, 0.45f), 4.0f);
    PaintShovel(p, at, tier);
    Over(canvas.bitmap(), hub);
    Stars(p, kShovelTiers, tier);
    canvas.Publish("cell_" + std::to_string(tier));
}

constexpr float kBitUnit = 230.0f;
const Vector2 kBitOrigin = kCentre + Vector2(0.0f, 11.0f);
const float kHousingFoot = kCentre.y - kFace + 17.0f; // where the bit leaves the housing
constexpr float kHousingHalf = 30.0f;

// The plate under the bits: the jackhammer's red housing at the top of the face, painted once.
engine::Bitmap HammerPlate(const engine::Bitmap& plate) {
    Canvas canvas(1, 1, kUiUnit);
    canvas.bitmap() = plate;
    Painter& p = canvas.paint();
    p.Clip(Face());
    const Shape housing =
        Shape::Box({kCentre.x - kHousingHalf, 0.0f}, {kCentre.x + kHousingHalf, kHousingFoot}, 6.0f);
    PaintPart(p, housing, 2.5f, kInk,
              Gradient{{0.0f, kRed.light}, {0.6f, kRed.base}, {1.0f, kRed.dark}}.Linear(
                  {kCentre.x - kHousingHalf, 0.0f}, {kCentre.x + kHousingHalf, kHousingFoot}),
              3.0f, WithAlpha(Lighter(kRed.light, 0.4f), 0.8f), WithAlpha(kRed.dark, 0.9f));
    p.ClearClip();
    return std::move(canvas.bitmap());
}

void HammerBit(const engine::Bitmap& plate, int tier) {
    Canvas canvas(1, 1, kUiUnit);
    canvas.bitmap() = plate;
    Painter& p = canvas.paint();
    const Place at{kBitOrigin, kBitUnit};
    // The bit comes out of the housing's collar, which covers the rod's end.
    p.Soft(OutlineShape(at, BitOutline(tier)).Moved({2.5f, 4.0f}), WithAlpha(kInk, 0.45f), 4.0f);
    PaintBit(p, at, tier, (kBitOrigin.y - kHousingFoot) / kBitUnit + 0.01f);
    const Shape collar = Shape::Box({kCentre.x - kHousingHalf, kHousingFoot - 7.0f},
                                    {kCentre.x + kHousingHalf, kHousingFoot}, 3.0f);
    PaintPart(
        p, collar, 1.5f, kInk, [](Vector2) { return DarkSteel().base; }, 1.5f,
        WithAlpha(DarkSteel().light, 0.9f), WithAlpha(kInk, 0.6f));
    Stars(p, kBitTiers, tier);
    canvas.Publish("hammer_" + std::to_string(tier));
}

} // namespace

void AddUpgradeArt() {
    const engine::Bitmap plate = Plate();
    const engine::Bitmap hub = HubLayer();
    EmptyCell(plate, hub);
    for (int tier = 1; tier <= kShovelTiers; ++tier)
        ShovelCell(plate, hub, tier);
    const engine::Bitmap hammerPlate = HammerPlate(plate);
    for (int tier = 1; tier <= kBitTiers; ++tier)
        HammerBit(hammerPlate, tier);
}

} // namespace content::art
