// The automatic player driving the real executable: it plays level 0 from a fresh save through the screen
// and the inputs (digs, vacuums, buys, never an ad), and it sees a completed level through to a clean end.
#include "app/CommandFixture.h"

#include "engine/store/PlayerPrefs.h"
#include "game/foundation/JsonHelper.h"
#include "game/mine/LoadManager.h"
#include "game/mine/SaveItem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>

namespace {

using namespace app_testing;
using ::testing::Not;

// The "bot: level N complete|not complete at T s" line: the level, whether complete, and T; nullopt when
// the log has none.
struct Outcome {
    int level = -1;
    bool complete = false;
    double seconds = -1.0;
};
std::optional<Outcome> OutcomeIn(const std::string& log) {
    static const std::regex line(R"(bot: level (-?\d+) (complete|not complete) at (\d+\.\d) s)");
    std::smatch m;
    if (!std::regex_search(log, m, line)) return std::nullopt;
    return Outcome{std::stoi(m[1]), m[2] == "complete", std::stod(m[3])};
}

// The percentages of the bot's status lines, in order.
std::vector<int> ProgressIn(const std::string& log) {
    static const std::regex line(R"(bot: at [0-9.]+ s: .*progress (\d+)%)");
    std::vector<int> out;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi((*it)[1]));
    return out;
}

// A level's map as the game reads it.
nlohmann::json LevelMap(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.tmj", level);
    return nlohmann::json::parse(ReadText(fs::path(DRILLVILLE_SOURCE_DIR) / "assets" / "levels" / name));
}

int LevelTarget(const nlohmann::json& map) {
    for (const auto& p : map.at("properties"))
        if (p.at("name") == "progressCoutTile") return p.at("value").get<int>();
    return -1;
}

TEST_F(Command, TheBotPlaysLevelZeroFromAFreshSaveThroughTheScreenWithoutAds) {
    const auto started = std::chrono::steady_clock::now();
    Exit e = RunHeadless({"--bot", "--bot-levels", "1", "--seconds", "900"});
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(e.code, 0) << e.err;
    const std::string log = ReadText(this->log());

    const std::optional<Outcome> outcome = OutcomeIn(log);
    ASSERT_TRUE(outcome) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    std::cout << "[ bot      ] level 0 " << (outcome->complete ? "complete" : "not complete") << " at "
              << outcome->seconds << " s of game time, " << wall << " s of wall time\n";
    RecordProperty("bot_game_seconds", std::to_string(outcome->seconds));
    RecordProperty("bot_level_complete", outcome->complete ? "yes" : "no");
    EXPECT_EQ(outcome->level, 0) << "the level placed for a new player";
    EXPECT_LE(outcome->seconds, 900.0);
    EXPECT_TRUE(outcome->complete) << "a sensible player finishes the first level in 15 minutes\n"
                                   << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    if (!outcome->complete) {
        EXPECT_GT(outcome->seconds, 899.0) << "a run not completed is reported at its end";
    }
    // The first level's pace: three to six minutes and a half of play for a new player. The half minute
    // over six is the rewards': the fortune wheel's spin and the achievements' claims take the finger
    // off the field, and their money buys hose sooner, so the drill digs deeper, harder rows.
    EXPECT_GE(outcome->seconds, 180.0) << "level 0 is over too soon";
    EXPECT_LE(outcome->seconds, 400.0) << "level 0 drags on";

    // It played: the field's progress bar rose as it dug, it vacuumed and it bought.
    const std::vector<int> progress = ProgressIn(log);
    ASSERT_GE(progress.size(), 3u);
    EXPECT_GT(progress.back(), 5);
    EXPECT_THAT(log, HasSubstr("bot: vacuum ("));
    EXPECT_THAT(log, HasSubstr("bot: tap vacuumBtn"));
    EXPECT_THAT(log, HasSubstr("bot: tap drillBtn"));
    EXPECT_TRUE(
        std::regex_search(log, std::regex(R"(bot: buy (Rope|Engine|Car|Cell\d|Hammer) (\d+ )?for \$\d+)")));
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    EXPECT_GT(engine::PlayerPrefs::GetInt("Rope", 1) + engine::PlayerPrefs::GetInt("Car", 1) +
                  engine::PlayerPrefs::GetInt("Engine", 1),
              3)
        << "a purchase is in the save";
    engine::PlayerPrefs::Close();

    // Never a rewarded button, so never an ad.
    EXPECT_THAT(log, Not(HasSubstr("Rewarded")));
    const std::string analytics = ReadText(data() / "analytics.jsonl");
    EXPECT_THAT(analytics, HasSubstr("level_0"));
    EXPECT_THAT(analytics, Not(HasSubstr("ad_impression")));
    EXPECT_THAT(analytics, Not(HasSubstr("rewarded")));
}

