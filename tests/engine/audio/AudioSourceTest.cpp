// Sources heard through the loopback mixer: what plays, loops, pauses, and at which pitch and gain.
#include "support/AudioProbe.h"
#include "support/EngineFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace {

using namespace testing_support;
using engine::AudioSource;
using engine::AudioSystem;

constexpr float kToneRms = 0.5f / 1.41421356f; // a 0.5 sine at gain 1

class AudioSourceTest : public EngineFixture {
protected:
    AudioSourceTest() : mixer(Listen()) {
        tone = ToneClip("tone", 441.0f, 0.5f);
        source = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->clip = tone;
    }
    ~AudioSourceTest() override {
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1.0f);
    }
    // Runs `seconds` of frames and returns what they mixed.
    std::vector<float> Hear(double seconds) {
        mixer.TakeCapture();
        Seconds(seconds);
        return mixer.TakeCapture();
    }
    AudioSystem& mixer;
    std::shared_ptr<engine::AudioClip> tone;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysTheClipOnceAtItsVolumeAndPitchThenFallsSilent) {
    EXPECT_EQ(mixer.output(), AudioSystem::Output::Loopback);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    std::vector<float> heard = Hear(0.3);
    EXPECT_NEAR(Rms(heard, 441), kToneRms, 0.01f);
    EXPECT_NEAR(Frequency(heard, mixer.sampleRate()), 441.0f, 3.0f);
    EXPECT_TRUE(source->isPlaying());
    heard = Hear(0.4);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Rms(heard, heard.size() / 2), 1e-4f);
}

TEST_F(AudioSourceTest, VolumePitchAndTheListenerVolumeShapeTheMix) {
    struct Case {
        float volume, pitch, listener;
        bool ignoreListener;
        float rms, hz;
    };
    const Case cases[] = {
        {0.25f, 1.0f, 1.0f, false, 0.25f * kToneRms, 441.0f},
        {1.0f, 1.5f, 1.0f, false, kToneRms, 661.5f},
        {0.5f, 0.75f, 1.0f, false, 0.5f * kToneRms, 330.75f},
        {1.0f, 1.0f, 0.5f, false, 0.5f * kToneRms, 441.0f},
        {1.0f, 1.0f, 0.5f, true, kToneRms, 441.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pitch " << c.pitch << " listener "
                                        << c.listener << (c.ignoreListener ? " ignored" : ""));
        engine::AudioListener::SetVolume(c.listener);
        source->volume = c.volume;
        source->pitch = c.pitch;
        source->ignoreListenerVolume = c.ignoreListener;
        source->Play();
        const std::vector<float> heard = Hear(0.2);
        EXPECT_NEAR(Rms(heard, 441), c.rms, 0.01f);
        EXPECT_NEAR(Frequency(heard, mixer.sampleRate()), c.hz, 4.0f);
        source->Stop();
    }
}

