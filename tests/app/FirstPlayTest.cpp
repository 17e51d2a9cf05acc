// The game as a new and a returning player start it: a fresh data folder lands in the mine at level 0
// with the tutorial, the start is reported and the first save comes ten seconds in; a player who has
// finished the first level lands in the menu.
#include "CommandFixture.h"
#include "engine/store/Json.h"
#include "engine/store/PlayerPrefs.h"

namespace {

using namespace app_testing;

// The kinds (and ids) of the analytics events written in the data folder, as "kind id" lines.
std::vector<std::string> AnalyticsLines(const fs::path& data) {
    std::vector<std::string> kinds;
    std::ifstream in(data / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto json = engine::ParseJson(line);
        if (!json) {
            kinds.push_back("unreadable: " + line);
            continue;
        }
        std::string entry = json->value("kind", "");
        if (json->contains("id")) entry += " " + json->value("id", "");
        kinds.push_back(entry);
    }
    return kinds;
}

class FirstPlay : public Command {
protected:
    // Reads the save after a run (the game has closed it).
    template <class Read>
    auto WithSave(Read read) {
        EXPECT_TRUE(engine::PlayerPrefs::Open(data().string()));
        auto value = read();
        engine::PlayerPrefs::Close();
        return value;
    }
};

TEST_F(FirstPlay, AFreshInstallGoesStraightIntoTheFirstLevel) {
    Exit e = RunHeadless({"--seconds", "3"});
    ASSERT_EQ(e.code, 0) << e.err;
    const std::string text = ReadText(log());
    EXPECT_THAT(text, HasSubstr("scene 0 boot loaded"));
    EXPECT_THAT(text, HasSubstr("scene 2 mine loaded"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("warning"))) << "the shipped levels load cleanly";
    EXPECT_EQ(AnalyticsLines(data()),
              (std::vector<std::string>{"attribution_start", "initialize", "game_start", "progression_start level_0"}));
    WithSave([] {
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Tutorial", 0), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level_0", -1), -1) << "nothing completed, nothing written";
        // The end of the run saves the level's state, before the first timed save (10 s in): nothing dug
        // yet, the drill where it fell from (0, 1), resting on the field's top (its circle is 0.4 across).
        EXPECT_EQ(engine::PlayerPrefs::GetString("SaveTileItem_0", "none"), R"({"Items":[]})");
        EXPECT_NEAR(engine::PlayerPrefs::GetFloat("DepthDrillX_0", 9.0f), 0.0f, 0.01f);
        EXPECT_NEAR(engine::PlayerPrefs::GetFloat("DepthDrillY_0", 9.0f), 0.41f, 0.02f);
        return 0;
    });
}

TEST_F(FirstPlay, APlayerWhoFinishedTheFirstLevelLandsInTheMenu) {
    fs::create_directories(data());
    WithSave([] {
        engine::PlayerPrefs::SetInt("Level_0", 1);
        return 0;
    });
    Exit e = RunHeadless({"--seconds", "1"});
    ASSERT_EQ(e.code, 0) << e.err;
    const std::string text = ReadText(log());
    EXPECT_THAT(text, HasSubstr("scene 1 menu loaded"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("scene 2 mine loaded")));
    EXPECT_EQ(AnalyticsLines(data()), (std::vector<std::string>{"attribution_start", "initialize"}));
}

} // namespace

namespace {

using namespace app_testing;

TEST_F(FirstPlay, PausingAndLeavingToTheMenuSavesAndPlayComesBack) {
    WriteText(dir() / "menu.txt", "at 1.0 tap btnPause\n"
                                  "at 1.5 tap btnMenu\n"
                                  "at 1.8 tap btnLevelMap\n"
                                  "at 2.0 tap btnPlay\n"
                                  "at 3.0 quit\n");
    Exit e = RunHeadless({"--input", (dir() / "menu.txt").string(), "--frames", "600"});
    ASSERT_EQ(e.code, 0) << e.err;
    const std::string text = ReadText(log());
    const size_t menu = text.find("scene 1 menu loaded");
    ASSERT_NE(menu, std::string::npos) << text;
    EXPECT_NE(text.find("scene 2 mine loaded", menu), std::string::npos) << "Play goes back to the mine";
    EXPECT_THAT(text, HasSubstr("quit requested"));

    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    EXPECT_EQ(engine::PlayerPrefs::GetString("SaveTileItem_0", "none"), R"({"Items":[]})")
        << "the menu path saves";
    EXPECT_NEAR(engine::PlayerPrefs::GetFloat("DepthDrillY_0", 9.0f), 0.41f, 0.02f) << "resting on the field";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedLevel", -1), 0)
        << "the level map's play button stores the furthest level reached: the first, with none done";
    engine::PlayerPrefs::Close();
    // The second visit reports no second game start: the first game never finished.
    EXPECT_EQ(AnalyticsLines(data()),
              (std::vector<std::string>{"attribution_start", "initialize", "game_start", "progression_start level_0",
                                        "progression_start level_0"}));
}

} // namespace

namespace {

using namespace app_testing;

// The shipped digging script: twenty seconds of holding the play area with the joystick down on a fresh
// install. The ten-second save holds the cells dug by then.
TEST_F(FirstPlay, TheDiggingScriptDigsAndTheTimedSaveKeepsTheCells) {
    const fs::path script = fs::path(DRILLVILLE_SOURCE_DIR) / "scripts" / "input" / "dig.txt";
    Exit e = RunHeadless({"--input", script.string(), "--seconds", "20"});
    ASSERT_EQ(e.code, 0) << e.err;
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    const std::string saved = engine::PlayerPrefs::GetString("SaveTileItem_0", "none");
    const float depth = engine::PlayerPrefs::GetFloat("DepthDrillY_0", 9.0f);
    engine::PlayerPrefs::Close();
    auto list = engine::ParseJson(saved);
    ASSERT_TRUE(list) << saved;
    EXPECT_GE((*list)["Items"].size(), 5u) << saved;
    EXPECT_LT(depth, -3.0f) << "the drill position saved with it is down the shaft";
}

} // namespace
