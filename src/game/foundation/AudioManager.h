#pragma once
// AudioManager: every game sound goes through it. One lives from the first scene that holds it to the end
// of the run (later copies destroy themselves at creation), reachable through Instance; callers skip the
// call when there is none.
//
// It plays the table's entries by name, picks random ground hits, runs the three loops (the cart's
// engine, the vacuum pump and the jackhammer) and the give-ore tick on sources of their own, and plays
// the background music. Sound effects and music are switched by the player's settings "Sound" and
// "Music" (1 = on), read at start.
//
// Switching sound effects off (ChangeSoundStatus(false)) stops the running loops at once: a loop never
// drones on with effects off, and the owners' later stop requests have nothing left to stop. Stop
// requests are carried out whatever the setting; start requests and volume changes are ignored while
// effects are off. Loops come back when their owners next start them.

#include "engine/core/Component.h"
#include "game/foundation/AudioManagerType.h"

#include <memory>
#include <random>
#include <string_view>
#include <vector>

namespace game {

class AudioManager : public engine::Component {
public:
    using Sound = AudioManagerType::Sound;

    static inline AudioManager* Instance = nullptr;

    // --- set up by the scene ---
    std::vector<AudioManagerType> sounds;
    std::vector<std::shared_ptr<engine::AudioClip>> soundsHitGround;        // digging hits on dirt
    std::vector<std::shared_ptr<engine::AudioClip>> soundsHitGroundDestroy; // a dirt tile crumbling

    // --- made at start ---
    engine::AudioSource* hitGground = nullptr;
    engine::AudioSource* hitGgroundDestroy = nullptr;
    engine::AudioSource* carEngine = nullptr;
    engine::AudioSource* vacuumPumb = nullptr;
    engine::AudioSource* drillHammer = nullptr;
    engine::AudioSource* giveOreSource = nullptr;

    bool isSoundOn = true;
    bool isMusicOn = true;

    // Plays the entry once on its source (plays overlap). Not for the four entries without a source.
    void Play(Sound name);
    // Restarts the entry whose member name is `name` on its source, with the source's own clip.
    void Play(std::string_view name);
    void PlayClick();
    void PlayGiveOre();
    void PlayRandomHitGround();
    void PlayRandomHitGroundDestroy();

    // Starts (after 0.5 s; with isStartEngine the start-up sound at once) or stops the engine loop.
    void PlayEngineIdle(bool status, bool isStartEngine);
    // The engine loop's volume, never above 0.5.
    void ChangeEngineVolume(float vol);
    // Starts the vacuum loop silent (ChangeVacuumVolume raises it) or stops it.
    void PlayOrStopVacuumPumb(bool status);
    void ChangeVacuumVolume(float vol);
    // Starts or stops the jackhammer loop; `speed` is its pitch, also for a loop already running.
    void PlayOrStopDrillHammer(bool status, float speed);

    void PlayOrPauseBgMusic(bool isPlay);
    void ChangeBackgroundMusicVolume(float volume);

    // Sound effects on or off; off stops the running loops.
    void ChangeSoundStatus(bool enable);

    // The first entry with this name, or nullptr.
    AudioManagerType* Find(Sound name);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AudioManagerType* Find(std::string_view name);
    void PlayRandom(engine::AudioSource* source, const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                    float pitch);
    void WarnNotFound(std::string_view what) const;
    // Starts (status true; when not already running) or stops one of the manager's loops.
    void RunLoop(engine::AudioSource* loop, bool status, float volume, float pitch);
    engine::AudioSource* MakeSource(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    std::shared_ptr<engine::AudioClip> ClipOf(Sound name);

    // The hit picks draw from a generator of their own, so a run's game randomness is the same with
    // sound effects on or off.
    std::minstd_rand hitPicks_{20261223u};
};

} // namespace game
