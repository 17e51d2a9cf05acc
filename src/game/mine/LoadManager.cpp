// The mine level's lifecycle: start sequence, the three countdowns, saving, progress, completion, pause
// and the ways out of the level.
#include "game/mine/LoadManager.h"

#include "game/mine/TileController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"
#include "game/city/FactoryDiamondOutput.h"
#include "game/city/StockOre.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/JsonHelper.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/Tags.h"
#include "game/foundation/ToastPlacement.h"
#include "game/menus/AchievementController.h"
#include "game/services/AdsManager.h"
#include "game/services/BrenmoorManager.h"
#include "game/services/ProductAnalytics.h"
#include "game/upgrades/ShopController.h"
#include "game/upgrades/UpdateDrill.h"
#include "game/upgrades/UpdateJackHammer.h"

#include <cmath>
#include <cstdint>
#include <sstream>

namespace game {

using engine::Ease;
using engine::PlayerPrefs;

namespace {

constexpr int kMineScene = 2;
constexpr int kMenuScene = 1;

// How far past the field a saved drill may stand: beside it (the walls are a cell thick) and below it.
constexpr float kFieldMargin = 2.0f;
// How high over the surface: the drill hangs from the head frame, about 3 m up, and never rises far past it.
constexpr float kHeadroom = 10.0f;

std::string Coordinate(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string ProgressionId(int level) {
    return "level_" + std::to_string(level);
}

} // namespace

std::string LoadManager::GetStringLvl(int lvl) {
    return Tags::Key(Tags::SaveTileItem, lvl);
}

std::vector<SaveItem> LoadManager::StoredDugCells(int lvl) {
    return JsonHelper::FromJson<SaveItem>(PlayerPrefs::GetString(GetStringLvl(lvl), KeyDefaults::SaveTileItem));
}

std::string LoadManager::GetStringDrillPosX(int lvl) {
    return Tags::Key(Tags::DepthDrillX, lvl);
}

std::string LoadManager::GetStringDrillPosY(int lvl) {
    return Tags::Key(Tags::DepthDrillY, lvl);
}

void LoadManager::Awake() {
    Instance = this;
}

void LoadManager::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

// Going to the background saves the city's lists too: a phone may end the game there without a word, and
// the pile and the refined shelf would lose what changed since the last timed save.
void LoadManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    OnSaveData();
    OnSaveDataCity();
}

void LoadManager::OnApplicationQuit() {
    OnSaveData();
    OnSaveDataCity();
}

void LoadManager::Start() {
    // A pause left over from the previous scene ends here.
    engine::AudioListener::SetPause(false);

    timerDelay = timer = 10.0f;
    timerUpdateProgress = 1.0f;
    isLevelCompleted = false;
    timerCity = 0.0f;
    timerDelayCitySave = 15.0f;

    selectedLvl = PlayerPrefs::GetInt(Tags::SelectedLevel, KeyDefaults::SelectedLevel);
    PlaceLevel();
    isLevelAlreadyCompleted =
        PlayerPrefs::GetInt(Tags::Key(Tags::LevelCompleted, selectedLvl), KeyDefaults::LevelCompleted) == 1;
    // Both saves are checked against the field as placed, before anything is dug out of it.
    const engine::BoundsInt field = tilemap ? tilemap->cellBounds() : engine::BoundsInt{};
    ReadDugCells(field);
    ReadDrillPlace(field);
    RestoreDugCells();

    // The drill goes back where it stood once the level has settled.
    engine::DelayedCall(this, 0.5f, [this] {
        if (drillPos) drillPos->transform()->SetPosition({drillX, depthDrill, 0.0f});
        drillPlaced_ = true;
    });

    const int tutorialStarted = PlayerPrefs::GetInt(Tags::Tutorial, KeyDefaults::Tutorial);
    if (tutorialStarted == 0 && selectedLvl == 0) {
        PlayerPrefs::SetInt(Tags::Tutorial, 1);
        if (tutorial) tutorial->SetActive(true);
    }

    UpdateUIProgressFinish();
    engine::Debug::Log("mine level " + std::to_string(selectedLvl) + " placed");

    if (BrenmoorManager::instance) BrenmoorManager::instance->OnGameStarted(selectedLvl);

    if (tutorialStarted == 1) ShowLevelToast();

    if (!isLevelAlreadyCompleted)
        ProductAnalytics::LogProgression(ProgressionStatus::Start, ProgressionId(selectedLvl));
}

const LevelItem* LoadManager::SelectedRecord() const {
    if (selectedLvl < 0 || selectedLvl >= static_cast<int>(listLevels.size())) return nullptr;
    return &listLevels[static_cast<size_t>(selectedLvl)];
}

void LoadManager::PlaceLevel() {
    const LevelItem* record = SelectedRecord();
    if (!record || !record->prefabsLevel) return; // a level that could not be loaded places nothing
    engine::GameObject* level =
        engine::Instantiate(record->prefabsLevel, engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    if (level) tilemap = level->GetComponentInChildren<engine::Tilemap>(true);
    progressFinishCountTile = record->progressCoutTile;
}

void LoadManager::ReadDugCells(const engine::BoundsInt& field) {
    listItems = StoredDugCells(selectedLvl);
    // A cell outside the field was never dug out of it: it would only count for progress.
    const size_t before = listItems.size();
    std::erase_if(listItems, [&field](const SaveItem& item) { return !field.Contains(item.pos); });
    if (const size_t dropped = before - listItems.size(); dropped > 0)
        engine::Debug::LogWarning("LoadManager: " + std::to_string(dropped) + " of the " +
                                  std::to_string(before) + " dug cells saved under '" +
                                  GetStringLvl(selectedLvl) +
                                  "' lie outside the level's field; they are ignored");
}

void LoadManager::ReadDrillPlace(const engine::BoundsInt& field) {
    const std::string keyX = GetStringDrillPosX(selectedLvl);
    const std::string keyY = GetStringDrillPosY(selectedLvl);
    const float x = PlayerPrefs::GetFloat(keyX, KeyDefaults::DepthDrillX);
    const float y = PlayerPrefs::GetFloat(keyY, KeyDefaults::DepthDrillY);
    drillX = KeyDefaults::DepthDrillX;
    depthDrill = KeyDefaults::DepthDrillY;
    if (x == drillX && y == depthDrill) return;

    // The world of the level: the field with a margin beside and below it, and the air over it up to
    // the head frame. With no field there is nowhere to go back to.
    bool inside = false;
    if (tilemap && !field.empty()) {
        const engine::Vector3 a = tilemap->CellToWorld(field.position);
        const engine::Vector3 b = tilemap->CellToWorld({field.xMax(), field.yMax(), field.zMin()});
        const float left = std::fmin(a.x, b.x) - kFieldMargin, right = std::fmax(a.x, b.x) + kFieldMargin;
        const float bottom = std::fmin(a.y, b.y) - kFieldMargin, top = std::fmax(a.y, b.y) + kHeadroom;
        // Written so that NaN fails every comparison and stays outside.
        inside = x >= left && x <= right && y >= bottom && y <= top;
    }
    if (!inside) {
        engine::Debug::LogWarning("LoadManager: the drill place saved under '" + keyX + "'/'" + keyY + "' (" +
                                  Coordinate(x) + ", " + Coordinate(y) +
                                  ") lies outside the level's world; the drill starts at its start place");
        return;
    }
    drillX = x;
    depthDrill = y;
}

void LoadManager::RestoreDugCells() {
    if (!tilemap || listItems.empty()) return;
    std::vector<engine::Vector3Int> cells;
    cells.reserve(listItems.size());
    for (const SaveItem& item : listItems)
        cells.push_back(item.pos);
    tilemap->ClearTiles(cells);
}

void LoadManager::ShowLevelToast() {
    // Levels count from 1 for the player; worked out in 64 bits, as the stored index may be any int.
    if (levelCurrentText) levelCurrentText->text = "Level " + std::to_string(int64_t{selectedLvl} + 1);
    if (toastShowLevel) {
        engine::RectTransform* toast = toastShowLevel.Get();
        // It waits just above the top edge of the canvas, whatever the screen's shape, as the gem toast does.
        toast->SetLocalPosition({0.0f, static_cast<float>(HalfCanvasHeight())});
        toast->gameObject()->SetActive(true);
        engine::TweenAnchorPosY(toast, -350.0f, 1.0f).SetEase(Ease::InOutBack).OnComplete([toast] {
            engine::TweenAnchorPosY(toast, static_cast<float>(HalfCanvasHeight()), 1.0f)
                .SetDelay(3.0f)
                .SetEase(Ease::InOutBack);
        });
    }
    engine::DelayedCall(this, 6.0f, [this] {
        if (toastShowLevel) toastShowLevel->gameObject()->SetActive(false);
    });
}

void LoadManager::Update() {
    const float dt = engine::Time::deltaTime();

    if (timer > 0.0f) {
        timer -= dt;
    } else {
        timer = timerDelay;
        OnSaveData();
    }

    if (timerUpdateProgress > 0.0f) {
        timerUpdateProgress -= dt;
    } else {
        timerUpdateProgress = 1.0f;
        UpdateUIProgressFinish();
        UpdateInfoBuyShop();
    }

    if (timerCity > 0.0f) {
        timerCity -= dt;
    } else {
        timerCity = timerDelayCitySave;
        OnSaveDataCity();
    }
}

void LoadManager::SaveTile(engine::Vector3Int posTile) {
    listItems.push_back(SaveItem{posTile});
}

void LoadManager::UpdateInfoBuyShop() {
    if (UpdateDrill::Instance) UpdateDrill::Instance->CheckAvaibleBuyItem();
    if (ShopController::Instance) ShopController::Instance->CheckAvaibleBuyItem();
    if (UpdateJackHammer::Instance) UpdateJackHammer::Instance->CheckAvaibleBuyItem();
}

void LoadManager::OnSaveData() {
    // Until the drill is back where the save had it, the save is still the truth: the drill stands at its
    // start, and saving that would lose the player's depth. The timed save, the menu button, going to the
    // background and the end of the run all come through here, so none of them saves before then (the menu
    // button can come first: within the first half second, or after a pause that stops the clock the drill
    // waits on).
    if (!drillPlaced_) return;
    PlayerPrefs::SetString(GetStringLvl(selectedLvl), JsonHelper::ToJson(listItems));
    if (drillPos) {
        const engine::Vector3 p = drillPos->transform()->position();
        PlayerPrefs::SetFloat(GetStringDrillPosX(selectedLvl), p.x);
        PlayerPrefs::SetFloat(GetStringDrillPosY(selectedLvl), p.y);
    }
}

void LoadManager::OnSaveDataCity() {
    if (StockOre::Instance) StockOre::Instance->SaveListOres();
    if (FactoryDiamondOutput::Instance) FactoryDiamondOutput::Instance->SaveListOres();
    if (AchievementController::Instance) AchievementController::Instance->OnSaveAchievItems();
}

void LoadManager::UpdateUIProgressFinish() {
    if (progressFinishCountTile != 0 && !listItems.empty()) {
        const float p = static_cast<float>(listItems.size()) / static_cast<float>(progressFinishCountTile);
        if (progressSlider) progressSlider->SetValue(p);
        if (p >= 1.0f && !isLevelAlreadyCompleted) ShowPanelLevelCompleted();
        return;
    }
    if (const LevelItem* record = SelectedRecord()) progressFinishCountTile = record->progressCoutTile;
}

void LoadManager::ShowPanelLevelCompleted() {
    if (isLevelCompleted) return;
    isLevelCompleted = true;
    PlayerPrefs::SetInt(Tags::Key(Tags::LevelCompleted, selectedLvl), 1);
    // The next visit starts the drill at the top.
    PlayerPrefs::SetFloat(GetStringDrillPosX(selectedLvl), 0.0f);
    PlayerPrefs::SetFloat(GetStringDrillPosY(selectedLvl), 1.0f);
    SpawnBoxLevelCompleted();
    if (BrenmoorManager::instance) BrenmoorManager::instance->OnGameFinished(true, 0);
    ProductAnalytics::LogProgression(ProgressionStatus::Complete, ProgressionId(selectedLvl));
}

void LoadManager::SpawnBoxLevelCompleted() {
    if (!psEffectLvlCompleted) return;
    if (particleProgressBar) particleProgressBar->gameObject()->SetActive(true);
    if (psProgressBarLvlCompleted) psProgressBarLvlCompleted->Play();
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::MagicEffect);

    engine::RectTransform* trail = particleProgressBar.Get();
    auto land = [this] {
        // The banner pops in, and shrinks away again 3 s later.
        if (engine::GameObject* banner = toastLvlCompleted.Get()) {
            banner->transform()->SetLocalScale(engine::Vector3(0.0f));
            banner->SetActive(true);
            if (engine::Transform* parent = banner->transform()->parent())
                parent->gameObject()->SetActive(true);
            engine::TweenScale(banner->transform(), 1.0f, 1.0f).SetEase(Ease::OutBack);
            engine::TweenScale(banner->transform(), 0.0f, 0.25f)
                .SetDelay(3.0f)
                .SetEase(Ease::InBack)
                .OnComplete([banner] { banner->SetActive(false); });
        }
        if (psEffectLvlCompleted) psEffectLvlCompleted->Play();
        if (TileController::Instance) TileController::Instance->SpawnBoxLvlCompleted(prefabBoxLvlCompleted);
        if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::LevelCompleted);
    };
    if (trail) {
        engine::TweenAnchorPosY(trail, 240.0f, 3.0f).SetEase(Ease::Linear).OnComplete(land);
    } else {
        engine::DelayedCall(this, 3.0f, land);
    }
}

