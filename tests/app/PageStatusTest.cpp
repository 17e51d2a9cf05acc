// What the page around the browser build reads off the running game: the state line and the buttons'
// places, on the real mine scene.
#include "app/web/PageStatus.h"

#include "engine/store/PlayerPrefs.h"
#include "game/foundation/BalanceController.h"
#include "game/mine/LoadManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Checks the status text and button positions that a web page reads from the running game. The
// tests drive the game through the fixture by entering the mine, tapping and dragging, then call
// drillville_status or drillville_where afresh, since a line fetched earlier does not follow later
// changes. Numbers are picked out of the returned JSON with Field, while booleans, nulls and view
// names are matched as raw text, so the spacing of the JSON matters too.
class PageStatusTest : public testing_support::GameFixture {};

// Skips the key, its two quotes and the colon (six characters for "dug":) and scans a number
// there. A missing key and a value that is not a number, such as null, both give -999, because a
// failed scan leaves the preset value alone.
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
    // The -1 is a reported value, distinct from the -999 Field gives when the key is absent.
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
    // Saving is what brings dugSaved level with dug, so the strict less-than above has to be
    // checked before this call.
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

// The view the page reads follows the city's buttons, and the carrier's place follows a finger on the
// city's stick (right on the screen is +x, up it +z).
TEST_F(PageStatusTest, TheLineSaysWhichViewShowsAndWhereTheCarrierWalks) {
    EXPECT_NE(std::string(drillville_status()).find("\"carrierX\":null"), std::string::npos)
        << "no city before the mine";
    engine::PlayerPrefs::SetInt("Tutorial", 1);
    EnterMineScene();
    std::string line = drillville_status();
    EXPECT_NE(line.find("\"view\":\"mine\""), std::string::npos) << line;
    const double x0 = Field(line, "carrierX"), z0 = Field(line, "carrierZ");
    // A null carrierX would read as -999, so this proves there is a real starting point to measure
    // from.
    ASSERT_NE(x0, -999.0) << "the city loads with the mine: " << line;

    ASSERT_TRUE(TapButton("btnScrollUpIdle"));
    Seconds(0.6);
    line = drillville_status();
    EXPECT_NE(line.find("\"view\":\"city\""), std::string::npos) << line;

    Press({540.0f, 700.0f});
    // The finger stays 120 to the right of the press at the same height, so x must grow by more
    // than 1 while z stays within 0.5.
    for (int i = 0; i < 60; ++i)
        DragTo({660.0f, 700.0f});
    Release();
    line = drillville_status();
    EXPECT_GT(Field(line, "carrierX"), x0 + 1.0) << "walked right: " << line;
    EXPECT_NEAR(Field(line, "carrierZ"), z0, 0.5) << line;

    ASSERT_TRUE(TapButton("btnScrollDownIdle"));
    Frames(1);
    line = drillville_status();
    EXPECT_NE(line.find("\"view\":\"mine\""), std::string::npos) << line;
}

TEST_F(PageStatusTest, AButtonsPlaceIsAFractionOfTheCanvasFromTheTopLeft) {
    EnterMineScene();
    // The pause button sits in the top-right corner, the scroll-up arrow lower down the right side.
    const std::string pause = drillville_where("btnPause");
    // An empty {} would read as -999 and still pass the upper bound on y; this lower bound on x is
    // what catches a missing button.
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
