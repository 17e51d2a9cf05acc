// The particles' pictures: white and greys only, as each particle tints its sprite with its own colour,
// centred on their pivot and fading to nothing before the edge so that no square ever shows. They are
// small enough to paint pixel by pixel from a formula. The one exception is the coin the interface
// showers when money comes in: it is gold of its own, for effects that leave their colour white.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Noise.h"
#include "content/art/UiPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content::art {

namespace {

constexpr float kParticleUnit = 64.0f;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Paints every pixel from its offset to the centre in units of the half size (-1..1, y down).
template <class Look>
void PaintEach(Canvas& canvas, Look&& look) {
    engine::Bitmap& b = canvas.bitmap();
    const float hx = static_cast<float>(b.width()) * 0.5f, hy = static_cast<float>(b.height()) * 0.5f;
    std::vector<engine::Rgba>& px = b.pixels();
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const Color c = look(
                Vector2((static_cast<float>(x) + 0.5f - hx) / hx, (static_cast<float>(y) + 0.5f - hy) / hy));
            px[static_cast<size_t>(y * b.width() + x)] = ui::ToRgba(c);
        }
}

// A soft round puff: dust, suction, glow.
void AddSoft() {
    Canvas canvas(16, 16, kParticleUnit);
    PaintEach(canvas, [](Vector2 q) {
        const float k = std::max(0.0f, 1.0f - glm::dot(q, q));
        return Color{1.0f, 1.0f, 1.0f, k * k};
    });
    canvas.Publish("particle_soft");
}

// A bright four-pointed star with shorter diagonal rays and a white-hot core.
void AddSpark() {
    Canvas canvas(16, 16, kParticleUnit);
    PaintEach(canvas, [](Vector2 q) {
        const float r = glm::length(q);
        // A ray along the axis `along` tapers to its tip at `reach`.
        auto ray = [](float along, float across, float reach, float width) {
            const float w = width * (1.0f - std::abs(along) / reach);
            return w > 0.0f ? Smooth(1.0f - std::abs(across) / w) : 0.0f;
        };
        const float s = 0.70710678f;
        const Vector2 d{(q.x + q.y) * s, (q.y - q.x) * s};
        const float rays = std::max({ray(q.x, q.y, 0.95f, 0.26f), ray(q.y, q.x, 0.95f, 0.26f),
                                     0.8f * ray(d.x, d.y, 0.6f, 0.2f), 0.8f * ray(d.y, d.x, 0.6f, 0.2f)});
        const float glow = 0.55f * std::pow(std::max(0.0f, 1.0f - r), 2.0f);
        const float core = Smooth(1.0f - r / 0.3f);
        const float a = std::clamp(std::max({rays, glow, core}), 0.0f, 1.0f) * Smooth((1.0f - r) / 0.08f);
        // The rays' ends cool a touch; the core stays white.
        const float v = 0.85f + 0.15f * std::max(core, 1.0f - r);
        return Color{v, v, v, a};
    });
    canvas.Publish("particle_spark");
}

// A wisp of smoke: a lumpy puff from noise, lighter towards the top-left, thinning to nothing at the rim.
void AddSmoke() {
    Canvas canvas(32, 32, kParticleUnit);
    const Noise noise(4242u);
    PaintEach(canvas, [&](Vector2 q) {
        const float n = noise.Fbm(q * 2.6f + Vector2(7.3f, 3.1f), 3);
        // Lumps push the edge in and out; the puff never reaches the picture's rim.
        const float edge = 0.78f + 0.22f * (n - 0.5f);
        const float r = glm::length(q);
        const float body = Smooth((edge - r) / 0.45f);
        const float a = body * (0.55f + 0.6f * (n - 0.35f)) * Smooth((1.0f - r) / 0.1f);
        const float lit = std::clamp(0.5f - 0.35f * (q.x + q.y), 0.0f, 1.0f);
        const float v = 0.72f + 0.2f * lit + 0.08f * n;
        return Color{v, v, v, std::clamp(a, 0.0f, 1.0f)};
    });
    canvas.Publish("particle_smoke");
}

// A spinning gold coin caught by the light: a rimmed disc squashed a little sideways, a star of a glint
// on its upper left and a warm glow round it.
void AddCoin() {
    Canvas canvas(24, 24, kParticleUnit);
    const Color gold = Color{1.0f, 0.8f, 0.2f, 1.0f}, light = Color{1.0f, 0.95f, 0.62f, 1.0f},
                dark = Color{0.7f, 0.4f, 0.05f, 1.0f}, ink = Color{0.42f, 0.22f, 0.04f, 1.0f};
    PaintEach(canvas, [&](Vector2 q) {
        const Vector2 face{q.x / 0.8f, q.y}; // turned a little away, so it reads as a coin in flight
        const float r = glm::length(face) / 0.62f;
        const float edge = Smooth((1.0f - r) * 8.0f);
        // The face: lit from the top-left, a rim round it, a ring stamped inside.
        const float lit = std::clamp(0.55f - 0.45f * (face.x + face.y) / 0.62f, 0.0f, 1.0f);
        Color c = r > 0.82f ? (r > 0.95f ? ink : dark) : engine::Lerp(gold, light, lit * lit);
        if (std::abs(r - 0.6f) < 0.07f) c = engine::Lerp(c, dark, 0.6f);
        // The glint: a four-pointed star where the light strikes.
        const Vector2 g = q - Vector2(-0.24f, -0.3f);
        const float star = std::max(Smooth(1.0f - (std::abs(g.x) * 9.0f + std::abs(g.y) * 1.6f)),
                                    Smooth(1.0f - (std::abs(g.y) * 9.0f + std::abs(g.x) * 1.6f)));
        const float glow = 0.4f * Smooth((1.0f - glm::length(q)) / 0.45f);
        const float a = std::max({edge, star, glow}) * Smooth((1.0f - glm::length(q)) / 0.12f);
        const Color halo = engine::Lerp(Color{1.0f, 0.86f, 0.4f, 1.0f}, Color::White(), star);
        c = edge > 0.0f ? engine::Lerp(halo, engine::Lerp(c, Color::White(), star), edge) : halo;
        return Color{c.r, c.g, c.b, std::clamp(a, 0.0f, 1.0f)};
    });
    canvas.Publish("particle_coin");
}

} // namespace

void AddEffectArt() {
    AddSoft();
    AddSpark();
    AddSmoke();
    AddCoin();
}

} // namespace content::art