void LoadManager::OnPauseGame() {
    engine::Time::SetTimeScale(0.0f);
    engine::AudioListener::SetPause(true);
    if (bgBlack) bgBlack->SetActive(true);
    if (panelPause) panelPause->SetActive(true);
}

void LoadManager::OnContinueGame() {
    engine::AudioListener::SetPause(false);
    engine::Time::SetTimeScale(1.0f);
    if (bgBlack) bgBlack->SetActive(false);
    if (panelPause) panelPause->SetActive(false);
}

void LoadManager::OnNextLevel() {
    if (selectedLvl == 0 || selectedLvl == 1 || selectedLvl == 6 || selectedLvl == 14) {
        engine::Time::SetTimeScale(1.0f);
        OnCheckAdsAndNextLevel();
        return;
    }
    // The last index an int holds has no next one: the selection stays (it has no record either way).
    PlayerPrefs::SetInt(Tags::SelectedLevel, SaturatingAdd(selectedLvl, 1));
    engine::Time::SetTimeScale(1.0f);
    StartRoutine(LoadScene());
}

void LoadManager::OnLoadMenu() {
    engine::Time::SetTimeScale(1.0f);
    OnSaveData();
    OnCheckAdsAndNextLevel();
}

void LoadManager::OnCheckAdsAndNextLevel() {
    // No advertisement comes before the menu: the interstitial request completes at once and the load
    // goes on inside it.
    AdsManager* ads = BrenmoorManager::instance ? BrenmoorManager::instance->adsManager : nullptr;
    if (!ads) {
        StartRoutine(LoadSceneMenu());
        return;
    }
    engine::Ref<LoadManager> self = this;
    ads->ShowInterstitial(
        [self] {
            if (self) self->StartRoutine(self->LoadSceneMenu());
        },
        -1.0f, false);
}

engine::Routine LoadManager::LoadScene() {
    return LoadAndWait(kMineScene);
}

engine::Routine LoadManager::LoadSceneMenu() {
    return LoadAndWait(kMenuScene);
}

engine::Routine LoadManager::LoadAndWait(int buildIndex) {
    auto load = engine::SceneManager::LoadSceneAsync(buildIndex);
    while (!load->isDone())
        co_await engine::Wait::NextFrame();
}

} // namespace game
