// The level map on the real menu scene, played through taps and drags: which levels are open, done and
// locked and where the arrow stands for each kind of progress, where the map opens and that every level of
// that part shows clear of the edge buttons, the play button's level and the way into the mine, drags
// that stop at the map's ends and taps on buttons that never scroll it, and the clicks and the map's own
// music with and without the game's sound manager.
#include "support/AudioProbe.h"
#include "support/GameFixture.h"

#include "content/art/LevelMapStops.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/AudioManager.h"
#include "game/services/ServicesConfig.h"
#include "game/foundation/Tags.h"
#include "game/menus/CameraLevelMap.h"
#include "game/menus/LevelManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuScreenSwitch.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using game::LevelManager;

constexpr int kLevels = content::levelmap::kLevels;
// A point on the map's left edge, where no level stands at any height.
constexpr float kMapX = 50.0f;

std::string Btn(int n) {
    return "btnLvl_" + std::to_string(n);
}

class LevelMapTest : public testing_support::GameFixture {
protected:
    // The stored progress: these levels done (and whatever `more` stores), then the menu scene.
    void OpenMenu(const std::set<int>& done, const std::function<void()>& more = {}) {
        for (int n : done)
            PlayerPrefs::SetInt(game::Tags::Key(game::Tags::LevelCompleted, n), 1);
        if (more) more();
        engine::SceneManager::LoadSceneAsync(content::kMenuScene);
        Frames(2);
        ASSERT_EQ(ActiveScene(), content::kMenuScene);
        ASSERT_NE(LevelManager::Instance, nullptr);
    }
    void ShowLevelMap() {
        ASSERT_TRUE(TapButton("btnLevelMap"));
        Frames(1);
    }
    void OpenLevelMap(const std::set<int>& done, const std::function<void()>& more = {}) {
        OpenMenu(done, more);
        ShowLevelMap();
    }
    // A new install: the engine starts again with an empty store.
    void FreshRun() {
        game::ServicesConfig config;
        config.deviceKeySeed = 1;
        NewRun(config);
        PlayerPrefs::OpenInMemory();
    }
    static LevelManager& map() { return *LevelManager::Instance; }
    static game::CameraLevelMap& scrolling() {
        return *engine::Camera::main()->gameObject()->GetComponent<game::CameraLevelMap>();
    }
    static float CameraY() { return engine::Camera::main()->transform()->position().y; }
    static engine::Rect RectOf(const std::string& name) {
        return GameObject::Find(name)->GetComponent<engine::RectTransform>()->GetWorldRect();
    }
    static Vector2 CentreOf(const std::string& name) {
        const engine::Rect r = RectOf(name);
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    static bool ActiveSelf(const std::string& path) {
        GameObject* o = GameObject::Find(path.substr(0, path.find('/')));
        if (o && path.find('/') != std::string::npos)
            if (engine::Transform* t = o->transform()->Find(path.substr(path.find('/') + 1))) return t->gameObject()->activeSelf();
        return false;
    }
    static bool HasArrow(int n) {
        engine::Transform* arrow = GameObject::Find(Btn(n))->transform()->Find("imgArrowDown");
        return arrow && arrow->gameObject()->activeInHierarchy();
    }
    static bool Interactable(int n) { return GameObject::Find(Btn(n))->GetComponent<engine::Button>()->interactable; }
    static int Selected() { return PlayerPrefs::GetInt(game::Tags::SelectedLevel, -1); }
    void WaitForMine() {
        engine().RunUntil([this] { return ActiveScene() == content::kMineScene; }, 5.0);
    }
    // Settles the camera's easing.
    void Settle() { Seconds(1.5); }
    // A drag on the map from one height to another (canvas pixels), in small steps.
    void Drag(float fromY, float toY) {
        Press({kMapX, fromY});
        for (int k = 1; k <= 6; ++k)
            DragTo({kMapX, fromY + (toY - fromY) * static_cast<float>(k) / 6.0f});
        Release();
    }
};

// Every kind of progress: open, done and locked levels, the arrow, the height the map opens at, and the
// level the play button starts.
TEST_F(LevelMapTest, ProgressMarksTheLevelsPlacesTheArrowAndTheMapAndPicksThePlayButtonsLevel) {
    struct Case {
        const char* what;
        std::set<int> done;
        int maxLevel;
        std::set<int> open;  // tappable levels
        std::set<int> arrow; // levels carrying the arrow
        float cameraY;
        int played; // what the play button stores
    };
    std::set<int> all, firstEleven;
    for (int n = 0; n < kLevels; ++n)
        all.insert(n);
    for (int n = 0; n <= 10; ++n)
        firstEleven.insert(n);
    std::set<int> allButLast = all;
    allButLast.erase(kLevels - 1);
    std::set<int> openEleven = firstEleven;
    openEleven.insert(11);
    const Case cases[] = {
        {"none done", {}, 0, {0}, {0}, 0.0f, 0},
        {"0-3 done", {0, 1, 2, 3}, 4, {0, 1, 2, 3, 4}, {4}, 0.0f, 4},
        {"0-4 done", {0, 1, 2, 3, 4}, 5, {0, 1, 2, 3, 4, 5}, {5}, 10.0f, 5},
        {"0-10 done", firstEleven, 11, openEleven, {11}, 16.75f, 11},
        {"all done", all, 15, all, {}, 16.75f, 14},
        // A gap: level 2 is open (1 is done) but takes no arrow, as the level after it is done; the
        // highest done level counts.
        {"0, 1 and 3 done", {0, 1, 3}, 4, {0, 1, 2, 3, 4}, {4}, 0.0f, 4},
        {"only 6 done", {6}, 7, {0, 6, 7}, {0, 7}, 10.0f, 7},
        // The last level has no level after it, and only a level numbered 4 takes the arrow then.
        {"all but the last done", allButLast, 14, all, {}, 16.75f, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshRun();
        OpenLevelMap(c.done);
        Settle();
        EXPECT_EQ(map().maxLevel, c.maxLevel);
        EXPECT_NEAR(CameraY(), c.cameraY, 1e-3f) << "the map opens where the progress lies and stays there";
        for (int n = 0; n < kLevels; ++n) {
            SCOPED_TRACE(n);
            const bool done = c.done.count(n) > 0;
            EXPECT_EQ(Interactable(n), c.open.count(n) > 0);
            EXPECT_EQ(HasArrow(n), c.arrow.count(n) > 0);
            EXPECT_EQ(ActiveSelf(Btn(n) + "/iconCompleted"), done);
            // Level 0 is never locked; a level that is neither done nor open is.
            EXPECT_EQ(ActiveSelf(Btn(n) + "/iconBlock"), !done && c.open.count(n) == 0);
        }
        // A tap on a locked level does nothing.
        for (int n = 0; n < kLevels; ++n) {
            if (c.open.count(n) || RectOf(Btn(n)).yMax() < 0.0f || RectOf(Btn(n)).y > 1920.0f) continue;
            Tap(CentreOf(Btn(n)));
            Frames(2);
            EXPECT_EQ(Selected(), -1) << "locked level " << n;
            EXPECT_EQ(ActiveScene(), content::kMenuScene);
            break;
        }
        ASSERT_EQ(ActiveScene(), content::kMenuScene);
        engine::Text* loading = GameObject::Find("loadingText")->GetComponent<engine::Text>();
        loading->text.clear();
        ASSERT_TRUE(TapButton("btnPlay"));
        EXPECT_EQ(Selected(), c.played);
        EXPECT_TRUE(GameObject::Find("panelLoading")->activeInHierarchy());
        EXPECT_EQ(loading->text, "0%") << "the loading percentage shows at once";
        WaitForMine();
        EXPECT_EQ(ActiveScene(), content::kMineScene);
    }
}

// At each height the map opens at, its part of the column shows whole, clear of the edge buttons, with
// the arrow over its level on the screen too.
TEST_F(LevelMapTest, EachPartOfTheColumnShowsWholeAtItsHeightClearOfTheEdgeButtons) {
    struct Case {
        std::set<int> done;
        int first, last; // the levels that must show
        int arrow;       // the level with the arrow
    };
    const Case cases[] = {{{0, 1, 2, 3}, 0, 4, 4},
                          {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 5, 10, 10},
                          {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 11, 14, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        FreshRun();
        OpenLevelMap(c.done);
        Settle();
        const engine::Rect edges[] = {RectOf("btnWorldMap"), RectOf("btnPlay"), RectOf("btnSoundSettings")};
        for (int n = c.first; n <= c.last; ++n) {
            SCOPED_TRACE(n);
            const engine::Rect r = RectOf(Btn(n));
            EXPECT_GE(r.width, 192.0f) << "a level is at least a world unit across";
            EXPECT_GE(r.x, 0.0f);
            EXPECT_LE(r.xMax(), 1080.0f);
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.yMax(), 1920.0f);
            for (const engine::Rect& e : edges)
                EXPECT_FALSE(r.x < e.xMax() && e.x < r.xMax() && r.y < e.yMax() && e.y < r.yMax());
            // Every button stays drawn, even the ones past the edge.
            EXPECT_TRUE(GameObject::Find(Btn(n))->GetComponent<engine::Image>()->enabled());
        }
        const int next = c.arrow;
        ASSERT_TRUE(HasArrow(next));
        const engine::Rect arrow =
            GameObject::Find(Btn(next))->transform()->Find("imgArrowDown")->gameObject()->GetComponent<engine::RectTransform>()->GetWorldRect();
        EXPECT_GT(arrow.y, RectOf(Btn(next)).y + RectOf(Btn(next)).height * 0.5f) << "the arrow stands over its level";
        EXPECT_LE(arrow.yMax(), 1920.0f);
    }
}

TEST_F(LevelMapTest, TheArrowStandsOverItsLevelAndBobsBetweenItsTwoHeights) {
    OpenLevelMap({0, 1});
    ASSERT_TRUE(HasArrow(2));
    auto* arrow = GameObject::Find(Btn(2))->transform()->Find("imgArrowDown")->gameObject()->GetComponent<engine::RectTransform>();
    // 192 canvas pixels a world unit: 1.2 units up to begin with, bobbing up to 1.5 and back.
    float low = 1e9f, high = -1e9f;
    for (int f = 0; f < 200; ++f) {
        Frames(1);
        low = std::min(low, arrow->anchoredPosition.y);
        high = std::max(high, arrow->anchoredPosition.y);
    }
    // The ease overshoots a little at both ends.
    EXPECT_NEAR(low, 1.2f * 192.0f, 10.0f);
    EXPECT_NEAR(high, 1.5f * 192.0f, 10.0f);
    EXPECT_GT(high - low, 0.25f * 192.0f);
    EXPECT_NEAR(arrow->anchoredPosition.x, 0.0f, 1e-3f);
}

// A tap on a level, with the little slide of a real finger, picks that level and loads the mine without
// moving the map; a drag that starts on the map scrolls it.
TEST_F(LevelMapTest, ATapOnALevelNeverScrollsTheMapAndLoadsTheMineWithTheLoadingText) {
    OpenLevelMap({0, 1, 2});
    Settle();
    const Vector2 at = CentreOf(Btn(2));
    Press(at);
    DragTo(at + Vector2(6.0f, -30.0f));
    DragTo(at + Vector2(-4.0f, -55.0f));
    EXPECT_FALSE(scrolling().dragging());
    EXPECT_NEAR(scrolling().moveY, 0.0f, 1e-4f);
    EXPECT_NEAR(CameraY(), 0.0f, 1e-4f);
    EXPECT_EQ(Selected(), -1) << "nothing is chosen before the finger lifts";
    Release();
    EXPECT_EQ(Selected(), 2);
    WaitForMine();
    EXPECT_EQ(ActiveScene(), content::kMineScene);

    // The same slide that starts beside the level scrolls the map.
    FreshRun();
    OpenLevelMap({0, 1, 2});
    Settle();
    const Vector2 beside{kMapX, at.y};
    Press(beside);
    DragTo(beside + Vector2(6.0f, -30.0f));
    DragTo(beside + Vector2(-4.0f, -55.0f));
    EXPECT_TRUE(scrolling().dragging());
    Release();
    Settle();
    EXPECT_NEAR(CameraY(), 55.0f / 1920.0f * 20.0f, 0.01f);
    EXPECT_EQ(Selected(), -1);
}

TEST_F(LevelMapTest, DragsOnTheMapScrollItAndStopAtBothEnds) {
    OpenLevelMap({});
    struct Step {
        const char* what;
        float fromY, toY; // canvas pixels
        float cameraY;
    };
    // 20 units for the screen's full height: 480 pixels (a quarter) make 5 units; a finger going down
    // carries the view up.
    const Step steps[] = {
        {"a quarter down", 1400.0f, 920.0f, 5.0f},
        {"back up and far past the bottom", 400.0f, 1700.0f, 0.0f},
        {"down three quarters", 1700.0f, 260.0f, 15.0f},
        {"far past the top", 1700.0f, 100.0f, 17.0f},
        {"a little up", 800.0f, 992.0f, 15.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Drag(s.fromY, s.toY);
        Settle();
        EXPECT_NEAR(scrolling().moveY, s.cameraY, 1e-3f);
        EXPECT_NEAR(CameraY(), s.cameraY, 0.01f);
        EXPECT_GE(scrolling().moveY, 0.0f);
        EXPECT_LE(scrolling().moveY, 17.0f);
    }
    // While the world map shows, the same drag leaves the map alone.
    ASSERT_TRUE(TapButton("btnWorldMap"));
    Frames(1);
    Drag(1700.0f, 260.0f);
    Settle();
    EXPECT_NEAR(CameraY(), 15.0f, 0.01f);
}

// The clicks of the map's buttons follow "Sound"; the map's music plays only with "Music" on; neither
// is stopped by the pause screen's hold, which ends when the menu starts.
TEST_F(LevelMapTest, StoredSoundAndMusicSwitchTheClicksAndTheMapsOwnMusic) {
    struct Case {
        int sound, music; // -1: never stored
        bool clicks, musicPlays;
    };
    const Case cases[] = {{-1, -1, true, true}, {1, 0, true, false}, {0, 0, false, false}, {0, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sound) + "/" + std::to_string(c.music));
        FreshRun();
        engine::AudioSystem& mixer = testing_support::Listen();
        OpenLevelMap({0}, [&] {
            if (c.sound >= 0) PlayerPrefs::SetInt(game::Tags::Sound, c.sound);
            if (c.music >= 0) PlayerPrefs::SetInt(game::Tags::Music, c.music);
        });
        ASSERT_NE(map().audioMusic.Get(), nullptr) << "no sound manager: the map has its own music source";
        EXPECT_EQ(map().audioMusic->isPlaying(), c.musicPlays);
        EXPECT_EQ(map().audioMusic->clip, engine::AudioClipLibrary::Find("music"));
        EXPECT_FLOAT_EQ(map().audioMusic->volume, 0.2f);
        EXPECT_TRUE(map().audioMusic->loop);
        EXPECT_EQ(map().isSoundOn, c.clicks);
        // Quiet the music to hear the clicks alone.
        map().PlayOrStopMusic(false);
        Seconds(0.2);
        mixer.TakeCapture();
        Tap(CentreOf("btnSoundSettings"));
        Tap(CentreOf("btnCloseSoundSettings"));
        Seconds(0.2);
        const float heard = testing_support::Rms(mixer.TakeCapture());
        if (c.clicks) {
            EXPECT_GT(heard, 0.002f);
        } else {
            EXPECT_LT(heard, 1e-4f);
        }
        EXPECT_FALSE(GameObject::Find("panelSoundSettings")->activeSelf()) << "the close button closed it";
    }
}

// The menu's sound panel switches the map's music off and on and stores it, switches the clicks, and
// covers the map so a drag on it does not scroll.
TEST_F(LevelMapTest, TheMenusSoundPanelSwitchesTheMapsMusicAndClicks) {
    OpenLevelMap({0});
    engine::AudioSource* music = map().audioMusic.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->isPlaying());
    Tap(CentreOf("btnSoundSettings"));
    Frames(1);
    ASSERT_TRUE(GameObject::Find("panelSoundSettings")->activeInHierarchy());
    auto* musicIcon = GameObject::Find("btnMusicMenuIcon")->GetComponent<engine::Image>();
    auto* soundIcon = GameObject::Find("btnSoundMenuIcon")->GetComponent<engine::Image>();
    EXPECT_EQ(musicIcon->sprite, "icon_music_on");

    Tap(CentreOf("btnMusicMenu"));
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::Music, -1), 0);
    EXPECT_EQ(musicIcon->sprite, "icon_music_off");
    Tap(CentreOf("btnMusicMenu"));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::Music, -1), 1);

    Tap(CentreOf("btnSoundMenu"));
    EXPECT_FALSE(map().isSoundOn);
    EXPECT_EQ(soundIcon->sprite, "icon_sound_off");
    EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::Sound, -1), 0);
    Tap(CentreOf("btnSoundMenu"));
    EXPECT_TRUE(map().isSoundOn);

    Drag(1700.0f, 300.0f);
    Settle();
    EXPECT_NEAR(CameraY(), 0.0f, 1e-3f) << "the panel's backdrop takes the drag";
}

