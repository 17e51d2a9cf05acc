#pragma once
// LoadManager: runs one mine level from the moment the mine scene starts until the player leaves it.
// It places the selected level, restores the cells dug in earlier visits and the drill's position, saves
// both every 10 s of scaled time, measures progress by the number of dug cells once a second, completes
// the level (flag, effects, box) and sends the player on to the next level or back to the menu.
// One per mine scene, reachable through Instance while it lives.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tilemap/BoundsInt.h"
#include "game/mine/LevelItem.h"
#include "game/mine/SaveItem.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class RectTransform;
class Slider;
class Text;
class Tilemap;
} // namespace engine

namespace game {

class LoadManager : public engine::Component {
public:
    static inline LoadManager* Instance = nullptr;

    // Set in the scene.
    engine::Ref<engine::GameObject> drillPos;   // the drill vehicle, whose position is saved and restored
    engine::Ref<engine::GameObject> tutorial;   // the mine tutorial, shown on the very first play
    engine::Ref<engine::GameObject> panelPause; // the pause panel
    engine::Ref<engine::GameObject> bgBlack;    // the dark backdrop behind it
    std::vector<LevelItem> listLevels;          // one record per level index
    engine::Ref<engine::Slider> progressSlider; // the level progress bar, 0 to 1
    engine::Ref<engine::RectTransform> toastShowLevel;
    engine::Ref<engine::Text> levelCurrentText;
    engine::Prefab prefabBoxLvlCompleted; // the box dropped into the field at completion
    engine::Ref<engine::GameObject> toastLvlCompleted;
    engine::Ref<engine::ParticleSystem> psEffectLvlCompleted;
    engine::Ref<engine::RectTransform> particleProgressBar;
    engine::Ref<engine::ParticleSystem> psProgressBarLvlCompleted;

    // The running level.
    engine::Ref<engine::Tilemap> tilemap; // the grid of the placed level object
    std::vector<SaveItem> listItems;      // cells dug out of this level, in the order dug
    float timerDelay = 10.0f;
    float timer = 10.0f;
    float timerUpdateProgress = 1.0f;
    float depthDrill = 1.0f;
    float drillX = 0.0f;
    int selectedLvl = 0;
    int progressFinishCountTile = 0;
    bool isLevelCompleted = false;
    bool isLevelAlreadyCompleted = false;
    float timerCity = 0.0f;
    float timerDelayCitySave = 15.0f;

    // Keys of the dug-cell list and the drill position of a level.
    static std::string GetStringLvl(int lvl);
    static std::string GetStringDrillPosX(int lvl);
    static std::string GetStringDrillPosY(int lvl);
    // The dug cells the store holds for a level, as last saved (not yet checked against its field).
    static std::vector<SaveItem> StoredDugCells(int lvl);

    // Records a cell removed from the field (by digging or dynamite).
    void SaveTile(engine::Vector3Int posTile);
    // Asks the mine's upgrade panels to refresh what the balance can buy.
    void UpdateInfoBuyShop();

    // Saves the dug cells and the drill's place; nothing until the drill has been put back where the last
    // save had it (half a second of scaled time into the visit).
    void OnSaveData();
    void OnSaveDataCity();
    void UpdateUIProgressFinish();
    void ShowPanelLevelCompleted();
    void SpawnBoxLevelCompleted();

    // Buttons of the level's screen.
    void OnPauseGame();
    void OnContinueGame();
    void OnNextLevel();
    void OnLoadMenu();

    // Load the mine scene again (the next level) or the menu scene, and end when the load is done.
    engine::Routine LoadScene();
    engine::Routine LoadSceneMenu();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Going to the background or ending the run saves what was dug since the last periodic save.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The record of the selected level, or null when there is none for its index.
    const LevelItem* SelectedRecord() const;
    void PlaceLevel();
    // Read the dug cells and the drill's place saved for the selected level; a cell outside the field as
    // placed is dropped, and a place outside the level's world (or not finite) gives the start place, each
    // with a warning.
    void ReadDugCells(const engine::BoundsInt& field);
    void ReadDrillPlace(const engine::BoundsInt& field);
    void RestoreDugCells();
    void ShowLevelToast();
    void OnCheckAdsAndNextLevel();
    static engine::Routine LoadAndWait(int buildIndex);

    bool drillPlaced_ = false; // the drill stands where the save had it: saving may begin
};

} // namespace game
