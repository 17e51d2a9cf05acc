// The game started on a save that holds values no game rule allows, digging as a player does: each start
// ends on time with one warning naming what was set aside, and what the run saves is usable again.
#include "CommandFixture.h"
#include "engine/store/PlayerPrefs.h"

#include <climits>
#include <cmath>
#include <functional>

namespace {

using namespace app_testing;

class HostileSave : public Command {
protected:
    // Writes values into the save before the run, through the store (the game's own way) or with the
    // sqlite3 shell (for what the store would never write, such as an infinity).
    void Prepare(const std::function<void()>& write, const std::string& sql) {
        fs::create_directories(data());
        ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
        engine::PlayerPrefs::SetInt("Tutorial", 1); // past the first start, so the level toast shows
        write();
        engine::PlayerPrefs::Close();
        if (sql.empty()) return;
        if (std::system("sqlite3 -version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "sqlite3 shell not installed";
        WriteText(dir() / "damage.sql", sql);
        const std::string command =
            "sqlite3 '" + (data() / "save.db").string() + "' < '" + (dir() / "damage.sql").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << sql;
    }
};

TEST_F(HostileSave, EachStartEndsOnTimeWithOneWarningAndSavesAUsablePlace) {
    using engine::PlayerPrefs;
    std::string manyRevenues = "{";
    for (int i = 0; i < 100000; ++i)
        manyRevenues += (i ? ",\"r" : "\"r") + std::to_string(i) + "\":0.00001";
    manyRevenues += "}";
    struct Case {
        const char* name;
        std::function<void()> write;
        std::string sql;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"a drill 1e20 out", [] { PlayerPrefs::SetFloat("DepthDrillX_0", 1e20f); }, "",
         "the drill place saved under 'DepthDrillX_0'/'DepthDrillY_0' (1e+20, 1)"},
        {"a drill at -1e20 depth", [] { PlayerPrefs::SetFloat("DepthDrillY_0", -1e20f); }, "",
         "the drill place saved under 'DepthDrillX_0'/'DepthDrillY_0' (0, -1e+20)"},
        {"a drill at +inf, written by the shell", [] { PlayerPrefs::SetFloat("DepthDrillX_0", 2.0f); },
         "UPDATE prefs SET value = 9e999 WHERE key = 'DepthDrillX_0';", "1 unreadable row"},
        {"dug cells at the ends of the int range",
         [] {
             PlayerPrefs::SetString("SaveTileItem_0",
                                    R"({"Items":[{"pos":{"x":2147483647,"y":-2147483648,"z":0}}]})");
         },
         "", "1 of the 1 dug cells saved under 'SaveTileItem_0' lie outside the level's field"},
        {"games started at INT_MAX", [] { PlayerPrefs::SetInt("Brenmoor_GamesStarted", INT_MAX); }, "", ""},
        {"the selected level at INT_MAX", [] { PlayerPrefs::SetInt("SelectedLevel", INT_MAX); }, "", ""},
        {"100,000 pending revenues",
         [&] { PlayerPrefs::SetString("Brenmoor_PendingRevenues", manyRevenues); }, "",
         "are an object with more than 1000 members; none are pending"},
    };
    const fs::path dig = fs::path(DRILLVILLE_SOURCE_DIR) / "scripts" / "input" / "dig.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data());
        fs::remove(log());
        Prepare(c.write, c.sql);
        if (IsSkipped()) return;
        const auto started = std::chrono::steady_clock::now();
        Exit e = RunHeadless({"--input", dig.string(), "--seconds", "3"});
        ASSERT_EQ(e.code, 0) << e.err;
        // A hang inside the physics took minutes for these three seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        const std::string text = ReadText(log());
        EXPECT_EQ(EndedAfterFrames(text), 180) << text;
        size_t warnings = 0;
        for (size_t at = text.find("warning: "); at != std::string::npos; at = text.find("warning: ", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, c.warning.empty() ? 0u : 1u) << text;
        if (!c.warning.empty()) {
            EXPECT_THAT(text, HasSubstr(c.warning));
        }
        EXPECT_THAT(text, ::testing::Not(HasSubstr("Physics2D:"))) << "nothing unusable reaches the physics";

        ASSERT_TRUE(PlayerPrefs::Open(data().string()));
        const int level = PlayerPrefs::GetInt("SelectedLevel", 0);
        const float x = PlayerPrefs::GetFloat("DepthDrillX_" + std::to_string(level), 99.0f);
        const float y = PlayerPrefs::GetFloat("DepthDrillY_" + std::to_string(level), 99.0f);
        if (level == 0) {
            // The drill digs down from the start place at the centre of the field.
            EXPECT_NEAR(x, 0.0f, 1.0f);
            EXPECT_LT(y, 1.0f);
            EXPECT_GT(y, -20.0f);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("Brenmoor_GamesStarted", 0),
                  std::string(c.name) == "games started at INT_MAX" ? INT_MAX : 1);
        PlayerPrefs::Close();
    }
}

} // namespace
