// The synthesised sounds. The synthesiser's parts do what they say (pitch, band-limiting, filters, noise
// colours, decays, the soft limit), and the set is what the audio layer expects: every name once at one
// rate, each sound audible, unclipped and centred, of a length that suits it, one-shots starting and
// ending at rest (hits at once), loops without a seam, the tune in its key, variations that differ, and the
// same bytes every time.
#include "content/sound/SoundSet.h"
#include "content/sound/Synth.h"
#include "support/AudioProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace snd = content::sound;
using content::SoundWave;
using testing_support::Rms;
using testing_support::ToneLevel;

constexpr float kRate = static_cast<float>(snd::kSampleRate);

// Upward zero crossings in s[from, to).
int RisingCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
    return n;
}

double Db(double ratio) {
    return 20.0 * std::log10(std::max(ratio, 1e-12));
}

// --- The synthesiser ---

TEST(Synth, OscillatorsPlayThePitchAskedFor) {
    const size_t second = snd::Samples(1.0);
    for (snd::Wave wave : {snd::Wave::Sine, snd::Wave::Triangle, snd::Wave::Saw, snd::Wave::Square}) {
        for (float hz : {110.0f, 440.0f, 1760.0f}) {
            const snd::Signal s = snd::Tone({.wave = wave, .pitch = hz}, 1.0);
            ASSERT_EQ(s.size(), second);
            EXPECT_NEAR(RisingCrossings(s, 0, second), hz, 1.0) << "wave " << static_cast<int>(wave);
            EXPECT_NEAR(s[0], 0.0f, 0.05f) << "wave " << static_cast<int>(wave) << " starts at rest";
        }
    }
    // A glide from 200 to 800 Hz over half a second follows an exponential, then holds: in 0.2..0.3 s
    // 200 / (2 ln 4) (4^0.6 - 4^0.4) = 40.1 cycles, and 800 Hz for the second half.
    const snd::Signal glide = snd::Tone({.pitch = {200.0f, 800.0f, 0.5}}, 1.0);
    EXPECT_NEAR(RisingCrossings(glide, snd::Samples(0.2), snd::Samples(0.3)), 40.1, 1.5);
    EXPECT_NEAR(RisingCrossings(glide, snd::Samples(0.5), second), 400.0, 1.5);
}

