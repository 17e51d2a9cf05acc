// The balance lab played end to end on the real game with a short input script in place of the bot: each
// level after the first goes on from the save the one before ended with, sent to its own level, and the
// lab's summary and chart gather the runs' reports.
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Lab {
    int code = -1;
    std::string out;
};

Lab RunLab(const fs::path& out, const std::string& extra) {
    const fs::path printed = out.string() + ".stdout";
    const std::string command = std::string("ALSOFT_DRIVERS=null '") + DRILLVILLE_BALANCELAB_PATH +
                                "' --drillville '" + DRILLVILLE_GAME_PATH + "' --out '" + out.string() +
                                "' " + extra + " > '" + printed.string() + "' 2>&1";
    Lab lab;
    const int status = std::system(command.c_str());
    lab.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(printed);
    std::ostringstream text;
    text << in.rdbuf();
    lab.out = text.str();
    return lab;
}

class BalanceLab : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("dv-lab-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(BalanceLab, PlaysEachLevelFromTheSaveTheLevelBeforeLeft) {
    const fs::path out = dir_ / "balance";
    const std::string script =
        (fs::path(DRILLVILLE_SOURCE_DIR) / "scripts" / "input" / "buy-shop.txt").string();
    const Lab lab = RunLab(out, "--levels 3 --seconds 6 --play '--ads instant --input " + script + "'");
    ASSERT_EQ(lab.code, 0) << lab.out;

    // The shop script buys on every level: each level starts with what the one before left and buys the
    // next levels of the engine, the hose and the cart where its money lasts.
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        const fs::path data = out / ("data_0" + std::to_string(level));
        ASSERT_TRUE(engine::PlayerPrefs::Open(data.string()));
        // A fresh save keeps no selection: the game reads level 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedLevel", 0), level);
        const int engineLevel = engine::PlayerPrefs::GetInt("Engine", -1);
        engine::PlayerPrefs::Close();
        // Level 0 ends at 3 (two bought, one for an ad); later levels go on from there.
        if (level == 0) {
            EXPECT_EQ(engineLevel, 3);
        } else {
            EXPECT_GT(engineLevel, 3);
        }
        const std::vector<std::string> summary =
            Lines(out / ("level_0" + std::to_string(level)) / "summary.csv");
        ASSERT_EQ(summary.size(), 2u);
        EXPECT_EQ(summary[1].substr(0, 2), std::to_string(level) + ",");
    }

    const std::vector<std::string> summary = Lines(out / "summary.csv");
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_EQ(summary[0],
              "level,completed,time_to_complete_s,money_at_end,cells_dug,target,time_played_s,wall_s");
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(summary[1 + level].substr(0, 4), std::to_string(level) + ",0,");
    EXPECT_TRUE(fs::file_size(out / "pacing.png") > 1000);
    EXPECT_NE(lab.out.find("total game time"), std::string::npos) << lab.out;
    EXPECT_NE(lab.out.find("ratio"), std::string::npos) << lab.out;
}

TEST_F(BalanceLab, RefusesABadCommandLine) {
    for (const char* extra : {"--levels 0", "--seconds -3", "--frobnicate 1", "--levels"}) {
        SCOPED_TRACE(extra);
        const Lab lab = RunLab(dir_ / "out", extra);
        EXPECT_EQ(lab.code, 2);
        EXPECT_NE(lab.out.find("balancelab: "), std::string::npos) << lab.out;
        EXPECT_FALSE(fs::exists(dir_ / "out" / "summary.csv"));
    }
}

} // namespace
