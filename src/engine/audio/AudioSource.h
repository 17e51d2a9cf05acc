#pragma once
// AudioSource: plays clips. Sounds are not placed in space: every source is heard the same wherever its
// object is, and the game's time scale does not touch them (they run on real time).
//
// - `clip`, `volume` (0 to 1), `pitch` (speed and pitch together; 1 = as recorded, kept within
//   0.05 to 8) and `loop` are plain fields; a change reaches the mixer by the end of the frame (and at
//   once for the source being played).
// - Play() starts `clip` from its beginning (a restart when it was playing, and it drops a pending
//   delayed start). PlayDelayed(s) does the same after s seconds of real time; isPlaying() is already
//   true while it waits. PlayOneShot(clip, scale) plays a clip once over whatever the source plays: shots
//   overlap each other and the main clip, at the source's volume times `scale` and its pitch (both
//   followed while they play), up to kMaxShots at once (a further shot replaces the oldest).
// - Pause() holds the main clip and every shot where they are; UnPause() goes on from there. Stop()
//   ends everything, pending delayed start included.
// - isPlaying(): the main clip or a shot is sounding, or a delayed start waits, or they are held by the
//   listener's pause (they will go on). False once stopped, finished or paused with Pause().
// - ignoreListenerVolume: the listener's master volume does not scale this source.
//   ignoreListenerPause: the listener's pause does not hold it (menu clicks on the pause screen).
// - Disabling a source, hiding its object or destroying it ends its sounds; a disabled source does not
//   play. With playOnAwake it plays `clip` every time it is enabled on an active object.
// - With no mixer at all (see AudioSystem) every call is accepted and nothing sounds.

#include "engine/core/Component.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    static constexpr int kMaxShots = 8;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Plays `clip` whenever the source becomes enabled on an active object.
    bool playOnAwake = false;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;

    void Play();
    void PlayDelayed(float seconds);
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    // Seconds into the main clip (at pitch 1), 0 when it is not sounding.
    float time() const;

    // --- the sound system's side ---
    // Pushes volume, pitch and looping to the mixer and applies the listener's pause; starts a delayed
    // play whose time has come (`now`: real seconds).
    void SyncToMixer(double now);
    // The mixer is going away: forget its voices.
    void DropVoices();
    // While the loopback mixer does not mix (see AudioSystem), the voices keep their own time: `frames`
    // output samples at `rate` go by. Any split of the same frames gives the same result.
    void KeepTime(int frames, int rate);
    // A delayed start waits (it begins at the first sync after its time).
    bool waitsToStart() const { return delayedAt_ >= 0.0; }
    // The loopback mixer starts mixing: the voices carry on in it from where their own time got them.
    void MoveToMixer();

    ~AudioSource() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class VoiceState { Stopped, Playing, Paused };
    struct Voice {
        uint32_t id = 0; // the mixer's source, 0 when none (for a quiet voice: nonzero once it exists)
        std::shared_ptr<AudioClip> clip;
        float scale = 1.0f;     // a shot's volume scale
        uint64_t startedAt = 0; // play order, to find the oldest shot
        // What the mixer was last told (negative: nothing yet).
        float gain = -1.0f;
        float pitch = -1.0f;
        int looping = -1;
        // A quiet voice stands for a mixer source while nothing mixes: its state and its place in the
        // clip (in the clip's samples) move on as a mixed one's would.
        bool quiet = false;
        VoiceState state = VoiceState::Stopped;
        int64_t position = 0; // in 1/4096 of a sample, as the mixer counts
    };
    AudioSystem* Mixer() const;
    bool EnsureVoice(Voice& voice);
    void StartVoice(Voice& voice, const std::shared_ptr<AudioClip>& what, bool looping);
    void ApplyVoice(Voice& voice, bool looping);
    bool VoiceSounding(const Voice& voice) const;
    static VoiceState StateOf(const Voice& voice);
    // Play (from the start, or on from a pause), pause (a playing voice) and stop, as the mixer does them.
    static void PlayVoice(Voice& voice);
    static void PauseVoice(Voice& voice);
    static void StopVoice(Voice& voice);
    // Calls f on every voice that has a mixer source.
    template <class F>
    void ForEachVoice(F&& f);
    // Pauses the voices that are sounding; plays on the paused ones.
    void HoldSounding();
    void ResumeHeld();
    float Gain(float scale) const;
    bool HeldByListener() const;
    void ReleaseVoices();

    Voice main_;
    std::array<Voice, kMaxShots> shots_{};
    uint64_t playCounter_ = 0;
    bool userPaused_ = false;
    bool listenerHeld_ = false; // the listener's pause holds the voices that were sounding
    double delayedAt_ = -1.0;   // real time of a pending delayed start; negative: none
    bool registered_ = false;
};

} // namespace engine