TEST_F(AudioSourceTest, ALoopGoesOnUntilStoppedAndFollowsVolumeChangesWhilePlaying) {
    source->clip = ToneClip("short", 441.0f, 0.1f);
    source->loop = true;
    source->Play();
    std::vector<float> heard = Hear(1.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(Rms(heard, 441), kToneRms, 0.01f);
    source->volume = 0.0f; // a silent loop still runs
    heard = Hear(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(Rms(heard, 441), 1e-4f);
    source->volume = 1.0f;
    source->Stop();
    heard = Hear(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Rms(heard, 441), 1e-4f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    source->Play();
    Hear(0.2);
    source->Pause();
    const float at = source->time();
    EXPECT_NEAR(at, 0.2f, 0.03f);
    EXPECT_FALSE(source->isPlaying());
    std::vector<float> heard = Hear(1.0);
    EXPECT_LT(Rms(heard, 441), 1e-4f);
    EXPECT_FLOAT_EQ(source->time(), at);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    heard = Hear(0.2);
    EXPECT_NEAR(Rms(heard, 441), kToneRms, 0.01f);
    // 0.3 s were left of the clip after the pause: it ends about 0.3 s after going on.
    Hear(0.15);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAndEachOther) {
    source->clip = ToneClip("long", 441.0f, 2.0f, 0.2f);
    source->loop = true;
    source->Play();
    // Two shots of the same tone in phase add up; the main clip goes on under them.
    const auto shot = ToneClip("shot", 441.0f, 0.3f, 0.2f);
    source->PlayOneShot(shot);
    source->PlayOneShot(shot, 0.5f);
    std::vector<float> heard = Hear(0.2);
    EXPECT_NEAR(Rms(heard, 441), 2.5f * 0.2f / 1.41421356f, 0.02f);
    heard = Hear(0.3);
    EXPECT_NEAR(Rms(heard, heard.size() / 2), 0.2f / 1.41421356f, 0.01f);
    EXPECT_TRUE(source->isPlaying());
    // More shots than voices: the oldest gives way, nothing fails.
    for (int i = 0; i < AudioSource::kMaxShots + 3; ++i)
        source->PlayOneShot(shot, 0.1f);
    Hear(0.1);
    source->Stop();
    heard = Hear(0.1);
    EXPECT_LT(Rms(heard, 441), 1e-4f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADelayedPlayWaitsItsTimeAndCountsAsPlayingMeanwhile) {
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->isPlaying());
    std::vector<float> heard = Hear(0.45);
    EXPECT_LT(Rms(heard), 1e-4f);
    EXPECT_TRUE(source->isPlaying());
    heard = Hear(0.2);
    EXPECT_GT(Rms(heard, heard.size() / 2), 0.9f * kToneRms);
    // Calling again while it plays restarts it after the delay.
    source->PlayDelayed(0.5f);
    heard = Hear(0.4);
    EXPECT_LT(Rms(heard, heard.size() / 4), 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    heard = Hear(0.3);
    EXPECT_LT(Rms(heard), 1e-4f);
}

TEST_F(AudioSourceTest, TheListenersPauseHoldsEverySourceButTheOnesThatIgnoreIt) {
    AudioSource* click = engine::GameObject::Create("click")->AddComponent<AudioSource>();
    click->clip = ToneClip("click", 441.0f, 1.0f, 0.3f);
    click->ignoreListenerPause = true;
    source->Play();
    Hear(0.1);
    engine::AudioListener::SetPause(true);
    click->Play();
    std::vector<float> heard = Hear(0.3);
    // Only the click is heard; the held source still counts as playing and keeps its place.
    EXPECT_NEAR(Rms(heard, 1470), 0.3f / 1.41421356f, 0.01f);
    EXPECT_TRUE(source->isPlaying());
    const float at = source->time();
    // A sound started during the pause waits for it to be lifted.
    AudioSource* late = engine::GameObject::Create("late")->AddComponent<AudioSource>();
    late->clip = tone;
    late->Play();
    click->Stop();
    heard = Hear(0.3);
    EXPECT_LT(Rms(heard, 1470), 1e-4f);
    EXPECT_FLOAT_EQ(source->time(), at);
    engine::AudioListener::SetPause(false);
    heard = Hear(0.2);
    EXPECT_NEAR(Rms(heard, 1470), 2.0f * kToneRms, 0.2f * kToneRms); // both, near enough in phase
    EXPECT_GT(source->time(), at);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceEndsItsSoundsAndADisabledOneDoesNotPlay) {
    source->loop = true;
    source->Play();
    Hear(0.1);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Rms(Hear(0.2), 441), 1e-4f);
    source->SetEnabled(true);
    source->Play();
    EXPECT_GT(Rms(Hear(0.2), 441), 0.9f * kToneRms);
    engine::Destroy(source->gameObject());
    EXPECT_LT(Rms(Hear(0.2), 441), 1e-4f);
}

TEST_F(AudioSourceTest, WithNoSoundCardTheGameWarnsOnceAndPlaysOnSilently) {
    ClearLog();
    EXPECT_FALSE(mixer.OpenDevice("no such sound card"));
    EXPECT_EQ(CountLogged("no sound device could be opened; the game runs silently"), 1);
    EXPECT_EQ(mixer.output(), AudioSystem::Output::Loopback);
    // Sources carry on as they would on a card.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.7);
    EXPECT_FALSE(source->isPlaying());
    // A frame renders its own share of real time and nothing more.
    mixer.StartCapture();
    Frames(60);
    EXPECT_NEAR(static_cast<double>(mixer.TakeCapture().size()), mixer.sampleRate(), 2.0);
}

// A recording to a file takes each frame's samples as they are mixed and keeps none of them itself.
TEST_F(AudioSourceTest, ACaptureToASinkHandsOverEachFramesSamplesAndKeepsNone) {
    source->Play();
    std::vector<float> heard;
    int calls = 0;
    mixer.StartCapture([&](const float* samples, size_t count) {
        heard.insert(heard.end(), samples, samples + count);
        ++calls;
    });
    Frames(60);
    EXPECT_NEAR(static_cast<double>(heard.size()), mixer.sampleRate(), 2.0);
    EXPECT_GE(calls, 59) << "frame by frame, not at the end";
    EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 0.05f) << "the clip is in it";
    EXPECT_TRUE(mixer.TakeCapture().empty());
    mixer.StopCapture();
    Frames(10);
    EXPECT_NEAR(static_cast<double>(heard.size()), mixer.sampleRate(), 2.0) << "nothing after the stop";
    EXPECT_TRUE(mixer.TakeCapture().empty());
}

} // namespace
