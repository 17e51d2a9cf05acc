// The synthesiser's building blocks. The inner loops avoid library calls per sample: sines come from a
// polynomial or a recurrence, decays from a factor per sample, and glides and swept filters work out their
// pitch and coefficients once every few samples. Loops that would wait on the sample before work on
// several samples (or partials) abreast.
#include "content/sound/Synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace content::sound {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kRate = static_cast<float>(kSampleRate);
// Swept filters refresh their coefficients this often (1.5 ms: far quicker than any sweep we make).
constexpr size_t kControlBlock = 32;

// sin(2 pi p) for p in 0..1, folded to a quarter wave and a 9th-order Taylor series (error below 4e-6).
[[gnu::always_inline]] inline float Sin01(float p) {
    float t = p - 0.5f; // sin(2 pi p) = -sin(2 pi t), t in -0.5..0.5
    const float a = std::fabs(t);
    t = std::copysign(std::min(a, 0.5f - a), t); // the outer quarters mirrored in (no branches)
    const float x = static_cast<float>(2.0 * kPi) * t;
    const float x2 = x * x;
    return -x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
}

// The fractional part of a phase (never negative here), without a call into the maths library.
[[gnu::always_inline]] inline float Frac(float p) {
    return p - static_cast<float>(static_cast<int>(p));
}

// The polyBLEP residual that rounds off a unit step at phase 0 (t is the phase, dt the step per sample).
[[gnu::always_inline]] inline float Blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// out += in * gain, eight at a time so that the compiler can keep several in flight.
[[gnu::always_inline]] inline void AddScaled(float* __restrict out, const float* __restrict in, size_t n,
                                             float gain) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        out[i] += in[i] * gain;
        out[i + 1] += in[i + 1] * gain;
        out[i + 2] += in[i + 2] * gain;
        out[i + 3] += in[i + 3] * gain;
        out[i + 4] += in[i + 4] * gain;
        out[i + 5] += in[i + 5] * gain;
        out[i + 6] += in[i + 6] * gain;
        out[i + 7] += in[i + 7] * gain;
    }
    for (; i < n; ++i)
        out[i] += in[i] * gain;
}

// s[i] *= floor + above * fall^i for i < n: an exponential approach to `floor`, four samples abreast so
// that the multiplications do not wait on each other.
void ExpEnvelope(float* s, size_t n, float floor, float above, float fall) {
    float l0 = above, l1 = above * fall, l2 = l1 * fall, l3 = l2 * fall;
    const float fall4 = (fall * fall) * (fall * fall);
    size_t i = 0;
    if (above != 0.0f) {
        for (; i + 4 <= n; i += 4) {
            s[i] *= floor + l0;
            s[i + 1] *= floor + l1;
            s[i + 2] *= floor + l2;
            s[i + 3] *= floor + l3;
            l0 *= fall4;
            l1 *= fall4;
            l2 *= fall4;
            l3 *= fall4;
        }
    }
    for (; i < n; ++i) {
        s[i] *= floor + l0;
        l0 *= fall;
    }
}

// A glide's frequency at any sample (its users ask once per block of samples).
class Glide {
public:
    explicit Glide(const Pitch& p)
        : from_(p.from), to_(p.to), steps_(p.seconds > 0.0 ? Samples(p.seconds) : 0),
          octaves_(steps_ > 0 ? std::log2(p.to / p.from) : 0.0f) {}
    float At(size_t i) const {
        if (i >= steps_) return to_;
        return from_ * std::exp2(octaves_ * static_cast<float>(i) / static_cast<float>(steps_));
    }

private:
    float from_, to_;
    size_t steps_;
    float octaves_;
};

} // namespace

size_t Samples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<size_t>(std::lround(seconds * kSampleRate));
}

Signal Silence(double seconds) {
    return Signal(Samples(seconds), 0.0f);
}

float NoteHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

