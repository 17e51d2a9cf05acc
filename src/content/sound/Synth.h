#pragma once
// A small synthesiser for the game's sounds: oscillators, noise, decaying partials, envelopes, filters and
// mixing, all on mono float signals at one sample rate (1.0 is full scale), and the step down to 16-bit.
// Everything is deterministic: randomness comes from a seeded Rng, never from a global generator, so the
// same calls give the same samples every time.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace content::sound {

// The rate of every sound of the game.
inline constexpr int kSampleRate = 22050;

using Signal = std::vector<float>;

// Whole samples in a duration (rounded to the nearest).
size_t Samples(double seconds);
// An empty signal of a duration.
Signal Silence(double seconds);

// The frequency of a MIDI note number (69 is A4, 440 Hz).
float NoteHz(float midi);

// xorshift32: a small, fast sequence for noise and variation.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 0x9E3779B9u + 0x6D2B79F5u) {
        if (state_ == 0) state_ = 0x6D2B79F5u;
    }
    uint32_t NextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // 0..1, and -1..1.
    float Unit() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }
    float Signed() { return Unit() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t state_;
};

// A frequency over time: from `from` Hz to `to` Hz along an exponential (even musical steps) over
// `seconds`, then held. A plain number is a fixed pitch.
struct Pitch {
    Pitch(float hz) : from(hz), to(hz) {} // implicit: a plain number reads as a fixed pitch
    Pitch(float fromHz, float toHz, double glideSeconds) : from(fromHz), to(toHz), seconds(glideSeconds) {}
    float from;
    float to;
    double seconds = 0.0;
};

enum class Wave { Sine, Triangle, Saw, Square };

// An oscillator. Saw and square are band-limited (polyBLEP) and square has no DC at any pulse width; the
// triangle's harmonics fall fast enough to leave it plain. Vibrato swings the pitch by `vibratoCents`.
struct Osc {
    Wave wave = Wave::Sine;
    Pitch pitch = 440.0f;
    float pulseWidth = 0.5f;
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
};
Signal Tone(const Osc& osc, double seconds);

// One partial of a struck or plucked body: a sine at `ratio` times the base frequency, starting at
// `gain` and falling by e every `decay` seconds.
struct Partial {
    float ratio;
    float gain;
    float decay;
};
// A struck tone (bar, bell, coin, string) as a sum of decaying sines, each starting at zero. Partials above
// the band are left out, and nothing is worked out past where the longest has fallen by 80 dB.
Signal Strike(float hz, std::initializer_list<Partial> partials, double seconds);

enum class Colour { White, Pink, Brown };
// Noise: white, pink (about -3 dB an octave) or brown (-6 dB an octave), of a similar loudness (RMS 0.3
// to 0.6).
Signal Noise(Colour colour, double seconds, Rng& rng);

// Envelopes, multiplied into the signal in place (times in seconds).
// Linear attack to 1, decay towards `sustain`, held, then released to 0 over the last `release`.
void Adsr(Signal& s, double attack, double decay, float sustain, double release);
// Linear attack to 1, then falling by e every `decay` seconds.
void Decay(Signal& s, double attack, double decay);
void FadeIn(Signal& s, double seconds);
void FadeOut(Signal& s, double seconds);
void Gain(Signal& s, float gain);
// A soft saturation (tanh) for weight, with `drive` the gain into it; the level is put back afterwards.
void Saturate(Signal& s, float drive);

// One-pole filters, gentle (-6 dB an octave).
void LowPass(Signal& s, Pitch cutoff);
void HighPass(Signal& s, float cutoffHz);

// A resonant state-variable filter; the cutoff may sweep. For low and high pass q 0.707 is flat and higher
// rings; the band pass is the centre frequency over `q` wide and passes its centre at unity.
enum class Pass { Low, Band, High };
void Resonant(Signal& s, Pass pass, Pitch cutoff, float q);

// Adds `src` times `gain` into `into` from `atSeconds` on; `into` grows to hold it. (`src` is another
// signal, here and below.)
void Mix(Signal& into, const Signal& src, double atSeconds, float gain = 1.0f);
// Adds `src` into a loop from sample `at` on, wrapping past its end to its start.
void MixWrapped(Signal& loop, const Signal& src, size_t at, float gain = 1.0f);
// Turns a signal longer than `length` into a seamless loop of `length` samples: what runs on past the end
// is crossfaded (equal power) into the start.
void CloseLoop(Signal& s, size_t length);

float Peak(const Signal& s);
// Scales the signal so that its peak sits at `peakDb` dB below full scale.
void Normalise(Signal& s, float peakDb);

// The finishing steps: a one-shot loses its DC (a 20 Hz high-pass), starts at zero, fades to zero over its
// last 15% (60 ms at most) and is levelled; a loop loses its mean (which keeps it seamless) and is
// levelled.
void FinishOneShot(Signal& s, float peakDb);
void FinishLoop(Signal& s, float peakDb);

// To 16-bit with a soft limit: linear up to -2 dBFS, then bent smoothly towards -0.2 dBFS, which it never
// passes.
std::vector<int16_t> ToPcm16(const Signal& s);

} // namespace content::sound
