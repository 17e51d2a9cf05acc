// The services hub as the game uses it: game start and finish reports, the services' counters and the
// analytics events written to the data folder.
#include "support/GameFixture.h"

#include "engine/store/Json.h"
#include "engine/store/PlayerPrefs.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/BrenmoorDataManager.h"
#include "game/services/BrenmoorManager.h"
#include "game/services/ProductAnalytics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::PlayerPrefs;
using game::BrenmoorDataManager;
using game::BrenmoorManager;

// The hub tests pair OnGameStarted with OnGameFinished and check the events and stored counters
// each pair leaves. A finish with no game running and a start during a running game change
// nothing, so each accepted call gives one event. The sink tests need no game: they open
// AnalyticsSink on a folder, log through ProductAnalytics or Record, and read the file or the list
// in memory. The sink's state is static and shared between tests, so they clear it before and
// after.
class BrenmoorManagerTest : public testing_support::GameFixture {};

TEST_F(BrenmoorManagerTest, AGameIsReportedOnceFromStartToFinish) {
    BrenmoorManager* hub = BrenmoorManager::instance;
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->analyticsManager, nullptr);
    ASSERT_NE(hub->dataManager, nullptr);

    hub->OnGameFinished(true, 0); // nothing running: ignored
    EXPECT_EQ(CountEvents("game_finish"), 0);

    hub->OnGameStarted(4);
    hub->OnGameStarted(5); // a second start while the game runs is ignored
    ASSERT_EQ(CountEvents("game_start"), 1);
    // The value is the argument of the accepted start; an event from the ignored second call would
    // show 5 here.
    EXPECT_EQ(events().back().value, 4.0);
    EXPECT_EQ(PlayerPrefs::GetInt(BrenmoorDataManager::kGamesStarted, 0), 1);

    // The first finish ends the run, so the second finds nothing running: one event, one level
    // played, one won.
    hub->OnGameFinished(true, 0);
    hub->OnGameFinished(true, 0);
    EXPECT_EQ(CountEvents("game_finish", "win"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(BrenmoorDataManager::kLevelsPlayed, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(BrenmoorDataManager::kLevelsWon, 0), 1);

    // A new start is accepted once the last game has finished. The loss raises the played count to
    // 2 and leaves the won count at 1.
    hub->OnGameStarted(6);
    hub->OnGameFinished(false, 12);
    EXPECT_EQ(CountEvents("game_finish", "lose"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(BrenmoorDataManager::kLevelsPlayed, 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(BrenmoorDataManager::kLevelsWon, 0), 1);
}

TEST_F(BrenmoorManagerTest, TheHubSurvivesSceneChanges) {
    // Two loads in a row, with nothing built in either scene, so the hub that reports the start
    // below must have been carried through both changes.
    LoadScene(5, "first", [](engine::Scene&) {});
    LoadScene(6, "second", [](engine::Scene&) {});
    ASSERT_NE(BrenmoorManager::instance, nullptr);
    BrenmoorManager::instance->OnGameStarted(0);
    EXPECT_EQ(CountEvents("game_start"), 1);
}

TEST(AnalyticsSinkFile, EventsAreAppendedAsJsonLines) {
    char pattern[] = "/tmp/drillville-analytics-XXXXXX";
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable array
    // and is copied to dir only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // Events left in memory by an earlier test would upset the count of 4 at the end.
    game::AnalyticsSink::Clear();
    ASSERT_TRUE(game::AnalyticsSink::Open(dir));
    game::ProductAnalytics::LogProgression(game::ProgressionStatus::Start, "level_0");
    game::ProductAnalytics::LogDesignEvent("OpenWorld_2");
    game::AnalyticsSink::Record("ad_impression", "", 0.00015);
    game::AnalyticsSink::Close();
    // A second run appends.
    ASSERT_TRUE(game::AnalyticsSink::Open(dir));
    game::ProductAnalytics::LogProgression(game::ProgressionStatus::Complete, "level_0");
    game::AnalyticsSink::Close();

    std::ifstream in(dir + "/analytics.jsonl");
    std::vector<engine::Json> lines;
    for (std::string line; std::getline(in, line);) {
        // Each line has to parse by itself, which is what lets a second run append without
        // rewriting the file.
        auto json = engine::ParseJson(line);
        ASSERT_TRUE(json) << line;
        lines.push_back(*json);
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "progression_start");
    EXPECT_EQ(lines[0]["id"], "level_0");
    // An event logged without a value has no such member, rather than a zero; in the same way the
    // empty id of the third event is left out.
    EXPECT_FALSE(lines[0].contains("value"));
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["kind"], "design");
    EXPECT_EQ(lines[1]["id"], "OpenWorld_2");
    EXPECT_FALSE(lines[2].contains("id"));
    EXPECT_DOUBLE_EQ(lines[2]["value"].get<double>(), 0.00015);
    EXPECT_EQ(lines[3]["kind"], "progression_complete");
    // Three events from the first run and one from the second: neither Close nor the second Open
    // empties the list.
    EXPECT_EQ(game::AnalyticsSink::events().size(), 4u); // also kept in memory
    game::AnalyticsSink::Clear();
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsSinkFile, AnUnwritableFolderKeepsEventsInMemoryOnly) {
    game::AnalyticsSink::Clear();
    // Folders cannot be created under /proc even by root, so opening fails whatever rights the
    // test runs with.
    EXPECT_FALSE(game::AnalyticsSink::Open("/proc/no-such-folder"));
    game::ProductAnalytics::LogDesignEvent("OpenWorld_3");
    EXPECT_EQ(game::AnalyticsSink::events().size(), 1u);
    game::AnalyticsSink::Clear();
}

} // namespace
