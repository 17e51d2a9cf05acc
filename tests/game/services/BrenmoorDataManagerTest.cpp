// The services' stored values read back from a store that may hold anything: counters at the ends of the
// int range, and pending revenues that are damaged, of the wrong kind or far too many.
#include "support/GameFixture.h"

#include "engine/store/PlayerPrefs.h"
#include "game/services/BrenmoorDataManager.h"
#include "game/services/BrenmoorManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;
using game::BrenmoorDataManager;
using game::BrenmoorManager;
using ::testing::HasSubstr;

// These tests put raw values under the data manager's keys in PlayerPrefs, make one call, and
// compare what is stored or returned with a table. The counter tests read the key back after each
// increment. The revenue test calls LoadPendingRevenues and checks both the returned map and the
// log, since a damaged entry must leave exactly one warning. The data manager is reached through
// the BrenmoorManager singleton, so the hub has to exist before data() is called.
class BrenmoorDataManagerTest : public testing_support::GameFixture {
protected:
    BrenmoorDataManager& data() { return *BrenmoorManager::instance->dataManager; }
    int Warnings() const { return CountLogged("warning: "); }
};

// Every counter counts one more, and one at the top of the range stays there instead of overflowing.
TEST_F(BrenmoorDataManagerTest, CountersCountOnAndStopAtTheTopOfTheRange) {
    // Both pointers are dereferenced by data(), so the test stops here when either is missing.
    ASSERT_NE(BrenmoorManager::instance, nullptr);
    ASSERT_NE(BrenmoorManager::instance->dataManager, nullptr);
    struct Counter {
        std::string_view key;
        std::function<void(BrenmoorDataManager&)> count;
    };
    // IncrementLevelPlayed serves two keys: the played counter is checked with a lost level
    // (false) and the won counter with a won one (true).
    const std::vector<Counter> counters = {
        {BrenmoorDataManager::kGamesStarted, [](BrenmoorDataManager& d) { d.IncrementPlayerGameCount(); }},
        {BrenmoorDataManager::kLevelsPlayed, [](BrenmoorDataManager& d) { d.IncrementLevelPlayed(false); }},
        {BrenmoorDataManager::kLevelsWon, [](BrenmoorDataManager& d) { d.IncrementLevelPlayed(true); }},
        {BrenmoorDataManager::kRewardedWatched, [](BrenmoorDataManager& d) { d.IncrementRewardedCount(); }},
    };
    // A negative count is neither reset nor raised to zero: INT_MIN becomes INT_MIN + 1 and -1
    // becomes 0. INT_MAX - 1 still moves up to INT_MAX, and from there the value stays.
    const std::pair<int, int> cases[] = {
        {INT_MIN, INT_MIN + 1}, {-1, 0}, {0, 1}, {41, 42}, {INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MAX},
    };
    for (const Counter& counter : counters) {
        for (const auto& [stored, after] : cases) {
            SCOPED_TRACE(std::string(counter.key) + " from " + std::to_string(stored));
            PlayerPrefs::SetInt(counter.key, stored);
            counter.count(data());
            // The fallback -7 is none of the expected results, so a missing key cannot pass for a
            // correct count.
            EXPECT_EQ(PlayerPrefs::GetInt(counter.key, -7), after);
        }
    }
    // Here the count is read through the getter instead of the key, so both ways of reading agree
    // at the top of the range.
    PlayerPrefs::SetInt(BrenmoorDataManager::kRewardedWatched, INT_MAX);
    data().IncrementRewardedCount();
    EXPECT_EQ(data().rewardedCount(), INT_MAX);
}

// The game start at a stored count of INT_MAX is counted through the hub, as a run does.
TEST_F(BrenmoorDataManagerTest, AGameStartAtTheTopOfTheCountKeepsIt) {
    PlayerPrefs::SetInt(BrenmoorDataManager::kGamesStarted, INT_MAX);
    BrenmoorManager::instance->OnGameStarted(0);
    EXPECT_EQ(PlayerPrefs::GetInt(BrenmoorDataManager::kGamesStarted, 0), INT_MAX);
}

