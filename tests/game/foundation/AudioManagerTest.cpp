// The sound manager heard through the loopback mixer: the table, the loops and their volumes, the music,
// the settings, and the one-per-run rule.
#include "support/AudioProbe.h"
#include "support/EngineFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Tags.h"

#include <functional>
#include <set>

namespace {

using namespace testing_support;
using game::AudioManager;
using Sound = game::AudioManagerType::Sound;

constexpr float kAmp = 0.5f; // every test clip is a sine of this amplitude

// Each sound's test tone has its own frequency (multiples of 20 Hz, so 0.2 s windows hold whole cycles).
float Hz(Sound s) {
    return 300.0f + 60.0f * static_cast<float>(static_cast<int>(s));
}
float Hz(int hitClip) {
    return 2000.0f + 100.0f * static_cast<float>(hitClip);
}

class AudioManagerTest : public EngineFixture {
protected:
    AudioManagerTest() : mixer(Listen()) {}

    // A scene holding a sound manager whose table has every sound but `missing`, each a tone of its
    // own; the music and the three loops loop.
    void LoadSoundScene(std::set<Sound> missing = {}, int hitClips = 2, float hzShift = 0.0f,
                        bool start = true) {
        LoadScene(1, "sounds", [=](engine::Scene&) {
            auto* manager = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
            for (int i = 0; i < game::AudioManagerType::kSoundCount; ++i) {
                const auto name = static_cast<Sound>(i);
                if (missing.count(name)) continue;
                game::AudioManagerType entry;
                entry.name = name;
                entry.clip = ToneClip(std::string(game::AudioManagerType::NameOf(name)), Hz(name) + hzShift,
                                      1.0f, kAmp);
                entry.loop = name == Sound::BackgroundMusic || name == Sound::EngineWork ||
                             name == Sound::VacuumPump || name == Sound::DrillHammerWork;
                entry.volume = name == Sound::Purchase ? 0.8f : 1.0f;
                manager->sounds.push_back(entry);
            }
            for (int i = 0; i < hitClips; ++i) {
                manager->soundsHitGround.push_back(ToneClip("hit", Hz(i), 1.0f, kAmp));
                manager->soundsHitGroundDestroy.push_back(ToneClip("crumble", Hz(i), 1.0f, kAmp));
            }
        });
        if (start) Frames(1); // the manager starts
    }
    AudioManager& manager() { return *AudioManager::Instance; }
    // Ends the run's manager, so that the next scene's is the one in use.
    void DropManager() {
        engine::Destroy(AudioManager::Instance->gameObject());
        Frames(1);
    }

    std::vector<float> Hear(double seconds) {
        mixer.TakeCapture();
        Seconds(seconds);
        return mixer.TakeCapture();
    }
    // The level of a tone over the last 0.2 s of `heard`.
    float Level(const std::vector<float>& heard, float hz) {
        const size_t window = static_cast<size_t>(0.2 * mixer.sampleRate());
        return ToneLevel(heard, hz, mixer.sampleRate(), heard.size() > window ? heard.size() - window : 0);
    }

