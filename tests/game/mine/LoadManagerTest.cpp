// The mine level's lifecycle driven through the real mine scene with small test levels: the start
// sequence, the timed saves, progress and completion, pause, and the ways out of the level.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderers.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/JsonHelper.h"
#include "game/mine/LoadManager.h"
#include "game/services/BrenmoorManager.h"

#include "game/services/AdsManager.h"
#include "game/services/BrenmoorManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <limits>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using engine::Vector3Int;
using game::LoadManager;
using game::SaveItem;
using testing_support::Dig;

class LoadManagerTest : public testing_support::GameFixture {
protected:
    ~LoadManagerTest() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
    // The real mine scene with `levels` as its level records (15 small levels by default).
    void UseLevels(std::vector<game::LevelItem> levels) {
        engine::SceneManager::RegisterScene(content::kMineScene, "mine", [levels](engine::Scene&) {
            content::BuildMineScene();
            GameObject::Find("LoadManager")->GetComponent<LoadManager>()->listLevels = levels;
            // These tests place the drill by hand: a kinematic body stays where it is put.
            GameObject::Find("Drill")->GetComponent<engine::Rigidbody2D>()->SetBodyType(
                engine::RigidbodyType2D::Kinematic);
        });
    }
    void UseSmallLevels(int target = 100) {
        std::vector<game::LevelItem> levels;
        for (int i = 0; i < 15; ++i)
            levels.push_back(testing_support::SmallLevel(target));
        UseLevels(levels);
    }
    // Loads the mine scene; it is built at the end of this frame and starts with the next.
    void EnterMine() {
        engine::SceneManager::LoadSceneAsync(content::kMineScene);
        Frames(2);
    }
    LoadManager& manager() { return *LoadManager::Instance; }
    Vector3 DrillPosition() { return GameObject::Find("Drill")->transform()->position(); }
    GameObject* Object(const std::string& name) {
        engine::Transform* t = GameObject::Find("Canvas")->transform()->FindDeep(name);
        return t ? t->gameObject() : nullptr;
    }
    std::string SavedList(int level) { return PlayerPrefs::GetString(LoadManager::GetStringLvl(level), ""); }
};

TEST(LoadManagerKeys, KeysUseThePrefixAndTheZeroBasedIndex) {
    EXPECT_EQ(LoadManager::GetStringLvl(0), "SaveTileItem_0");
    EXPECT_EQ(LoadManager::GetStringDrillPosX(14), "DepthDrillX_14");
    EXPECT_EQ(LoadManager::GetStringDrillPosY(3), "DepthDrillY_3");
}

TEST_F(LoadManagerTest, FirstEverStartPlaysTheTutorialLevelWithoutAToast) {
    UseSmallLevels();
    engine::AudioListener::SetPause(true); // left over from a previous scene
    EnterMine();
    GameObject::Find("Drill")->transform()->SetPosition({4.0f, -3.0f, 0.0f});

    EXPECT_EQ(manager().selectedLvl, 0);
    ASSERT_TRUE(manager().tilemap);
    EXPECT_EQ(manager().tilemap->tileCount(), 9 * 6);
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial", 0), 1);
    EXPECT_TRUE(GameObject::Find("tutorial")->activeSelf());
    EXPECT_FALSE(Object("toastShowLevel")->activeSelf());
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(CountEvents("progression_start", "level_0"), 1);
    EXPECT_EQ(CountEvents("game_start"), 1);
    ASSERT_TRUE(game::BrenmoorManager::instance);
    EXPECT_TRUE(game::BrenmoorManager::instance->HasGameStarted);

    // The drill goes to its stored place (none stored: (0, 1)) half a second after the start.
    Seconds(0.45);
    EXPECT_FLOAT_EQ(DrillPosition().x, 4.0f);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(DrillPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(DrillPosition().y, 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Level_0", -1), -1); // nothing completed, nothing written
}

TEST_F(LoadManagerTest, TutorialStartsOnlyOnLevelZeroAndOnlyOnce) {
    struct Case {
        int selected;
        int tutorialStored;
        bool tutorialShown;
        bool toastShown;
    };
    const Case cases[] = {
        {0, 0, true, false},  // the very first play
        {0, 1, false, true},  // level 0 again
        {4, 0, false, false}, // never started the tutorial, another level: neither
        {4, 1, false, true},
    };
    UseSmallLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.selected << ", Tutorial " << c.tutorialStored);
        PlayerPrefs::SetInt("SelectedLevel", c.selected);
        PlayerPrefs::SetInt("Tutorial", c.tutorialStored);
        EnterMine();
        EXPECT_EQ(GameObject::Find("tutorial")->activeSelf(), c.tutorialShown);
        EXPECT_EQ(Object("toastShowLevel")->activeSelf(), c.toastShown);
        EXPECT_EQ(PlayerPrefs::GetInt("Tutorial", 0), c.tutorialStored == 1 || c.selected == 0 ? 1 : 0);
    }
}

