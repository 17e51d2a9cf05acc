// What the page around the browser build reads off the running game: the state line and the buttons'
// places, on the real mine scene.
#include "app/web/PageStatus.h"

#include "game/foundation/BalanceController.h"
#include "game/mine/LoadManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class PageStatusTest : public testing_support::GameFixture {};

double Field(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return -999.0;
    double value = -999.0;
    std::sscanf(json.c_str() + at + key.size() + 3, "%lf", &value);
    return value;
}

TEST_F(PageStatusTest, OutsideTheMineTheLineSaysSo) {
    const std::string line = drillville_status();
    EXPECT_NE(line.find("\"mine\":false"), std::string::npos) << line;
    EXPECT_EQ(Field(line, "dug"), -1.0) << line;
    EXPECT_EQ(std::string(drillville_where("btnPause")), "{}");
}

TEST_F(PageStatusTest, TheLineFollowsTheFieldTheSaveAndTheMoney) {
    EnterMineScene();
    ASSERT_NE(game::LoadManager::Instance, nullptr);
    game::LoadManager& load = *game::LoadManager::Instance;
    load.SaveTile({3, -2, 0});
    load.SaveTile({4, -2, 0});
    std::string line = drillville_status();
    EXPECT_NE(line.find("\"mine\":true"), std::string::npos) << line;
    EXPECT_EQ(Field(line, "level"), load.selectedLvl);
    EXPECT_EQ(Field(line, "dug"), double(load.listItems.size()));
    EXPECT_LT(Field(line, "dugSaved"), Field(line, "dug")) << "the two cells are not saved yet: " << line;
    load.OnSaveData();
    line = drillville_status();
    EXPECT_EQ(Field(line, "dugSaved"), Field(line, "dug")) << line;
    EXPECT_EQ(Field(line, "balance"), double(game::BalanceController::Instance->balance));
    EXPECT_NE(line.find("\"pausePanel\":false"), std::string::npos) << line;

    ASSERT_TRUE(TapButton("btnPause"));
    Seconds(0.5);
    line = drillville_status();
    EXPECT_NE(line.find("\"pausePanel\":true"), std::string::npos) << line;
}

TEST_F(PageStatusTest, AButtonsPlaceIsAFractionOfTheCanvasFromTheTopLeft) {
    EnterMineScene();
    // The pause button sits in the top-right corner, the scroll-up arrow lower down the right side.
    const std::string pause = drillville_where("btnPause");
    EXPECT_GT(Field(pause, "x"), 0.8) << pause;
    EXPECT_LT(Field(pause, "y"), 0.15) << pause;
    const std::string up = drillville_where("btnScrollUp");
    EXPECT_GT(Field(up, "x"), 0.8) << up;
    EXPECT_GT(Field(up, "y"), 0.2) << up;
    EXPECT_LT(Field(up, "y"), 0.7) << up;
    EXPECT_EQ(std::string(drillville_where("noSuchButton")), "{}");
    EXPECT_EQ(std::string(drillville_where(nullptr)), "{}");
}

} // namespace
