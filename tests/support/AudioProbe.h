#pragma once
// Listening to the loopback mixer in tests: test tones, and measures of what was mixed.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace testing_support {

// A sine tone of `amplitude` (0 to 1 of full scale).
inline std::shared_ptr<engine::AudioClip> ToneClip(const std::string& name, float hz, float seconds,
                                                   float amplitude = 0.5f, int rate = 44100) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            std::lround(32767.0 * amplitude * std::sin(2.0 * std::numbers::pi * hz * double(i) / rate)));
    return engine::AudioClip::Create(name, std::move(samples), rate);
}

inline float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    if (from >= to) return 0.0f;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / double(to - from)));
}

// The tone's frequency from its upward zero crossings.
inline float Frequency(const std::vector<float>& s, int rate) {
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    if (crossings < 2) return 0.0f;
    return float(crossings - 1) * float(rate) / float(last - first);
}

// The amplitude of one frequency in the samples (a sine of amplitude a at hz gives about a), by the
// Goertzel filter: tells one tone from the others playing with it.
inline float ToneLevel(const std::vector<float>& s, float hz, int rate, size_t from = 0,
                       size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    if (from >= to) return 0.0f;
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double coeff = 2.0 * std::cos(w);
    double q1 = 0.0, q2 = 0.0;
    for (size_t i = from; i < to; ++i) {
        const double q0 = coeff * q1 - q2 + s[i];
        q2 = q1;
        q1 = q0;
    }
    const double power = q1 * q1 + q2 * q2 - coeff * q1 * q2;
    return static_cast<float>(2.0 * std::sqrt(std::max(0.0, power)) / double(to - from));
}

// The test's mixer: the loopback device, keeping everything each frame renders.
inline engine::AudioSystem& Listen() {
    engine::AudioSystem& mixer = engine::Engine::Current().GetSystem<engine::AudioSystem>();
    if (mixer.output() != engine::AudioSystem::Output::Loopback) mixer.OpenLoopback();
    mixer.StartCapture();
    return mixer;
}

} // namespace testing_support
