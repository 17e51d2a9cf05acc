// The sound manager: the table, the random ground hits, the three loops and the music.
#include "game/foundation/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
// The entries that play on the manager's own loop and tick sources, never on one of their own.
bool HasOwnSource(AudioManagerType::Sound name) {
    using S = AudioManagerType::Sound;
    // Awake skips these four, so their table entries keep a null source and Play finds the entry
    // but plays nothing, without a warning.
    return name != S::EngineWork && name != S::VacuumPump && name != S::DrillHammerWork && name != S::GiveOre;
}
} // namespace

void AudioManager::Awake() {
    if (Instance && Instance != this) {
        // The first manager's table and sources stay in use.
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // Taken by reference, because the new source is written back into the table for Find's callers
    // to use.
    for (AudioManagerType& entry : sounds) {
        if (!HasOwnSource(entry.name)) continue;
        engine::AudioSource* source = MakeSource(entry.clip, entry.volume);
        source->loop = entry.loop;
        if (entry.name == Sound::BtnClick) {
            // Clicks are heard at their own volume, and on the pause screen too.
            source->ignoreListenerVolume = true;
            source->ignoreListenerPause = true;
        }
        entry.source = source;
    }
}

void AudioManager::Start() {
    isSoundOn = engine::PlayerPrefs::GetInt(Tags::Sound, KeyDefaults::Sound) == 1;
    isMusicOn = engine::PlayerPrefs::GetInt(Tags::Music, KeyDefaults::Music) == 1;
    // The music can start before the sources below exist, because its own source was made in
    // Awake.
    PlayOrPauseBgMusic(isMusicOn);

    // The two hit sources have no clip of their own; PlayRandom passes one with each hit.
    hitGground = MakeSource(nullptr, 1.0f);
    hitGgroundDestroy = MakeSource(nullptr, 1.0f);
    // The table supplies only the clip for these four; its volume is not used. Without an entry
    // ClipOf gives null and the source is still made.
    carEngine = MakeSource(ClipOf(Sound::EngineWork), 1.0f);
    vacuumPumb = MakeSource(ClipOf(Sound::VacuumPump), 1.0f);
    drillHammer = MakeSource(ClipOf(Sound::DrillHammerWork), 1.0f);
    giveOreSource = MakeSource(ClipOf(Sound::GiveOre), 0.5f);
}

void AudioManager::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

engine::AudioSource* AudioManager::MakeSource(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    // The source sits on the manager's own object, so it is kept across scene changes along with
    // it.
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->playOnAwake = false;
    return source;
}

std::shared_ptr<engine::AudioClip> AudioManager::ClipOf(Sound name) {
    AudioManagerType* entry = Find(name);
    return entry ? entry->clip : nullptr;
}

// Returns a pointer into `sounds`, which stays valid only as long as the vector is not resized.
AudioManagerType* AudioManager::Find(Sound name) {
    auto it = std::find_if(sounds.begin(), sounds.end(),
                           [name](const AudioManagerType& e) { return e.name == name; });
    return it == sounds.end() ? nullptr : &*it;
}

AudioManagerType* AudioManager::Find(std::string_view name) {
    auto it = std::find_if(sounds.begin(), sounds.end(), [name](const AudioManagerType& e) {
        return AudioManagerType::NameOf(e.name) == name;
    });
    return it == sounds.end() ? nullptr : &*it;
}

void AudioManager::WarnNotFound(std::string_view what) const {
    engine::Debug::LogWarning("Sound: " + std::string(what) + " not found!");
}

void AudioManager::Play(Sound name) {
    // Tested before the lookup, so a missing entry gives no warning while effects are off.
    if (!isSoundOn) return;
    AudioManagerType* entry = Find(name);
    if (!entry) {
        WarnNotFound(AudioManagerType::NameOf(name));
        return;
    }
    if (entry->source) entry->source->PlayOneShot(entry->clip);
}

void AudioManager::Play(std::string_view name) {
    // The effects setting decides here for any entry, BackgroundMusic included.
    if (!isSoundOn) return;
    AudioManagerType* entry = Find(name);
    if (!entry) {
        WarnNotFound(name);
        return;
    }
    if (entry->source) entry->source->Play();
}

void AudioManager::PlayClick() {
    if (!isSoundOn) return;
    AudioManagerType* entry = Find(Sound::BtnClick);
    if (!entry || !entry->source) {
        WarnNotFound(name());
        return;
    }
    entry->source->PlayOneShot(entry->source->clip);
}

void AudioManager::PlayGiveOre() {
    if (!isSoundOn) return;
    // The source is made in Start, so a call before that ends in the warning.
    if (!giveOreSource) {
        WarnNotFound("Give Ore");
        return;
    }
    giveOreSource->PlayOneShot(giveOreSource->clip);
}

void AudioManager::PlayRandom(engine::AudioSource* source,
                              const std::vector<std::shared_ptr<engine::AudioClip>>& clips, float pitch) {
    if (!isSoundOn) return;
    // The empty check also protects the range below: size() - 1 on an empty list would wrap to a
    // huge index.
    if (!source || clips.empty()) {
        WarnNotFound("Step");
        return;
    }
    // Both ends are included, so 4 clips give an index from 0 to 3.
    std::uniform_int_distribution<size_t> pick(0, clips.size() - 1);
    source->volume = 0.75f;
    source->pitch = pitch;
    source->PlayOneShot(clips[pick(hitPicks_)]);
}

void AudioManager::PlayRandomHitGround() {
    PlayRandom(hitGground, soundsHitGround, 1.5f);
}

void AudioManager::PlayRandomHitGroundDestroy() {
    PlayRandom(hitGgroundDestroy, soundsHitGroundDestroy, 1.25f);
}

void AudioManager::PlayEngineIdle(bool status, bool isStartEngine) {
    if (!carEngine) return;
    // Stopping comes before the isSoundOn test, so a stop request works with effects off too.
    if (!status) {
        carEngine->Stop();
        return;
    }
    if (!isSoundOn) return;
    carEngine->loop = true;
    carEngine->volume = 0.25f;
    carEngine->pitch = 1.25f;
    if (isStartEngine) {
        if (AudioManagerType* startup = Find(Sound::CarStartup); startup && startup->source) {
            // These values go to the table entry's own source and stay there, so later plays of
            // CarStartup use them as well, in place of the table's volume.
            startup->source->pitch = 1.5f;
            startup->source->volume = 0.25f;
            startup->source->PlayOneShot(startup->clip);
        }
    }
    // The delay is the same with or without the start-up sound, which gets a head start of half a
    // second.
    carEngine->PlayDelayed(0.5f);
}

void AudioManager::ChangeEngineVolume(float vol) {
    // A request of 0.8 gives 0.5, and 0.3 stays 0.3. PlayEngineIdle puts the volume back to 0.25
    // at each start.
    if (isSoundOn && carEngine) carEngine->volume = std::min(vol, 0.5f);
}

void AudioManager::RunLoop(engine::AudioSource* loop, bool status, float volume, float pitch) {
    if (!loop) {
        WarnNotFound(name());
        return;
    }
    if (!status) {
        loop->Stop();
        return;
    }
    if (!isSoundOn) return;
    // Volume and pitch are written even when the loop is already running, which is how a new drill
    // speed takes effect.
    loop->volume = volume;
    loop->pitch = pitch;
    loop->loop = true;
    // A loop that is playing is left alone; calling Play again would throw it back to its
    // beginning.
    if (!loop->isPlaying()) loop->Play();
}

// A repeated start request sets the volume back to 0, so ChangeVacuumVolume has to be called after
// it.
void AudioManager::PlayOrStopVacuumPumb(bool status) {
    // Silent until ChangeVacuumVolume raises it.
    RunLoop(vacuumPumb, status, 0.0f, 1.25f);
}

void AudioManager::ChangeVacuumVolume(float vol) {
    if (isSoundOn && vacuumPumb) vacuumPumb->volume = vol;
}

void AudioManager::PlayOrStopDrillHammer(bool status, float speed) {
    RunLoop(drillHammer, status, 0.5f, speed);
}

void AudioManager::PlayOrPauseBgMusic(bool isPlay) {
    AudioManagerType* music = Find(Sound::BackgroundMusic);
    if (!music || !music->source) {
        WarnNotFound(name());
        return;
    }
    engine::AudioSource* source = music->source;
    // Set on every call, also when pausing, so it replaces a volume left by
    // ChangeBackgroundMusicVolume.
    source->volume = 0.25f;
    if (!isPlay) {
        source->Pause();
        return;
    }
    if (source->isPlaying()) return;
    // Paused music goes on where it was; stopped music starts over.
    source->UnPause();
    if (!source->isPlaying()) source->Play();
}

void AudioManager::ChangeBackgroundMusicVolume(float volume) {
    AudioManagerType* music = Find(Sound::BackgroundMusic);
    if (!music || !music->source) {
        WarnNotFound("Background Music");
        return;
    }
    // Scales the table's volume and not the current one, so repeated calls do not add up: an entry
    // at 0.5 with a factor of 0.5 gives 0.25 each time.
    music->source->volume = music->volume * volume;
}

void AudioManager::ChangeSoundStatus(bool enable) {
    isSoundOn = enable;
    if (enable) return;
    // Only the loops are stopped: one-shot sounds already started play out, and the music follows
    // its own setting.
    for (engine::AudioSource* loop : {carEngine, vacuumPumb, drillHammer})
        if (loop) loop->Stop();
}

} // namespace game