TEST(Synth, SawAndSquareKeepTheirHarmonicsAndAliasLittle) {
    // At 1900 Hz the harmonics above the band fold back between the true ones. Those that land far below
    // the top of the band would be heard as out-of-tune tones; a naive saw or square puts them at -19 to
    // -22 dB under the fundamental.
    constexpr double kHz = 1900.0;
    struct Case {
        snd::Wave wave;
        double secondHarmonic, thirdHarmonic; // relative to the fundamental (band-limiting softens them)
        std::vector<int> folded;              // harmonics that fold back under 5.5 kHz
    };
    const std::vector<Case> cases = {
        {snd::Wave::Saw, 1.0 / 2.0, 1.0 / 3.0, {9, 10, 11, 12, 13}},
        {snd::Wave::Square, 0.0, 1.0 / 3.0, {9, 11, 13}},
    };
    for (const Case& c : cases) {
        const snd::Signal s = snd::Tone({.wave = c.wave, .pitch = static_cast<float>(kHz)}, 1.0);
        const double fundamental = ToneLevel(s, kHz, snd::kSampleRate);
        EXPECT_NEAR(ToneLevel(s, 2 * kHz, snd::kSampleRate) / fundamental, c.secondHarmonic, 0.07);
        EXPECT_NEAR(ToneLevel(s, 3 * kHz, snd::kSampleRate) / fundamental, c.thirdHarmonic, 0.07);
        for (int k : c.folded) {
            const double alias = std::fabs(kRate - k * kHz);
            EXPECT_LT(Db(ToneLevel(s, alias, snd::kSampleRate) / fundamental), -40.0)
                << "wave " << static_cast<int>(c.wave) << ", harmonic " << k << " folded to " << alias
                << " Hz";
        }
    }
}

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
    enum class Filter { LowPass, HighPass, Low, High, Band };
    struct Case {
        Filter filter;
        float cutoff, q;
        float probeHz;
        double minGain, maxGain;
    };
    const std::vector<Case> cases = {
        {Filter::LowPass, 1000.0f, 0.0f, 200.0f, 0.95, 1.0},
        {Filter::LowPass, 1000.0f, 0.0f, 8000.0f, 0.0, 0.2},
        {Filter::HighPass, 1000.0f, 0.0f, 200.0f, 0.0, 0.25},
        {Filter::HighPass, 1000.0f, 0.0f, 8000.0f, 0.9, 1.0},
        {Filter::Low, 1000.0f, 0.707f, 200.0f, 0.95, 1.05},
        {Filter::Low, 1000.0f, 0.707f, 5000.0f, 0.0, 0.06},
        {Filter::Low, 1000.0f, 4.0f, 1000.0f, 3.6, 4.4}, // resonance: q times the input at the cutoff
        {Filter::High, 1000.0f, 0.707f, 200.0f, 0.0, 0.06},
        {Filter::High, 1000.0f, 0.707f, 5000.0f, 0.95, 1.05},
        {Filter::Band, 1000.0f, 4.0f, 1000.0f, 0.95, 1.05},
        {Filter::Band, 1000.0f, 4.0f, 250.0f, 0.0, 0.1},
        {Filter::Band, 1000.0f, 4.0f, 4000.0f, 0.0, 0.1},
    };
    for (const Case& c : cases) {
        snd::Signal s = snd::Tone({.pitch = c.probeHz}, 1.0);
        switch (c.filter) {
        case Filter::LowPass:
            snd::LowPass(s, c.cutoff);
            break;
        case Filter::HighPass:
            snd::HighPass(s, c.cutoff);
            break;
        case Filter::Low:
            snd::Resonant(s, snd::Pass::Low, c.cutoff, c.q);
            break;
        case Filter::High:
            snd::Resonant(s, snd::Pass::High, c.cutoff, c.q);
            break;
        case Filter::Band:
            snd::Resonant(s, snd::Pass::Band, c.cutoff, c.q);
            break;
        }
        // Past the filter's settling, over whole cycles of the probe.
        const double gain =
            ToneLevel(s, c.probeHz, snd::kSampleRate, snd::Samples(0.5), 2 * snd::Samples(0.5));
        EXPECT_GE(gain, c.minGain) << "filter " << static_cast<int>(c.filter) << " at " << c.probeHz << " Hz";
        EXPECT_LE(gain, c.maxGain) << "filter " << static_cast<int>(c.filter) << " at " << c.probeHz << " Hz";
    }
}

TEST(Synth, NoiseColoursAreCentredAndTiltTowardsTheLows) {
    // The step from one sample to the next against the level: large for white noise (about sqrt 2),
    // smaller as the colour darkens.
    std::map<snd::Colour, double> steepness;
    for (snd::Colour colour : {snd::Colour::White, snd::Colour::Pink, snd::Colour::Brown}) {
        snd::Rng rng(7);
        const snd::Signal s = snd::Noise(colour, 2.0, rng);
        double mean = 0.0;
        for (float v : s)
            mean += v;
        mean /= static_cast<double>(s.size());
        snd::Signal steps(s.size() - 1);
        for (size_t i = 0; i + 1 < s.size(); ++i)
            steps[i] = s[i + 1] - s[i];
        const double rms = Rms(s);
        EXPECT_GT(rms, 0.25) << "colour " << static_cast<int>(colour);
        EXPECT_LT(rms, 0.65) << "colour " << static_cast<int>(colour);
        EXPECT_LT(std::fabs(mean), 0.05 * rms) << "colour " << static_cast<int>(colour);
        steepness[colour] = Rms(steps) / rms;
    }
    EXPECT_NEAR(steepness[snd::Colour::White], std::sqrt(2.0), 0.1);
    EXPECT_LT(steepness[snd::Colour::Pink], 0.7 * steepness[snd::Colour::White]);
    EXPECT_LT(steepness[snd::Colour::Brown], 0.3 * steepness[snd::Colour::Pink]);
}

