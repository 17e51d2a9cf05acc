// Boot: where a player lands, the analytics start and the loading text.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/menus/PreloadManager.h"
#include "game/services/ProductAnalytics.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::PlayerPrefs;
using game::PreloadManager;

class PreloadManagerTest : public testing_support::GameFixture {};

TEST_F(PreloadManagerTest, OnlyAPlayerWhoNeverFinishedTheFirstLevelGoesStraightIntoTheMine) {
    struct Case {
        std::optional<int> level0;
        int scene;
    };
    const Case cases[] = {
        {std::nullopt, content::kMineScene}, // fresh install
        {0, content::kMineScene},
        {1, content::kMenuScene},
        {7, content::kMenuScene}, // any other value too
        {-1, content::kMenuScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level0 ? std::to_string(*c.level0) : "absent");
        PlayerPrefs::OpenInMemory();
        if (c.level0) PlayerPrefs::SetInt("Level_0", *c.level0);
        engine::SceneManager::LoadSceneAsync(content::kBootScene);
        Frames(1); // the boot scene is built
        EXPECT_EQ(ActiveScene(), content::kBootScene);
        Frames(2); // it starts, asks for the scene, which is built at the end of that frame
        EXPECT_EQ(ActiveScene(), c.scene);
        EXPECT_FALSE(engine::SceneManager::GetSceneByBuildIndex(content::kBootScene).isLoaded);
        // The city comes with the mine, which loads it on top of itself; the menu has none.
        EXPECT_EQ(engine::SceneManager::GetSceneByBuildIndex(content::kCityScene).isLoaded,
                  c.scene == content::kMineScene);
        // Boot writes nothing.
        EXPECT_EQ(PlayerPrefs::GetInt("Level_0", -99), c.level0.value_or(-99));
    }
}

TEST_F(PreloadManagerTest, BootStartsTheAnalyticsOnce) {
    engine::SceneManager::LoadSceneAsync(content::kBootScene);
    Frames(2);
    EXPECT_TRUE(game::ProductAnalytics::isInitialized());
    EXPECT_EQ(CountEvents("initialize"), 1);
    game::ProductAnalytics::Initialize();
    EXPECT_EQ(CountEvents("initialize"), 1);
}

// A boot loader without its landing decision: only the loading routine.
class LoaderOnly : public PreloadManager {
protected:
    void Start() override {}
};

// A scene holding a boot loader that waits to be told what to load.
class LoadingTextTest : public testing_support::GameFixture {
protected:
    LoadingTextTest() {
        LoadScene(9, "holder", [](engine::Scene&) {
            auto* text = engine::GameObject::Create("label")->AddComponent<engine::Text>();
            text->text = "Loading";
            engine::GameObject::Create("PreloadManager")->AddComponent<LoaderOnly>()->loadingText = text;
        });
        preload = engine::GameObject::Find("PreloadManager")->GetComponent<LoaderOnly>();
        label = engine::GameObject::Find("label")->GetComponent<engine::Text>();
    }
    PreloadManager* preload = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(LoadingTextTest, TheTextShowsTheProgressWhileTheSceneLoads) {
    preload->LoadScene(content::kCityScene);
    // The load runs until the end of the frame: meanwhile the text shows its progress.
    EXPECT_EQ(label->text, "0%");
    Frames(1);
    EXPECT_EQ(ActiveScene(), content::kCityScene);
}

TEST_F(LoadingTextTest, ALoadThatIsAlreadyDoneLeavesTheTextAlone) {
    // An index nobody registered: the engine answers with a finished operation at once.
    preload->LoadScene(42);
    EXPECT_EQ(label->text, "Loading");
    Frames(3);
    EXPECT_EQ(label->text, "Loading");
}

TEST(PreloadManagerFormat, LoadingTextUsesTheGeneralNumberFormat) {
    struct Case {
        float progress;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0%"}, {0.9f, "90%"}, {0.125f, "12.5%"}, {0.333f, "33.3%"}, {1.0f, "100%"}, {0.5f, "50%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreloadManager::FormatLoading(c.progress), c.text) << c.progress;
}

} // namespace
