// Sources: the main clip on one mixer voice, one-shots on a few more, the listener's pause and volume.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>

namespace engine {

namespace {
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 8.0f;

ALint State(uint32_t id) {
    ALint state = AL_STOPPED;
    if (id != 0) alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state;
}
} // namespace

AudioSource::~AudioSource() {
    ReleaseVoices();
}

AudioSystem* AudioSource::Mixer() const {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSource::OnEnable() {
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

void AudioSource::ReleaseVoices() {
    Engine* engine = Engine::TryCurrent();
    AudioSystem* mixer = engine ? engine->FindSystem<AudioSystem>() : nullptr;
    if (mixer) {
        mixer->DeleteVoice(main_.id);
        for (Voice& shot : shots_)
            mixer->DeleteVoice(shot.id);
        if (registered_) mixer->Unregister(this);
    }
    registered_ = false;
    DropVoices();
}

void AudioSource::DropVoices() {
    main_ = Voice{};
    for (Voice& shot : shots_)
        shot = Voice{};
    delayedAt_ = -1.0;
    listenerHeld_ = false;
}

bool AudioSource::EnsureVoice(Voice& voice) {
    if (voice.id != 0) return true;
    AudioSystem* mixer = Mixer();
    if (!mixer || !mixer->hasMixer()) return false;
    voice.id = mixer->NewVoice();
    return voice.id != 0;
}

bool AudioSource::HeldByListener() const {
    return AudioListener::pause() && !ignoreListenerPause;
}

float AudioSource::Gain(float scale) const {
    const float listener = ignoreListenerVolume ? 1.0f : AudioListener::volume();
    return std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, scale) * listener;
}

void AudioSource::ApplyVoice(Voice& voice, bool looping) {
    // Only what changed goes to the mixer: this runs for every voice every frame.
    const float gain = Gain(voice.scale);
    const float speed = std::clamp(pitch, kMinPitch, kMaxPitch);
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
    const uint32_t buffer = mixer->BufferFor(*what);
    if (buffer == 0) return;
    alSourceStop(voice.id);
    alSourcei(voice.id, AL_BUFFER, static_cast<ALint>(buffer));
    voice.clip = what;
    voice.startedAt = ++playCounter_;
    ApplyVoice(voice, looping);
    if (HeldByListener()) {
        // Waits at its start for the listener's pause to be lifted (pausing a source that never played
        // would leave it unstarted).
        alSourcePlay(voice.id);
        alSourcePause(voice.id);
        listenerHeld_ = true;
    } else {
        alSourcePlay(voice.id);
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    delayedAt_ = -1.0;
    if (userPaused_) {
        // Shots held by Pause() do not come back with a new play.
        for (Voice& v : shots_)
            if (v.id != 0) alSourceStop(v.id);
        userPaused_ = false;
    }
    if (!clip) {
        if (main_.id != 0) alSourceStop(main_.id);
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
    if (main_.id != 0) alSourceStop(main_.id);
    userPaused_ = false;
    AudioSystem* mixer = Mixer();
    delayedAt_ = (mixer ? mixer->now() : 0.0) + seconds;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!isActiveAndEnabled() || !shot) return;
    // A free voice, else the one that started longest ago.
    Voice* chosen = nullptr;
    for (Voice& v : shots_) {
        const ALint state = State(v.id);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            chosen = &v;
            break;
        }
    }
    if (!chosen)
        chosen = &*std::min_element(shots_.begin(), shots_.end(),
                                    [](const Voice& a, const Voice& b) { return a.startedAt < b.startedAt; });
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
        if (State(v.id) == AL_PLAYING) alSourcePause(v.id);
    });
}

void AudioSource::ResumeHeld() {
    ForEachVoice([](Voice& v) {
        if (State(v.id) == AL_PAUSED) alSourcePlay(v.id);
    });
}

void AudioSource::Pause() {
    bool any = false;
    ForEachVoice([&any](Voice&) { any = true; });
    if (!any) return;
    userPaused_ = true;
    HoldSounding();
}

void AudioSource::UnPause() {
    if (!userPaused_) return;
    userPaused_ = false;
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
    ForEachVoice([](Voice& v) { alSourceStop(v.id); });
}

bool AudioSource::VoiceSounding(const Voice& voice) const {
    if (voice.id == 0) return false;
    const ALint state = State(voice.id);
    if (state == AL_PLAYING) return true;
    return state == AL_PAUSED && !userPaused_;
}

bool AudioSource::isPlaying() const {
    if (delayedAt_ >= 0.0) return true;
    if (VoiceSounding(main_)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [this](const Voice& v) { return VoiceSounding(v); });
}

float AudioSource::time() const {
    if (main_.id == 0 || !main_.clip) return 0.0f;
    const ALint state = State(main_.id);
    if (state != AL_PLAYING && state != AL_PAUSED) return 0.0f;
    ALint offset = 0;
    alGetSourcei(main_.id, AL_SAMPLE_OFFSET, &offset);
    return static_cast<float>(offset) / static_cast<float>(main_.clip->frequency());
}

void AudioSource::SyncToMixer(double now) {
    if (delayedAt_ >= 0.0 && now + 1e-9 >= delayedAt_ && !HeldByListener()) {
        delayedAt_ = -1.0;
        if (clip) StartVoice(main_, clip, loop);
    }
    ForEachVoice([this](Voice& v) { ApplyVoice(v, &v == &main_ && loop); });

    const bool held = HeldByListener();
    if (held && !listenerHeld_) {
        listenerHeld_ = true;
        HoldSounding();
    } else if (!held && listenerHeld_) {
        listenerHeld_ = false;
        if (!userPaused_) ResumeHeld();
    }
}

} // namespace engine
