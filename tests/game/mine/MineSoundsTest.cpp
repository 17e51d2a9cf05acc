// The mine's sounds on the real scene, heard through the loopback mixer: the pause panel's settings, the
// digging, the vacuum's fading loop, the jackhammer, the cart, and the pause screen.
#include "support/AudioProbe.h"
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Tags.h"
#include "game/mine/CarController.h"
#include "game/mine/Jackhammer.h"
#include "game/mine/VacuumPump.h"

#include <gtest/gtest.h>

namespace {

using engine::PlayerPrefs;
using game::AudioManager;
using Sound = game::AudioManagerType::Sound;

// Where the tests put the finger down to work a tool; the drill, vacuum and jackhammer tests all
// press here.
constexpr engine::Vector2 kPlay{540, 900};

// Fixture that joins the real mine scene to a mixer whose output can be captured. Tests either
// read the state of the manager's audio sources or measure the loudness of what was mixed. Enter
// has to run before the sound helpers are used, since they go through AudioManager::Instance.
class MineSoundsTest : public testing_support::GameFixture {
protected:
    // The mixer is obtained while the fixture is being constructed, so it is in place before a
    // test enters a scene.
    MineSoundsTest() : mixer(testing_support::Listen()) {}
    // The music setting is stored before the scene loads because the manager reads its settings as
    // it starts. Music is off by default, which leaves effects as what the loudness checks
    // measure.
    void Enter(bool music = false) {
        PlayerPrefs::SetInt(game::Tags::Music, music ? 1 : 0);
        EnterMineScene();
        ASSERT_NE(AudioManager::Instance, nullptr);
    }
    AudioManager& sound() { return *AudioManager::Instance; }
    engine::AudioSource* Music() { return sound().Find(Sound::BackgroundMusic)->source; }
    // The first TakeCapture throws away whatever was mixed before the call, so the samples
    // returned cover just the given span. Some tests ignore them and use this to let time pass.
    std::vector<float> Hear(double seconds) {
        mixer.TakeCapture();
        Seconds(seconds);
        return mixer.TakeCapture();
    }
    engine::AudioSystem& mixer;
};

TEST_F(MineSoundsTest, TheSettingsTogglesStoreZeroAndOneAndSwitchEffectsAndMusic) {
    Enter(true);
    EXPECT_TRUE(Music()->isPlaying()) << "the music plays from the start";
    ASSERT_TRUE(TapButton("btnPause"));
    // These image pointers serve for all the taps below, as the scene stays loaded. After the
    // reload at the end the icon is looked up again.
    auto* soundIcon = Named("btnSoundIcon")->GetComponent<engine::Image>();
    auto* musicIcon = Named("btnMusicIcon")->GetComponent<engine::Image>();
    EXPECT_EQ(soundIcon->sprite, "icon_sound_on");
    EXPECT_EQ(musicIcon->sprite, "icon_music_on");

    ASSERT_TRUE(TapButton("btnSound"));
    // The default of -1 tells a stored 0 apart from a setting that was not written at all.
    EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::Sound, -1), 0);
    EXPECT_EQ(soundIcon->sprite, "icon_sound_off");
    EXPECT_FALSE(sound().isSoundOn);
    ASSERT_TRUE(TapButton("btnSound"));
    EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::Sound, -1), 1);
    EXPECT_EQ(soundIcon->sprite, "icon_sound_on");
    EXPECT_TRUE(sound().isSoundOn);

    ASSERT_TRUE(TapButton("btnMusic"));
    EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::Music, -1), 0);
    EXPECT_EQ(musicIcon->sprite, "icon_music_off");
    EXPECT_FALSE(Music()->isPlaying());
    ASSERT_TRUE(TapButton("btnMusic"));
    EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::Music, -1), 1);
    // The pause panel is still open here: isPlaying tells that the source has been started, even
    // while the listener holds its playback.
    EXPECT_TRUE(Music()->isPlaying());

    // The panel reads the stored settings when it starts: the next visit shows them.
    PlayerPrefs::SetInt(game::Tags::Sound, 0);
    EnterMineScene();
    ASSERT_TRUE(TapButton("btnPause"));
    Frames(1);
    EXPECT_EQ(Named("btnSoundIcon")->GetComponent<engine::Image>()->sprite, "icon_sound_off");
}