TEST_F(LoadManagerTest, SecondVisitRestoresDugCellsInOneBatchAndTheDrill) {
    UseSmallLevels();
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetInt("SelectedLevel", 3);
    const std::vector<SaveItem> dug = {{{0, -1, 0}}, {{0, -2, 0}}, {{1, -2, 0}}};
    PlayerPrefs::SetString("SaveTileItem_3", game::JsonHelper::ToJson(dug));
    PlayerPrefs::SetFloat("DepthDrillX_3", 1.5f);
    PlayerPrefs::SetFloat("DepthDrillY_3", -2.25f);

    EnterMine();
    ASSERT_TRUE(manager().tilemap);
    EXPECT_EQ(manager().tilemap->tileCount(), 9 * 6 - 3);
    EXPECT_FALSE(manager().tilemap->HasTile({1, -2, 0}));
    EXPECT_TRUE(manager().tilemap->HasTile({1, -1, 0}));
    EXPECT_EQ(manager().listItems, dug);
    EXPECT_EQ(manager().tilemap->version(), 1u + 1u); // one batch filling the level, one clearing it

    Seconds(0.6);
    EXPECT_FLOAT_EQ(DrillPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(DrillPosition().y, -2.25f);
    // Restored cells count for progress at once.
    EXPECT_FLOAT_EQ(engine::GameObject::Find("Canvas")
                        ->transform()
                        ->FindDeep("progressSlider")
                        ->gameObject()
                        ->GetComponent<engine::Slider>()
                        ->value(),
                    0.03f);
}

TEST_F(LoadManagerTest, LevelToastSlidesInWaitsAndLeaves) {
    UseSmallLevels();
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetInt("SelectedLevel", 6);
    EnterMine();
    GameObject* toastObject = Object("toastShowLevel");
    auto* toast = toastObject->GetComponent<engine::RectTransform>();
    EXPECT_EQ(Object("levelCurrentText")->GetComponent<engine::Text>()->text, "Level 7");
    ASSERT_TRUE(toastObject->activeSelf());
    // It starts half the canvas height (on this screen the reference's, 1920) above the canvas centre: just
    // above the top edge.
    EXPECT_FLOAT_EQ(toast->localPosition().y, 960.0f);
    EXPECT_GE(toast->GetWorldRect().y, 1920.0f - 0.01f);

    Seconds(1.05);
    EXPECT_FLOAT_EQ(toast->anchoredPosition.y, -350.0f);
    Seconds(2.9); // the 3 s pause
    EXPECT_FLOAT_EQ(toast->anchoredPosition.y, -350.0f);
    Seconds(1.2);
    EXPECT_FLOAT_EQ(toast->anchoredPosition.y, 960.0f);
    EXPECT_TRUE(toastObject->activeSelf());
    Seconds(1.0); // 6 s after the start
    EXPECT_FALSE(toastObject->activeSelf());
}

// The canvas follows the screen's shape: taller than the 1920 reference on a tall phone, lower on a wide
// screen. On every shape the toast waits just above the top edge, comes wholly into sight and goes wholly
// out of it again.
TEST_F(LoadManagerTest, LevelToastStartsAndEndsJustAboveTheTopEdgeOnAnyScreen) {
    struct Case {
        int width, height;
    };
    const Case screens[] = {{540, 960}, {1080, 1920}, {540, 1170}, {1440, 3200}, {1170, 1170}, {1920, 1080}};
    UseSmallLevels();
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetInt("SelectedLevel", 2);
    for (const Case& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        engine::Screen::SetSize(s.width, s.height);
        EnterMine();
        const engine::Rect canvas = engine::Screen::canvasRect();
        const float top = canvas.y + canvas.height;
        GameObject* toastObject = Object("toastShowLevel");
        auto* toast = toastObject->GetComponent<engine::RectTransform>();
        ASSERT_TRUE(toastObject->activeSelf());
        // Its lower edge starts on the top edge, to within the pixel that halving a whole height may lose.
        EXPECT_NEAR(toast->GetWorldRect().y, top, 1.0f);

        Seconds(1.05);
        EXPECT_FLOAT_EQ(toast->anchoredPosition.y, -350.0f);
        const engine::Rect shown = toast->GetWorldRect();
        EXPECT_LE(shown.y + shown.height, top) << "wholly in sight once it has come down";
        EXPECT_GE(shown.y, canvas.y);

        Seconds(4.1); // the 3 s wait and the 1 s slide back
        ASSERT_TRUE(toastObject->activeSelf());
        EXPECT_FLOAT_EQ(toast->anchoredPosition.y, static_cast<float>(static_cast<int>(canvas.height) / 2));
        EXPECT_GE(toast->GetWorldRect().y, top) << "wholly out of sight again";
        Seconds(1.0);
        EXPECT_FALSE(toastObject->activeSelf());
    }
}

TEST_F(LoadManagerTest, SavesEveryTenSecondsOfScaledTimeAndPausingStopsTheCountdown) {
    UseSmallLevels();
    EnterMine();
    Dig({0, -1, 0});
    Seconds(0.6); // the drill has been put back
    GameObject::Find("Drill")->transform()->SetPosition({0.25f, -0.5f, 0.0f});
    Seconds(8.9);
    EXPECT_EQ(SavedList(0), "");

    manager().OnPauseGame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(Object("panelPause")->activeSelf());
    EXPECT_TRUE(Object("bgBlack")->activeSelf());
    Seconds(60.0);
    EXPECT_EQ(SavedList(0), "");

    manager().OnContinueGame();
    EXPECT_FALSE(Object("panelPause")->activeSelf());
    EXPECT_FALSE(engine::AudioListener::pause());
    Seconds(0.7); // the countdown resumes where it stopped
    EXPECT_EQ(SavedList(0), R"({"Items":[{"pos":{"x":0,"y":-1,"z":0}}]})");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DepthDrillX_0", 99.0f), 0.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DepthDrillY_0", 99.0f), -0.5f);

    // And again ten seconds later, with what was dug meanwhile.
    Dig({0, -2, 0});
    Seconds(10.0);
    EXPECT_EQ(game::JsonHelper::FromJson<SaveItem>(SavedList(0)).size(), 2u);
}

