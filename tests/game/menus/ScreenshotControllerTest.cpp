// The screenshot key in a rendered game: T writes "text_<n>.png" into the screenshots folder and logs it.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "game/menus/ScreenshotController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

// Sends ScreenCapture to a temporary folder named by process id, then presses T repeatedly in the
// rendered mine. File names are collected from the log and looked up on disk afterwards, so the
// log line and the written picture must agree.
class ScreenshotControllerTest : public testing_support::GameFixture {
protected:
    ScreenshotControllerTest() : dir_(fs::temp_directory_path() / ("drillville-keyshots-" + std::to_string(::getpid()))) {
        // Process ids get reused, and a picture left by an earlier run could satisfy the exists
        // check.
        fs::remove_all(dir_);
        engine::ScreenCapture::SetFolder((dir_ / "screenshots").string());
    }
    ~ScreenshotControllerTest() override {
        engine::ScreenCapture::SetFolder("");
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(ScreenshotControllerTest, TheTKeyWritesANumberedPictureAndLogsItsName) {
    std::string error;
    ASSERT_TRUE(engine().GetSystem<engine::RenderSystem>().OpenOffscreen(error)) << error;
    engine::GameObject* go = engine::GameObject::Create("ScreenshotController");
    go->AddComponent<game::ScreenshotController>();
    // Loading the mine replaces the current scene, which would otherwise take the controller with
    // it before the first key press.
    engine::DontDestroyOnLoad(go);
    engine::SceneManager::LoadSceneAsync(content::kMineScene);
    Frames(3);

    // Group 1 is the file name, group 2 its number: "text_417.png" gives 417.
    const std::regex line("Take screen: (text_([0-9]+)\\.png)");
    std::set<std::string> files;
    // Numbers may repeat among the twelve presses; the set merges duplicates, so only more than
    // one distinct name is required.
    for (int i = 0; i < 12; ++i) {
        ClearLog();
        PressKey(engine::KeyCode::T);
        Frames(1);
        std::smatch m;
        int found = 0;
        for (const std::string& l : logLines())
            if (std::regex_match(l, m, line)) {
                ++found;
                const int n = std::stoi(m[2]);
                EXPECT_GE(n, 100);
                EXPECT_LE(n, 999);
                files.insert(m[1]);
            }
        EXPECT_EQ(found, 1) << "one picture a key press";
    }
    EXPECT_GT(files.size(), 1u) << "the number is drawn afresh each time";
    for (const std::string& f : files) {
        const fs::path shot = dir_ / "screenshots" / f;
        ASSERT_TRUE(fs::exists(shot)) << shot;
        EXPECT_GT(fs::file_size(shot), 1000u) << "a picture of the mine, not an empty file";
    }
    // Drops the last press's line, so the count covers only the five idle frames.
    ClearLog();
    Frames(5);
    EXPECT_EQ(CountLogged("Take screen:"), 0) << "nothing more without the key";
}

} // namespace
