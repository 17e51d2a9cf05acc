// The sound settings panel.
#include "game/foundation/AudioController.h"

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"

namespace game {

void AudioController::Start() {
    soundStatus = engine::PlayerPrefs::GetInt(Tags::Sound, KeyDefaults::Sound);
    musicStatus = engine::PlayerPrefs::GetInt(Tags::Music, KeyDefaults::Music);
    ShowStatus();
}

void AudioController::ShowStatus() {
    if (soundSetting) soundSetting->sprite = soundStatus == 1 ? soundOn : soundOff;
    if (musicSetting) musicSetting->sprite = musicStatus == 1 ? musicOn : musicOff;
}

void AudioController::ChangeSound() {
    soundStatus = soundStatus == 0 ? 1 : 0;
    ShowStatus();
    if (AudioManager* manager = AudioManager::Instance) manager->ChangeSoundStatus(soundStatus == 1);
    // The level map's own switch follows here once the level map exists.
    engine::PlayerPrefs::SetInt(Tags::Sound, soundStatus);
}

void AudioController::ChangeMusic() {
    musicStatus = musicStatus == 0 ? 1 : 0;
    ShowStatus();
    if (AudioManager* manager = AudioManager::Instance) manager->PlayOrPauseBgMusic(musicStatus == 1);
    // The level map's own music follows here once the level map exists.
    engine::PlayerPrefs::SetInt(Tags::Music, musicStatus);
}

void AudioController::PlayClick() {
    if (AudioManager* manager = AudioManager::Instance) manager->PlayClick();
}

void AudioController::Play(AudioManagerType::Sound name) {
    if (AudioManager* manager = AudioManager::Instance) manager->Play(name);
}

void AudioController::Play(std::string_view name) {
    if (AudioManager* manager = AudioManager::Instance) manager->Play(name);
}

void AudioController::PlayOrPauseBgMusic(bool isPlay) {
    if (AudioManager* manager = AudioManager::Instance) manager->PlayOrPauseBgMusic(isPlay);
}

} // namespace game