TEST_F(LoadManagerTest, GoingToTheBackgroundOrEndingTheRunSavesWithoutWaitingForTheTimer) {
    // A saved visit: the drill stood deep down.
    PlayerPrefs::SetFloat("DepthDrillY_0", -4.5f);
    UseSmallLevels();
    EnterMine();
    // Before the drill is back where the save had it, nothing is saved: that would lose its place.
    engine().SendApplicationPause(true);
    engine().SendApplicationQuit();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DepthDrillY_0", 99.0f), -4.5f);
    EXPECT_EQ(SavedList(0), "");

    Seconds(0.6);
    Dig({0, -1, 0});
    engine().SendApplicationPause(false); // coming back saves nothing
    EXPECT_EQ(SavedList(0), "");
    engine().SendApplicationPause(true);
    EXPECT_EQ(SavedList(0), R"({"Items":[{"pos":{"x":0,"y":-1,"z":0}}]})");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DepthDrillY_0", 99.0f), -4.5f);

    Dig({0, -2, 0});
    GameObject::Find("Drill")->transform()->SetPosition({0.0f, -5.5f, 0.0f});
    engine().SendApplicationQuit();
    EXPECT_EQ(game::JsonHelper::FromJson<SaveItem>(SavedList(0)).size(), 2u);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DepthDrillY_0", 99.0f), -5.5f);
}

