// The mine level's lifecycle: start sequence, the three countdowns, saving, progress, completion, pause
// and the ways out of the level.
#include "game/mine/LoadManager.h"
#include "game/mine/TileController.h"

#include "engine/audio/AudioListener.h"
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
#include "game/foundation/AudioManager.h"
#include "game/foundation/JsonHelper.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/foundation/ToastPlacement.h"
#include "game/services/AdsManager.h"
#include "game/services/BrenmoorManager.h"
#include "game/services/ProductAnalytics.h"

namespace game {

using engine::Ease;
using engine::PlayerPrefs;

namespace {

constexpr int kMineScene = 2;
constexpr int kMenuScene = 1;

std::string ProgressionId(int level) {
    return "level_" + std::to_string(level);
}

} // namespace

std::string LoadManager::GetStringLvl(int lvl) {
    return Tags::Key(Tags::SaveTileItem, lvl);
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

void LoadManager::OnApplicationPause(bool paused) {
    if (paused) OnSaveData();
}

void LoadManager::OnApplicationQuit() {
    OnSaveData();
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
    listItems = JsonHelper::FromJson<SaveItem>(
        PlayerPrefs::GetString(GetStringLvl(selectedLvl), KeyDefaults::SaveTileItem));
    drillX = PlayerPrefs::GetFloat(GetStringDrillPosX(selectedLvl), KeyDefaults::DepthDrillX);
    depthDrill = PlayerPrefs::GetFloat(GetStringDrillPosY(selectedLvl), KeyDefaults::DepthDrillY);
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

void LoadManager::RestoreDugCells() {
    if (!tilemap || listItems.empty()) return;
    std::vector<engine::Vector3Int> cells;
    cells.reserve(listItems.size());
    for (const SaveItem& item : listItems)
        cells.push_back(item.pos);
    tilemap->ClearTiles(cells);
}

void LoadManager::ShowLevelToast() {
    if (levelCurrentText) levelCurrentText->text = "Level " + std::to_string(selectedLvl + 1);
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
    // The drill cells, drill shop and jackhammer panels refresh their badges here once they exist.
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
    // The city's ore stock, the refinery shelf and the achievements save here once they exist.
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
    PlayerPrefs::SetInt(Tags::SelectedLevel, selectedLvl + 1);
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
