// Colour arithmetic for the procedural art: hex colours, lighter and darker shades, mixing.
#include "content/art/Palette.h"

#include <algorithm>

namespace content::art {

// Bits above the lowest 24 are ignored, so opacity comes from alpha alone. For 0xd9382a red is
// 0xd9, or 217 / 255, about 0.85.
Color Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// The clamp matters for k above 1: 0.8 times 1.5 stops at 1.
Color Scaled(const Color& c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f),
            c.a};
}

// Covers the fraction t of what is left up to white, so 0.4 with t 0.5 becomes 0.7. Nothing is
// clamped here.
Color Lighter(const Color& c, float t) {
    return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}

Color Darker(const Color& c, float t) {
    return Scaled(c, 1.0f - t);
}

Color WithAlpha(const Color& c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Color Mix(const Color& a, const Color& b, float t) {
    return engine::Lerp(a, b, t);
}

Tone Tones(uint32_t light, uint32_t base, uint32_t dark) {
    return {Hex(light), Hex(base), Hex(dark)};
}

// The weights add up to 1, so white gives 1; alpha plays no part.
float Luma(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

} // namespace content::art
