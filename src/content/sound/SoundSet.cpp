// Every sound of the game, each a few lines of synthesiser steps. Levels: effects peak at -3 dBFS, the
// soft and frequent ones lower, the loops and the music lower still (the game mixes them under the rest).
#include "content/sound/SoundSet.h"

#include "content/sound/Instruments.h"
#include "content/sound/Music.h"
#include "content/sound/Synth.h"

#include <algorithm>
#include <array>

namespace content {

namespace {

using namespace sound;

// --- The interface ---

// A soft tock: a short falling tone with a tick of noise on its front.
Signal Click() {
    Signal s = Tone({.pitch = {1900.0f, 1100.0f, 0.02}}, 0.055);
    Decay(s, 0.0006, 0.008);
    Rng rng(11);
    Signal tick = Noise(Colour::White, 0.01, rng);
    Decay(tick, 0.0002, 0.0015);
    Resonant(tick, Pass::Band, 3500.0f, 1.2f);
    Mix(s, tick, 0.0, 0.8f);
    LowPass(s, 7000.0f);
    FinishOneShot(s, 6.0f);
    return s;
}

// The ore handed over, very often: a tiny rising blip.
Signal GiveOre() {
    Signal s = Tone({.pitch = {1250.0f, 1500.0f, 0.012}}, 0.05);
    Mix(s, Tone({.wave = Wave::Triangle, .pitch = {2500.0f, 3000.0f, 0.012}}, 0.05), 0.0, 0.15f);
    Decay(s, 0.0015, 0.010);
    FinishOneShot(s, 6.0f);
    return s;
}

// Money handed over: two quick clinks.
Signal GiveCash() {
    Signal s = Clink(2093.0f, 0.12); // C7, then E7
    Mix(s, Clink(2637.0f, 0.08), 0.04, 0.9f);
    s.resize(Samples(0.12));
    FinishOneShot(s, 5.0f);
    return s;
}

// --- Money ---

// "Ka-ching": the drawer's rattle, then two bright bells a fourth apart.
Signal Purchase() {
    Rng rng(21);
    Signal s = Noise(Colour::White, 0.05, rng);
    Decay(s, 0.0005, 0.008);
    Resonant(s, Pass::Band, 2600.0f, 2.0f);
    Gain(s, 0.9f);
    Mix(s, Bell(1975.5f, 0.58, 0.8f), 0.035, 0.7f); // B6
    Mix(s, Bell(2637.0f, 0.52, 0.9f), 0.11, 0.8f);  // E7
    Mix(s, Bell(2640.0f, 0.52, 0.9f), 0.11, 0.25f); // a hair sharp, to shimmer
    FinishOneShot(s, 3.0f);
    return s;
}

// Coins landing in the till, over one clear ding.
Signal Sale(float dingHz, int coins, float coinLow, float coinHigh, uint32_t seed) {
    Rng rng(seed);
    Signal s = Bell(dingHz, 0.5, 0.9f);
    Gain(s, 0.7f);
    double at = 0.015;
    for (int i = 0; i < coins; ++i) {
        Mix(s, Clink(rng.Range(coinLow, coinHigh), 0.12), at, rng.Range(0.25f, 0.45f));
        at += rng.Range(0.035f, 0.07f);
    }
    s.resize(Samples(0.5));
    FinishOneShot(s, 3.0f);
    return s;
}

// The diamond's sale: the ding a fifth higher with its octave over it, glassier coins and a run of
// sparkles.
Signal SaleDiamond() {
    Signal s = Sale(2349.3f, 3, 4500.0f, 6500.0f, 33);                      // D7
    Mix(s, Bell(3136.0f, 0.45, 0.8f), 0.0, 0.35f);                          // G7
    constexpr std::array<float, 6> kSparkle = {96, 98, 100, 103, 105, 108}; // C7 up a pentatonic run
    for (size_t i = 0; i < kSparkle.size(); ++i) {
        const float hz = NoteHz(kSparkle[i]);
        Signal ping = Strike(hz, {{1.0f, 1.0f, 0.06f}, {1.003f, 0.6f, 0.06f}}, 0.2);
        FadeIn(ping, 0.0005);
        Mix(s, ping, 0.06 + 0.045 * static_cast<double>(i), 0.22f);
    }
    s.resize(Samples(0.6));
    FinishOneShot(s, 3.0f);
    return s;
}

// --- Digging ---

// Dirt: dull grains under a soft thud.
Signal Dirt() {
    Rng rng(41);
    Signal s = Grains(
        {.count = 45, .start = 0.0, .spread = 0.15, .minLength = 0.002, .maxLength = 0.008, .fade = 0.06},
        rng);
    Resonant(s, Pass::Low, 1300.0f, 0.7f);
    Mix(s, Thump(120.0f, 60.0f, 0.03), 0.0, 0.5f);
    s.resize(Samples(0.24));
    FinishOneShot(s, 4.0f);
    return s;
}

// The blade sliding in (a falling band of noise, rough with grit), then the dirt settling on it.
Signal Shovel() {
    Rng rng(42);
    Signal s = Noise(Colour::Pink, 0.3, rng);
    Adsr(s, 0.04, 0.12, 0.5f, 0.12);
    Resonant(s, Pass::Band, {2600.0f, 900.0f, 0.3}, 1.4f);
    Signal grit = Grains(
        {.count = 40, .start = 0.02, .spread = 0.26, .minLength = 0.001, .maxLength = 0.004, .fade = 0.3},
        rng);
    Resonant(grit, Pass::Band, 1800.0f, 0.8f);
    Mix(s, grit, 0.0, 0.5f);
    Signal settle = Grains(
        {.count = 12, .start = 0.0, .spread = 0.08, .minLength = 0.004, .maxLength = 0.01, .fade = 0.04},
        rng);
    Resonant(settle, Pass::Low, 1100.0f, 0.7f);
    Mix(settle, Thump(110.0f, 60.0f, 0.025), 0.0, 0.5f);
    Mix(s, settle, 0.27, 0.8f);
    s.resize(Samples(0.42));
    FinishOneShot(s, 4.0f);
    return s;
}

// A rock crunch: dense grit through a middle band, under a thud. The tile kinds vary the grit's
// colour and weight.
struct Crunch {
    int grains;
    double spread, minGrain, maxGrain, fade;
    float lowHz, bandHz;
    float thumpFrom, thumpTo;
    double thumpDecay;
    float thumpGain;
    double seconds;
    uint32_t seed;
};
Signal CrunchOf(const Crunch& c) {
    Rng rng(c.seed);
    Signal grit = Grains({.count = c.grains,
                          .start = 0.0,
                          .spread = c.spread,
                          .minLength = c.minGrain,
                          .maxLength = c.maxGrain,
                          .fade = c.fade},
                         rng);
    Signal s = grit;
    Resonant(s, Pass::Low, c.lowHz, 0.7f);
    Resonant(grit, Pass::Band, c.bandHz, 0.9f);
    Mix(s, grit, 0.0, 0.6f);
    Mix(s, Thump(c.thumpFrom, c.thumpTo, c.thumpDecay), 0.0, c.thumpGain);
    s.resize(Samples(c.seconds));
    FinishOneShot(s, 3.0f);
    return s;
}

constexpr Crunch kRock{25, 0.12, 0.002, 0.008, 0.05, 2200.0f, 1800.0f, 120.0f, 55.0f, 0.04, 0.7f, 0.3, 51};
constexpr Crunch kStone{30, 0.16, 0.005, 0.015, 0.07, 900.0f, 700.0f, 85.0f, 40.0f, 0.07, 0.9f, 0.42, 52};
constexpr Crunch kCoal{70, 0.24, 0.0015, 0.005, 0.09, 1100.0f, 700.0f, 100.0f, 60.0f, 0.025, 0.35f, 0.4, 53};

// Ore: the crunch, and the metal in it ringing on.
Signal CrunchOre() {
    Signal s = CrunchOf(kRock);
    s.resize(Samples(0.4));
    Signal ring =
        Strike(1800.0f,
               {{1.0f, 0.5f, 0.12f}, {1.59f, 0.4f, 0.10f}, {2.14f, 0.35f, 0.08f}, {3.9f, 0.2f, 0.05f}}, 0.38);
    Mix(ring, Bell(3520.0f, 0.3, 0.4f), 0.0, 0.4f);
    FadeIn(ring, 0.002);
    Mix(s, ring, 0.01, 0.35f);
    FinishOneShot(s, 3.0f);
    return s;
}

// The drill's head on dirt, played very often: soft, short and low, each variation striking its own way.
struct Hit {
    float thumpFrom, thumpTo;
    double thumpDecay;
    float dirtCutoff;
    double dirtDecay;
    float dirtGain;
    double knockAt; // a smaller second knock (0 for none)
    float knockGain;
    double seconds;
};
constexpr std::array<Hit, 4> kHits = {{
    {150.0f, 70.0f, 0.022, 1100.0f, 0.016, 0.6f, 0.0, 0.0f, 0.08},    // plain
    {205.0f, 95.0f, 0.015, 1800.0f, 0.012, 0.8f, 0.0, 0.0f, 0.08},    // higher, brighter, shorter
    {125.0f, 58.0f, 0.026, 800.0f, 0.02, 0.5f, 0.032, 0.5f, 0.1},     // low, and a second knock
    {175.0f, 82.0f, 0.018, 1400.0f, 0.028, 0.9f, 0.016, 0.35f, 0.11}, // gritty, a quick double
}};

Signal HitGround(const Hit& h, uint32_t seed) {
    Rng rng(seed);
    Signal s = Thump(h.thumpFrom, h.thumpTo, h.thumpDecay);
    if (h.knockAt > 0.0)
        Mix(s, Thump(h.thumpFrom * 1.2f, h.thumpTo * 1.2f, h.thumpDecay * 0.7), h.knockAt, h.knockGain);
    Signal dirt = Noise(Colour::Pink, 0.08, rng);
    Decay(dirt, 0.0015, h.dirtDecay);
    Mix(dirt,
        Grains(
            {.count = 4, .start = 0.01, .spread = 0.04, .minLength = 0.003, .maxLength = 0.008, .fade = 0.03},
            rng),
        0.0, 0.6f);
    Resonant(dirt, Pass::Low, h.dirtCutoff, 0.8f);
    Mix(s, dirt, 0.0, h.dirtGain);
    s.resize(Samples(h.seconds));
    LowPass(s, 3500.0f);
    FinishOneShot(s, 5.0f);
    return s;
}

// A dirt tile crumbling away: a thud and a cascade of grains; the third cracks first and falls a moment
// later.
struct Collapse {
    float thumpFrom;
    double thumpDecay;
    int grains;
    double spread, fade;
    float cutoff;
    double lateAt; // a second cascade (0 for none)
    int lateGrains;
    double seconds;
};
constexpr std::array<Collapse, 3> kCollapses = {{
    {120.0f, 0.04, 24, 0.12, 0.06, 1600.0f, 0.0, 0, 0.22},
    {95.0f, 0.05, 32, 0.17, 0.08, 1150.0f, 0.0, 0, 0.25},
    {145.0f, 0.03, 14, 0.05, 0.03, 2000.0f, 0.075, 22, 0.28},
}};

Signal HitGroundDestroy(const Collapse& c, uint32_t seed) {
    Rng rng(seed);
    Signal s = Thump(c.thumpFrom, 50.0f, c.thumpDecay);
    Signal crumble = Grains({.count = c.grains,
                             .start = 0.0,
                             .spread = c.spread,
                             .minLength = 0.003,
                             .maxLength = 0.012,
                             .fade = c.fade},
                            rng);
    if (c.lateAt > 0.0)
        Mix(crumble,
            Grains({.count = c.lateGrains,
                    .start = 0.0,
                    .spread = 0.12,
                    .minLength = 0.003,
                    .maxLength = 0.012,
                    .fade = 0.06},
                   rng),
            c.lateAt, 0.8f);
    Resonant(crumble, Pass::Low, c.cutoff, 0.8f);
    Mix(s, crumble, 0.0, 0.9f);
    s.resize(Samples(c.seconds));
    FinishOneShot(s, 3.0f);
    return s;
}

// --- Machines ---

// One firing of a small engine: a low pop with a breath of exhaust.
Signal Putt(Rng& rng, float pitch) {
    Signal s = Thump(95.0f * pitch, 50.0f * pitch, 0.022);
    Signal exhaust = Noise(Colour::Pink, 0.04, rng);
    Decay(exhaust, 0.001, 0.01);
    FadeOut(exhaust, 0.01);
    Resonant(exhaust, Pass::Low, 600.0f * pitch, 0.9f);
    Mix(s, exhaust, 0.0, 0.7f);
    FadeOut(s, 0.01);
    return s;
}

// Four turns of the starter, then the engine catches and revs up before settling.
Signal CarStartup() {
    Rng rng(81);
    Signal s = Tone({.wave = Wave::Saw, .pitch = {170.0f, 230.0f, 0.5}}, 0.52); // the starter's whine
    Resonant(s, Pass::Low, 700.0f, 0.8f);
    // ...labouring at each compression: loudest just after each turn, a dip before the next.
    const Signal labour = Tone({.pitch = 1.0f / 0.13f}, 0.52);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.6f + 0.4f * labour[i];
    Adsr(s, 0.02, 0.0, 1.0f, 0.1);
    Gain(s, 0.2f);
    for (int i = 0; i < 4; ++i) {
        Signal turn = Noise(Colour::Brown, 0.1, rng);
        Decay(turn, 0.004, 0.035);
        Resonant(turn, Pass::Band, 350.0f, 1.2f);
        Mix(s, turn, 0.13 * i, 0.6f);
        Mix(s, Thump(120.0f, 85.0f, 0.04), 0.13 * i, 0.35f);
    }
    double at = 0.52, gap = 0.09;
    while (at < 1.05) {
        const float rev = static_cast<float>(1.0 + (0.09 - gap) * 8.0);
        Mix(s, Putt(rng, rev), at, rng.Range(0.8f, 1.0f));
        at += gap;
        gap = std::max(gap * 0.92, 0.055);
    }
    s.resize(Samples(1.1));
    FadeOut(s, 0.2);
    FinishOneShot(s, 3.0f);
    return s;
}

// The cart's idle: fifteen firings in 1.2 s, every other one a little stronger, over a low hum that
// fits the loop in whole cycles.
Signal Engine() {
    constexpr int kFirings = 15;
    Signal loop = Silence(1.2);
    const size_t gap = loop.size() / kFirings;
    Rng rng(82);
    for (int i = 0; i < kFirings; ++i)
        MixWrapped(loop, Putt(rng, rng.Range(0.95f, 1.05f)), static_cast<size_t>(i) * gap + gap / 2,
                   (i % 2 == 0 ? 1.0f : 0.75f) * rng.Range(0.85f, 1.0f));
    MixWrapped(loop, Strike(62.5f, {{1.0f, 0.08f, 1e9f}}, 1.2), 0);
    FinishLoop(loop, 8.0f);
    return loop;
}

// The vacuum: air rushing through a band, breathing twice a loop, and the pump's motor humming under it.
Signal Vacuum() {
    constexpr double kSeconds = 1.5;
    Rng rng(83);
    Signal hiss = Noise(Colour::White, kSeconds + 0.25, rng);
    Signal air = hiss;
    Resonant(air, Pass::Band, 1100.0f, 0.6f);
    Mix(air, hiss, 0.0, 0.1f);
    CloseLoop(air, Samples(kSeconds));
    Signal breath = Tone({.pitch = 2.0f / kSeconds}, kSeconds);
    for (size_t i = 0; i < air.size(); ++i)
        air[i] *= 0.85f + 0.15f * breath[i];
    // The motor: 100 Hz and a few harmonics, a whole number of cycles in the loop (a partial that never
    // decays is a steady sine).
    constexpr float kSteady = 1e9f;
    MixWrapped(air,
               Strike(100.0f,
                      {{1.0f, 0.16f, kSteady},
                       {2.0f, 0.08f, kSteady},
                       {3.0f, 0.04f, kSteady},
                       {12.0f, 0.012f, kSteady}},
                      kSeconds),
               0);
    FinishLoop(air, 9.0f);
    return air;
}

// The jackhammer: fourteen blows in 0.64 s, each a clank of steel with a knock under it, over the hiss of
// the air that drives it.
Signal Jackhammer() {
    constexpr int kBlows = 14;
    constexpr double kSeconds = 0.64;
    Rng rng(84);
    Signal loop = Noise(Colour::White, kSeconds + 0.1, rng);
    Resonant(loop, Pass::Band, 4500.0f, 0.8f);
    Gain(loop, 0.04f);
    CloseLoop(loop, Samples(kSeconds));
    const size_t gap = loop.size() / kBlows;
    for (int i = 0; i < kBlows; ++i) {
        Signal blow = Noise(Colour::White, 0.03, rng);
        Decay(blow, 0.0003, 0.004);
        Resonant(blow, Pass::Band, rng.Range(2500.0f, 3100.0f), 3.0f);
        Signal ring = Strike(rng.Range(1450.0f, 1550.0f),
                             {{1.0f, 0.4f, 0.012f}, {1.48f, 0.3f, 0.01f}, {2.3f, 0.2f, 0.008f}}, 0.03);
        Mix(blow, ring, 0.0, 1.0f);
        Mix(blow, Thump(210.0f, 120.0f, 0.012), 0.0, 0.8f);
        FadeOut(blow, 0.005);
        // Half a gap in, so that the loop's ends meet between blows.
        MixWrapped(loop, blow, static_cast<size_t>(i) * gap + gap / 2, rng.Range(0.8f, 1.0f));
    }
    FinishLoop(loop, 6.0f);
    return loop;
}

// The drill skating on a tile too hard for it: two wavering high tones, a narrow band of noise and a
// crackle of sparks.
Signal Spark() {
    Rng rng(85);
    Signal s = Tone({.pitch = 4200.0f, .vibratoHz = 37.0f, .vibratoCents = 70.0f}, 0.3);
    Mix(s, Tone({.pitch = 6100.0f, .vibratoHz = 29.0f, .vibratoCents = 50.0f}, 0.3), 0.0, 0.6f);
    Gain(s, 0.3f);
    Signal screech = Noise(Colour::White, 0.3, rng);
    Signal scrape = screech;
    Resonant(screech, Pass::Band, {5200.0f, 4300.0f, 0.3}, 5.0f);
    Resonant(scrape, Pass::Band, 2400.0f, 2.0f);
    Mix(s, screech, 0.0, 1.0f);
    Mix(s, scrape, 0.0, 0.5f);
    Adsr(s, 0.004, 0.08, 0.45f, 0.12);
    Signal crackle = Grains(
        {.count = 35, .start = 0.0, .spread = 0.26, .minLength = 0.0003, .maxLength = 0.001, .fade = 0.15},
        rng);
    HighPass(crackle, 3000.0f);
    Mix(s, crackle, 0.0, 0.9f);
    s.resize(Samples(0.3));
    FinishOneShot(s, 5.0f);
    return s;
}

// Dynamite: a crack, a falling boom and a rumble that darkens as it dies, pushed a little into
// saturation for weight.
Signal Explosion() {
    Rng rng(86);
    Signal s = Thump(75.0f, 32.0f, 0.18);
    Signal rumble = Noise(Colour::Brown, 1.35, rng);
    Decay(rumble, 0.003, 0.32);
    LowPass(rumble, {2500.0f, 150.0f, 1.0});
    Mix(s, rumble, 0.0, 1.1f);
    Signal crack = Noise(Colour::White, 0.04, rng);
    Decay(crack, 0.0005, 0.008);
    LowPass(crack, 6000.0f);
    Mix(s, crack, 0.0, 0.5f);
    s.resize(Samples(1.35));
    Saturate(s, 2.0f);
    FadeOut(s, 0.3);
    FinishOneShot(s, 3.0f);
    return s;
}

// --- Rewards ---

// The lid: a creak of wood (stick-slip pulses ringing in the box), a pop, then a sprinkle of bells.
Signal OpenBox() {
    Rng rng(91);
    Signal creak = Silence(0.28);
    double t = 0.0;
    while (t < 0.27) {
        creak[Samples(t)] = rng.Range(0.6f, 1.0f);
        t += 1.0 / (rng.Range(45.0f, 60.0f) + 600.0 * t); // slipping faster as the lid gives
    }
    // The box's wood rings at a few places.
    Signal body = creak, top = creak;
    Resonant(creak, Pass::Band, 750.0f, 6.0f);
    Resonant(body, Pass::Band, 1450.0f, 5.0f);
    Resonant(top, Pass::Band, 2900.0f, 5.0f);
    Mix(creak, body, 0.0, 0.7f);
    Mix(creak, top, 0.0, 0.35f);
    Adsr(creak, 0.05, 0.0, 1.0f, 0.08);
    Signal s;
    Mix(s, creak, 0.0, 4.0f);
    Signal pop = Tone({.pitch = {520.0f, 160.0f, 0.05}}, 0.12);
    Decay(pop, 0.0008, 0.035);
    Signal puff = Noise(Colour::White, 0.03, rng);
    Decay(puff, 0.0005, 0.008);
    Resonant(puff, Pass::Band, 1200.0f, 1.0f);
    Mix(pop, puff, 0.0, 0.5f);
    Mix(s, pop, 0.29, 1.3f);
    constexpr std::array<float, 5> kSparkle = {84, 91, 88, 96, 93};
    for (size_t i = 0; i < kSparkle.size(); ++i)
        Mix(s, Bell(NoteHz(kSparkle[i]), 0.4, 0.6f), 0.33 + 0.06 * static_cast<double>(i), 0.3f);
    s.resize(Samples(0.85));
    FinishOneShot(s, 3.0f);
    return s;
}

// Magic: a shimmering run up a major-seventh arpeggio, each note a pair of slightly detuned bells, on a
// rising breath of air.
Signal Magic() {
    Rng rng(92);
    Signal air = Noise(Colour::White, 1.2, rng);
    Resonant(air, Pass::Band, {2000.0f, 8000.0f, 1.0}, 2.0f);
    Adsr(air, 0.5, 0.0, 1.0f, 0.6);
    Signal s;
    Mix(s, air, 0.0, 0.12f);
    constexpr std::array<float, 8> kRun = {84, 88, 91, 95, 96, 100, 103, 107}; // C6 E6 G6 B6 C7 E7 G7 B7
    for (size_t i = 0; i < kRun.size(); ++i) {
        const float hz = NoteHz(kRun[i]);
        Signal note = Strike(hz, {{1.0f, 1.0f, 0.35f}, {1.004f, 0.8f, 0.3f}, {2.0f, 0.2f, 0.15f}}, 0.7);
        FadeIn(note, 0.002);
        FadeOut(note, 0.1);
        Mix(s, note, 0.08 * static_cast<double>(i), 0.35f * (1.0f - 0.05f * static_cast<float>(i)));
    }
    s.resize(Samples(1.3));
    FadeOut(s, 0.2);
    FinishOneShot(s, 3.0f);
    return s;
}

// A short "well done": three quick marimba notes up a C chord, landing on a bell over a soft pulse.
Signal Improve() {
    Signal s;
    constexpr std::array<float, 3> kUp = {84, 88, 91}; // C6 E6 G6
    for (size_t i = 0; i < kUp.size(); ++i)
        Mix(s, Marimba(NoteHz(kUp[i]), 0.4), 0.08 * static_cast<double>(i), 0.6f);
    Mix(s, Bell(NoteHz(96), 0.6, 1.0f), 0.24, 0.55f); // C7
    Mix(s, Marimba(NoteHz(91), 0.6), 0.24, 0.4f);
    Signal pulse = Tone({.wave = Wave::Square, .pitch = NoteHz(72), .pulseWidth = 0.3f}, 0.5);
    Adsr(pulse, 0.01, 0.15, 0.3f, 0.25);
    LowPass(pulse, 2000.0f);
    Mix(s, pulse, 0.24, 0.2f);
    s.resize(Samples(0.8));
    FadeOut(s, 0.15);
    FinishOneShot(s, 3.0f);
    return s;
}

// Brass for the fanfare: a saw for each note through one low-pass that closes after the attack. A
// held chord wavers, each note at its own rate.
Signal Brass(std::initializer_list<float> midis, double seconds, float vibratoCents) {
    Signal s = Silence(seconds);
    float lowest = 20000.0f, rate = 5.2f;
    for (float midi : midis) {
        const float hz = NoteHz(midi);
        lowest = std::min(lowest, hz);
        Mix(s,
            Tone({.wave = Wave::Saw, .pitch = hz, .vibratoHz = rate, .vibratoCents = vibratoCents}, seconds),
            0.0);
        rate += 0.45f;
    }
    Resonant(s, Pass::Low, {lowest * 7.0f, lowest * 3.0f, 0.25}, 0.9f);
    Adsr(s, 0.015, 0.15, 0.7f, std::min(0.4, seconds * 0.5));
    return s;
}

// Level completed: a quick run up to a held C major chord, a marimba doubling it and bells on top.
Signal LevelCompleted() {
    Signal s;
    constexpr std::array<float, 4> kRun = {67, 72, 76, 79}; // G4 C5 E5 G5
    for (size_t i = 0; i < kRun.size(); ++i) {
        const double at = 0.12 * static_cast<double>(i);
        Mix(s, Brass({kRun[i]}, 0.2, 0.0f), at, 0.3f);
        Mix(s, Marimba(NoteHz(kRun[i] + 12.0f), 0.4), at, 0.15f);
    }
    Mix(s, Brass({72.0f, 76.0f, 79.0f}, 1.45, 10.0f), 0.48, 0.25f); // C5 E5 G5
    Mix(s, Marimba(NoteHz(84), 0.6), 0.48, 0.2f);                   // C6
    Mix(s, Bell(NoteHz(96), 0.8, 1.2f), 0.48, 0.16f);               // C7 and G6, a glockenspiel on top
    Mix(s, Bell(NoteHz(91), 0.8, 1.2f), 0.56, 0.12f);
    s.resize(Samples(2.0));
    FadeOut(s, 0.1);
    FinishOneShot(s, 3.0f);
    return s;
}

// --- The table ---

SoundWave Wave16(const Signal& s, bool loop) {
    SoundWave w;
    w.samples = ToPcm16(s);
    w.sampleRate = kSampleRate;
    w.loop = loop;
    return w;
}

struct Recipe {
    const char* name;
    bool loop;
    Signal (*make)();
};

const std::array<Recipe, 30> kRecipes = {{
    {"click", false, Click},
    {"music", true, ComposeMusic},
    {"purchase", false, Purchase},
    {"sale", false, [] { return Sale(1568.0f, 5, 3000.0f, 5500.0f, 31); }}, // G6
    {"sale-diamond", false, SaleDiamond},
    {"dirt", false, Dirt},
    {"shovel", false, Shovel},
    {"crunch", false, [] { return CrunchOf(kRock); }},
    {"crunch-ore", false, CrunchOre},
    {"crunch-stone", false, [] { return CrunchOf(kStone); }},
    {"crunch-coal", false, [] { return CrunchOf(kCoal); }},
    {"hit-ground-1", false, [] { return HitGround(kHits[0], 61); }},
    {"hit-ground-2", false, [] { return HitGround(kHits[1], 62); }},
    {"hit-ground-3", false, [] { return HitGround(kHits[2], 63); }},
    {"hit-ground-4", false, [] { return HitGround(kHits[3], 64); }},
    {"hit-ground-destroy-1", false, [] { return HitGroundDestroy(kCollapses[0], 71); }},
    {"hit-ground-destroy-2", false, [] { return HitGroundDestroy(kCollapses[1], 72); }},
    {"hit-ground-destroy-3", false, [] { return HitGroundDestroy(kCollapses[2], 73); }},
    {"level-completed", false, LevelCompleted},
    {"car-startup", false, CarStartup},
    {"engine", true, Engine},
    {"vacuum", true, Vacuum},
    {"jackhammer", true, Jackhammer},
    {"spark", false, Spark},
    {"explosion", false, Explosion},
    {"open-box", false, OpenBox},
    {"magic", false, Magic},
    {"improve", false, Improve},
    {"give-ore", false, GiveOre},
    {"give-cash", false, GiveCash},
}};

} // namespace

std::vector<std::pair<std::string, SoundWave>> SynthesiseSoundSet() {
    std::vector<std::pair<std::string, SoundWave>> set;
    set.reserve(kRecipes.size());
    for (const Recipe& r : kRecipes)
        set.emplace_back(r.name, Wave16(r.make(), r.loop));
    return set;
}

std::vector<std::string> SoundNames() {
    std::vector<std::string> names;
    for (const Recipe& r : kRecipes)
        names.emplace_back(r.name);
    return names;
}

SoundWave SynthesiseSound(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) return Wave16(r.make(), r.loop);
    return {};
}

} // namespace content