TEST_F(MineSoundsTest, ThePauseScreenHoldsTheMusicButItsButtonsStillClick) {
    Enter(true);
    // Moves the music on from its beginning, so the position compared below is one reached by real
    // playback.
    Hear(0.5);
    ASSERT_TRUE(TapButton("btnPause"));
    EXPECT_TRUE(engine::AudioListener::pause());
    const float at = Music()->time();
    Hear(0.5);
    EXPECT_FLOAT_EQ(Music()->time(), at) << "the music waits on the pause screen";
    {
        engine::AudioSource* click = sound().Find(Sound::BtnClick)->source;
        // This tap switches the effects off, yet its own click must still sound. The second tap at
        // the end of the block puts the setting back.
        ASSERT_TRUE(TapButton("btnSound"));
        EXPECT_TRUE(click->isPlaying());
        // The window is short because Rms averages over all of it: a brief click in a long stretch
        // of silence would sink below the threshold. The music is held, so it cannot supply the
        // level.
        EXPECT_GT(testing_support::Rms(Hear(0.03)), 0.002f) << "the click is heard while paused";
        ASSERT_TRUE(TapButton("btnSound"));
    }
    ASSERT_TRUE(TapButton("btnContinue"));
    Hear(0.3);
    EXPECT_GT(Music()->time(), at);
}

TEST_F(MineSoundsTest, LeavingForTheMenuFromThePauseScreenLetsTheMusicGoOn) {
    Enter(true);
    ASSERT_TRUE(TapButton("btnPause"));
    ASSERT_TRUE(TapButton("btnMenu"));
    // Gives the menu time to load; the assert after it makes sure the music is then measured in
    // the menu and not in the mine.
    Seconds(1.0);
    ASSERT_EQ(ActiveScene(), content::kMenuScene);
    // The listener's pause is not tied to a scene, so leaving from the pause screen has to lift it
    // or the music would stay frozen in the menu.
    EXPECT_FALSE(engine::AudioListener::pause());
    const float at = Music()->time();
    Seconds(0.5);
    EXPECT_GT(Music()->time(), at) << "the run's music plays on in the menu";
}

