// Sources while nothing is mixed (a headless run that records no sound): every play, pause, loop, end
// and delayed start must happen on the same frame, at the same place in the clip, as in the mixer, and a
// source must carry on where it was when the mixing starts.
#include "support/AudioProbe.h"
#include "support/EngineFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <map>
#include <sstream>

namespace {

using namespace testing_support;
using engine::AudioSource;
using engine::AudioSystem;

// A little play of one source (and its shots) frame by frame: what to do on which frame.
struct Play {
    const char* name;
    int frames;
    std::map<int, std::function<void(AudioSource&)>> at;
    float pitch = 1.0f;
    bool loop = false;
    int clipRate = 44100;
};

class QuietVoicesTest : public EngineFixture {
protected:
    ~QuietVoicesTest() override { engine::AudioListener::SetPause(false); }

    AudioSystem& mixer() { return engine().GetSystem<AudioSystem>(); }

    // Runs the play on a new source and writes down, every frame, whether it plays and where it is.
    std::string Run(const Play& play) {
        AudioSource* source = engine::GameObject::Create(play.name)->AddComponent<AudioSource>();
        source->clip = ToneClip("tone", 441.0f, 0.25f, 0.5f, play.clipRate);
        source->pitch = play.pitch;
        source->loop = play.loop;
        std::ostringstream out;
        for (int f = 0; f < play.frames; ++f) {
            if (auto it = play.at.find(f); it != play.at.end()) it->second(*source);
            Frames(1);
            out << f << ":" << source->isPlaying() << "@" << source->time() << " ";
        }
        engine::AudioListener::SetPause(false);
        engine::Destroy(source->gameObject());
        Frames(1);
        return out.str();
    }
};

const auto kPlay = [](AudioSource& s) { s.Play(); };

TEST_F(QuietVoicesTest, EveryChangeComesOnTheSameFrameAndPlaceAsInTheMixer) {
    const auto shot = ToneClip("shot", 882.0f, 0.1f);
    const Play plays[] = {
        {"once to the end", 25, {{2, kPlay}}},
        {"faster", 25, {{0, kPlay}}, 1.5f},
        {"a pitch the mixer rounds", 25, {{0, kPlay}}, 1.3f},
        {"a loop of another rate at a pitch the mixer rounds", 60, {{0, kPlay}}, 0.77f, true, 22050},
        {"a clip of half the rate at double speed", 25, {{1, kPlay}}, 2.0f, false, 22050},
        {"a loop, stopped", 45, {{0, kPlay}, {40, [](AudioSource& s) { s.Stop(); }}}, 0.75f, true},
        {"paused and taken up again",
         40,
         {{0, kPlay}, {5, [](AudioSource& s) { s.Pause(); }}, {20, [](AudioSource& s) { s.UnPause(); }}}},
        {"played again while playing", 30, {{0, kPlay}, {10, kPlay}}},
        {"a delayed start", 40, {{3, [](AudioSource& s) { s.PlayDelayed(0.2f); }}}},
        {"shots over the clip",
         30,
         {{0, kPlay},
          {1, [shot](AudioSource& s) { s.PlayOneShot(shot); }},
          {4, [shot](AudioSource& s) { s.PlayOneShot(shot, 0.5f); }}}},
        {"held by the listener's pause",
         40,
         {{0, kPlay},
          {6, [](AudioSource&) { engine::AudioListener::SetPause(true); }},
          {9, kPlay},
          {22, [](AudioSource&) { engine::AudioListener::SetPause(false); }}}},
    };
    // First with nothing mixed, then in the mixer (a fresh loopback that keeps what it mixes).
    std::vector<std::string> quiet;
    ASSERT_FALSE(mixer().mixing());
    for (const Play& play : plays)
        quiet.push_back(Run(play));
    ASSERT_FALSE(mixer().mixing()) << "nothing asked for the samples";
    mixer().OpenLoopback();
    mixer().StartCapture();
    ASSERT_TRUE(mixer().mixing());
    for (size_t i = 0; i < std::size(plays); ++i)
        EXPECT_EQ(quiet[i], Run(plays[i])) << plays[i].name;
}

TEST_F(QuietVoicesTest, WhenTheMixingStartsASourceSoundsOnFromWhereItWas) {
    AudioSource* loop = engine::GameObject::Create("loop")->AddComponent<AudioSource>();
    loop->clip = ToneClip("tone", 441.0f, 1.0f);
    loop->loop = true;
    AudioSource* held = engine::GameObject::Create("held")->AddComponent<AudioSource>();
    held->clip = ToneClip("other", 882.0f, 3.0f);
    loop->Play();
    held->Play();
    Seconds(1.5);
    held->Pause();
    const float heldAt = held->time();
    const float loopAt = loop->time();
    EXPECT_NEAR(loopAt, 0.5f, 0.02f) << "the loop went round once";

    AudioSystem& m = Listen();
    ASSERT_TRUE(m.mixing());
    EXPECT_NEAR(loop->time(), loopAt, 1e-4f);
    EXPECT_FLOAT_EQ(held->time(), heldAt);
    m.TakeCapture();
    Seconds(0.2);
    const std::vector<float> heard = m.TakeCapture();
    EXPECT_NEAR(ToneLevel(heard, 441.0f, m.sampleRate()), 0.5f, 0.03f) << "the loop sounds";
    EXPECT_LT(ToneLevel(heard, 882.0f, m.sampleRate()), 0.01f) << "the paused one stays silent";
    EXPECT_NEAR(loop->time(), loopAt + 0.2f, 0.02f);
    held->UnPause();
    Seconds(0.2);
    EXPECT_NEAR(ToneLevel(m.TakeCapture(), 882.0f, m.sampleRate()), 0.5f, 0.03f) << "taken up again";
    EXPECT_NEAR(held->time(), heldAt + 0.2f, 0.02f);
}

} // namespace