// The world map opens the same panel from its own button: its toggles switch the menu's music and both
// maps' clicks, and the map behind it neither turns nor scrolls.
TEST_F(LevelMapTest, TheWorldMapOpensTheSamePanelAndItsTogglesReachBothMaps) {
    OpenMenu({0});
    engine::AudioSource* music = map().audioMusic.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->isPlaying()) << "the menu's music plays on the world map too";
    ASSERT_NE(game::MainMenu::Instance, nullptr);
    ASSERT_FALSE(GameObject::Find("panelSoundSettings")->activeInHierarchy());
    Tap(CentreOf("btnSoundWorldMap"));
    Frames(1);
    ASSERT_TRUE(GameObject::Find("panelSoundSettings")->activeInHierarchy());

    Tap(CentreOf("btnMusicMenu"));
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::Music, -1), 0);
    Tap(CentreOf("btnSoundMenu"));
    EXPECT_FALSE(map().isSoundOn);
    EXPECT_FALSE(game::MainMenu::Instance->isSoundOn) << "the world map's clicks stop at once too";
    Tap(CentreOf("btnCloseSoundSettings"));
    Frames(1);
    EXPECT_FALSE(GameObject::Find("panelSoundSettings")->activeInHierarchy());
    EXPECT_FALSE(music->isPlaying());
}