namespace {

// The oscillator's loop, one instance per wave and with or without vibrato. The pitch is held for blocks
// of 16 samples (0.7 ms, far finer than any glide or vibrato needs), so that within a block each sample's
// phase follows from the block's start and none waits on the one before.
template <Wave W, bool Vibrato>
void Oscillate(Signal& out, const Osc& osc) {
    constexpr size_t kBlock = 16;
    const Glide glide(osc.pitch);
    const float pw = std::clamp(osc.pulseWidth, 0.05f, 0.95f);
    // Vibrato as a small multiplier on the step (ln 2 / 1200 per cent is close enough at these depths).
    const float vibDepth = osc.vibratoCents * 0.000577623f;
    const float vibStep = osc.vibratoHz / kRate * static_cast<float>(kBlock);
    float vib = 0.0f;
    float phase = 0.0f;
    for (size_t b = 0; b < out.size(); b += kBlock) {
        const size_t end = std::min(out.size(), b + kBlock);
        float dt = glide.At(b + kBlock / 2) * (1.0f / kRate);
        if constexpr (Vibrato) {
            dt *= 1.0f + vibDepth * Sin01(vib);
            vib = Frac(vib + vibStep);
        }
        dt = std::min(dt, 0.49f);
        for (size_t i = b; i < end; ++i) {
            const float p = Frac(phase + static_cast<float>(i - b) * dt);
            float v;
            if constexpr (W == Wave::Sine) {
                v = Sin01(p);
            } else if constexpr (W == Wave::Triangle) { // starts at 0 going up, like the sine
                v = 1.0f - 4.0f * std::fabs(Frac(p + 0.25f) - 0.5f);
            } else if constexpr (W == Wave::Saw) { // starts at 0 going up; the step is at half a period
                const float q = Frac(p + 0.5f);
                v = 2.0f * q - 1.0f - Blep(q, dt);
            } else {
                float sq = p < pw ? 1.0f : -1.0f;
                sq += Blep(p, dt);
                sq -= Blep(Frac(p + 1.0f - pw), dt);
                v = sq - (2.0f * pw - 1.0f);
            }
            out[i] = v;
        }
        phase = Frac(phase + static_cast<float>(end - b) * dt);
    }
}

template <Wave W>
void OscillateWave(Signal& out, const Osc& osc) {
    if (osc.vibratoCents != 0.0f && osc.vibratoHz > 0.0f)
        Oscillate<W, true>(out, osc);
    else
        Oscillate<W, false>(out, osc);
}

} // namespace

Signal Tone(const Osc& osc, double seconds) {
    Signal out(Samples(seconds));
    switch (osc.wave) {
    case Wave::Sine:
        OscillateWave<Wave::Sine>(out, osc);
        break;
    case Wave::Triangle:
        OscillateWave<Wave::Triangle>(out, osc);
        break;
    case Wave::Saw:
        OscillateWave<Wave::Saw>(out, osc);
        break;
    case Wave::Square:
        OscillateWave<Wave::Square>(out, osc);
        break;
    }
    return out;
}

