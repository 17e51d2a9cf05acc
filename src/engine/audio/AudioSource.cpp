// Sources: the main clip on one mixer voice, one-shots on a few more, the listener's pause and volume.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Plays one main clip and up to eight overlapping shots, each on a Voice that is either a real
// OpenAL source or, while the loopback mixer is not mixing, a quiet one that keeps its own state
// and position. Play and PlayOneShot go through StartVoice; after that SyncToMixer carries over
// field changes, the listener's pause and due delayed starts. KeepTime moves quiet voices on, and
// MoveToMixer turns them into real ones. The user's pause and the listener's pause have separate
// flags, so that lifting one does not resume what the other still holds.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 8.0f;
// The mixer steps through a clip in fixed point: 12 bits below the sample.
constexpr int kFractionBits = 12;

} // namespace

AudioSource::VoiceState AudioSource::StateOf(const Voice& voice) {
    if (voice.id == 0) return VoiceState::Stopped;
    if (voice.quiet) return voice.state;
    // Set beforehand, so a query that fails reads as stopped.
    ALint state = AL_STOPPED;
    alGetSourcei(voice.id, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped; // stopped, or never played
}

void AudioSource::PlayVoice(Voice& voice) {
    if (voice.id == 0) return;
    if (!voice.quiet) {
        alSourcePlay(voice.id);
        return;
    }
    // Playing a playing voice starts it again, as the mixer does.
    if (voice.state != VoiceState::Paused) voice.position = 0;
    voice.state = VoiceState::Playing;
}

void AudioSource::PauseVoice(Voice& voice) {
    if (voice.id == 0) return;
    if (!voice.quiet) {
        alSourcePause(voice.id);
        return;
    }
    if (voice.state == VoiceState::Playing) voice.state = VoiceState::Paused;
}

void AudioSource::StopVoice(Voice& voice) {
    if (voice.id == 0) return;
    if (!voice.quiet) {
        alSourceStop(voice.id);
        return;
    }
    voice.state = VoiceState::Stopped;
    voice.position = 0;
}

AudioSource::~AudioSource() {
    ReleaseVoices();
}

AudioSystem* AudioSource::Mixer() const {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSource::OnEnable() {
    // Registration outlasts OnDisable and ends in ReleaseVoices, so enabling the source again does
    // not register it twice.
    if (AudioSystem* mixer = Mixer(); mixer && !registered_) {
        mixer->Register(this);
        registered_ = true;
    }
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoices();
}

// Runs from both OnDestroy and the destructor; a second run finds ids of 0 and registered_ false
// and has nothing left to delete. Quiet voices are skipped because their id is a marker and not an
// OpenAL source.
void AudioSource::ReleaseVoices() {
    Engine* engine = Engine::TryCurrent();
    AudioSystem* mixer = engine ? engine->FindSystem<AudioSystem>() : nullptr;
    if (mixer) {
        if (!main_.quiet) mixer->DeleteVoice(main_.id);
        for (Voice& shot : shots_)
            if (!shot.quiet) mixer->DeleteVoice(shot.id);
        if (registered_) mixer->Unregister(this);
    }
    registered_ = false;
    DropVoices();
}

// Makes no OpenAL call: the voices are already deleted, or their context is about to go. A fresh
// Voice also has negative gain, pitch and looping, so the next mixer source is given all its
// settings anew.
void AudioSource::DropVoices() {
    main_ = Voice{};
    for (Voice& shot : shots_)
        shot = Voice{};
    delayedAt_ = -1.0;
    listenerHeld_ = false;
}

// A voice is made on first use and kept for later plays. While nothing mixes it becomes quiet, and
// its id of 1 only says that it exists. When OpenAL has no source to give, the id stays 0 and
// StartVoice drops the play.
bool AudioSource::EnsureVoice(Voice& voice) {
    if (voice.id != 0) return true;
    AudioSystem* mixer = Mixer();
    if (!mixer || !mixer->hasMixer()) return false;
    if (!mixer->mixing()) {
        voice.quiet = true;
        voice.id = 1;
        return true;
    }
    voice.quiet = false;
    voice.id = mixer->NewVoice();
    return voice.id != 0;
}

bool AudioSource::HeldByListener() const {
    return AudioListener::pause() && !ignoreListenerPause;
}

// Only the volume and the listener are limited to 1, so a scale above 1 can lift a shot over its
// source: volume 0.5, scale 2 and listener 0.8 give 0.8.
float AudioSource::Gain(float scale) const {
    const float listener = ignoreListenerVolume ? 1.0f : AudioListener::volume();
    return std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, scale) * listener;
}

void AudioSource::ApplyVoice(Voice& voice, bool looping) {
    // Only what changed goes to the mixer: this runs for every voice every frame.
    const float gain = Gain(voice.scale);
    const float speed = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (voice.quiet) {
        // Kept for KeepTime, which needs the pitch and the looping, and for MoveToMixer, which
        // hands all three to OpenAL.
        voice.gain = gain;
        voice.pitch = speed;
        voice.looping = looping;
        return;
    }
    // Neither the gain nor the speed can be negative, so the starting value of -1 differs from
    // both and a new voice gets each setting once.
    if (gain != voice.gain) alSourcef(voice.id, AL_GAIN, voice.gain = gain);
    if (speed != voice.pitch) alSourcef(voice.id, AL_PITCH, voice.pitch = speed);
    if (static_cast<int>(looping) != voice.looping) {
        voice.looping = looping;
        alSourcei(voice.id, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    }
}

void AudioSource::StartVoice(Voice& voice, const std::shared_ptr<AudioClip>& what, bool looping) {
    if (!what || !EnsureVoice(voice)) return;
    AudioSystem* mixer = Mixer();
    // Asked for before the stop, so a clip that cannot be loaded leaves whatever the voice is
    // playing alone.
    const uint32_t buffer = mixer->BufferFor(*what);
    if (buffer == 0) return;
    // OpenAL refuses a new buffer on a playing or paused source, so the voice has to be stopped
    // first.
    StopVoice(voice);
    if (!voice.quiet) alSourcei(voice.id, AL_BUFFER, static_cast<ALint>(buffer));
    voice.clip = what;
    // The counter only rises, so the smallest number among the shots marks the one started longest
    // ago.
    voice.startedAt = ++playCounter_;
    ApplyVoice(voice, looping);
    if (HeldByListener()) {
        // Waits at its start for the listener's pause to be lifted (pausing a source that never played
        // would leave it unstarted).
        PlayVoice(voice);
        PauseVoice(voice);
        // Lets the next sync resume this voice. Without it, a pause set and lifted between two
        // syncs would leave the voice paused.
        listenerHeld_ = true;
    } else {
        PlayVoice(voice);
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    delayedAt_ = -1.0;
    if (userPaused_) {
        // Shots held by Pause() do not come back with a new play.
        for (Voice& v : shots_)
            StopVoice(v);
        userPaused_ = false;
    }
    if (!clip) {
        StopVoice(main_);
        return;
    }
    StartVoice(main_, clip, loop);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!isActiveAndEnabled()) return;
    if (seconds <= 0.0f) {
        Play();
        return;
    }
    // The main clip falls silent at once, not when the delay ends; SyncToMixer does the later
    // start.
    StopVoice(main_);
    userPaused_ = false;
    AudioSystem* mixer = Mixer();
    // Measured on the clock that SyncToMixer is given: a delay of 0.5 asked for at 2.0 is due at
    // 2.5.
    delayedAt_ = (mixer ? mixer->now() : 0.0) + seconds;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!isActiveAndEnabled() || !shot) return;
    // A free voice, else the one that started longest ago.
    Voice* chosen = nullptr;
    // A paused shot counts as taken. With eight taken and start numbers 4 to 11, the voice
    // numbered 4 is replaced.
    for (Voice& v : shots_) {
        if (StateOf(v) == VoiceState::Stopped) {
            chosen = &v;
            break;
        }
    }
    if (!chosen)
        chosen = &*std::min_element(shots_.begin(), shots_.end(),
                                    [](const Voice& a, const Voice& b) { return a.startedAt < b.startedAt; });
    // Set before the start, because ApplyVoice works out the gain from it.
    chosen->scale = volumeScale;
    StartVoice(*chosen, shot, false);
}

template <class F>
void AudioSource::ForEachVoice(F&& f) {
    if (main_.id != 0) f(main_);
    for (Voice& v : shots_)
        if (v.id != 0) f(v);
}

void AudioSource::HoldSounding() {
    ForEachVoice([](Voice& v) {
        if (StateOf(v) == VoiceState::Playing) PauseVoice(v);
    });
}

void AudioSource::ResumeHeld() {
    ForEachVoice([](Voice& v) {
        if (StateOf(v) == VoiceState::Paused) PlayVoice(v);
    });
}

void AudioSource::Pause() {
    bool any = false;
    ForEachVoice([&any](Voice&) { any = true; });
    // With no voice made yet there is nothing to hold, and the flag stays off.
    if (!any) return;
    userPaused_ = true;
    HoldSounding();
}

void AudioSource::UnPause() {
    if (!userPaused_) return;
    userPaused_ = false;
    // The voices stay paused and pass over to the listener's hold, so SyncToMixer resumes them
    // when that pause is lifted.
    if (HeldByListener()) {
        listenerHeld_ = true;
        return;
    }
    ResumeHeld();
}

void AudioSource::Stop() {
    delayedAt_ = -1.0;
    userPaused_ = false;
    listenerHeld_ = false;
    ForEachVoice([](Voice& v) { StopVoice(v); });
}

bool AudioSource::VoiceSounding(const Voice& voice) const {
    const VoiceState state = StateOf(voice);
    if (state == VoiceState::Playing) return true;
    return state == VoiceState::Paused && !userPaused_;
}

bool AudioSource::isPlaying() const {
    if (delayedAt_ >= 0.0) return true;
    if (VoiceSounding(main_)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [this](const Voice& v) { return VoiceSounding(v); });
}

float AudioSource::time() const {
    if (main_.id == 0 || !main_.clip) return 0.0f;
    if (StateOf(main_) == VoiceState::Stopped) return 0.0f;
    ALint offset = 0;
    if (main_.quiet)
        offset = static_cast<ALint>(main_.position >> kFractionBits);
    else
        alGetSourcei(main_.id, AL_SAMPLE_OFFSET, &offset);
    // Counted in the clip's own samples, so the pitch does not enter: sample 11025 of a 22050 Hz
    // clip is 0.5 s.
    return static_cast<float>(offset) / static_cast<float>(main_.clip->frequency());
}

void AudioSource::SyncToMixer(double now) {
    // The tiny margin keeps rounding from putting a due start off until the next sync. Under the
    // listener's pause the start stays pending and happens at the first sync after it.
    if (delayedAt_ >= 0.0 && now + 1e-9 >= delayedAt_ && !HeldByListener()) {
        delayedAt_ = -1.0;
        if (clip) StartVoice(main_, clip, loop);
    }
    ForEachVoice([this](Voice& v) {
        // A stopped quiet voice has nothing to follow: its next start gives it the source's settings.
        if (v.quiet && v.state == VoiceState::Stopped) return;
        // Only the main voice can loop; a shot gets false whatever the field says.
        ApplyVoice(v, &v == &main_ && loop);
    });

    // Acts only when the listener's pause changes, with listenerHeld_ as the memory of the last
    // state. When the hold ends, voices that Pause() holds stay paused.
    const bool held = HeldByListener();
    if (held && !listenerHeld_) {
        listenerHeld_ = true;
        HoldSounding();
    } else if (!held && listenerHeld_) {
        listenerHeld_ = false;
        if (!userPaused_) ResumeHeld();
    }
}

void AudioSource::KeepTime(int frames, int rate) {
    ForEachVoice([frames, rate](Voice& v) {
        if (!v.quiet || v.state != VoiceState::Playing) return;
        const int64_t length = v.clip ? static_cast<int64_t>(v.clip->samples().size()) << kFractionBits : 0;
        if (length <= 0) {
            StopVoice(v);
            return;
        }
        // The mixer's step per output sample: the clip's rate over the output's, times the pitch, rounded
        // to its fixed point the way it rounds it.
        const float ratio = static_cast<float>(v.clip->frequency()) / static_cast<float>(rate) * v.pitch;
        // A whole step makes the position add up exactly however the frames are split, and the
        // minimum of 1 keeps the voice moving.
        const int64_t step = std::max<int64_t>(1, std::lrint(ratio * static_cast<float>(1 << kFractionBits)));
        v.position += step * frames;
        if (v.position < length) return;
        // The remainder keeps the overshoot: a loop of 1000 samples that reaches 1010 goes on at
        // 10.
        if (v.looping == 1)
            v.position %= length;
        else
            StopVoice(v);
    });
}

void AudioSource::MoveToMixer() {
    AudioSystem* mixer = Mixer();
    ForEachVoice([mixer](Voice& v) {
        if (!v.quiet) return;
        const VoiceState state = v.state;
        const int64_t position = v.position >> kFractionBits;
        const uint32_t id = mixer ? mixer->NewVoice() : 0;
        const uint32_t buffer = id != 0 && v.clip ? mixer->BufferFor(*v.clip) : 0;
        // With no source or no buffer, or for a voice that never got a clip, the voice goes back
        // to unmade, so its next start can try again.
        if (id == 0 || buffer == 0) {
            if (id != 0) mixer->DeleteVoice(id);
            const float scale = v.scale;
            const uint64_t startedAt = v.startedAt;
            v = Voice{};
            v.scale = scale;
            v.startedAt = startedAt;
            return;
        }
        v.id = id;
        v.quiet = false;
        alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
        // What the voice was last given (a voice never started was given nothing: the next start does it).
        if (v.gain >= 0.0f) alSourcef(id, AL_GAIN, v.gain);
        if (v.pitch >= 0.0f) alSourcef(id, AL_PITCH, v.pitch);
        if (v.looping >= 0) alSourcei(id, AL_LOOPING, v.looping == 1 ? AL_TRUE : AL_FALSE);
        if (state == VoiceState::Stopped) return;
        // An offset set before the play is where the play begins.
        alSourcei(id, AL_SAMPLE_OFFSET, static_cast<ALint>(position));
        // A paused voice is played first too: OpenAL ignores a pause on a source that has never
        // played, and ResumeHeld would then not find it paused.
        alSourcePlay(id);
        if (state == VoiceState::Paused) alSourcePause(id);
    });
}

} // namespace engine