TEST_F(MineSoundsTest, ReloadingTheMineKeepsTheFirstSoundManagerQuietly) {
    Enter(true);
    AudioManager* first = AudioManager::Instance;
    // Empties the log so that the count below covers the reload alone.
    ClearLog();
    // The reloaded scene brings a second sound manager, which removes itself as it wakes.
    EnterMineScene();
    // The same pointer as before means the newcomer did not take over Instance, so the music
    // source found through it is still the one that was playing.
    EXPECT_EQ(AudioManager::Instance, first);
    EXPECT_EQ(CountLogged("Sound: AudioManager not found!"), 0);
    EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(MineSoundsTest, DiggingHitsTheGroundAndEffectsOffKeepsTheMineSilent) {
    Enter();
    Press(kPlay);
    // Captures three seconds with the finger held. Enter left the music off, so the level comes
    // from the effects.
    std::vector<float> heard = Hear(3.0);
    Release();
    EXPECT_GT(testing_support::Rms(heard), 0.002f) << "the drill's hits and crumbles are heard";

    PlayerPrefs::SetInt(game::Tags::Sound, 0);
    EnterMineScene(); // the run's manager reads the setting only at its start: switch it as the panel does
    sound().ChangeSoundStatus(false);
    Press(kPlay);
    heard = Hear(3.0);
    Release();
    // The limit is twenty times lower than the one the audible dig had to pass, so faint leftovers
    // of the effects would fail here.
    EXPECT_LT(testing_support::Rms(heard), 1e-4f);
}

TEST_F(MineSoundsTest, TheVacuumLoopRisesWhileHeldFadesWhenLetGoAndStopsWithTheTool) {
    Enter();
    ASSERT_TRUE(TapButton("vacuumBtn"));
    engine::AudioSource* pump = sound().vacuumPumb;
    Press(kPlay);
    // Long enough for the loop to climb to its full volume of 0.125, which the next checks expect
    // along with the raised pitch.
    Seconds(2.0);
    EXPECT_TRUE(pump->isPlaying());
    EXPECT_NEAR(pump->volume, 0.125f, 0.003f);
    EXPECT_FLOAT_EQ(pump->pitch, 1.25f);
    Release();
    // Together with the next wait this brackets the fade: still playing but quieter 0.4 seconds
    // after the release, stopped by 0.5.
    Seconds(0.4);
    EXPECT_TRUE(pump->isPlaying()) << "it fades";
    EXPECT_LT(pump->volume, 0.125f);
    Seconds(0.1);
    EXPECT_FALSE(pump->isPlaying()) << "and stops once the ramp is under 0.05";

    // Putting the vacuum away mid-suction stops it at once.
    Press(kPlay);
    Seconds(1.0);
    EXPECT_TRUE(pump->isPlaying());
    Release();
    // The tool is changed straight after the release, without waiting out the fade, so the silence
    // has to come from putting the vacuum away.
    ASSERT_TRUE(TapButton("drillBtn"));
    EXPECT_FALSE(pump->isPlaying());
}

TEST_F(MineSoundsTest, TheJackhammerPumpsAtItsSpeedsPitchWhileHeld) {
    // Stored before Enter so that the jackhammer is already owned when the scene starts; a fresh
    // player's mine does not show its button.
    PlayerPrefs::SetInt(game::Tags::AvaibleDrillHammer, 1);
    Enter();
    ASSERT_TRUE(TapButton("jackHammerBtn"));
    engine::AudioSource* hammer = sound().drillHammer;
    Press(kPlay);
    Frames(2);
    EXPECT_TRUE(hammer->isPlaying());
    // The expected pitch is worked out from the hammer's current speed, so the check follows the
    // speed setting and not a fixed number.
    EXPECT_FLOAT_EQ(hammer->pitch, game::Jackhammer::SoundPitch(game::Jackhammer::Instance->speedEngine));
    EXPECT_FLOAT_EQ(hammer->volume, 0.5f);
    Release();
    // One frame is enough: the hammer cuts off on release, where the vacuum fades.
    Frames(1);
    EXPECT_FALSE(hammer->isPlaying());
    // Another tool while pumping stops it too.
    Press(kPlay);
    Frames(2);
    Release();
    Press(kPlay);
    Frames(2);
    // Tapped without releasing the press first, so the stop must come from the change of tool and
    // not from the finger lifting.
    ASSERT_TRUE(TapButton("vacuumBtn"));
    EXPECT_FALSE(hammer->isPlaying());
    Release();
}

TEST_F(MineSoundsTest, AFullCartStartsItsEngineSellsWithAChimeAndFallsQuietBack) {
    Enter();
    game::CarController& car = *game::CarController::Instance;
    engine::AudioSource* sale = sound().Find(Sound::Sale)->source;
    car.Sale("Dirt", nullptr);
    EXPECT_TRUE(sale->isPlaying()) << "the cart is close to the camera";
    // Starts at 1 because the sale above already counts. With room for 3, say, it runs twice and
    // makes three sales in all, which fills the cart and sends it off.
    for (int i = 1; i < car.maxCountOre; ++i)
        car.Sale("Dirt", nullptr);
    engine::AudioSource* engineLoop = sound().carEngine;
    EXPECT_TRUE(sound().Find(Sound::CarStartup)->source->isPlaying()) << "it starts up close by";
    // Leaves the startup sound time to give way to the running engine's loop.
    Seconds(0.6);
    EXPECT_TRUE(engineLoop->isPlaying());
    EXPECT_FLOAT_EQ(engineLoop->pitch, 1.25f);
    // Driving off, its engine fades with the distance from the camera, never above 0.5.
    float loudest = 0.0f, quietest = 1.0f;
    // Samples the volume after each of 600 frames, ten seconds at sixty a second, so that neither
    // the peak nor the low point of the drive slips between two readings.
    for (int i = 0; i < 10 * 60; ++i) {
        Frames(1);
        loudest = std::max(loudest, engineLoop->volume);
        quietest = std::min(quietest, engineLoop->volume);
    }
    // Equality checks both sides: the engine does reach 0.5 close by and at no sampled frame goes
    // above it.
    EXPECT_FLOAT_EQ(loudest, 0.5f);
    // The volume is not held at zero as the cart moves away, so a negative reading is the sign
    // that it went out of hearing.
    EXPECT_LT(quietest, 0.0f) << "out of hearing once 5 away";
    // Back at the loading spot the engine stops.
    Seconds(12.0);
    EXPECT_FALSE(car.moveCar);
    EXPECT_FALSE(engineLoop->isPlaying());
}

} // namespace
