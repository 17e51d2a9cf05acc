// The README's list of the buttons an input script can `tap` is the game's: every button of every scene and
// of the services hub is on it, every name on it is a button, and the shipped scripts tap only those.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

class TappableNames : public testing_support::GameFixture {
protected:
    // The names of the buttons, shown or hidden, of every loaded scene (the services hub's included).
    static void CollectButtons(std::set<std::string>& names) {
        for (const auto& scene : engine::Engine::Current().scenes())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true))
                    names.insert(button->gameObject()->name());
    }
};

// The backticked names of the README's paragraph that lists the buttons to tap, after its "to `tap`:".
std::set<std::string> ListedInTheReadme() {
    std::ifstream in(std::string(DRILLVILLE_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const std::string opening = "The buttons to `tap`:";
    const size_t start = readme.find(opening);
    if (start == std::string::npos) return {};
    const size_t end = readme.find("\n\n", start);
    const std::string list = readme.substr(start + opening.size(), end - start - opening.size());
    std::set<std::string> names;
    static const std::regex quoted("`([A-Za-z0-9_]+)`");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

TEST_F(TappableNames, TheReadmeListsEveryButtonOfTheGameAndNothingElse) {
    std::set<std::string> buttons;
    for (int scene : {content::kBootScene, content::kMenuScene, content::kMineScene, content::kCityScene}) {
        engine::SceneManager::LoadSceneAsync(scene);
        Frames(1); // built at the end of this frame
        ASSERT_EQ(ActiveScene(), scene);
        CollectButtons(buttons);
        Frames(2); // what the scene starts settles (the boot scene goes on to the first level)
    }
    ASSERT_TRUE(buttons.count("btnPlay") && buttons.count("btnPause") && buttons.count("btnCloseAd"))
        << "the menu's, the mine's and the services' buttons were all built";

    const std::set<std::string> listed = ListedInTheReadme();
    ASSERT_FALSE(listed.empty()) << "the README has its list of the buttons to tap";
    for (const std::string& name : buttons)
        EXPECT_TRUE(listed.count(name)) << name << " is a button but the README does not list it";
    for (const std::string& name : listed)
        EXPECT_TRUE(buttons.count(name)) << name << " is listed but no scene has a button of that name";

    // The shipped scripts tap only listed buttons.
    int taps = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(DRILLVILLE_SOURCE_DIR) + "/scripts/input")) {
        std::string error;
        const std::optional<engine::InputScript> script =
            engine::InputScript::ParseFile(file.path().string(), error);
        ASSERT_TRUE(script) << error;
        for (const engine::InputScriptEvent& e : script->events()) {
            if (e.kind != engine::InputScriptEvent::Kind::Tap) continue;
            ++taps;
            EXPECT_TRUE(listed.count(e.text)) << file.path().filename() << " taps " << e.text;
        }
    }
    EXPECT_GT(taps, 0);
}

} // namespace
