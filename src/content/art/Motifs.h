#pragma once
// The small painted things that tiles and ore pieces share: faceted crystals, rounded nuggets, glossy
// lumps, pebbles, flecks and sparkles, each lit from the top-left and rimmed in a dark line.

#include "content/art/Painter.h"

#include <cstdint>
#include <vector>

namespace content::art {

// An irregular ring of n points around centre, radius varied by up to `rough` (0..1) of itself.
std::vector<Vector2> Blob(Vector2 centre, float radius, int n, float rough, uint32_t seed);

// A six-sided cut crystal, `radius` from centre to its top and bottom points and `width` times that
// across, turned by `angle` radians; facets lit by the way they face.
void Crystal(Painter& p, Vector2 centre, float radius, float angle, const Tone& tone, float rim = 1.0f,
             float width = 0.78f);
// A rounded, shiny nugget.
void Nugget(Painter& p, Vector2 centre, float radius, uint32_t seed, const Tone& tone, float rim = 1.0f);
// An angular lump with a hard gloss on its lit faces.
void Lump(Painter& p, Vector2 centre, float radius, uint32_t seed, const Tone& tone, float rim = 1.0f);
// A smooth oval pebble.
void Pebble(Painter& p, Vector2 centre, Vector2 radii, const Tone& tone, float rim = 0.8f);
// A tiny blob of colour with a lit and a shaded side.
void Fleck(Painter& p, Vector2 centre, float radius, uint32_t seed, const Tone& tone);
// A four-pointed glint.
void Sparkle(Painter& p, Vector2 centre, float size, const Color& color = Color::White());

} // namespace content::art
