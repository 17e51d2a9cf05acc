// Procedural art: the gem pickups buried in the levels. A pickup is a cluster of cyan crystals growing
// from a lump of dark rock, with a soft halo and glints so it glitters in the dark of a pocket: "gem_small"
// (three crystals, 0.5 units, a small crystal's quarter of a cell) and "gem_big" (five taller crystals,
// 0.96 units, most of its cell). The halo and the glints keep to the cyan of the gem icon, so the pickup
// and the gem toast read as the same thing.
#include "content/art/ArtParts.h"
#include "content/art/Canvas.h"
#include "content/art/Motifs.h"
#include "content/art/Solids.h"
#include "content/art/UiPaint.h"

#include <vector>

namespace content::art {

namespace {

constexpr float kWorldUnit = 96.0f;

const Tone kGemCyan = Tones(0xe4fdff, 0x4fd8f0, 0x1678a8);
const Tone kRock = Tones(0x6b6272, 0x463f4d, 0x241f29);

struct Spike {
    float x, y;   // the crystal's centre, units from the pivot (y up)
    float length; // centre to tip, units
    float angle;  // radians, 0 = upright, positive leans left
};

// One cluster: a halo, the rock it grows from, its crystals back to front, glints.
void PaintCluster(Canvas& canvas, float halo, Vector2 rockRadii, float rockY,
                  const std::vector<Spike>& spikes, const std::vector<Vector2>& glints, float rim) {
    Painter& p = canvas.paint();
    p.Soft(Shape::Circle(canvas.P(0.0f, 0.02f), canvas.L(halo * 0.6f)), WithAlpha(kGemCyan.base, 0.45f),
           canvas.L(halo * 0.4f));
    const Shape rock = Shape::Ellipse(canvas.P(0.0f, rockY), {canvas.L(rockRadii.x), canvas.L(rockRadii.y)});
    Rim(p, rock, rim, kInk);
    FillSolid(p, rock,
              Gradient{{0.0f, kRock.light}, {0.6f, kRock.base}, {1.0f, kRock.dark}}.Radial(
                  canvas.P(-rockRadii.x * 0.4f, rockY + rockRadii.y * 0.5f), canvas.L(rockRadii.x * 1.6f)));
    for (const Spike& s : spikes)
        Crystal(p, canvas.P(s.x, s.y), canvas.L(s.length), s.angle, kGemCyan, rim, 0.55f);
    for (size_t i = 0; i < glints.size(); ++i)
        Sparkle(p, canvas.P(glints[i]), i == 0 ? canvas.L(0.09f) : canvas.L(0.06f));
}

void AddSmallGem() {
    Canvas canvas(48, 48, kWorldUnit);
    PaintCluster(canvas, 0.25f, {0.15f, 0.055f}, -0.17f,
                 {{-0.09f, -0.06f, 0.1f, 0.55f}, {0.09f, -0.05f, 0.11f, -0.5f}, {0.0f, -0.01f, 0.15f, 0.0f}},
                 {{-0.06f, 0.12f}, {0.14f, 0.04f}}, 1.0f);
    canvas.Publish("gem_small");
}

void AddBigGem() {
    Canvas canvas(92, 92, kWorldUnit);
    PaintCluster(canvas, 0.48f, {0.3f, 0.09f}, -0.34f,
                 {{-0.22f, -0.16f, 0.16f, 0.7f},
                  {0.23f, -0.15f, 0.17f, -0.65f},
                  {-0.1f, -0.07f, 0.24f, 0.3f},
                  {0.11f, -0.07f, 0.23f, -0.28f},
                  {0.0f, 0.0f, 0.31f, 0.0f}},
                 {{-0.08f, 0.26f}, {0.28f, 0.08f}, {-0.3f, 0.0f}}, 1.4f);
    canvas.Publish("gem_big");
}

} // namespace

void AddGemArt() {
    AddSmallGem();
    AddBigGem();
}

} // namespace content::art
