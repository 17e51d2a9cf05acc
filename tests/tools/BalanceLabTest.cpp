// The balance lab played end to end on the real game with a short input script in place of the bot: one
// run from a fresh save, whatever an earlier run left in the lab's folder, and the lab's summary and chart
// gathered from that run's report.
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

TEST_F(BalanceLab, PlaysOneRunFromAFreshSave) {
    const fs::path out = dir_ / "balance";
    // An earlier run's save, further on: the lab must not go on from it.
    ASSERT_TRUE(engine::PlayerPrefs::Open((out / "data").string()));
    engine::PlayerPrefs::SetInt("Level_0", 1);
    engine::PlayerPrefs::SetInt("SelectedLevel", 5);
    engine::PlayerPrefs::SetInt("Engine", 9);
    engine::PlayerPrefs::Close();

    const std::string script =
        (fs::path(DRILLVILLE_SOURCE_DIR) / "scripts" / "input" / "buy-shop.txt").string();
    const Lab lab = RunLab(out, "--levels 1 --seconds 6 --play '--ads instant --input " + script + "'");
    ASSERT_EQ(lab.code, 0) << lab.out;

    ASSERT_TRUE(engine::PlayerPrefs::Open((out / "data").string()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level_0", -1), -1) << "the old save was left in place";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedLevel", -1), -1);
    // The shop script's purchases from the fresh wallet: two bought and one for an ad.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Engine", -1), 3);
    engine::PlayerPrefs::Close();

    // The fresh save boots into level 0, and the lab's summary has its row from the run's report.
    const std::vector<std::string> report = Lines(out / "report" / "summary.csv");
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[1].substr(0, 2), "0,");
    const std::vector<std::string> summary = Lines(out / "summary.csv");
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[0], "level,completed,time_to_complete_s,money_at_end,cells_dug,target,time_played_s,gems");
    EXPECT_EQ(summary[1].substr(0, 4), "0,0,");
    EXPECT_TRUE(fs::file_size(out / "pacing.png") > 1000);
    EXPECT_TRUE(fs::exists(out / "run.log"));
    EXPECT_NE(lab.out.find("level  0: not completed, after 6.0 s"), std::string::npos) << lab.out;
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
