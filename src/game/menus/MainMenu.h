#pragma once
// MainMenu: the world map. The 15 levels are grouped on four islands, one page each on the swiper:
// island 0 holds levels 0-1 and is always open, island 1 levels 2-6 (opens once level 1 is done, or for
// 25 gems), island 2 levels 7-14 (after level 6, or 300 gems), island 3 none yet (after level 14, or
// 1000 gems). The map reads the completion flags once when it starts, opens the islands whose threshold
// is met (storing "IslandOpen_i" at once and playing the opening effect a second later, once per save),
// and turns to the newest island's page. The start button brings in the shown island's level panel;
// there a level button plays that level and the start button the furthest level the island allows.
// Reachable through Instance.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/menus/IslandItem.h"
#include "game/menus/LevelItemBtn.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace game {

class SwipeController;

class MainMenu : public engine::Component {
public:
    static inline MainMenu* Instance = nullptr;

    static constexpr int kLevelCount = 15;
    static constexpr int kMineScene = 2;
    static constexpr float kOpenEffectDelay = 1.0f;
    static constexpr float kPanelSlideSeconds = 0.6f;

    // --- set up in the scene ---
    engine::Ref<engine::Text> balanceText;
    std::vector<IslandItem> listIsland;                          // islands 0 to 3
    std::vector<engine::Ref<engine::RectTransform>> listContentIsland; // their level panels
    engine::Ref<engine::RectTransform> islandListObj;
    engine::Ref<engine::RectTransform> contentIslandObj;
    engine::Ref<engine::GameObject> btnBack;
    engine::Ref<SwipeController> swipeController; // may be absent
    engine::Ref<engine::Button> btnStart;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::GameObject> panelLoading;
    std::vector<LevelItemBtn> levelItemBtns; // element n is level n
    engine::Prefab imgArrowDown;              // the arrow over the next level
    engine::Ref<engine::RectTransform> startMiniInsland1, startMiniInsland2, startMiniInsland3;
    engine::Ref<engine::Image> endMiniInsland2, endMiniInsland3, endMiniInsland4;
    std::shared_ptr<engine::AudioClip> audioClick, audioBgMusic, openNewIslandSound;
    engine::Ref<engine::ParticleSystem> psOpenIsland;

    // --- made at start ---
    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* audioMusic = nullptr;
    bool isSoundOn = true;
    bool isMainMenu = true;
    int priceIsland2 = 25;
    int priceIsland3 = 300;
    int priceIsland4 = 1000;
    int balanceGem = 0;
    std::vector<int> listLevels;
    std::vector<int> availableIsland;
    int maxLevel = 0;

    // Bound to the controls.
    void OnBtnStart();
    void OnBtnBack();
    void OnStartSelectedLvl(int lvl);
    void CheckNewOpenIslandPerGem();

    void PlayGameAuto();
    // Loads the mine scene with the stored SelectedLevel.
    void StartGame();
    void PlayClick();
    void InitMusic();
    void CheckNewOpenIsland();
    void CheckAvailableBtnStart();
    void UpdateUIIsland(bool active, IslandItem& item, int idx, bool isAnim);
    void UpdateIsland(bool active, IslandItem& item, int idx, bool isAnim);
    float GetProgressIsland(int idx) const;
    void SpawnArrowPointer(engine::Transform* parent);
    void LoadScene();

    int GetIslandPriceGem(int id) const;
    bool GetIslandStatusAvailable(int idx) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static std::string GetStringLvl(int lvl);
    static std::string GetIsland(int idx);
    void UpdateLevelBtnUI(LevelItemBtn& obj, int status, int lvl);
    void UpdateBalanceUI();
    void EnableAnimMiniIsland();
    // The opening effect of island k, by progress; the gem opening first redraws the cards.
    void OpenIslandEffect(int k);
    void OpenIslandPerGemEffect(int k);
    void Bob(IslandItem& item);
    void TintMarkerOpen(int island);
    void ScheduleOpenEffect(int k, bool byGems);
};

} // namespace game