// Level 0's cells dug from the field's bottom up, inside its walls, far below where the drill starts,
// `fewer` cells short of the target.
std::vector<game::SaveItem> LevelZeroShortOfItsTarget(int fewer) {
    const nlohmann::json map = LevelMap(0);
    const int target = LevelTarget(map);
    const int width = map.at("width").get<int>(), height = map.at("height").get<int>();
    std::vector<game::SaveItem> dug;
    for (int ty = height - 2; ty >= 0 && static_cast<int>(dug.size()) < target - fewer; --ty)
        for (int tx = 1; tx <= width - 2 && static_cast<int>(dug.size()) < target - fewer; ++tx)
            dug.push_back({{tx - (width - 1) / 2, -1 - ty, 0}});
    return dug;
}

TEST_F(Command, TheBotSeesTheLevelCompletedAndEndsTheRunAfterItIsSaved) {
    // A level 0 four cells short of its target: the bot digs them and the banner comes.
    const int target = LevelTarget(LevelMap(0));
    ASSERT_GT(target, 10);
    const std::vector<game::SaveItem> dug = LevelZeroShortOfItsTarget(4);
    ASSERT_EQ(static_cast<int>(dug.size()), target - 4);
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    engine::PlayerPrefs::SetString(game::LoadManager::GetStringLvl(0), game::JsonHelper::ToJson(dug));
    engine::PlayerPrefs::Close();

    Exit e = RunHeadless({"--bot", "--bot-levels", "1", "--seconds", "300"});
    ASSERT_EQ(e.code, 0) << e.err;
    const std::string log = ReadText(this->log());
    const std::optional<Outcome> outcome = OutcomeIn(log);
    ASSERT_TRUE(outcome) << log;
    EXPECT_THAT(log, Not(HasSubstr("lie outside the level's field")));
    EXPECT_TRUE(outcome->complete) << log;
    EXPECT_EQ(outcome->level, 0);
    // Four cells and the banner's few seconds.
    EXPECT_GT(outcome->seconds, 3.0);
    EXPECT_LT(outcome->seconds, 120.0);
    EXPECT_THAT(log, Not(HasSubstr("not complete")));

    // It drives into the level box, claims its card (the jackhammer, after the first level), and the run
    // ends by itself three seconds later, not at its time limit.
    EXPECT_THAT(log, HasSubstr("bot: the level box gave its card"));
    EXPECT_THAT(log, Not(HasSubstr("the level box was not opened")));
    static const std::regex end(R"(run ended after \d+ frames, ([0-9.]+) s \(quit requested\))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, end)) << log;
    const double ended = std::stod(m[1]);
    EXPECT_GT(ended, outcome->seconds + 2.5);
    EXPECT_LT(ended, outcome->seconds + 30.0);

    // The completion is in the save.
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level_0", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AvaibleDrillHammer", 0), 1) << "the box's jackhammer card";
    EXPECT_GE(static_cast<int>(game::JsonHelper::FromJson<game::SaveItem>(
                                   engine::PlayerPrefs::GetString(game::LoadManager::GetStringLvl(0), ""))
                                   .size()),
              target);
    engine::PlayerPrefs::Close();
}

// The whole loop from boot, through the screen: a new player lands in level 0, completes it, opens its
// box and goes on, which after the first level is the menu; there the world map offers level 1 (its
// button takes presses: the bot taps only those) and choosing it plays level 1.
TEST_F(Command, TheBotGoesFromTheFirstLevelThroughTheWorldMapToTheSecond) {
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    engine::PlayerPrefs::SetString(game::LoadManager::GetStringLvl(0),
                                   game::JsonHelper::ToJson(LevelZeroShortOfItsTarget(4)));
    engine::PlayerPrefs::Close();

    Exit e = RunHeadless({"--bot", "--seconds", "150"});
    ASSERT_EQ(e.code, 0) << e.err;
    const std::string log = ReadText(this->log());
    const std::vector<std::string> road = {"scene 0 boot loaded", "mine level 0 placed",
                                           "bot: level 0 complete",  "bot: go on from level 0",
                                           "scene 1 menu loaded",   "bot: tap btnStart",
                                           "bot: tap btnLevel_1",   "scene 2 mine loaded",
                                           "mine level 1 placed"};
    size_t at = 0;
    for (const std::string& step : road) {
        const size_t found = log.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing, in this order: " << step << "\n" << log;
        at = found + step.size();
    }
    EXPECT_THAT(log, Not(HasSubstr("tap btnLevel_2")));
    // The run's time ran out on level 1.
    EXPECT_THAT(log, HasSubstr("bot: level 1 not complete at"));

    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level_0", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedLevel", -1), 1);
    engine::PlayerPrefs::Close();
}