    engine::AudioSystem& mixer;
};

TEST_F(AudioManagerTest, TableSoundsPlayOnceOnTheirSourcesAtTheirVolumesAndOverlap) {
    engine::PlayerPrefs::SetInt(game::Tags::Music, 0);
    LoadSoundScene();
    manager().Play(Sound::Purchase);
    std::vector<float> heard = Hear(0.4);
    EXPECT_NEAR(Level(heard, Hz(Sound::Purchase)), 0.8f * kAmp, 0.02f);
    // A second play overlaps the first: both copies sound, in step by 0.4 s.
    manager().Play(Sound::Purchase);
    manager().Play("OpenBox");
    heard = Hear(0.4);
    EXPECT_GT(Level(heard, Hz(Sound::Purchase)), 0.1f);
    EXPECT_NEAR(Level(heard, Hz(Sound::OpenBox)), kAmp, 0.02f);
    heard = Hear(1.2);
    EXPECT_LT(Rms(heard, heard.size() - 4410), 1e-4f) << "one-shots end with their clips";
    // The click, and the give-ore tick on its own source at half volume.
    manager().PlayClick();
    manager().PlayGiveOre();
    heard = Hear(0.4);
    EXPECT_NEAR(Level(heard, Hz(Sound::BtnClick)), kAmp, 0.02f);
    EXPECT_NEAR(Level(heard, Hz(Sound::GiveOre)), 0.5f * kAmp, 0.02f);
}

TEST_F(AudioManagerTest, MissingEntriesAndSourcesLogTheirWarningsAndNothingElseHappens) {
    LoadSoundScene({Sound::Sale, Sound::BtnClick, Sound::BackgroundMusic});
    ClearLog();
    struct Case {
        std::function<void(AudioManager&)> call;
        const char* warning;
    };
    const Case cases[] = {
        {[](AudioManager& m) { m.Play(Sound::Sale); }, "Sound: Sale not found!"},
        {[](AudioManager& m) { m.Play("Boom"); }, "Sound: Boom not found!"},
        {[](AudioManager& m) { m.PlayClick(); }, "Sound: AudioManager not found!"},
        {[](AudioManager& m) { m.PlayOrPauseBgMusic(true); }, "Sound: AudioManager not found!"},
        {[](AudioManager& m) { m.ChangeBackgroundMusicVolume(0.5f); }, "Sound: Background Music not found!"},
    };
    for (const Case& c : cases) {
        ClearLog();
        c.call(manager());
        EXPECT_EQ(CountLogged(c.warning), 1) << c.warning;
    }
    EXPECT_LT(Rms(Hear(0.3)), 1e-4f);

    // The manager's own sources are made at its start: before it, the loops and the tick warn.
    DropManager();
    LoadSoundScene({}, 2, 0.0f, false);
    AudioManager& early = manager();
    ClearLog();
    early.PlayGiveOre();
    early.PlayOrStopVacuumPumb(true);
    early.PlayOrStopDrillHammer(true, 1.0f);
    early.PlayRandomHitGround();
    early.PlayEngineIdle(true, true); // no engine source: nothing at all
    EXPECT_EQ(CountLogged("Sound: Give Ore not found!"), 1);
    EXPECT_EQ(CountLogged("Sound: AudioManager not found!"), 2);
    EXPECT_EQ(CountLogged("Sound: Step not found!"), 1);
}

TEST_F(AudioManagerTest, SoundSetOffSilencesEveryEffectButNotTheMusic) {
    engine::PlayerPrefs::SetInt(game::Tags::Sound, 0);
    LoadSoundScene();
    EXPECT_FALSE(manager().isSoundOn);
    AudioManager& m = manager();
    m.Play(Sound::Purchase);
    m.Play("Sale");
    m.PlayClick();
    m.PlayGiveOre();
    m.PlayRandomHitGround();
    m.PlayRandomHitGroundDestroy();
    m.PlayEngineIdle(true, true);
    m.PlayOrStopVacuumPumb(true);
    m.ChangeVacuumVolume(0.25f);
    m.PlayOrStopDrillHammer(true, 1.0f);
    const std::vector<float> heard = Hear(1.0);
    // Only the music, at its 0.25: the mix is one tone of that level.
    EXPECT_NEAR(Level(heard, Hz(Sound::BackgroundMusic)), 0.25f * kAmp, 0.01f);
    EXPECT_NEAR(Rms(heard, heard.size() / 2), 0.25f * kAmp / 1.41421356f, 0.005f);
    EXPECT_FALSE(m.carEngine->isPlaying());
    EXPECT_FALSE(m.vacuumPumb->isPlaying());
    EXPECT_FALSE(m.drillHammer->isPlaying());
}

TEST_F(AudioManagerTest, MusicOffAtStartStaysOffUntilTurnedOnThenPlaysAtAQuarter) {
    engine::PlayerPrefs::SetInt(game::Tags::Music, 0);
    LoadSoundScene();
    EXPECT_FALSE(manager().isMusicOn);
    EXPECT_LT(Rms(Hear(0.5)), 1e-4f);
    manager().PlayOrPauseBgMusic(true);
    std::vector<float> heard = Hear(0.5);
    EXPECT_NEAR(Level(heard, Hz(Sound::BackgroundMusic)), 0.25f * kAmp, 0.01f);
    // Paused, it is silent; played again it goes on; the volume change scales the entry's own.
    manager().PlayOrPauseBgMusic(false);
    EXPECT_LT(Rms(Hear(0.3)), 1e-4f);
    manager().PlayOrPauseBgMusic(true);
    manager().ChangeBackgroundMusicVolume(0.5f);
    heard = Hear(0.5);
    EXPECT_NEAR(Level(heard, Hz(Sound::BackgroundMusic)), 0.5f * kAmp, 0.01f);
}

TEST_F(AudioManagerTest, TheEngineStartsUpThenLoopsHalfASecondLaterAndItsVolumeIsCappedAtAHalf) {
    engine::PlayerPrefs::SetInt(game::Tags::Music, 0);
    LoadSoundScene();
    AudioManager& m = manager();
    m.PlayEngineIdle(true, true);
    std::vector<float> heard = Hear(0.4);
    // The start-up sound at once, at 0.25 and pitch 1.5; the loop not yet.
    EXPECT_NEAR(Level(heard, 1.5f * Hz(Sound::CarStartup)), 0.25f * kAmp, 0.01f);
    EXPECT_LT(Level(heard, 1.25f * Hz(Sound::EngineWork)), 0.005f);
    heard = Hear(1.0);
    EXPECT_NEAR(Level(heard, 1.25f * Hz(Sound::EngineWork)), 0.25f * kAmp, 0.01f);
    EXPECT_TRUE(m.carEngine->loop);
    // Louder asked, 0.5 given; quieter and negative follow (negative is silence).
    for (auto [asked, heardVolume] : {std::pair{0.9f, 0.5f}, {0.3f, 0.3f}, {-0.4f, 0.0f}}) {
        m.ChangeEngineVolume(asked);
        heard = Hear(0.4);
        EXPECT_NEAR(Level(heard, 1.25f * Hz(Sound::EngineWork)), heardVolume * kAmp, 0.01f)
            << "asked " << asked;
    }
    m.PlayEngineIdle(false, true);
    EXPECT_FALSE(m.carEngine->isPlaying());
    EXPECT_LT(Rms(Hear(0.3)), 1e-4f);
}

TEST_F(AudioManagerTest, AVacuumLoopStartedAloneIsSilentUntilItsVolumeRises) {
    engine::PlayerPrefs::SetInt(game::Tags::Music, 0);
    LoadSoundScene();
    AudioManager& m = manager();
    m.PlayOrStopVacuumPumb(true);
    EXPECT_TRUE(m.vacuumPumb->isPlaying());
    EXPECT_LT(Rms(Hear(0.5)), 1e-4f);
    m.ChangeVacuumVolume(0.25f);
    std::vector<float> heard = Hear(1.5); // longer than the clip: it loops
    EXPECT_NEAR(Level(heard, 1.25f * Hz(Sound::VacuumPump)), 0.25f * kAmp, 0.01f);
    // Asking again while it runs does not restart it, but sets it silent again.
    const float at = m.vacuumPumb->time();
    m.PlayOrStopVacuumPumb(true);
    EXPECT_GE(m.vacuumPumb->time(), at);
    EXPECT_LT(Rms(Hear(0.3), 441), 1e-4f); // after the mixer's few-millisecond fade
    m.PlayOrStopVacuumPumb(false);
    EXPECT_FALSE(m.vacuumPumb->isPlaying());
}

TEST_F(AudioManagerTest, TheJackhammerLoopsAtHalfVolumeAndFollowsItsSpeedWhileRunning) {
    engine::PlayerPrefs::SetInt(game::Tags::Music, 0);
    LoadSoundScene();
    AudioManager& m = manager();
    m.PlayOrStopDrillHammer(true, 0.8f);
    std::vector<float> heard = Hear(0.5);
    EXPECT_NEAR(Level(heard, 0.8f * Hz(Sound::DrillHammerWork)), 0.5f * kAmp, 0.01f);
    m.PlayOrStopDrillHammer(true, 1.2f);
    heard = Hear(0.5);
    EXPECT_NEAR(Level(heard, 1.2f * Hz(Sound::DrillHammerWork)), 0.5f * kAmp, 0.01f);
    m.PlayOrStopDrillHammer(false, 0.75f);
    EXPECT_LT(Rms(Hear(0.3)), 1e-4f);
}

TEST_F(AudioManagerTest, GroundHitsPickFromTheirListsAtTheirVolumeAndPitch) {
    engine::PlayerPrefs::SetInt(game::Tags::Music, 0);
    LoadSoundScene({}, 1);
    AudioManager& m = manager();
    // One clip in the list: always that one, at 0.75 and pitch 1.5 (1.25 for the crumble).
    for (int i = 0; i < 3; ++i) {
        m.PlayRandomHitGround();
        std::vector<float> heard = Hear(0.25);
        EXPECT_NEAR(Level(heard, 1.5f * Hz(0)), 0.75f * kAmp, 0.02f);
        m.hitGground->Stop();
    }
    m.PlayRandomHitGroundDestroy();
    EXPECT_NEAR(Level(Hear(0.25), 1.25f * Hz(0)), 0.75f * kAmp, 0.02f);

    // With three clips each is picked; with none, the warning.
    DropManager();
    LoadSoundScene({}, 3);
    std::set<int> picked;
    for (int i = 0; i < 40; ++i) {
        manager().PlayRandomHitGround();
        const std::vector<float> heard = Hear(0.2);
        for (int c = 0; c < 3; ++c)
            if (Level(heard, 1.5f * Hz(c)) > 0.3f * kAmp) picked.insert(c);
        manager().hitGground->Stop();
    }
    EXPECT_EQ(picked.size(), 3u);
    DropManager();
    LoadSoundScene({}, 0);
    ClearLog();
    manager().PlayRandomHitGround();
    manager().PlayRandomHitGroundDestroy();
    EXPECT_EQ(CountLogged("Sound: Step not found!"), 2);
}

TEST_F(AudioManagerTest, SwitchingSoundEffectsOffSilencesTheRunningLoopsAndOnDoesNotRestartThem) {
    LoadSoundScene();
    AudioManager& m = manager();
    m.PlayOrStopVacuumPumb(true);
    m.ChangeVacuumVolume(0.25f);
    m.PlayOrStopDrillHammer(true, 1.0f);
    m.PlayEngineIdle(true, false);
    Hear(1.0);
    m.ChangeSoundStatus(false);
    std::vector<float> heard = Hear(0.5);
    for (Sound loop : {Sound::VacuumPump, Sound::DrillHammerWork, Sound::EngineWork})
        EXPECT_LT(Level(heard, 1.25f * Hz(loop)), 0.002f);
    EXPECT_NEAR(Level(heard, Hz(Sound::BackgroundMusic)), 0.25f * kAmp, 0.01f)
        << "the music is not an effect";
    // The owners' stop requests find nothing to stop; switching back on waits for them to start again.
    m.PlayOrStopVacuumPumb(false);
    m.ChangeSoundStatus(true);
    EXPECT_FALSE(m.drillHammer->isPlaying());
    m.PlayOrStopDrillHammer(true, 1.0f);
    EXPECT_NEAR(Level(Hear(0.4), Hz(Sound::DrillHammerWork)), 0.5f * kAmp, 0.01f);
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItselfAndTheFirstPlaysOn) {
    LoadSoundScene();
    AudioManager* first = AudioManager::Instance;
    first->PlayOrStopDrillHammer(true, 1.0f);
    Hear(0.3);
    // The next scene brings its own manager, with other tones; it is gone by the next frame.
    LoadSoundScene({}, 2, 10.0f);
    EXPECT_EQ(AudioManager::Instance, first);
    int managers = 0;
    for (const auto& scene : engine().scenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            managers += root->GetComponent<AudioManager>() != nullptr;
    EXPECT_EQ(managers, 1);
    // The music and the hammer went on through the load, on the first manager's tones.
    std::vector<float> heard = Hear(0.5);
    EXPECT_NEAR(Level(heard, Hz(Sound::BackgroundMusic)), 0.25f * kAmp, 0.01f);
    EXPECT_NEAR(Level(heard, Hz(Sound::DrillHammerWork)), 0.5f * kAmp, 0.01f);
    first->Play(Sound::Purchase);
    heard = Hear(0.3);
    EXPECT_GT(Level(heard, Hz(Sound::Purchase)), 0.7f * kAmp);
    EXPECT_LT(Level(heard, Hz(Sound::Purchase) + 10.0f), 0.1f * kAmp);
}

} // namespace
