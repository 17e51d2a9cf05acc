// The sound settings panel.
#include "game/foundation/AudioController.h"

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/menus/LevelManager.h"
#include "game/menus/MainMenu.h"

namespace game {

// Loads the two stored settings, then lets each toggle flip its status, redraw the pictures, tell
// the sound players that exist and store the new value. soundStatus and musicStatus are what
// ShowStatus draws from, so they change before it is called. The play methods keep no state here
// and do nothing without an AudioManager.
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
    // 0 becomes 1 and every other value becomes 0, so after a toggle the status is one of the two.
    soundStatus = soundStatus == 0 ? 1 : 0;
    ShowStatus();
    if (AudioManager* manager = AudioManager::Instance) manager->ChangeSoundStatus(soundStatus == 1);
    // In the menu both maps play their clicks themselves.
    if (LevelManager* map = LevelManager::Instance) map->isSoundOn = soundStatus == 1;
    if (MainMenu* world = MainMenu::Instance) world->isSoundOn = soundStatus == 1;
    engine::PlayerPrefs::SetInt(Tags::Sound, soundStatus);
}

void AudioController::ChangeMusic() {
    musicStatus = musicStatus == 0 ? 1 : 0;
    ShowStatus();
    // Only the playback is switched; the manager's isMusicOn keeps the value it read at its start.
    if (AudioManager* manager = AudioManager::Instance) manager->PlayOrPauseBgMusic(musicStatus == 1);
    // A menu reached before any level has run plays its own music.
    if (LevelManager* map = LevelManager::Instance) map->PlayOrStopMusic(musicStatus == 1);
    engine::PlayerPrefs::SetInt(Tags::Music, musicStatus);
}

// The status is not tested here: the manager's own isSoundOn decides whether the click is heard.
void AudioController::PlayClick() {
    if (AudioManager* manager = AudioManager::Instance) manager->PlayClick();
}

void AudioController::Play(AudioManagerType::Sound name) {
    if (AudioManager* manager = AudioManager::Instance) manager->Play(name);
}

void AudioController::Play(std::string_view name) {
    if (AudioManager* manager = AudioManager::Instance) manager->Play(name);
}

// Acts on the playback alone, leaving musicStatus, the picture and the stored setting as they are.
void AudioController::PlayOrPauseBgMusic(bool isPlay) {
    if (AudioManager* manager = AudioManager::Instance) manager->PlayOrPauseBgMusic(isPlay);
}

} // namespace game