TEST_F(BrenmoorDataManagerTest, PendingRevenuesKeepOnlyAmountsTooSmallToReport) {
    // Builds members k0 to k99999, each with 0.00001. That amount alone would be kept, so the
    // number of members is what gets the text refused.
    std::string huge = "{";
    for (int i = 0; i < 100000; ++i)
        huge += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0.00001";
    huge += "}";
    // 65 arrays inside one object make 66 levels, past the limit of 64. The brackets are balanced,
    // so the depth and not the syntax is the reason in the warning.
    std::string deep(65, '[');
    deep = "{\"a\":" + deep + std::string(65, ']') + "}";

    struct Case {
        const char* name;
        std::string text; // stored under the key; "<absent>" stores nothing
        std::map<std::string, double> read;
        const char* warning; // a part of the one warning, or null for none
    };
    // Damage to the text as a whole loses every amount, while a bad member is dropped alone and
    // counted in the one warning. So 1e20, a valid double, drops only "a" and keeps "b", but 1e400
    // cannot be held in a double and the whole text goes, "b" included. The bound itself is out:
    // 0.0001 is dropped and 0.0000999 is kept.
    const std::vector<Case> cases = {
        {"nothing stored", "<absent>", {}, nullptr},
        {"empty object", "{}", {}, nullptr},
        {"amounts the game saves",
         R"({"a":0.00005,"b":0,"c":0.0000999})",
         {{"a", 0.00005}, {"b", 0.0}, {"c", 0.0000999}},
         nullptr},
        {"empty text", "", {}, "not valid JSON"},
        {"truncated", R"({"a":0.00005,"b":)", {}, "not valid JSON"},
        {"NaN", R"({"a":NaN})", {}, "not valid JSON"},
        {"Infinity", R"({"a":Infinity})", {}, "not valid JSON"},
        {"not an object", "[0.00001]", {}, "not a JSON object"},
        {"100,000 members", huge, {}, "more than 1000 members"},
        {"nested too deep", deep, {}, "nested more than 64 deep"},
        {"amount at the smallest report",
         R"({"a":0.0001,"b":0.00002})",
         {{"b", 0.00002}},
         "1 of the pending"},
        {"1e20", R"({"a":1e20,"b":0.00002})", {{"b", 0.00002}}, "1 of the pending"},
        {"past the double range", R"({"a":1e400,"b":0.00002})", {}, "not valid JSON"},
        {"negative", R"({"a":-0.00001,"b":-1e20})", {}, "2 of the pending"},
        {"ints at the ends", R"({"a":2147483647,"b":-2147483648,"c":0})", {{"c", 0.0}}, "2 of the pending"},
        {"wrong kinds",
         R"({"a":"0.00001","b":true,"c":null,"d":[0.00001],"e":{"x":0}})",
         {},
         "5 of the pending"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker is needed because an empty text is a stored value of its own: it warns as
        // invalid JSON, whereas an absent key gives an empty map silently.
        if (c.text == "<absent>")
            PlayerPrefs::SetInt(BrenmoorDataManager::kPendingRevenues, 0); // another kind reads as absent too
        else
            PlayerPrefs::SetString(BrenmoorDataManager::kPendingRevenues, c.text);
        // Cleared for each case, so the counts below cover this load only.
        ClearLog();
        EXPECT_EQ(data().LoadPendingRevenues(), c.read);
        // Counts every line with the class's prefix, so a second warning with different words
        // would fail the case too.
        const int bad = CountLogged("BrenmoorDataManager:");
        if (c.warning) {
            ASSERT_EQ(bad, 1) << c.name;
            EXPECT_EQ(CountLogged(c.warning), 1);
            EXPECT_EQ(CountLogged("'Brenmoor_PendingRevenues'"), 1) << "the warning names the key";
        } else {
            EXPECT_EQ(bad, 0);
        }
    }
}

} // namespace