Signal Strike(float hz, std::initializer_list<Partial> partials, double seconds) {
    Signal out(Samples(seconds), 0.0f);
    // Each partial is a decaying sine by its two-term recurrence, y[n] = 2 r cos(w) y[n-1] - r^2 y[n-2];
    // stepping from y[0] = 0 and y[-1] = -gain sin(w) / r gives y[n] = gain r^n sin(w n). Four partials
    // step side by side, so that their recurrences overlap instead of waiting on each other.
    constexpr size_t kLanes = 4; // as written out below
    struct Lane {
        double c1 = 0.0, c2 = 0.0, cur = 0.0, prev = 0.0;
        size_t length = 0;
    };
    std::vector<Lane> lanes;
    for (const Partial& p : partials) {
        const double f = static_cast<double>(hz) * p.ratio;
        if (f <= 0.0 || f >= 0.45 * kSampleRate || p.decay <= 0.0f) continue;
        const double w = 2.0 * kPi * f / kSampleRate;
        const double r = std::exp(-1.0 / (static_cast<double>(p.decay) * kSampleRate));
        // Until it has fallen by 80 dB.
        const size_t length = std::min(out.size(), static_cast<size_t>(9.21 * p.decay * kSampleRate) + 1);
        lanes.push_back(
            {2.0 * r * std::cos(w), r * r, 0.0, -static_cast<double>(p.gain) * std::sin(w) / r, length});
    }
    // The longest first, so that each group of four runs for about as long as its members.
    std::sort(lanes.begin(), lanes.end(), [](const Lane& a, const Lane& b) { return a.length > b.length; });
    lanes.resize((lanes.size() + kLanes - 1) / kLanes * kLanes);
    for (size_t g = 0; g < lanes.size(); g += kLanes) {
        const Lane &a = lanes[g], &b = lanes[g + 1], &c = lanes[g + 2], &d = lanes[g + 3];
        double a0 = a.cur, a1 = a.prev, b0 = b.cur, b1 = b.prev, c0 = c.cur, c1 = c.prev, d0 = d.cur,
               d1 = d.prev;
        float* o = out.data();
        for (size_t i = 0; i < a.length; ++i) {
            o[i] += static_cast<float>((a0 + b0) + (c0 + d0));
            const double an = a.c1 * a0 - a.c2 * a1, bn = b.c1 * b0 - b.c2 * b1;
            const double cn = c.c1 * c0 - c.c2 * c1, dn = d.c1 * d0 - d.c2 * d1;
            a1 = a0, b1 = b0, c1 = c0, d1 = d0;
            a0 = an, b0 = bn, c0 = cn, d0 = dn;
        }
    }
    return out;
}

Signal Noise(Colour colour, double seconds, Rng& rng) {
    Signal out(Samples(seconds));
    switch (colour) {
    case Colour::White:
        for (float& v : out)
            v = rng.Signed();
        break;
    case Colour::Pink: { // three leaky integrators spread over the band (after Paul Kellet)
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
        for (float& v : out) {
            const float w = rng.Signed();
            b0 = 0.99765f * b0 + w * 0.0990460f;
            b1 = 0.96300f * b1 + w * 0.2965164f;
            b2 = 0.57000f * b2 + w * 1.0526913f;
            v = (b0 + b1 + b2 + w * 0.1848f) * 0.2f;
        }
        break;
    }
    case Colour::Brown: { // one leaky integrator
        float b = 0.0f;
        for (float& v : out) {
            b = 0.995f * b + 0.005f * rng.Signed();
            v = b * 12.0f;
        }
        break;
    }
    }
    return out;
}

void Adsr(Signal& s, double attack, double decay, float sustain, double release) {
    const size_t a = std::min(std::max<size_t>(Samples(attack), 1), s.size());
    const size_t r = std::min(Samples(release), s.size());
    const float fall = decay > 0.0 ? static_cast<float>(std::exp(-1.0 / (decay * kSampleRate))) : 0.0f;
    const float rise = a > 0 ? 1.0f / static_cast<float>(a) : 0.0f;
    for (size_t i = 0; i < a; ++i)
        s[i] *= static_cast<float>(i) * rise;
    ExpEnvelope(s.data() + a, s.size() - a, sustain, 1.0f - sustain, fall);
    // The release, down to 0 at the last sample.
    const float down = r > 1 ? 1.0f / static_cast<float>(r - 1) : 0.0f;
    for (size_t k = 0; k < r; ++k)
        s[s.size() - 1 - k] *= static_cast<float>(k) * down;
}

void Decay(Signal& s, double attack, double decay) {
    const size_t a = std::min(Samples(attack), s.size());
    const float fall = static_cast<float>(std::exp(-1.0 / (std::max(decay, 1e-4) * kSampleRate)));
    const float rise = a > 0 ? 1.0f / static_cast<float>(a) : 0.0f;
    for (size_t i = 0; i < a; ++i)
        s[i] *= static_cast<float>(i) * rise;
    ExpEnvelope(s.data() + a, s.size() - a, 0.0f, 1.0f, fall);
}

void FadeIn(Signal& s, double seconds) {
    const size_t n = std::min(Samples(seconds), s.size());
    const float step = 1.0f / static_cast<float>(std::max<size_t>(n, 1));
    for (size_t i = 0; i < n; ++i)
        s[i] *= static_cast<float>(i) * step;
}

