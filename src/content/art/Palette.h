#pragma once
// Colour helpers for the procedural art and the few colours every picture shares (the outline ink).

#include "engine/core/Math.h"

#include <cstdint>

namespace content::art {

using engine::Color;

// 0xRRGGBB.
Color Hex(uint32_t rgb, float alpha = 1.0f);
// The colour's rgb times k (alpha kept).
Color Scaled(const Color& c, float k);
// Towards white / black by t (0..1), alpha kept.
Color Lighter(const Color& c, float t);
Color Darker(const Color& c, float t);
Color WithAlpha(const Color& c, float alpha);
// Blends rgb and alpha.
Color Mix(const Color& a, const Color& b, float t);
// Perceived brightness 0..1.
float Luma(const Color& c);

// A colour in three tones for cartoon shading: lit, plain and in shadow.
struct Tone {
    Color light;
    Color base;
    Color dark;
};
// A tone from three 0xRRGGBB colours.
Tone Tones(uint32_t light, uint32_t base, uint32_t dark);

// The dark warm ink of outlines: never pure black, so it sits well with the warm palette.
inline constexpr Color kInk{0.13f, 0.09f, 0.10f, 1.0f};

} // namespace content::art