TEST_F(LoadManagerTest, CompletionComesWithTheNextProgressRefreshAndOnlyOnce) {
    UseSmallLevels(4);
    EnterMine();
    Frames(59); // just after a progress refresh
    for (int c = -1; c <= 2; ++c)
        Dig({c, -1, 0});
    EXPECT_FALSE(manager().isLevelCompleted);
    EXPECT_EQ(PlayerPrefs::GetInt("Level_0", 0), 0);

    for (int i = 0; i < 60 && !manager().isLevelCompleted; ++i)
        Frames(1);
    ASSERT_TRUE(manager().isLevelCompleted);
    using Sound = game::AudioManagerType::Sound;
    auto sounding = [](Sound name) { return game::AudioManager::Instance->Find(name)->source->isPlaying(); };
    EXPECT_TRUE(sounding(Sound::MagicEffect)) << "the completion effect's sound starts with it";
    EXPECT_FALSE(sounding(Sound::LevelCompleted));
    EXPECT_EQ(PlayerPrefs::GetInt("Level_0", 0), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DepthDrillX_0", 9.0f), 0.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DepthDrillY_0", 9.0f), 1.0f);
    EXPECT_EQ(CountEvents("progression_complete", "level_0"), 1);
    EXPECT_EQ(CountEvents("game_finish", "win"), 1);
    EXPECT_FALSE(game::BrenmoorManager::instance->HasGameStarted);

    // The trail flies for 3 s, then the banner pops in with its burst and leaves 3 s later.
    GameObject* banner = Object("toastLvlCompleted");
    EXPECT_TRUE(Object("particleProgressBar")->activeSelf());
    EXPECT_TRUE(Object("psProgressBarLvlCompleted")->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(banner->activeSelf());
    Seconds(3.1);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(sounding(Sound::LevelCompleted)) << "the fanfare comes with the banner";
    EXPECT_TRUE(Object("psEffectLvlCompleted")->GetComponent<engine::ParticleSystem>()->isPlaying());
    Seconds(1.0);
    EXPECT_FLOAT_EQ(banner->transform()->localScale().x, 1.0f);
    Seconds(2.5);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(Object("psEffectLvlCompleted")->GetComponent<engine::ParticleSystem>()->isPlaying())
        << "a burst, not a fountain over the field where the chest lands";

    // More digging and more refreshes complete nothing again.
    Dig({3, -1, 0});
    Seconds(3.0);
    EXPECT_EQ(CountEvents("progression_complete"), 1);
    EXPECT_EQ(CountEvents("game_finish"), 1);
}

TEST_F(LoadManagerTest, PeriodicSaveAfterCompletionOverwritesTheResetDrillPosition) {
    UseSmallLevels(1);
    EnterMine();
    Dig({0, -1, 0});
    Seconds(0.6);
    GameObject::Find("Drill")->transform()->SetPosition({2.0f, -3.0f, 0.0f});
    Seconds(0.5);
    ASSERT_EQ(PlayerPrefs::GetInt("Level_0", 0), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DepthDrillY_0", 9.0f), 1.0f);
    Seconds(9.0); // the first periodic save, 10 s after the start
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DepthDrillY_0", 9.0f), -3.0f);
}

TEST_F(LoadManagerTest, ACompletedLevelFillsItsBarButNeverCompletesAgain) {
    UseSmallLevels(2);
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetInt("SelectedLevel", 2);
    PlayerPrefs::SetInt("Level_2", 1);
    PlayerPrefs::SetString("SaveTileItem_2",
                           R"({"Items":[{"pos":{"x":0,"y":-1,"z":0}},{"pos":{"x":0,"y":-2,"z":0}}]})");
    EnterMine();
    Seconds(2.0);
    EXPECT_TRUE(manager().isLevelAlreadyCompleted);
    EXPECT_FALSE(manager().isLevelCompleted);
    EXPECT_FLOAT_EQ(Object("progressSlider")->GetComponent<engine::Slider>()->value(), 1.0f);
    EXPECT_EQ(CountEvents("progression_start"), 0);
    EXPECT_EQ(CountEvents("progression_complete"), 0);
}

TEST_F(LoadManagerTest, AFirstVisitLeavesTheBarUntilTheFirstCellIsDug) {
    UseSmallLevels(10);
    EnterMine();
    auto* bar = Object("progressSlider")->GetComponent<engine::Slider>();
    bar->SetValue(0.42f); // whatever the scene put there
    Seconds(3.0);
    EXPECT_FLOAT_EQ(bar->value(), 0.42f);
    Dig({0, -1, 0});
    Seconds(1.0);
    EXPECT_FLOAT_EQ(bar->value(), 0.1f);
}

TEST_F(LoadManagerTest, NextLevelGoesOnOrBackToTheMenuByLevel) {
    struct Case {
        int level;
        int scene;
        int selectedAfter;
    };
    const Case cases[] = {
        {0, content::kMenuScene, 0},
        {1, content::kMenuScene, 1},
        {6, content::kMenuScene, 6},
        {14, content::kMenuScene, 14},
        {5, content::kMineScene, 6},
        {2, content::kMineScene, 3},
        {13, content::kMineScene, 14},
        // Indexes without a record go on by one, and the last index an int holds stays.
        {INT_MIN, content::kMineScene, INT_MIN + 1},
        {INT_MAX - 1, content::kMineScene, INT_MAX},
        {INT_MAX, content::kMineScene, INT_MAX},
    };
    UseSmallLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        PlayerPrefs::SetInt("Tutorial", 1);
        PlayerPrefs::SetInt("SelectedLevel", c.level);
        EnterMine();
        Dig({0, -1, 0});
        manager().OnPauseGame();
        ASSERT_TRUE(TapButton("btnNextLevel"));
        Frames(2);
        EXPECT_EQ(ActiveScene(), c.scene);
        EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel", -1), c.selectedAfter);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(SavedList(c.level), ""); // the next-level path does not save
        if (c.scene == content::kMineScene) {
            ASSERT_NE(LoadManager::Instance, nullptr);
            EXPECT_EQ(manager().selectedLvl, c.selectedAfter);
        }
    }
}

