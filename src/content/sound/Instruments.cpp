// The instruments: struck tones are sums of decaying partials (Strike), the grit is scattered noise.
#include "content/sound/Instruments.h"

#include <algorithm>
#include <cmath>

namespace content::sound {

Signal Marimba(float hz, double seconds) {
    // Below middle C a bar rings for about half a second, higher ones for less.
    const float ring = 0.45f * std::pow(523.25f / hz, 0.35f);
    Signal s = Strike(hz, {{1.0f, 1.0f, ring}, {3.98f, 0.16f, ring * 0.18f}, {9.9f, 0.04f, 0.012f}}, seconds);
    FadeIn(s, 0.0015); // a felt mallet, not a click
    FadeOut(s, 0.05);
    return s;
}

Signal Bell(float hz, double seconds, float ring) {
    Signal s = Strike(hz,
                      {{1.0f, 1.0f, 0.45f * ring},
                       {2.0f, 0.28f, 0.25f * ring},
                       {2.76f, 0.32f, 0.18f * ring},
                       {5.40f, 0.16f, 0.09f * ring},
                       {8.93f, 0.07f, 0.04f * ring}},
                      seconds);
    FadeIn(s, 0.0007);
    FadeOut(s, 0.03);
    return s;
}

Signal Clink(float hz, double seconds) {
    Signal s = Strike(hz,
                      {{1.0f, 1.0f, 0.060f},
                       {1.47f, 0.55f, 0.045f},
                       {2.09f, 0.40f, 0.030f},
                       {2.56f, 0.30f, 0.022f},
                       {3.30f, 0.18f, 0.015f}},
                      seconds);
    FadeIn(s, 0.0003);
    FadeOut(s, 0.01);
    return s;
}

Signal Keys(float hz, double seconds) {
    Signal s = Strike(
        hz, {{1.0f, 1.0f, 1.3f}, {2.0f, 0.14f, 0.5f}, {3.0f, 0.04f, 0.25f}, {1.002f, 0.4f, 1.1f}}, seconds);
    Adsr(s, 0.03, 0.0, 1.0f, 0.4);
    return s;
}

Signal Bass(float hz, double seconds) {
    Signal s = Strike(hz, {{1.0f, 1.0f, 0.40f}, {2.0f, 0.30f, 0.20f}, {3.0f, 0.08f, 0.10f}}, seconds);
    FadeIn(s, 0.006);
    FadeOut(s, 0.08);
    return s;
}

Signal Tine(float hz, double seconds) {
    Signal s = Strike(hz, {{1.0f, 1.0f, 0.28f}, {6.1f, 0.08f, 0.03f}}, seconds);
    FadeIn(s, 0.001);
    FadeOut(s, 0.05);
    return s;
}

Signal Grains(const Scatter& g, Rng& rng) {
    Signal out = Silence(g.start + g.spread + g.maxLength);
    for (int i = 0; i < g.count; ++i) {
        const double at = g.start + g.spread * rng.Unit();
        const size_t begin = Samples(at);
        const size_t length = std::max<size_t>(
            Samples(rng.Range(static_cast<float>(g.minLength), static_cast<float>(g.maxLength))), 4);
        float level = rng.Range(0.35f, 1.0f) * static_cast<float>(std::exp(-(at - g.start) / g.fade));
        // Each grain dies away by e over a third of its length and is cut off after it.
        const float fall = std::exp(-3.0f / static_cast<float>(length));
        const size_t end = std::min(out.size(), begin + length);
        for (size_t j = begin; j < end; ++j) {
            out[j] += rng.Signed() * level;
            level *= fall;
        }
    }
    return out;
}

Signal Thump(float fromHz, float toHz, double decay) {
    Signal s = Tone({.wave = Wave::Sine, .pitch = {fromHz, toHz, decay * 2.0}}, decay * 6.0); // to -52 dB
    Decay(s, 0.001, decay);
    FadeOut(s, decay);
    return s;
}

} // namespace content::sound