void FadeOut(Signal& s, double seconds) {
    const size_t n = std::min(Samples(seconds), s.size());
    const float step = 1.0f / static_cast<float>(std::max<size_t>(n, 1));
    for (size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) * step;
}

void Gain(Signal& s, float gain) {
    float* v = s.data();
    size_t i = 0;
    for (; i + 4 <= s.size(); i += 4) {
        v[i] *= gain;
        v[i + 1] *= gain;
        v[i + 2] *= gain;
        v[i + 3] *= gain;
    }
    for (; i < s.size(); ++i)
        v[i] *= gain;
}

void Saturate(Signal& s, float drive) {
    // A rational tanh, exact enough for a bend and monotonic up to |x| = 3, where it reaches 1.
    auto bend = [](float x) {
        x = std::clamp(x, -3.0f, 3.0f);
        const float x2 = x * x;
        return x * (27.0f + x2) / (27.0f + 9.0f * x2);
    };
    const float back = 1.0f / bend(drive);
    for (float& v : s)
        v = bend(v * drive) * back;
}

// The one-poles are trapezoidal (as the state-variable filter): the low pass closes fully at the top of
// the band and the high pass is open there.
void LowPass(Signal& s, Pitch cutoff) {
    const Glide glide(cutoff);
    float state = 0.0f, g = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i % kControlBlock == 0) {
            const float hz = glide.At(i);
            const float w = std::tan(static_cast<float>(kPi) * std::clamp(hz, 1.0f, 0.45f * kRate) / kRate);
            g = w / (1.0f + w);
        }
        const float v = (s[i] - state) * g;
        const float low = v + state;
        state = low + v;
        s[i] = low;
    }
}

void HighPass(Signal& s, float cutoffHz) {
    const float w = std::tan(static_cast<float>(kPi) * std::clamp(cutoffHz, 1.0f, 0.45f * kRate) / kRate);
    const float g = w / (1.0f + w);
    float state = 0.0f;
    for (float& x : s) {
        const float v = (x - state) * g;
        const float low = v + state;
        state = low + v;
        x -= low;
    }
}

void Resonant(Signal& s, Pass pass, Pitch cutoff, float q) {
    // The trapezoidal state-variable filter: stable at any cutoff and while sweeping.
    const Glide glide(cutoff);
    const float k = 1.0f / std::max(q, 0.1f);
    float ic1 = 0.0f, ic2 = 0.0f;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i % kControlBlock == 0) {
            const float hz = glide.At(i);
            const float g = std::tan(static_cast<float>(kPi) * std::clamp(hz, 10.0f, 0.45f * kRate) / kRate);
            a1 = 1.0f / (1.0f + g * (g + k));
            a2 = g * a1;
            a3 = g * a2;
        }
        const float v0 = s[i];
        const float v3 = v0 - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        switch (pass) {
        case Pass::Low:
            s[i] = v2;
            break;
        case Pass::Band: // scaled to pass its centre at unity
            s[i] = k * v1;
            break;
        case Pass::High:
            s[i] = v0 - k * v1 - v2;
            break;
        }
    }
}

void Mix(Signal& into, const Signal& src, double atSeconds, float gain) {
    const size_t at = Samples(atSeconds);
    if (into.size() < at + src.size()) into.resize(at + src.size(), 0.0f);
    AddScaled(into.data() + at, src.data(), src.size(), gain);
}

void MixWrapped(Signal& loop, const Signal& src, size_t at, float gain) {
    const size_t n = loop.size();
    if (n == 0) return;
    size_t pos = at % n;
    size_t done = 0;
    while (done < src.size()) {
        const size_t run = std::min(n - pos, src.size() - done);
        AddScaled(loop.data() + pos, src.data() + done, run, gain);
        done += run;
        pos = 0;
    }
}

void CloseLoop(Signal& s, size_t length) {
    assert(s.size() > length);
    const size_t fade = std::min(s.size() - length, length);
    for (size_t i = 0; i < fade; ++i) {
        const float w = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade) * 0.25f;
        s[i] = s[i] * Sin01(w) + s[length + i] * Sin01(w + 0.25f);
    }
    s.resize(length);
}