TEST_F(LoadManagerTest, MenuButtonSavesFirst) {
    UseSmallLevels();
    PlayerPrefs::SetInt("SelectedLevel", 8);
    EnterMine();
    Dig({-2, -1, 0});
    Seconds(1.0);
    GameObject::Find("Drill")->transform()->SetPosition({-2.0f, -0.5f, 0.0f});
    manager().OnPauseGame();
    ASSERT_TRUE(TapButton("btnMenu"));
    EXPECT_EQ(SavedList(8), R"({"Items":[{"pos":{"x":-2,"y":-1,"z":0}}]})");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DepthDrillX_8", 0.0f), -2.0f);
    // The way to the menu asks for an interstitial, which never shows and lets the load go on.
    EXPECT_TRUE(game::BrenmoorManager::instance->adsManager->canDisplayInterstitial);
    Frames(2);
    EXPECT_EQ(ActiveScene(), content::kMenuScene);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel", -1), 8);
}

// The drill is put back where the save had it half a second of scaled time into the visit; the menu button
// can come before that, or after a pause that stopped that clock. Leaving then keeps the saved place, and the
// next visit puts the drill back there.
TEST_F(LoadManagerTest, LeavingForTheMenuBeforeTheDrillIsBackKeepsItsSavedPlace) {
    struct Case {
        const char* what;
        double pauseAt;   // seconds after the start
        double menuAfter; // seconds after the pause (real time runs on; the scaled clock stands still)
        bool drillBack;   // the drill was back at its saved place before the pause
    };
    const Case cases[] = {
        {"menu within the first half second", 0.1, 0.2, false},
        {"paused at once, menu a minute later", 0.0, 60.0, false},
        {"paused within the first half second, menu later", 0.3, 5.0, false},
        {"paused after the drill is back", 0.6, 5.0, true},
    };
    const Vector3 saved{2.0f, -4.0f, 0.0f};
    const Vector3 movedOn{3.0f, -2.0f, 0.0f};
    UseSmallLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::SetInt("Tutorial", 1);
        PlayerPrefs::SetInt("SelectedLevel", 0);
        PlayerPrefs::SetFloat("DepthDrillX_0", saved.x);
        PlayerPrefs::SetFloat("DepthDrillY_0", saved.y);
        EnterMine();
        Seconds(c.pauseAt);
        if (c.drillBack) {
            ASSERT_FLOAT_EQ(DrillPosition().y, saved.y);
            GameObject::Find("Drill")->transform()->SetPosition(movedOn);
        } else {
            ASSERT_FLOAT_EQ(DrillPosition().y, 1.0f) << "still at its start";
        }
        ASSERT_TRUE(TapButton("btnPause"));
        Seconds(c.menuAfter);
        ASSERT_TRUE(TapButton("btnMenu"));
        Frames(2);
        ASSERT_EQ(ActiveScene(), content::kMenuScene);
        // Once the drill is back, the menu button saves where it stands; before, the saved place stays.
        const Vector3 expected = c.drillBack ? movedOn : saved;
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DepthDrillX_0", 99.0f), expected.x);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DepthDrillY_0", 99.0f), expected.y);

        // Playing again from the level map puts the drill back at the saved place.
        ASSERT_TRUE(TapButton("btnLevelMap"));
        Frames(1);
        ASSERT_TRUE(TapButton("btnPlay"));
        Frames(2);
        ASSERT_EQ(ActiveScene(), content::kMineScene);
        Seconds(0.6);
        EXPECT_FLOAT_EQ(DrillPosition().x, expected.x);
        EXPECT_FLOAT_EQ(DrillPosition().y, expected.y);
    }
}

