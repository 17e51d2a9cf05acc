// The tune is written as text: notes with their lengths in eighths, bars between bars. Each voice renders
// every pitch it plays once and mixes copies, so the loop costs little more than its own length.
#include "content/sound/Music.h"

#include "content/sound/Instruments.h"

#include <array>
#include <cassert>
#include <map>
#include <string_view>
#include <vector>

namespace content::sound {

namespace {

constexpr double kEighth = 60.0 / 126.0 / 2.0; // 126 beats a minute
constexpr int kStepsPerBar = 8;
constexpr int kBars = 16;

// "E5", "F#4", "Bb3" as a MIDI note number.
int Midi(std::string_view name) {
    static constexpr std::array<int, 7> kSemitone = {9, 11, 0, 2, 4, 5, 7}; // A..G
    int note = kSemitone[static_cast<size_t>(name[0] - 'A')];
    size_t i = 1;
    if (name[i] == '#') ++note, ++i;
    if (name[i] == 'b') --note, ++i;
    return note + 12 * (name[i] - '0' + 1);
}

struct Note {
    int step;   // in eighths from the start of the loop
    int midi;   // -1 for a rest
    int length; // in eighths
};

// "E5:2 G5:2 | r:4 ..." into notes; "|" only marks bars (and each bar is checked to be full).
std::vector<Note> Score(std::string_view text) {
    std::vector<Note> notes;
    int step = 0;
    [[maybe_unused]] int barStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\n') {
            ++i;
            continue;
        }
        if (text[i] == '|') {
            assert(step - barStart == kStepsPerBar);
            barStart = step;
            ++i;
            continue;
        }
        const size_t colon = text.find(':', i);
        const std::string_view name = text.substr(i, colon - i);
        const int length = text[colon + 1] - '0';
        notes.push_back({step, name == "r" ? -1 : Midi(name), length});
        step += length;
        i = colon + 2;
    }
    assert(step == kBars * kStepsPerBar);
    return notes;
}

constexpr std::string_view kMelody = "E5:2 G5:2 C6:2 G5:2 | D5:2 G5:2 B5:3 A5:1 | C6:2 A5:2 E5:2 A5:2 |"
                                     "G5:3 F5:1 E5:2 C5:2 | E5:2 G5:2 C6:2 E6:2 | D6:3 C6:1 B5:2 G5:2 |"
                                     "A5:2 C6:2 F5:2 A5:1 G5:1 | G5:4 r:4 |"
                                     "A5:2 C6:2 A5:2 F5:2 | B5:2 D6:2 B5:2 G5:2 | G5:2 B5:2 E6:3 D6:1 |"
                                     "C6:2 B5:2 A5:2 E5:2 | F5:2 A5:2 D6:2 C6:2 | B5:2 G5:2 D5:2 F5:2 |"
                                     "E5:3 G5:1 C6:2 E6:2 | D6:4 B5:2 G5:1 D5:1";

// One chord a bar: the bass's root, then the struck chord's three notes.
struct Chord {
    int root;
    std::array<int, 3> tones;
};
constexpr Chord kC{48, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {60, 64, 69}}, kF{41, {60, 65, 69}},
    kEm{40, {59, 64, 67}}, kDm{50, {62, 65, 69}};
constexpr std::array<Chord, kBars> kChords = {kC, kG, kAm, kF,  kC,  kG, kF, kG,
                                              kF, kG, kEm, kAm, kDm, kG, kC, kG};

// A part of the tune: its notes gathered by pitch, so that each pitch is rendered once, mixed in at every
// place it is played and let go before the next (little memory held at any time).
class Part {
public:
    using Make = Signal (*)(float hz, double seconds);
    Part(Make make, double seconds) : make_(make), seconds_(seconds) {}

    void Play(int midi, size_t at, float gain) { notes_[midi].push_back({at, gain}); }

    void MixInto(Signal& loop) const {
        for (const auto& [midi, places] : notes_) {
            const Signal note = make_(NoteHz(static_cast<float>(midi)), seconds_);
            for (const Place& p : places)
                MixWrapped(loop, note, p.at, p.gain);
        }
    }

private:
    struct Place {
        size_t at;
        float gain;
    };
    Make make_;
    double seconds_;
    std::map<int, std::vector<Place>> notes_;
};

// The melody: each note carries its own echo a dotted quarter later; downbeats a little stronger, every
// note a touch different, as a player would.
void AddMelody(Signal& loop, size_t step, Rng& rng) {
    Part marimba(
        [](float hz, double) {
            const Signal bar = Marimba(hz, 1.0);
            Signal note = bar;
            Mix(note, bar, 3 * kEighth, 0.25f);
            return note;
        },
        1.0 + 3 * kEighth);
    for (const Note& n : Score(kMelody)) {
        if (n.midi < 0) continue;
        const float accent = n.step % 4 == 0 ? 1.0f : 0.82f;
        marimba.Play(n.midi, static_cast<size_t>(n.step) * step, 0.5f * accent * rng.Range(0.92f, 1.0f));
    }
    marimba.MixInto(loop);
}

// Under it the chord of each bar, struck on the downbeat and ringing on, and the bass: root on the beat,
// fifth on the third beat, root again on the last.
void AddHarmony(Signal& loop, size_t step) {
    Part keys(Keys, 2.3);
    Part bass(Bass, 0.8);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<size_t>(bar)];
        const size_t at = static_cast<size_t>(bar * kStepsPerBar) * step;
        for (int tone : chord.tones)
            keys.Play(tone, at, 0.14f);
        bass.Play(chord.root, at, 0.36f);
        bass.Play(chord.root + 7, at + 4 * step, 0.26f);
        bass.Play(chord.root, at + 6 * step, 0.22f);
    }
    keys.MixInto(loop);
    bass.MixInto(loop);
}

// The second half gets a quiet tine arpeggio on the off-beats, an octave above the chord.
void AddArpeggio(Signal& loop, size_t step) {
    Part tine(Tine, 0.6);
    constexpr std::array<int, 4> kPattern = {0, 1, 2, 1};
    for (int bar = kBars / 2; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<size_t>(bar)];
        for (int k = 0; k < 4; ++k) {
            const int midi = chord.tones[static_cast<size_t>(kPattern[static_cast<size_t>(k)])] + 12;
            tine.Play(midi, static_cast<size_t>(bar * kStepsPerBar + 2 * k + 1) * step, 0.10f);
        }
    }
    tine.MixInto(loop);
}

} // namespace

Signal ComposeMusic() {
    const size_t step = Samples(kEighth);
    Signal loop(step * kStepsPerBar * kBars, 0.0f);
    Rng rng(0x5EED);
    AddMelody(loop, step, rng);
    AddHarmony(loop, step);
    AddArpeggio(loop, step);
    FinishLoop(loop, 7.0f);
    return loop;
}

} // namespace content::sound
