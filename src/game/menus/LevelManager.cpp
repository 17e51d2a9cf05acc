// The level map's buttons, its start-up placement, its sounds and the way into a level.
#include "game/menus/LevelManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/menus/CameraLevelMap.h"
#include "game/menus/PreloadManager.h"

#include <algorithm>

namespace game {

namespace {
// Canvas pixels per world unit at the main camera: the canvas's height over the view's.
float CanvasPixelsPerUnit() {
    const engine::Camera* camera = engine::Camera::main();
    // Without a usable camera the scale is 0, which also avoids dividing by a zero view size; the
    // arrow offsets multiplied by it then become 0.
    if (!camera || camera->viewSize() <= 0.0f) return 0.0f;
    // viewSize is half the view's height, hence the doubling: a canvas 1920 high with a viewSize
    // of 5 gives 192 pixels per unit.
    return engine::Screen::canvasRect().height / (2.0f * camera->viewSize());
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
} // namespace

void LevelManager::Awake() {
    Instance = this;
}

void LevelManager::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

std::string LevelManager::GetStringLvl(int lvl) {
    return Tags::Key(Tags::LevelCompleted, lvl);
}

// An index outside the list reads as 0 (not completed), so callers may ask about lvl - 1 or lvl +
// 1 without checking bounds.
int LevelManager::FlagOf(int lvl) const {
    return lvl >= 0 && lvl < static_cast<int>(listLevels.size()) ? listLevels[static_cast<size_t>(lvl)] : 0;
}

void LevelManager::Start() {
    listLevels.clear();
    maxLevel = 0;
    const int count = static_cast<int>(listBtnLvl.size());
    for (int n = 0; n < count; ++n) {
        const int flag = engine::PlayerPrefs::GetInt(GetStringLvl(n), KeyDefaults::LevelCompleted);
        listLevels.push_back(flag);
        // One past the highest completed level, gaps ignored: flags 1, 1, 0, 1 give 4. With no
        // gaps this is the index of the next level to play.
        if (flag == 1) maxLevel = n + 1;
    }
    // Needs a second pass: a button's look depends on the flags of the levels before and after it,
    // so the whole list must be loaded first.
    for (int n = 0; n < count; ++n)
        UpdateLevelBtnUI(listBtnLvl[static_cast<size_t>(n)], listLevels[static_cast<size_t>(n)], n);

    if (CameraLevelMap* map = cameraLevelMap.Get()) {
        // A negative height means the camera stays where the scene put it, which is the case for
        // maxLevel 0 to 4.
        float height = -1.0f;
        if (maxLevel >= 5 && maxLevel <= 10) height = 10.0f;
        if (maxLevel >= 11) height = 16.75f;
        if (height >= 0.0f) {
            // The scroll target moves together with the camera; otherwise CameraLevelMap's Update
            // would ease the view back to its old moveY.
            map->moveY = map->startPosY = map->startCameraPosY = height;
            if (engine::Camera* camera = engine::Camera::main()) {
                engine::Transform* t = camera->transform();
                t->SetPosition({0.0f, height, t->position().z});
            }
        }
    }

    engine::AudioListener::SetPause(false);
    audioSource = gameObject()->AddComponent<engine::AudioSource>();
    audioSource->clip = audioClick;
    const int music = engine::PlayerPrefs::GetInt(Tags::Music, KeyDefaults::Music);
    const int sound = engine::PlayerPrefs::GetInt(Tags::Sound, KeyDefaults::Sound);
    isSoundOn = sound == 1;
    // The map plays its own music only when no AudioManager exists. The source is made even with
    // music switched off, so PlayOrStopMusic can start it later.
    if (!AudioManager::Instance) {
        audioMusic = gameObject()->AddComponent<engine::AudioSource>();
        audioMusic->clip = audioBgMusic;
        audioMusic->volume = kMusicVolume;
        audioMusic->loop = true;
        if (music == 1) audioMusic->Play();
    }

    if (engine::GameObject* play = btnPlay.Get())
        engine::TweenScale(play->transform(), engine::Vector3(1.1f), 1.0f)
            .SetEase(engine::Ease::InOutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

// Level 0 is open whatever the flags say; a later level opens when it is completed itself or the
// level before it is. The arrow goes to open levels not yet completed, subject to the check on the
// following level.
void LevelManager::UpdateLevelBtnUI(const LevelBtn& obj, int status, int lvl) {
    engine::Button* button = obj.btn.Get();
    if (lvl == 0) {
        if (button) button->interactable = true;
        if (status == 1) {
            SetShown(obj.iconCompleted, true);
            SetShown(obj.iconBlock, false);
        } else if (button) {
            SpawnArrowPointer(button->transform());
        }
        return;
    }
    if (status == 1) {
        if (button) button->interactable = true;
        SetShown(obj.iconCompleted, true);
        SetShown(obj.iconBlock, false);
        return;
    }
    const bool unlocked = FlagOf(lvl - 1) == 1;
    if (button) button->interactable = unlocked;
    if (!unlocked) {
        SetShown(obj.iconBlock, true);
        SetShown(obj.iconCompleted, false);
        return;
    }
    // With flags 1, 1, 0, 0 level 2 gets the arrow, since level 3 is not completed. With 1, 0, 1
    // level 1 is open but gets none, because the level after it is already completed.
    const bool hasNext = lvl + 1 < static_cast<int>(listBtnLvl.size());
    // With no button after it, only level 4 takes the arrow (a short map of five levels).
    const bool arrow = hasNext ? FlagOf(lvl + 1) == 0 : lvl == 4;
    if (arrow && button) SpawnArrowPointer(button->transform());
}

void LevelManager::SpawnArrowPointer(engine::Transform* parentTransform) {
    if (!imgArrowDown || !parentTransform) return;
    engine::GameObject* arrow = engine::Instantiate(imgArrowDown, parentTransform);
    if (!arrow) return;
    arrow->SetActive(true);
    arrows_.emplace_back(arrow);
    auto* rect = arrow->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float ppu = CanvasPixelsPerUnit();
    // kArrowRiseY and kArrowBobY are in world units and are scaled to canvas pixels here. The
    // arrow is raised before the tween is created, so the bobbing starts from the raised position.
    rect->anchoredPosition.y += kArrowRiseY * ppu;
    engine::TweenAnchorPosY(rect, kArrowBobY * ppu, kArrowBobSeconds)
        .SetEase(engine::Ease::InOutBack)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// Takes levelId as given, without checking the lock; locked levels are held back by their button
// not being interactable.
void LevelManager::SelectLevel(int levelId) {
    PlayClick();
    engine::PlayerPrefs::SetInt(Tags::SelectedLevel, levelId);
    SetShown(panelLoading, true);
    StartGame();
}

void LevelManager::PlayGameAuto() {
    PlayClick();
    // maxLevel can be one past the last level once that is completed, so it is capped at
    // kLastLevel. With levels 0 to 2 completed it selects level 3.
    engine::PlayerPrefs::SetInt(Tags::SelectedLevel, std::min(maxLevel, kLastLevel));
    SetShown(panelLoading, true);
    StartGame();
}

void LevelManager::StartGame() {
    StartRoutine(LoadScene());
}

void LevelManager::PlayClick() {
    if (engine::AudioSource* source = audioSource.Get(); source && isSoundOn) source->PlayOneShot(audioClick);
}

void LevelManager::PlayOrStopMusic(bool status) {
    engine::AudioSource* music = audioMusic.Get();
    // Does nothing when Start made no music source, or when an AudioManager is present now.
    if (!music || AudioManager::Instance) return;
    if (!status) {
        music->Stop();
    } else if (!music->isPlaying()) {
        // Already playing goes on where it is rather than starting over.
        music->Play();
    }
}

engine::Routine LevelManager::LoadScene() {
    return PreloadManager::LoadWithProgress(kMineScene, loadingText);
}

} // namespace game
