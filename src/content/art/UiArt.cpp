// The interface frames: buttons, panels, the progress bar, the slider's handle and the joystick. Frames
// are painted in near-white and greys so that an Image's colour tints them into a glossy coloured button:
// a bright face with a glassy highlight along the top, a darker lip below it, a dark ink rim. The nine-slice
// frames keep their highlight and lip inside the border so stretching only widens the flat middle.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/UiPaint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace content::art {

namespace {

using ui::DropShadow;
using ui::Gloss;
using ui::Grey;
using ui::Under;
using ui::Vertical;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kUiUnit = 1.0f; // interface sprites are laid out in reference canvas pixels

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A short diagonal glint near a face's top-left corner.
void Glint(Painter& p, Vector2 at, Vector2 radii) {
    p.Soft(Shape::Ellipse(at, radii).Turned(-0.75f, at), Grey(1.0f, 0.95f), std::max(1.0f, radii.y * 0.6f));
}

// A round glossy button, knob or handle of radius r around c: ink rim `rim` wide, a lip `lip` deep at
// the bottom, the face lit from the top-left. `face` is the brightest tone, `low` the face's shaded rim.
void GlossyDisc(Painter& p, Vector2 c, float r, float rim, float lip, const Color& face, const Color& low,
                const Color& lipColor) {
    const Shape outer = Shape::Circle(c, r);
    const Shape body = Shape::Circle(c, r - rim);
    const float fr = r - rim - lip * 0.5f;
    const Vector2 fc = c - Vector2(0.0f, lip * 0.5f);
    const Shape top = Shape::Circle(fc, fr);
    DropShadow(p, outer, r * 0.07f, 0.4f, r * 0.07f + 1.0f);
    p.Fill(Under(outer, body), kInk);
    p.Fill(Under(body, top), lipColor);
    p.Bevel(body, r * 0.08f, Grey(1.0f, 0.25f), WithAlpha(kInk, 0.45f));
    const Gradient dome{{0.0f, face}, {0.55f, Mix(face, low, 0.35f)}, {1.0f, low}};
    p.Fill(top, dome.Radial(fc + Vector2(-0.3f, -0.4f) * fr, fr * 1.6f));
    p.Bevel(top, fr * 0.12f, Grey(1.0f, 0.85f), WithAlpha(Darker(low, 0.35f), 0.5f));
    // The highlight: a wide lens over the upper half with a crisp lower edge.
    const Shape lens = Shape::Ellipse(fc + Vector2(0.0f, -fr * 0.42f), Vector2(fr * 0.74f, fr * 0.44f)) &
                       Shape::Circle(fc, fr * 0.9f);
    Gloss(p, top, lens, 0.6f);
    Glint(p, fc + Vector2(-0.48f, -0.5f) * fr, Vector2(fr * 0.16f, fr * 0.07f));
}

// A nine-sliced glossy button: the face over a lip, both inside a dark rim.
void AddButton() {
    Canvas canvas(96, 96, kUiUnit);
    Painter& p = canvas.paint();
    const Shape outer = Shape::Box({2.0f, 2.0f}, {94.0f, 92.5f}, 26.0f);
    const Shape body = outer.Grown(-3.0f);
    const Shape face = Shape::Box({5.0f, 5.0f}, {91.0f, 82.0f}, 23.0f);
    DropShadow(p, outer, 2.5f, 0.4f, 3.5f);
    p.Fill(Under(outer, body), kInk);
    p.Fill(Under(body, face), Vertical(60.0f, 90.0f, {{0.0f, Grey(0.66f)}, {1.0f, Grey(0.5f)}}));
    p.Bevel(body, 3.0f, Grey(1.0f, 0.2f), WithAlpha(kInk, 0.4f));
    p.Fill(face,
           Vertical(5.0f, 82.0f,
                    {{0.0f, Grey(0.97f)}, {0.35f, Grey(0.93f)}, {0.65f, Grey(0.9f)}, {1.0f, Grey(0.78f)}}));
    p.Bevel(face, 4.0f, Grey(1.0f, 0.9f), Grey(0.55f, 0.45f));
    // The shine along the top stays inside the top border, so it keeps its depth when the button grows.
    Gloss(p, face, Shape::Box({11.0f, 8.0f}, {85.0f, 30.0f}, 13.0f), 0.75f);
    Glint(p, {19.0f, 17.0f}, {5.5f, 2.4f});
    canvas.Publish("ui_button", {}, glm::vec4(32.0f));
}

// A nine-sliced card: a bevelled frame round a slightly sunken face; quiet enough to sit under text and
// to turn into a dark translucent panel when tinted dark.
void AddPanel() {
    Canvas canvas(96, 96, kUiUnit);
    Painter& p = canvas.paint();
    const Shape outer = Shape::Box({2.0f, 2.0f}, {94.0f, 94.0f}, 24.0f);
    const Shape frame = outer.Grown(-2.5f);
    const Shape face = outer.Grown(-9.0f);
    p.Fill(Under(outer, frame), WithAlpha(kInk, 0.9f));
    p.Fill(Under(frame, face), Vertical(4.0f, 92.0f, {{0.0f, Grey(0.9f)}, {1.0f, Grey(0.72f)}}));
    p.Bevel(frame, 3.0f, Grey(1.0f, 0.75f), WithAlpha(kInk, 0.3f));
    p.Stroke(face.Grown(0.6f), 1.2f, Grey(0.58f, 0.85f)); // the groove between frame and face
    p.Fill(face, Vertical(11.0f, 85.0f, {{0.0f, Grey(0.9f)}, {0.3f, Grey(0.95f)}, {1.0f, Grey(0.93f)}}));
    // Sunken: the face's top-left edge is in shadow, its bottom-right catches the light.
    p.Bevel(face, 3.5f, WithAlpha(kInk, 0.22f), Grey(1.0f, 0.6f));
    canvas.Publish("ui_panel", {}, glm::vec4(32.0f));
}

void AddRound() {
    Canvas canvas(128, 128, kUiUnit);
    GlossyDisc(canvas.paint(), {64.0f, 61.0f}, 58.0f, 4.5f, 9.0f, Grey(1.0f), Grey(0.8f), Grey(0.56f));
    canvas.Publish("ui_round");
}

// The bar's trough: a sunken capsule, shaded at the top where its lip overhangs.
void AddBarBack() {
    Canvas canvas(64, 32, kUiUnit);
    Painter& p = canvas.paint();
    const Shape outer = Shape::Box({1.0f, 1.0f}, {63.0f, 31.0f}, 15.0f);
    const Shape trough = outer.Grown(-2.5f);
    p.Fill(Under(outer, trough), kInk);
    p.Fill(trough, Vertical(3.5f, 28.5f, {{0.0f, Grey(0.6f)}, {0.45f, Grey(0.84f)}, {1.0f, Grey(0.92f)}}));
    p.Bevel(trough, 4.0f, WithAlpha(kInk, 0.45f), Grey(1.0f, 0.55f));
    canvas.Publish("ui_bar_back", {}, glm::vec4(16.0f));
}

// The bar's fill: a glossy capsule a little inside the trough, so the trough's rim frames it.
void AddBarFill() {
    Canvas canvas(64, 32, kUiUnit);
    Painter& p = canvas.paint();
    const Shape outer = Shape::Box({3.5f, 3.5f}, {60.5f, 28.5f}, 12.5f);
    p.Fill(outer, Grey(0.2f, 0.9f));
    const Shape body = outer.Grown(-1.5f);
    p.Fill(body, Vertical(5.0f, 27.0f, {{0.0f, Grey(1.0f)}, {0.5f, Grey(0.92f)}, {1.0f, Grey(0.68f)}}));
    p.Bevel(body, 2.5f, Grey(1.0f, 0.6f), WithAlpha(kInk, 0.3f));
    Gloss(p, body, Shape::Box({9.0f, 6.5f}, {55.0f, 14.0f}, 3.8f), 0.7f);
    canvas.Publish("ui_bar_fill", {}, glm::vec4(16.0f));
}

void AddSliderHandle() {
    Canvas canvas(64, 64, kUiUnit);
    Painter& p = canvas.paint();
    GlossyDisc(p, {32.0f, 30.5f}, 28.0f, 3.5f, 5.0f, Grey(1.0f), Grey(0.8f), Grey(0.55f));
    // A grip dimple in the middle.
    const Shape dimple = Shape::Circle({32.0f, 29.0f}, 7.0f);
    p.Fill(dimple, Grey(0.88f));
    p.Bevel(dimple, 2.5f, WithAlpha(kInk, 0.35f), Grey(1.0f, 0.8f));
    canvas.Publish("slider_handle");
}

// The joystick's base: a translucent dark disc so it reads over any ground, a bright ring at its reach
// and four arrowheads pointing the ways it steers.
void AddJoystickBase() {
    Canvas canvas(256, 256, kUiUnit);
    Painter& p = canvas.paint();
    const Vector2 c{128.0f, 128.0f};
    // Everything round is a function of the distance from the centre alone, so the disc and its rings
    // are worked out pixel by pixel in one pass; only the arrowheads are painted as shapes.
    std::vector<engine::Rgba>& px = canvas.bitmap().pixels();
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const Vector2 d = Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - c;
            const float r = glm::length(d);
            if (r > 125.0f) continue;
            Color out = WithAlpha(kInk, 0.3f * Smooth((124.0f - r) / 14.0f));
            auto over = [&out](const Color& col, float coverage) {
                const float sa = col.a * std::clamp(coverage, 0.0f, 1.0f);
                if (sa <= 0.0f) return;
                const float oa = sa + out.a * (1.0f - sa);
                auto mix = [&](float s, float t) { return (s * sa + t * out.a * (1.0f - sa)) / oa; };
                out = {mix(col.r, out.r), mix(col.g, out.g), mix(col.b, out.b), oa};
            };
            const float band = std::abs(r - 110.0f);
            over(WithAlpha(kInk, 0.45f), 8.5f - band);
            over(Grey(1.0f, 0.6f), 5.5f - band);
            // The ring's bevel: its outer edge faces away from the centre, its inner edge towards it.
            const float edge = 5.0f - band;
            if (edge > -0.5f && edge < 3.0f && r > 0.0f) {
                const Vector2 normal = (r > 110.0f ? d : -d) / r;
                const float facing = glm::dot(normal, kToLight);
                const float k = std::clamp(1.0f - std::max(edge, 0.0f) / 3.0f, 0.0f, 1.0f);
                const float strength =
                    k * k * std::clamp(0.5f + edge, 0.0f, 1.0f) * std::min(1.0f, std::abs(facing) * 1.3f);
                over(facing > 0.0f ? Grey(1.0f, 0.35f) : WithAlpha(kInk, 0.3f), strength);
            }
            over(Grey(1.0f, 0.18f), 2.0f - std::abs(r - 62.0f));
            px[static_cast<size_t>(y * 256 + x)] = ui::ToRgba(out);
        }
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi * 0.5f;
        const Vector2 out{std::cos(a), std::sin(a)}, side{-out.y, out.x};
        const Vector2 tip = c + out * 94.0f;
        const Shape head =
            Shape::Polygon({tip, tip - out * 14.0f + side * 15.0f, tip - out * 14.0f - side * 15.0f})
                .Grown(2.0f);
        p.Outline(head, 2.5f, WithAlpha(kInk, 0.4f));
        p.Fill(head, Grey(1.0f, 0.65f));
    }
    canvas.Publish("joystick_base");
}

// The knob under the thumb: a pale glossy cap with a shallow dish to rest the thumb in.
void AddJoystickKnob() {
    Canvas canvas(128, 128, kUiUnit);
    Painter& p = canvas.paint();
    GlossyDisc(p, {64.0f, 61.0f}, 57.0f, 4.5f, 10.0f, Hex(0xfffdf8), Hex(0xc9c4bd), Hex(0x8c857f));
    const Shape dish = Shape::Circle({64.0f, 58.0f}, 29.0f);
    p.Fill(dish, WithAlpha(Hex(0xb9b3ab), 0.55f));
    p.Bevel(dish, 5.0f, WithAlpha(kInk, 0.3f), Grey(1.0f, 0.8f));
    canvas.Publish("joystick_knob");
}

} // namespace

void AddUiArt() {
    AddButton();
    AddPanel();
    AddRound();
    AddBarBack();
    AddBarFill();
    AddSliderHandle();
    AddJoystickBase();
    AddJoystickKnob();
}

} // namespace content::art