TEST_F(LoadManagerTest, ASelectedLevelWithoutARecordPlacesNothing) {
    std::vector<game::LevelItem> levels(15); // none of them loaded
    levels[0] = testing_support::SmallLevel(5);
    UseLevels(levels);
    for (int level : {3, 40}) {
        SCOPED_TRACE(level);
        PlayerPrefs::SetInt("SelectedLevel", level);
        EnterMine();
        EXPECT_FALSE(manager().tilemap);
        EXPECT_EQ(manager().progressFinishCountTile, 0);
        Seconds(11.0); // the level still runs its countdowns and saves an empty list
        EXPECT_EQ(SavedList(level), R"({"Items":[]})");
    }
}

// The drill goes back to a saved place only inside the level's world: the field (x -4.5 to 4.5, y -6 to 0
// for the small level) with 2 m beside and below it and 10 m of air over it. Any other place, or one that
// is not a finite number, gives one warning and the start place (0, 1).
TEST_F(LoadManagerTest, ASavedDrillPlaceOutsideTheLevelsWorldGivesTheStartPlace) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float x, y;
        bool kept;
    };
    const Case cases[] = {
        {"deep in the field", 1.5f, -2.25f, true},
        {"right margin", 6.5f, -2.0f, true},
        {"past the right margin", 6.6f, -2.0f, false},
        {"left margin", -6.5f, -2.0f, true},
        {"past the left margin", -6.6f, -2.0f, false},
        {"under the field", 0.0f, -8.0f, true},
        {"further under it", 0.0f, -8.1f, false},
        {"the top of the air", 0.0f, 10.0f, true},
        {"over it", 0.0f, 10.1f, false},
        {"1e20", 1e20f, -2.0f, false},
        {"-1e20 deep", 0.0f, -1e20f, false},
        {"FLT_MAX", FLT_MAX, 0.0f, false},
        {"+inf", inf, -2.0f, false},
        {"-inf", 0.0f, -inf, false},
        {"NaN", nan, -2.0f, false},
    };
    UseSmallLevels();
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetInt("SelectedLevel", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetFloat("DepthDrillX_3", c.x); // a value that is not finite lives for this run
        PlayerPrefs::SetFloat("DepthDrillY_3", c.y);
        ClearLog();
        EnterMine();
        Seconds(0.6);
        const Vector3 at = DrillPosition();
        EXPECT_EQ(CountLogged("LoadManager: the drill place saved under 'DepthDrillX_3'/'DepthDrillY_3'"),
                  c.kept ? 0 : 1);
        EXPECT_FLOAT_EQ(at.x, c.kept ? c.x : 0.0f);
        EXPECT_FLOAT_EQ(at.y, c.kept ? c.y : 1.0f);
        EXPECT_EQ(CountLogged("Physics2D:"), 0) << "nothing unusable reaches the physics";
        EXPECT_FLOAT_EQ(manager().drillX, at.x);
        EXPECT_FLOAT_EQ(manager().depthDrill, at.y);
    }
}

// The saved place of a level is checked against the field as it was placed, not as dug: a saved place in
// the bottom rows stays good after those rows are dug out.
TEST_F(LoadManagerTest, TheDrillPlaceIsCheckedAgainstTheFieldBeforeItIsDug) {
    UseSmallLevels();
    PlayerPrefs::SetInt("Tutorial", 1);
    std::vector<SaveItem> dug;
    for (int y = -6; y <= -4; ++y)
        for (int x = -4; x <= 4; ++x)
            dug.push_back({{x, y, 0}});
    PlayerPrefs::SetString("SaveTileItem_0", game::JsonHelper::ToJson(dug));
    PlayerPrefs::SetFloat("DepthDrillX_0", 0.0f);
    PlayerPrefs::SetFloat("DepthDrillY_0", -7.5f);
    EnterMine();
    Seconds(0.6);
    EXPECT_EQ(manager().tilemap->tileCount(), 9 * 3);
    EXPECT_FLOAT_EQ(DrillPosition().y, -7.5f);
    EXPECT_EQ(CountLogged("warning: "), 0);
}

