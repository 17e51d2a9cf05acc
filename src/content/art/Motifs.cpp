// Crystals, nuggets, lumps, pebbles, flecks and glints: the shared pieces that ore tiles and pieces are
// painted from, each a shape, a dark rim, a fill shaded towards the top-left light, and a highlight.
#include "content/art/Motifs.h"

#include "content/art/Noise.h"

#include <cmath>
#include <numbers>

namespace content::art {

namespace {

// Paints each motif straight onto the caller's Painter from back to front: outline, fill, then any
// bevel or highlight, so a later step lands over an earlier one and the order matters. The
// irregular shapes start as a Blob ring whose variation comes from the seed alone, while Crystal
// places its own six corners and picks a facet colour for each point it fills. Nothing is kept
// between calls.
constexpr float kPi = std::numbers::pi_v<float>;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

Color RimOf(const Tone& tone) {
    return Mix(kInk, tone.dark, 0.3f);
}

} // namespace

// Each point strays at most a quarter step from its even place, so neighbours stay at least half a
// step apart and the ring never doubles back: n = 6 gives gaps of 30 to 90 degrees. Roughness only
// pulls inwards, so radius 10 with rough 0.3 gives 7 to 10.
std::vector<Vector2> Blob(Vector2 centre, float radius, int n, float rough, uint32_t seed) {
    Rng rng(seed);
    const float turn = rng.Range(0.0f, 2.0f * kPi);
    std::vector<Vector2> points;
    for (int i = 0; i < n; ++i) {
        const float a =
            turn + 2.0f * kPi * (static_cast<float>(i) + rng.Range(-0.25f, 0.25f)) / static_cast<float>(n);
        const float r = radius * (1.0f - rough * rng.Next());
        points.push_back(centre + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return points;
}

void Crystal(Painter& p, Vector2 centre, float radius, float angle, const Tone& tone, float rim,
             float width) {
    std::vector<Vector2> v;
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < 6; ++i) {
        const float a = -kPi / 2.0f + static_cast<float>(i) * kPi / 3.0f;
        const Vector2 local{std::cos(a) * radius * width, std::sin(a) * radius};
        v.push_back(centre + Vector2(local.x * c - local.y * s, local.x * s + local.y * c));
    }
    const Shape gem = Shape::Polygon(v);
    if (rim > 0.0f) p.Outline(gem, rim, RimOf(tone));

    // The table (the flat top face) sits a little towards the light; the side facets fan out from it.
    const Vector2 apex = centre + kToLight * (radius * 0.16f);
    std::vector<Vector2> inner;
    for (const Vector2& q : v)
        inner.push_back(apex + (q - centre) * 0.42f);
    const Shape table = Shape::Polygon(inner);
    std::vector<Color> facet;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector2 e = v[(i + 1) % v.size()] - v[i];
        Vector2 n = glm::normalize(Vector2(e.y, -e.x));
        // The edge's perpendicular may point either way, so it is flipped to face out from the
        // centre before it is lit.
        if (glm::dot(n, v[i] - centre) < 0.0f) n = -n;
        const float lit = glm::dot(n, kToLight);
        facet.push_back(lit > 0.0f ? Mix(tone.base, tone.light, std::min(1.0f, lit * 1.1f))
                                   : Mix(tone.base, tone.dark, std::min(1.0f, -lit * 1.2f)));
    }
    // The sign of the turn between two corners lets the wedge test below work for either point
    // order.
    const float winding = Cross(v[0] - apex, v[1] - apex) > 0.0f ? 1.0f : -1.0f;
    const Color top = Lighter(Mix(tone.base, tone.light, 0.6f), 0.1f);
    p.Fill(gem, [&](Vector2 q) {
        Color face = facet[0];
        for (size_t i = 0; i < v.size(); ++i) {
            const Vector2 a = v[i] - apex, b = v[(i + 1) % v.size()] - apex, d = q - apex;
            // q belongs to facet i when it lies between the rays from the apex through corners i
            // and i + 1; a point on a shared ray goes to the lower-numbered facet.
            if (Cross(a, d) * winding >= 0.0f && Cross(d, b) * winding >= 0.0f) {
                face = facet[i];
                break;
            }
        }
        // Softens the table's edge: a value of -0.5 or less gives the full top colour, 0 an even
        // mix, and 0.5 or more the bare facet.
        return Mix(face, top, std::clamp(0.5f - table(q), 0.0f, 1.0f));
    });
    Sparkle(p, centre + kToLight * (radius * 0.42f), std::max(1.5f, radius * 0.5f));
}

void Nugget(Painter& p, Vector2 centre, float radius, uint32_t seed, const Tone& tone, float rim) {
    // The corners reach at most 0.78 of the radius and the growth adds the other 0.22, so radius
    // 10 gives 7.8 + 2.2.
    const Shape shape = Shape::Polygon(Blob(centre, radius * 0.78f, 7, 0.3f, seed)).Grown(radius * 0.22f);
    if (rim > 0.0f) p.Outline(shape, rim, RimOf(tone));
    const Gradient dome{{0.0f, tone.light}, {0.45f, tone.base}, {1.0f, tone.dark}};
    p.Fill(shape, dome.Radial(centre + kToLight * (radius * 0.4f), radius * 1.5f));
    p.Soft(Shape::Ellipse(centre + kToLight * (radius * 0.45f), Vector2(radius * 0.32f, radius * 0.22f)),
           WithAlpha(Lighter(tone.light, 0.7f), 0.95f), std::max(1.0f, radius * 0.2f));
}

void Lump(Painter& p, Vector2 centre, float radius, uint32_t seed, const Tone& tone, float rim) {
    const Shape shape = Shape::Polygon(Blob(centre, radius, 6, 0.28f, seed));
    if (rim > 0.0f) p.Outline(shape, rim, RimOf(tone));
    const Gradient dome{{0.0f, tone.base}, {1.0f, tone.dark}};
    p.Fill(shape, dome.Radial(centre + kToLight * (radius * 0.3f), radius * 1.3f));
    p.Bevel(shape, std::max(1.0f, radius * 0.4f), WithAlpha(tone.light, 0.9f), WithAlpha(tone.dark, 0.6f));
    // Turned about its own middle, so the gloss tilts without leaving its place.
    p.Soft(Shape::Ellipse(centre + kToLight * (radius * 0.42f), Vector2(radius * 0.28f, radius * 0.16f))
               .Turned(-0.6f, centre + kToLight * (radius * 0.42f)),
           Color{1.0f, 1.0f, 1.0f, 0.85f}, std::max(0.8f, radius * 0.12f));
}

void Pebble(Painter& p, Vector2 centre, Vector2 radii, const Tone& tone, float rim) {
    const Shape shape = Shape::Ellipse(centre, radii);
    if (rim > 0.0f) p.Outline(shape, rim, Mix(tone.dark, kInk, 0.45f));
    // The shading is round even on an oval, so the longer radius sizes it: radii 2.6 by 2.0 give a
    // reach of 2.6 * 1.4 = 3.64.
    const float r = std::max(radii.x, radii.y);
    const Gradient dome{{0.0f, tone.light}, {0.5f, tone.base}, {1.0f, tone.dark}};
    p.Fill(shape, dome.Radial(centre + kToLight * (r * 0.45f), r * 1.4f));
}

void Fleck(Painter& p, Vector2 centre, float radius, uint32_t seed, const Tone& tone) {
    const Shape shape = Shape::Polygon(Blob(centre, radius, 5, 0.35f, seed)).Grown(0.3f);
    p.Outline(shape, 0.7f, WithAlpha(Mix(tone.dark, kInk, 0.5f), 0.8f));
    p.Fill(shape, tone.base);
    p.Bevel(shape, std::max(1.0f, radius * 0.6f), tone.light, tone.dark);
}

void Sparkle(Painter& p, Vector2 centre, float size, const Color& color) {
    const float thin = size * 0.24f;
    const Shape star = Shape::Polygon({centre + Vector2(-size, 0), centre + Vector2(0, -thin),
                                       centre + Vector2(size, 0), centre + Vector2(0, thin)}) |
                       Shape::Polygon({centre + Vector2(0, -size), centre + Vector2(thin, 0),
                                       centre + Vector2(0, size), centre + Vector2(-thin, 0)});
    // The halo goes under the star and scales with the colour's own alpha, so a faint glint fades
    // as a whole.
    p.Soft(Shape::Circle(centre, size * 0.55f), WithAlpha(color, color.a * 0.45f), size * 0.5f);
    p.Fill(star, color);
}

} // namespace content::art