// Once a mine has run, its sound manager plays the music: the map makes no music source of its own and
// PlayOrStopMusic leaves everything alone; the pause screen's toggle in the mine switches the manager's.
TEST_F(LevelMapTest, WithTheSoundManagerRunningTheMapHasNoMusicOfItsOwn) {
    PlayerPrefs::SetInt(game::Tags::Key(game::Tags::LevelCompleted, 0), 1);
    EnterMineScene();
    ASSERT_NE(game::AudioManager::Instance, nullptr);
    OpenLevelMap({0});
    ASSERT_NE(game::AudioManager::Instance, nullptr) << "the manager outlives the mine";
    EXPECT_EQ(map().audioMusic.Get(), nullptr);
    EXPECT_EQ(map().gameObject()->GetComponents<engine::AudioSource>().size(), 1u) << "only the click's";
    map().PlayOrStopMusic(true);
    EXPECT_EQ(map().audioMusic.Get(), nullptr);
    EXPECT_EQ(map().gameObject()->GetComponents<engine::AudioSource>().size(), 1u);
    // The menu's toggle goes to the manager, and the map plays its clicks all the same.
    engine::AudioSource* managersMusic =
        game::AudioManager::Instance->Find(game::AudioManagerType::Sound::BackgroundMusic)->source;
    ASSERT_NE(managersMusic, nullptr);
    const bool wasPlaying = managersMusic->isPlaying();
    Tap(CentreOf("btnSoundSettings"));
    Tap(CentreOf("btnMusicMenu"));
    EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::Music, -1), 0);
    EXPECT_FALSE(managersMusic->isPlaying());
    Tap(CentreOf("btnMusicMenu"));
    EXPECT_EQ(managersMusic->isPlaying(), true) << "was playing before: " << wasPlaying;
    EXPECT_EQ(map().audioMusic.Get(), nullptr);
}