// A value of another kind under the drill's keys reads as the start place through the store's own rule.
TEST_F(LoadManagerTest, ADrillPlaceStoredAsAnotherKindGivesTheStartPlace) {
    UseSmallLevels();
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetString("DepthDrillX_0", "1.5");
    PlayerPrefs::SetInt("DepthDrillY_0", -2);
    EnterMine();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(DrillPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(DrillPosition().y, 1.0f);
    EXPECT_EQ(CountLogged("PlayerPrefs: key 'DepthDrillX_0' holds a text"), 1);
    EXPECT_EQ(CountLogged("PlayerPrefs: key 'DepthDrillY_0' holds an int"), 1);
}

// Dug cells read from the save count only inside the field as placed: cells elsewhere (far out at the
// ends of the int range, on another layer, just past an edge) are dropped with one warning, so they can
// neither complete the level nor touch the grid. A list that is not one reads as nothing dug.
TEST_F(LoadManagerTest, SavedDugCellsOutsideTheFieldAreDropped) {
    struct Case {
        const char* name;
        std::string text;
        size_t kept;
        const char* warning;
    };
    auto list = [](std::vector<Vector3Int> cells) {
        std::vector<SaveItem> items;
        for (const Vector3Int& c : cells)
            items.push_back({c});
        return game::JsonHelper::ToJson(items);
    };
    const Case cases[] = {
        {"inside, to the corners", list({{-4, -1, 0}, {4, -6, 0}, {0, -3, 0}}), 3, nullptr},
        {"the ends of the int range",
         list({{INT_MAX, INT_MAX, 0}, {INT_MIN, INT_MIN, 0}, {0, -1, INT_MAX}, {1, -1, 0}}), 1,
         "3 of the 4 dug cells saved under 'SaveTileItem_3' lie outside the level's field"},
        {"just past each edge",
         list({{5, -1, 0}, {-5, -1, 0}, {0, 0, 0}, {0, -7, 0}, {0, -1, 1}, {0, -1, -1}}), 0,
         "6 of the 6 dug cells"},
        {"empty", "", 0, nullptr},
        {"truncated", R"({"Items":[{"pos":{"x":1,"y":-1,)", 0, "JsonHelper: saved list is not valid JSON"},
        {"a coordinate of 1e20", R"({"Items":[{"pos":{"x":1e20,"y":-1,"z":0}}]})", 0, "expected an integer"},
    };
    UseSmallLevels(5);
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetInt("SelectedLevel", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString("SaveTileItem_3", c.text);
        ClearLog();
        EnterMine();
        ASSERT_TRUE(manager().tilemap);
        EXPECT_EQ(manager().listItems.size(), c.kept);
        EXPECT_EQ(manager().tilemap->tileCount(), static_cast<int>(9 * 6 - c.kept));
        EXPECT_EQ(CountLogged("warning: "), c.warning ? 1 : 0);
        if (c.warning) {
            EXPECT_EQ(CountLogged(c.warning), 1);
        }
        Seconds(1.1);
        EXPECT_FALSE(manager().isLevelCompleted) << "dropped cells do not count towards the 5 needed";
    }
}

// The toast counts levels from 1 for any stored index, at the ends of the int range too.
TEST_F(LoadManagerTest, TheLevelToastNamesAnyStoredIndex) {
    UseSmallLevels();
    PlayerPrefs::SetInt("Tutorial", 1);
    const std::pair<int, std::string> cases[] = {
        {INT_MAX, "Level 2147483648"}, {INT_MIN, "Level -2147483647"}, {-1, "Level 0"}, {14, "Level 15"}};
    for (const auto& [level, text] : cases) {
        SCOPED_TRACE(level);
        PlayerPrefs::SetInt("SelectedLevel", level);
        EnterMine();
        EXPECT_EQ(Object("levelCurrentText")->GetComponent<engine::Text>()->text, text);
        EXPECT_EQ(static_cast<bool>(manager().tilemap), level == 14)
            << "only a level with a record is placed";
    }
}

} // namespace
