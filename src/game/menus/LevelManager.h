#pragma once
// LevelManager: the level map, the menu's column of every level. At start it reads which levels are done,
// marks each button (done, open, locked), puts the bouncing arrow over the level to play next, moves the
// map's camera up to where the player's progress lies and starts the pulsing play button. Tapping an open
// level, or the play button (the furthest level reached), stores "SelectedLevel" and loads the mine with
// the loading percentage on the shared loading panel. It plays the menu's click and, when no sound manager
// is running yet (a player who starts the game in the menu), the menu's own music.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/menus/LevelBtn.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace game {

class CameraLevelMap;

class LevelManager : public engine::Component {
public:
    static inline LevelManager* Instance = nullptr;

    static constexpr int kMineScene = 2;
    static constexpr int kLastLevel = 14; // the play button never goes past the last level
    static constexpr float kMusicVolume = 0.2f;
    // The arrow stands this far over its level's button, in world units, and bobs up to kArrowBobY.
    static constexpr float kArrowRiseY = 1.2f;
    static constexpr float kArrowBobY = 1.5f;
    static constexpr float kArrowBobSeconds = 1.5f;

    // --- set in the scene ---
    engine::Ref<engine::GameObject> panelLoading;
    engine::Ref<engine::Text> loadingText;
    std::vector<LevelBtn> listBtnLvl; // element n is level n
    std::shared_ptr<engine::AudioClip> audioClick;
    std::shared_ptr<engine::AudioClip> audioBgMusic;
    engine::Prefab imgArrowDown; // builds the arrow element (inactive)
    engine::Ref<CameraLevelMap> cameraLevelMap;
    engine::Ref<engine::GameObject> btnPlay;

    // --- made at start ---
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> audioMusic;
    std::vector<int> listLevels; // completion flag per level
    int maxLevel = 0;            // one more than the highest completed level, 0 with none
    bool isSoundOn = true;

    void SelectLevel(int levelId);
    void PlayGameAuto();
    void StartGame();
    void PlayClick();
    void PlayOrStopMusic(bool status);

    // The arrows put on buttons (the level to play next).
    const std::vector<engine::Ref<engine::GameObject>>& arrows() const { return arrows_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateLevelBtnUI(const LevelBtn& obj, int status, int lvl);
    void SpawnArrowPointer(engine::Transform* parentTransform);
    static std::string GetStringLvl(int lvl);
    engine::Routine LoadScene();
    int FlagOf(int lvl) const;

    std::vector<engine::Ref<engine::GameObject>> arrows_;
};

} // namespace game