// Music switched off in the menu stays off: on the islands and back, and on the next visit to the menu,
// which reads the stored value; switched on there, the map's music comes back.
TEST_F(LevelMapTest, MusicSwitchedOffInTheMenuStaysOffUntilSwitchedOnAgain) {
    OpenLevelMap({0, 1});
    engine::AudioSource* music = map().audioMusic.Get();
    ASSERT_TRUE(music->isPlaying());
    Tap(CentreOf("btnSoundSettings"));
    Tap(CentreOf("btnMusicMenu"));
    EXPECT_FALSE(music->isPlaying());
    Tap(CentreOf("btnCloseSoundSettings"));
    ASSERT_TRUE(TapButton("btnWorldMap"));
    Frames(1);
    ShowLevelMap();
    EXPECT_FALSE(music->isPlaying());

    engine::SceneManager::LoadSceneAsync(content::kMenuScene);
    Frames(2);
    ASSERT_NE(LevelManager::Instance, nullptr);
    ASSERT_NE(map().audioMusic.Get(), nullptr);
    EXPECT_FALSE(map().audioMusic->isPlaying());
    ShowLevelMap();
    Tap(CentreOf("btnSoundSettings"));
    Tap(CentreOf("btnMusicMenu"));
    EXPECT_TRUE(map().audioMusic->isPlaying());
    EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::Music, -1), 1);
}

} // namespace
