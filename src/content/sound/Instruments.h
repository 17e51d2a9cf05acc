#pragma once
// The instruments and textures the sound set and the music are made of, each a few synthesiser steps.

#include "content/sound/Synth.h"

namespace content::sound {

// A soft mallet on a wooden bar (marimba-like): the fundamental, the overtone two octaves up that such bars
// are tuned to, and a faint knock; lower bars ring longer.
Signal Marimba(float hz, double seconds);
// A bright little bell: inharmonic partials; `ring` stretches every decay.
Signal Bell(float hz, double seconds, float ring = 1.0f);
// A small piece of metal struck (a coin against a coin): short, inharmonic, glassy.
Signal Clink(float hz, double seconds);
// A soft struck chord tone (a felt piano, roughly): warm and slow to fade.
Signal Keys(float hz, double seconds);
// A round plucked bass.
Signal Bass(float hz, double seconds);
// A thin tine (kalimba-like), for quiet arpeggios.
Signal Tine(float hz, double seconds);

// Bursts of noise scattered over a stretch, unfiltered: the raw grit of crunching and crumbling. Each
// grain is a click of noise `minLength`..`maxLength` long at a random level, and the grains fade by e
// every `fade` seconds from `start` on.
struct Scatter {
    int count;
    double start;
    double spread;
    double minLength;
    double maxLength;
    double fade;
};
Signal Grains(const Scatter& scatter, Rng& rng);

// A low thud: a sine falling in pitch from `fromHz` to `toHz` as it dies away by e every `decay` seconds.
Signal Thump(float fromHz, float toHz, double decay);

} // namespace content::sound