float Peak(const Signal& s) {
    float p0 = 0.0f, p1 = 0.0f, p2 = 0.0f, p3 = 0.0f;
    size_t i = 0;
    for (; i + 4 <= s.size(); i += 4) {
        p0 = std::max(p0, std::fabs(s[i]));
        p1 = std::max(p1, std::fabs(s[i + 1]));
        p2 = std::max(p2, std::fabs(s[i + 2]));
        p3 = std::max(p3, std::fabs(s[i + 3]));
    }
    for (; i < s.size(); ++i)
        p0 = std::max(p0, std::fabs(s[i]));
    return std::max(std::max(p0, p1), std::max(p2, p3));
}

void Normalise(Signal& s, float peakDb) {
    const float peak = Peak(s);
    if (peak > 0.0f) Gain(s, std::pow(10.0f, -std::fabs(peakDb) / 20.0f) / peak);
}

void FinishOneShot(Signal& s, float peakDb) {
    HighPass(s, 20.0f);
    FadeIn(s, 0.0005);
    // The last stretch bends down to silence (quadratically, so that a tail still ringing fades
    // rather than stops).
    const size_t n = std::min(s.size() * 3 / 20, Samples(0.06));
    const float step = 1.0f / static_cast<float>(std::max<size_t>(n, 1));
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * step;
        s[s.size() - 1 - i] *= t * t;
    }
    Normalise(s, peakDb);
}

void FinishLoop(Signal& s, float peakDb) {
    if (s.empty()) return;
    // One pass for the mean and the extremes (four abreast), one to take the mean away and level.
    double sum = 0.0;
    float lo = 0.0f, hi = 0.0f;
    for (size_t i = 0; i < s.size(); i += 1024) {
        const size_t end = std::min(s.size(), i + 1024);
        float p[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // short runs summed in float, the runs in double
        size_t j = i;
        for (; j + 4 <= end; j += 4) {
            for (size_t k = 0; k < 4; ++k) {
                p[k] += s[j + k];
                lo = std::min(lo, s[j + k]);
                hi = std::max(hi, s[j + k]);
            }
        }
        for (; j < end; ++j) {
            p[0] += s[j];
            lo = std::min(lo, s[j]);
            hi = std::max(hi, s[j]);
        }
        sum += static_cast<double>((p[0] + p[1]) + (p[2] + p[3]));
    }
    const float mean = static_cast<float>(sum / static_cast<double>(s.size()));
    const float peak = std::max(hi - mean, mean - lo);
    if (peak <= 0.0f) return;
    const float gain = std::pow(10.0f, -std::fabs(peakDb) / 20.0f) / peak;
    const float offset = -mean * gain;
    float* v = s.data();
    size_t i = 0;
    for (; i + 4 <= s.size(); i += 4) {
        v[i] = v[i] * gain + offset;
        v[i + 1] = v[i + 1] * gain + offset;
        v[i + 2] = v[i + 2] * gain + offset;
        v[i + 3] = v[i + 3] * gain + offset;
    }
    for (; i < s.size(); ++i)
        v[i] = v[i] * gain + offset;
}

std::vector<int16_t> ToPcm16(const Signal& s) {
    constexpr float kKnee = 0.794f;   // -2 dBFS
    constexpr float kCeiling = 0.98f; // -0.2 dBFS
    constexpr float kRoom = kCeiling - kKnee;
    // Rounded to the nearest step: offset to be positive, so that truncation rounds down.
    auto round = [](float v) {
        return static_cast<int16_t>(static_cast<int>(v * 32767.0f + 32768.5f) - 32768);
    };
    std::vector<int16_t> out(s.size());
    if (Peak(s) <= kKnee) { // as every levelled sound is: nothing to bend
        for (size_t i = 0; i < s.size(); ++i)
            out[i] = round(s[i]);
        return out;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        float v = s[i];
        const float a = std::fabs(v);
        if (a > kKnee) v = std::copysign(kKnee + kRoom * std::tanh((a - kKnee) / kRoom), v);
        out[i] = round(v);
    }
    return out;
}

} // namespace content::sound