TEST(Synth, StruckPartialsStartAtZeroAndDecayAsAsked) {
    const snd::Signal s = snd::Strike(1000.0f, {{1.0f, 0.8f, 0.1f}}, 0.5);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_NEAR(RisingCrossings(s, 0, snd::Samples(0.2)), 200, 1);
    // The envelope at 0.1 s (the peak over one cycle around it) is the start over e.
    float around = 0.0f;
    for (size_t i = snd::Samples(0.0995); i < snd::Samples(0.1005); ++i)
        around = std::max(around, std::fabs(s[i]));
    EXPECT_NEAR(around, 0.8f / std::exp(1.0f), 0.02f);
    // A partial above the band is left out rather than folded back.
    EXPECT_EQ(snd::Peak(snd::Strike(1000.0f, {{0.5f * kRate / 1000.0f, 1.0f, 1.0f}}, 0.1)), 0.0f);
}

TEST(Synth, SoftLimitLeavesQuietSamplesAndBendsLoudOnesUnderFullScale) {
    const std::vector<int16_t> quiet = snd::ToPcm16({0.0f, 0.25f, -0.5f, 0.75f, -0.79f});
    const std::vector<int16_t> linear = {0, 8192, -16384, 24575, -25886};
    for (size_t i = 0; i < quiet.size(); ++i)
        EXPECT_NEAR(quiet[i], linear[i], 1) << "sample " << i;
    // Louder ones rise steadily towards -0.2 dBFS and never pass it, either way.
    const std::vector<float> loud = {0.78f, 0.8f, 0.85f, 0.9f, 1.0f, 1.2f, 1.5f};
    const std::vector<int16_t> up = snd::ToPcm16(loud);
    std::vector<float> negated(loud.size());
    std::transform(loud.begin(), loud.end(), negated.begin(), [](float v) { return -v; });
    const std::vector<int16_t> down = snd::ToPcm16(negated);
    for (size_t i = 0; i < loud.size(); ++i) {
        EXPECT_LT(up[i], 32112) << loud[i];
        EXPECT_EQ(down[i], -up[i]) << loud[i];
        if (i > 0) {
            EXPECT_GT(up[i], up[i - 1]) << loud[i];
        }
    }
    const std::vector<int16_t> huge = snd::ToPcm16({3.0f, 100.0f, -100.0f});
    EXPECT_EQ(huge[0], 32112);
    EXPECT_EQ(huge[1], 32112);
    EXPECT_EQ(huge[2], -32112);
}

// --- The sound set ---

enum class Kind {
    Hit,        // a one-shot that strikes at once
    OneShot,    // a one-shot that may swell in
    Background, // a loop under everything else, quieter
};

struct Expected {
    const char* name;
    double minSeconds, maxSeconds;
    Kind kind;
};

const std::vector<Expected> kExpected = {
    {"click", 0.04, 0.08, Kind::Hit},
    {"music", 16.0, 32.0, Kind::Background},
    {"purchase", 0.4, 0.7, Kind::OneShot},
    {"sale", 0.4, 0.6, Kind::Hit},
    {"sale-diamond", 0.4, 0.7, Kind::Hit},
    {"dirt", 0.15, 0.4, Kind::Hit},
    {"shovel", 0.25, 0.5, Kind::OneShot},
    {"crunch", 0.2, 0.5, Kind::Hit},
    {"crunch-ore", 0.2, 0.5, Kind::Hit},
    {"crunch-stone", 0.2, 0.5, Kind::Hit},
    {"crunch-coal", 0.2, 0.5, Kind::Hit},
    {"hit-ground-1", 0.06, 0.12, Kind::Hit},
    {"hit-ground-2", 0.06, 0.12, Kind::Hit},
    {"hit-ground-3", 0.06, 0.12, Kind::Hit},
    {"hit-ground-4", 0.06, 0.12, Kind::Hit},
    {"hit-ground-destroy-1", 0.15, 0.3, Kind::Hit},
    {"hit-ground-destroy-2", 0.15, 0.3, Kind::Hit},
    {"hit-ground-destroy-3", 0.15, 0.3, Kind::Hit},
    {"level-completed", 1.5, 2.5, Kind::OneShot},
    {"car-startup", 0.8, 1.2, Kind::OneShot},
    {"engine", 1.0, 2.0, Kind::Background},
    {"vacuum", 1.0, 2.0, Kind::Background},
    {"jackhammer", 0.5, 1.0, Kind::Background},
    {"spark", 0.2, 0.4, Kind::Hit},
    {"explosion", 1.0, 1.5, Kind::Hit},
    {"open-box", 0.6, 1.0, Kind::OneShot},
    {"magic", 1.0, 1.5, Kind::OneShot},
    {"improve", 0.6, 1.0, Kind::OneShot},
    {"give-ore", 0.04, 0.08, Kind::Hit},
    {"give-cash", 0.08, 0.15, Kind::Hit},
};

class SoundSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() { set_ = new Set(content::SynthesiseSoundSet()); }
    static void TearDownTestSuite() {
        delete set_;
        set_ = nullptr;
    }

    using Set = std::vector<std::pair<std::string, SoundWave>>;
    static const Set& All() { return *set_; }

    static const SoundWave& Get(const std::string& name) {
        for (const auto& [n, wave] : *set_)
            if (n == name) return wave;
        ADD_FAILURE() << "no sound " << name;
        static const SoundWave empty;
        return empty;
    }

    // The sound as floats, 1.0 at full scale.
    static std::vector<float> Samples(const SoundWave& wave) {
        std::vector<float> s(wave.samples.size());
        std::transform(wave.samples.begin(), wave.samples.end(), s.begin(),
                       [](int16_t v) { return static_cast<float>(v) / 32767.0f; });
        return s;
    }

private:
    static Set* set_;
};

SoundSet::Set* SoundSet::set_ = nullptr;

TEST_F(SoundSet, HasEveryNameOnceAtOneRateWithTheLoopsMarked) {
    std::map<std::string, int> seen;
    for (const auto& [name, wave] : All())
        ++seen[name];
    ASSERT_EQ(seen.size(), kExpected.size());
    const int rate = All().front().second.sampleRate;
    EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
    for (const Expected& e : kExpected) {
        EXPECT_EQ(seen[e.name], 1) << e.name;
        const SoundWave& wave = Get(e.name);
        EXPECT_EQ(wave.sampleRate, rate) << e.name;
        EXPECT_EQ(wave.loop, e.kind == Kind::Background) << e.name;
    }
}

TEST_F(SoundSet, LengthsSuitEachSound) {
    for (const Expected& e : kExpected) {
        const SoundWave& wave = Get(e.name);
        const double seconds = static_cast<double>(wave.samples.size()) / wave.sampleRate;
        EXPECT_GE(seconds, e.minSeconds) << e.name;
        EXPECT_LE(seconds, e.maxSeconds) << e.name;
    }
}

TEST_F(SoundSet, EachIsAudibleUnclippedAndCentred) {
    for (const Expected& e : kExpected) {
        const std::vector<float> s = Samples(Get(e.name));
        if (s.empty()) continue;
        const double peak = Db(snd::Peak(s));
        double mean = 0.0;
        for (float v : s)
            mean += v;
        mean /= static_cast<double>(s.size());
        // Effects peak around -3 dBFS, the loops and the music lower; none near full scale.
        EXPECT_LE(peak, e.kind == Kind::Background ? -5.5 : -2.5) << e.name;
        EXPECT_GE(peak, -12.0) << e.name;
        EXPECT_GE(Db(Rms(s)), -30.0) << e.name;
        EXPECT_LT(std::fabs(mean), 0.002) << e.name << " has a DC offset";
    }
}

TEST_F(SoundSet, OneShotsStartAndEndAtRestAndHitsStrikeAtOnce) {
    for (const Expected& e : kExpected) {
        if (e.kind == Kind::Background) continue;
        const std::vector<float> s = Samples(Get(e.name));
        if (s.empty()) continue;
        const float peak = snd::Peak(s);
        EXPECT_LT(std::fabs(s.front()), 0.01f) << e.name;
        EXPECT_LT(std::fabs(s.back()), 0.01f) << e.name;
        // Faded out rather than stopped: the last 5 ms are 30 dB under the peak.
        const size_t tail = snd::Samples(0.005);
        EXPECT_LT(Db(Rms(s, s.size() - tail, s.size()) / peak), -30.0) << e.name;
        if (e.kind == Kind::Hit) {
            const auto loud =
                std::find_if(s.begin(), s.end(), [&](float v) { return std::fabs(v) >= 0.5f * peak; });
            EXPECT_LT(static_cast<double>(loud - s.begin()) / kRate, 0.005) << e.name << " is slow to strike";
        }
    }
}