TEST_F(Command, TheBotClimbsBackForCellsLeftAboveWhenNoneIsOnView) {
    // Level 0 dug out from the top down to well below the view, but for three cells in the top rows; the
    // drill waits deep down with no money, so nothing on screen is left to dig or to buy.
    const nlohmann::json map = LevelMap(0);
    const int width = map.at("width").get<int>();
    const int half = (width - 1) / 2;
    const std::vector<std::pair<int, int>> left = {{-half + 1, -1}, {half - 1, -1}, {-half + 1, -2}};
    std::vector<game::SaveItem> dug;
    for (int y = -1; y >= -26; --y)
        for (int x = -half + 1; x <= half - 1; ++x)
            if (std::find(left.begin(), left.end(), std::pair{x, y}) == left.end())
                dug.push_back({{x, y, 0}});
    ASSERT_LT(static_cast<int>(dug.size()), LevelTarget(map));
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    engine::PlayerPrefs::SetString(game::LoadManager::GetStringLvl(0), game::JsonHelper::ToJson(dug));
    engine::PlayerPrefs::SetFloat(game::LoadManager::GetStringDrillPosX(0), 0.0f);
    engine::PlayerPrefs::SetFloat(game::LoadManager::GetStringDrillPosY(0), -13.0f);
    engine::PlayerPrefs::SetInt("Balance", 0);
    engine::PlayerPrefs::Close();

    Exit e = RunHeadless({"--bot", "--bot-levels", "1", "--seconds", "150"});
    ASSERT_EQ(e.code, 0) << e.err;
    const std::string log = ReadText(this->log());
    EXPECT_THAT(log, HasSubstr("bot: climb to look for cells above"));

    // The three cells are in the save as dug.
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    const auto saved = game::JsonHelper::FromJson<game::SaveItem>(
        engine::PlayerPrefs::GetString(game::LoadManager::GetStringLvl(0), ""));
    engine::PlayerPrefs::Close();
    for (const auto& [x, y] : left)
        EXPECT_TRUE(std::any_of(saved.begin(), saved.end(),
                                [&](const game::SaveItem& i) { return i.pos.x == x && i.pos.y == y; }))
            << "cell " << x << ", " << y << " is still there\n"
            << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
}

TEST_F(Command, TheBotTakesAFortuneWheelsFreeSpinAndLeavesItWithoutWatchingTheAd) {
    // The drill waits in the pocket of level 0's fortune box, at the foot of a dug shaft: the box opens at
    // once and its wheel covers the field.
    std::vector<game::SaveItem> dug;
    for (int y = -1; y >= -11; --y) dug.push_back({{0, y, 0}});
    dug.push_back({{1, -11, 0}});
    dug.push_back({{2, -11, 0}});
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    engine::PlayerPrefs::SetString(game::LoadManager::GetStringLvl(0), game::JsonHelper::ToJson(dug));
    engine::PlayerPrefs::SetFloat(game::LoadManager::GetStringDrillPosX(0), 2.0f);
    engine::PlayerPrefs::SetFloat(game::LoadManager::GetStringDrillPosY(0), -11.0f);
    engine::PlayerPrefs::Close();

    Exit e = RunHeadless({"--bot", "--bot-levels", "1", "--seconds", "30"});
    ASSERT_EQ(e.code, 0) << e.err;
    const std::string log = ReadText(this->log());
    const size_t spin = log.find("bot: tap btnSpin");
    const size_t close = log.find("bot: tap btnCloseFortune");
    ASSERT_NE(spin, std::string::npos) << log;
    ASSERT_NE(close, std::string::npos) << log;
    EXPECT_LT(spin, close);
    EXPECT_NE(log.find("bot: dig", close), std::string::npos) << "it plays on once the wheel has gone";
    EXPECT_THAT(log, Not(HasSubstr("Rewarded")));

    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Box_0_0", 0), 1);
    engine::PlayerPrefs::Close();
}

TEST_F(Command, TheBotBlastsTheDynamiteItWasGivenWhereItClearsMostGround) {
    // A stick from a reward: it is used at once, the drill standing over the whole width of the field.
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    engine::PlayerPrefs::SetInt("Dynamite", 1);
    engine::PlayerPrefs::Close();
    Exit e = RunHeadless({"--bot", "--bot-levels", "1", "--seconds", "8"});
    ASSERT_EQ(e.code, 0) << e.err;
    const std::string log = ReadText(this->log());
    EXPECT_THAT(log, HasSubstr("bot: blast "));
    EXPECT_THAT(log, HasSubstr("bot: tap btnUseDynamite"));
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Dynamite", -1), 0);
    // A blast clears far more than 8 s of digging: at least the cells it counted.
    EXPECT_GE(game::JsonHelper::FromJson<game::SaveItem>(
                  engine::PlayerPrefs::GetString(game::LoadManager::GetStringLvl(0), ""))
                  .size(),
              50u);
    engine::PlayerPrefs::Close();
}

} // namespace
