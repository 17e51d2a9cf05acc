// The shipped scripts that buy the mine's upgrades, played by the real executable on a fresh save (the
// jackhammer's on a save where it is unlocked): what each bought is in the save afterwards, and nothing
// they tap is missing.
#include "app/CommandFixture.h"

#include "engine/store/PlayerPrefs.h"

namespace {

using namespace app_testing;

struct ScriptCase {
    const char* script;
    std::vector<std::string> options;
    bool jackhammerUnlocked;
    std::vector<std::pair<const char*, int>> stored; // key and the value the run leaves
    std::vector<const char*> pictures;
};

TEST_F(Command, TheUpgradeScriptsBuyWhatTheySay) {
    const ScriptCase cases[] = {
        {"buy-shop.txt",
         {"--ads", "instant", "--seconds", "6"},
         false,
         {{"Engine", 3}, {"Rope", 2}, {"Car", 2}, {"Balance", 750 - 225 - 150 - 175}},
         {"shop-fresh.png", "shop-bought.png", "shop-rewarded.png"}},
        {"buy-cells.txt", {"--seconds", "11"}, false, {{"Cell2", 1}}, {"cells-fresh.png", "cells-digging.png"}},
        {"buy-jackhammer.txt",
         {"--seconds", "10"},
         true,
         {{"Cell5", 2}, {"DrillHammer", 2}},
         {"hammer-panel.png", "hammer-shop.png", "hammer-digging.png"}},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove_all(data());
        fs::create_directories(data());
        if (c.jackhammerUnlocked) {
            ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
            engine::PlayerPrefs::SetInt("AvaibleDrillHammer", 1);
            engine::PlayerPrefs::Close();
        }
        std::vector<std::string> args{"--render", "--input",
                                      (fs::path(DRILLVILLE_SOURCE_DIR) / "scripts" / "input" / c.script).string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        Exit e = RunHeadless(args);
        ASSERT_EQ(e.code, 0) << e.err;
        EXPECT_THAT(ReadText(log()), ::testing::Not(HasSubstr("input script: nothing to tap")));
        for (const char* shot : c.pictures) EXPECT_TRUE(fs::exists(data() / "screenshots" / shot)) << shot;
        ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
        for (const auto& [key, value] : c.stored) EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), value) << key;
        engine::PlayerPrefs::Close();
    }
}

} // namespace