TEST_F(SoundSet, LoopsJoinWithoutASeam) {
    for (const Expected& e : kExpected) {
        if (e.kind != Kind::Background) continue;
        const std::vector<float> s = Samples(Get(e.name));
        if (s.size() < 3) continue;
        // Going on from the last sample to the first is as smooth as anywhere else: the step there, and
        // how far it bends (the second difference, which sees a jump even in noise), are ordinary ones.
        const size_t n = s.size();
        auto at = [&](size_t i) { return s[i % n]; };
        double steps = 0.0, bends = 0.0;
        for (size_t i = 0; i + 2 < n; ++i) {
            steps += std::fabs(at(i + 1) - at(i));
            bends += std::fabs(at(i + 2) - 2.0f * at(i + 1) + at(i));
        }
        const double typicalStep = steps / static_cast<double>(n - 2);
        const double typicalBend = bends / static_cast<double>(n - 2);
        EXPECT_LE(std::fabs(at(n - 1) - at(n)), 3.0 * typicalStep) << e.name;
        for (size_t i : {n - 2, n - 1})
            EXPECT_LE(std::fabs(at(i + 2) - 2.0f * at(i + 1) + at(i)), 3.0 * typicalBend) << e.name;
        // Nor is the level there out of the ordinary: 50 ms across the seam is as loud as some 50 ms
        // elsewhere in the loop, neither a dip nor a bump.
        const size_t window = snd::Samples(0.05);
        std::vector<float> across(s.end() - static_cast<long>(window / 2), s.end());
        across.insert(across.end(), s.begin(), s.begin() + static_cast<long>(window - window / 2));
        const double seam = Rms(across);
        double quietest = 1e9, loudest = 0.0;
        for (size_t at = 0; at + window <= s.size(); at += window / 2) {
            const double level = Rms(s, at, at + window);
            quietest = std::min(quietest, level);
            loudest = std::max(loudest, level);
        }
        EXPECT_GE(seam, quietest / 1.12) << e.name;
        EXPECT_LE(seam, loudest * 1.12) << e.name;
    }
}

TEST_F(SoundSet, MusicIsInCMajor) {
    // Over the whole loop each note of the scale in the melody's octave sounds far more than any note
    // outside it.
    const std::vector<float> s = Samples(Get("music"));
    ASSERT_FALSE(s.empty());
    const std::vector<int> scale = {0, 2, 4, 5, 7, 9, 11};
    double weakestIn = 1e9, strongestOut = 0.0;
    for (int semitone = 0; semitone < 12; ++semitone) {
        const double level = ToneLevel(s, snd::NoteHz(static_cast<float>(72 + semitone)), snd::kSampleRate);
        if (std::find(scale.begin(), scale.end(), semitone) != scale.end())
            weakestIn = std::min(weakestIn, level);
        else
            strongestOut = std::max(strongestOut, level);
    }
    EXPECT_GT(weakestIn, 3.0 * strongestOut);
}

TEST_F(SoundSet, VariationsDifferFromEachOther) {
    // Over their common length two variations share little: the energy of their difference is most of
    // the energy of the two.
    const std::vector<std::vector<std::string>> families = {
        {"hit-ground-1", "hit-ground-2", "hit-ground-3", "hit-ground-4"},
        {"hit-ground-destroy-1", "hit-ground-destroy-2", "hit-ground-destroy-3"},
    };
    for (const auto& family : families) {
        for (size_t i = 0; i < family.size(); ++i) {
            for (size_t j = i + 1; j < family.size(); ++j) {
                const std::vector<float> a = Samples(Get(family[i])), b = Samples(Get(family[j]));
                double apart = 0.0, both = 0.0;
                for (size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
                    apart += (a[k] - b[k]) * (a[k] - b[k]);
                    both += a[k] * a[k] + b[k] * b[k];
                }
                EXPECT_GT(apart, 0.3 * both) << family[i] << " and " << family[j];
            }
        }
    }
}

TEST_F(SoundSet, SameBytesEveryCall) {
    const auto again = content::SynthesiseSoundSet();
    ASSERT_EQ(again.size(), All().size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].first, All()[i].first);
        EXPECT_TRUE(again[i].second.samples == All()[i].second.samples) << again[i].first;
    }
}

} // namespace
