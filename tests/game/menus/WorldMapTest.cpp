// The world map on the real menu scene: which islands are open, the page it opens on, the level panels,
// the start button's level, the opening effect and its event, opening by gems and the back button.
#include "WorldMapSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::PlayerPrefs;

class WorldMapTest : public testing_support::WorldMapFixture {
protected:
    int OpenEvents(const std::string& id) const { return CountEvents("design", id); }
    static bool HasArrow(int level) {
        engine::GameObject* button = Object("btnLevel_" + std::to_string(level));
        return button && button->transform()->FindDeep("imgArrowDown") != nullptr;
    }
    static std::string TextOf(const std::string& name) {
        engine::GameObject* go = Object(name);
        if (!go) return "<none>";
        auto* text = go->GetComponent<engine::Text>();
        return text ? text->text : "<no text>";
    }
};

// The page the map opens on, the open islands and what the start button plays from the island's panel,
// by progress.
TEST_F(WorldMapTest, OpensOnTheNewestIslandAndItsStartButtonPlaysTheFurthestLevelThere) {
    struct Case {
        int levelsDone;
        int page;
        std::vector<int> open;
        int played;
    };
    const Case cases[] = {
        {0, 1, {1, 0, 0, 0}, 0},   {1, 1, {1, 0, 0, 0}, 1},   {2, 2, {1, 1, 0, 0}, 2},
        {5, 2, {1, 1, 0, 0}, 5},   {7, 3, {1, 1, 1, 0}, 7},   {10, 3, {1, 1, 1, 0}, 10},
        {15, 4, {1, 1, 1, 1}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelsDone << " levels done");
        Enter(c.levelsDone);
        EXPECT_EQ(menu().maxLevel, c.levelsDone);
        EXPECT_EQ(swiper().currentPage, c.page);
        // The open flags are stored at once, before the opening effect.
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(Stored("IslandOpen_" + std::to_string(i)), c.open[static_cast<size_t>(i)] ? 1 : -1) << i;
        Seconds(1.1); // the openings have played
        EXPECT_EQ(menu().availableIsland, c.open);
        ASSERT_TRUE(menu().btnStart->interactable);

        TapOn("btnStart");
        EXPECT_FALSE(menu().isMainMenu);
        Seconds(1.0); // the panel has come down
        EXPECT_TRUE(Visible("contentIsland_" + std::to_string(c.page - 1)));
        for (int i = 0; i < 4; ++i)
            if (i != c.page - 1) {
                EXPECT_FALSE(Visible("contentIsland_" + std::to_string(i))) << i;
            }
        EXPECT_FALSE(Visible("islandListObj"));
        EXPECT_TRUE(Visible("btnBack"));

        TapOn("btnStart");
        EXPECT_EQ(Stored("SelectedLevel"), c.played);
        Frames(3);
        EXPECT_EQ(ActiveScene(), content::kMineScene);
    }
}

// No level done: only level 0 is open on the first island and it carries the arrow; its button plays it.
TEST_F(WorldMapTest, AFreshPlayerSeesOnlyTheFirstLevelOpenWithTheArrowAndItsButtonPlaysIt) {
    Enter(0);
    EXPECT_EQ(swiper().currentPage, 1);
    EXPECT_EQ(menu().availableIsland, (std::vector<int>{1, 0, 0, 0}));
    for (int n = 0; n < 15; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(menu().levelItemBtns[static_cast<size_t>(n)].btn->interactable, n == 0);
        EXPECT_EQ(HasArrow(n), n == 0);
        EXPECT_EQ(menu().levelItemBtns[static_cast<size_t>(n)].iconBlock->activeSelf(), n != 0);
    }
    EXPECT_TRUE(Visible("islandLock_1"));
    EXPECT_FALSE(Visible("progressIsland_1")) << "a closed island shows its price, not its progress";
    TapOn("btnStart");
    Seconds(1.0);
    TapOn("btnLevel_0");
    EXPECT_EQ(Stored("SelectedLevel"), 0);
    Frames(3);
    EXPECT_EQ(ActiveScene(), content::kMineScene);
}

// The level buttons show what is done (a tick), what is next (the arrow) and what waits (the lock).
TEST_F(WorldMapTest, LevelButtonsMarkDoneNextAndLockedLevels) {
    Enter(4);
    for (int n = 0; n < 15; ++n) {
        SCOPED_TRACE(n);
        const game::LevelItemBtn& b = menu().levelItemBtns[static_cast<size_t>(n)];
        EXPECT_EQ(b.iconCompleted->activeSelf(), n < 4);
        EXPECT_EQ(b.iconBlock->activeSelf(), n > 4);
        EXPECT_EQ(b.btn->interactable, n <= 4);
        EXPECT_EQ(HasArrow(n), n == 4);
    }
    // A tap on a locked level in the open island's panel does nothing.
    Seconds(1.1);
    TapOn("btnStart");
    Seconds(1.0);
    TapOn("btnLevel_5");
    EXPECT_EQ(Stored("SelectedLevel"), -1);
    TapOn("btnLevel_3");
    EXPECT_EQ(Stored("SelectedLevel"), 3) << "a done level plays again";
}

// The first visit after an island's last level opens it: the flag at once, the page, and a second later
// the burst, its sound and one event with the player's gems. The next visit only turns the page.
TEST_F(WorldMapTest, AnIslandOpensWithItsEffectOnceAndLaterVisitsOnlyTurnToIt) {
    Enter(2, 40);
    EXPECT_EQ(Stored("IslandOpen_1"), 1);
    EXPECT_EQ(swiper().currentPage, 2);
    EXPECT_FALSE(menu().btnStart->interactable) << "not before the island has opened";
    Seconds(0.9);
    EXPECT_FALSE(Visible("psOpenIsland"));
    EXPECT_EQ(OpenEvents("OpenWorld_2"), 0);
    EXPECT_FALSE(menu().audioSource->isPlaying());
    Seconds(0.2);
    ASSERT_TRUE(Visible("psOpenIsland"));
    EXPECT_TRUE(Object("psOpenIsland")->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_TRUE(menu().audioSource->isPlaying()) << "the opening sound";
    ASSERT_EQ(OpenEvents("OpenWorld_2"), 1);
    for (const game::AnalyticsEvent& e : events())
        if (e.kind == "design") {
            EXPECT_EQ(e.value, 40.0);
        }
    EXPECT_TRUE(menu().btnStart->interactable);
    EXPECT_FALSE(Visible("islandLock_1"));
    EXPECT_TRUE(Visible("progressIsland_1"));
    EXPECT_FALSE(Visible("btnGems_1")) << "no price left to pay";
    EXPECT_TRUE(Visible("btnGems_2"));
    EXPECT_EQ(TextOf("percentProgressText_1"), "0 %");
    EXPECT_EQ(menu().endMiniInsland2->color, engine::Color::White());
    EXPECT_NE(menu().endMiniInsland3->color, engine::Color::White());
    Seconds(2.0);
    EXPECT_EQ(OpenEvents("OpenWorld_2"), 1);

    // The next visit.
    game::AnalyticsSink::Clear();
    EnterMenu();
    EXPECT_EQ(swiper().currentPage, 2);
    EXPECT_TRUE(menu().btnStart->interactable) << "open from the start";
    Seconds(2.0);
    EXPECT_FALSE(Visible("psOpenIsland"));
    EXPECT_EQ(CountEvents("design"), 0);
    EXPECT_EQ(menu().endMiniInsland2->color, engine::Color::White()) << "the route end stays lit";
}

// Every island reached in one go opens in turn, each with its own event.
TEST_F(WorldMapTest, FinishingEveryLevelOpensTheLastIsland) {
    Enter(15);
    EXPECT_EQ(swiper().currentPage, 4);
    Seconds(1.1);
    EXPECT_EQ(OpenEvents("OpenWorld_2"), 1);
    EXPECT_EQ(OpenEvents("OpenWorld_3"), 1);
    EXPECT_EQ(OpenEvents("OpenWorld_4"), 1);
    EXPECT_EQ(TextOf("percentProgressText_2"), "100 %");
    EXPECT_EQ(menu().endMiniInsland4->color, engine::Color::White());
    for (int n = 0; n < 15; ++n) {
        EXPECT_TRUE(menu().levelItemBtns[static_cast<size_t>(n)].iconCompleted->activeSelf()) << n;
        EXPECT_FALSE(HasArrow(n)) << n << ": nothing is left to point at";
    }
}

// Island progress and where its panel's scroll view starts.
TEST_F(WorldMapTest, TheIceIslandsPanelScrollsToItsProgress) {
    struct Case {
        int levelsDone;
        float progress;
        const char* percent;
    };
    for (const Case& c : {Case{7, 0.0f, "0 %"}, Case{8, 0.12f, "12 %"}, Case{10, 0.38f, "38 %"},
                          Case{14, 0.88f, "88 %"}}) {
        SCOPED_TRACE(c.levelsDone);
        Enter(c.levelsDone);
        ASSERT_EQ(swiper().currentPage, 3);
        Seconds(1.1);
        EXPECT_FLOAT_EQ(menu().GetProgressIsland(2), c.progress);
        EXPECT_FLOAT_EQ(menu().listIsland[2].progress->value(), c.progress);
        EXPECT_EQ(TextOf("percentProgressText_2"), c.percent);
        EXPECT_EQ(TextOf("percentProgressText_1"), "100 %");
        TapOn("btnStart");
        Seconds(1.0);
        auto* scroll = Object("levelScroll_2")->GetComponent<engine::ScrollRect>();
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.progress, 1e-4f);
        // The next level's button is on screen where the scroll put it.
        const engine::Rect view = Rect("levelScroll_2")->GetWorldRect();
        EXPECT_TRUE(view.Contains(Rect("btnLevel_" + std::to_string(c.levelsDone))->GetWorldRect().center()));
    }
}

// Below the island's threshold its page keeps the start button off, and a call from code does nothing.
TEST_F(WorldMapTest, TheStartButtonOnAClosedIslandsPageDoesNothing) {
    Enter(1);
    Swipe(-400.0f);
    Seconds(0.6);
    ASSERT_EQ(swiper().currentPage, 2);
    EXPECT_FALSE(menu().btnStart->interactable);
    TapOn("btnStart");
    menu().OnBtnStart();
    Seconds(1.0);
    EXPECT_TRUE(menu().isMainMenu);
    EXPECT_FALSE(Visible("contentIslandObj"));
    EXPECT_EQ(Stored("SelectedLevel"), -1);
    // Back on the first page the button works again.
    Swipe(400.0f);
    EXPECT_EQ(swiper().currentPage, 1);
    EXPECT_TRUE(menu().btnStart->interactable);
}

// Buying islands with gems: the badges compare the player's gems with the price; one tap opens every
// island the gems pay for, in order, and stores what is left.
TEST_F(WorldMapTest, OneTapOnAPriceBadgeOpensEveryIslandTheGemsPayFor) {
    struct Case {
        int gems;
        std::vector<std::string> badges; // before the tap
        std::vector<int> open;           // islands 1 to 3 afterwards
        int left;
        int page;
    };
    const Case cases[] = {
        {1325, {"25 / 25", "300 / 300", "1000 / 1000"}, {1, 1, 1}, 0, 4},
        {100, {"25 / 25", "100 / 300", "100 / 1000"}, {1, 0, 0}, 75, 2},
        {10, {"10 / 25", "10 / 300", "10 / 1000"}, {0, 0, 0}, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        Enter(0, c.gems);
        EXPECT_EQ(TextOf("balanceText"), std::to_string(c.gems));
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(TextOf("gemPriceText_" + std::to_string(i)), c.badges[static_cast<size_t>(i - 1)]);
        Swipe(-400.0f);
        Seconds(0.6);
        ASSERT_EQ(swiper().currentPage, 2);
        TapOn("btnGems_1");
        EXPECT_EQ(Stored("BalanceGem"), c.left);
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(Stored("IslandOpen_" + std::to_string(i)), c.open[static_cast<size_t>(i - 1)] ? 1 : -1);
        Seconds(1.1);
        EXPECT_EQ(swiper().currentPage, c.page);
        EXPECT_EQ(menu().balanceGem, c.left);
        EXPECT_EQ(TextOf("balanceText"), std::to_string(c.left));
        for (int i = 1; i < 4; ++i) {
            const bool open = c.open[static_cast<size_t>(i - 1)] == 1;
            EXPECT_EQ(OpenEvents("OpenWorld_" + std::to_string(i + 1)), open ? 1 : 0) << i;
            EXPECT_EQ(Visible("btnGems_" + std::to_string(i)), !open) << i;
            EXPECT_EQ(menu().GetIslandStatusAvailable(i), open) << i;
        }
        // The start button follows the page it ended on.
        EXPECT_EQ(menu().btnStart->interactable, menu().GetIslandStatusAvailable(swiper().currentPage - 1));
    }
}

// Back from a level panel to the island pages.
TEST_F(WorldMapTest, TheBackButtonReturnsToTheIslandPages) {
    Enter(3);
    Seconds(1.1);
    TapOn("btnStart");
    Seconds(1.0);
    ASSERT_TRUE(Visible("btnBack"));
    ASSERT_FALSE(Visible("islandListObj"));
    TapOn("btnBack");
    EXPECT_TRUE(menu().isMainMenu);
    EXPECT_FALSE(Visible("btnBack"));
    Seconds(1.0);
    EXPECT_TRUE(Visible("islandListObj"));
    EXPECT_FLOAT_EQ(Rect("islandListObj")->anchoredPosition.y, 100.0f);
    EXPECT_FALSE(Visible("contentIslandObj"));
    EXPECT_EQ(swiper().currentPage, 2) << "still on the island it left";
    // And in again: the start button opens the panel, not a level.
    TapOn("btnStart");
    EXPECT_EQ(Stored("SelectedLevel"), -1);
    Seconds(1.0);
    EXPECT_TRUE(Visible("contentIsland_1"));
}

} // namespace

namespace {

class WorldMapSoundTest : public testing_support::WorldMapFixture {};

// Clicks follow the "Sound" setting; the opening is heard whatever it says; the map plays no music of
// its own (the level map's loop is the menu's music).
TEST_F(WorldMapSoundTest, ClicksFollowTheSoundSettingAndTheOpeningIsAlwaysHeard) {
    for (const int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        FreshSave(2);
        PlayerPrefs::SetInt("Sound", sound);
        EnterMenu();
        ASSERT_NE(menu().audioClick, nullptr);
        ASSERT_NE(menu().openNewIslandSound, nullptr);
        EXPECT_NE(menu().audioClick, menu().openNewIslandSound);
        EXPECT_EQ(menu().isSoundOn, sound == 1);
        ASSERT_NE(menu().audioMusic, nullptr) << "no sound manager in a menu entered straight away";
        EXPECT_EQ(menu().audioMusic->clip, nullptr);
        EXPECT_FALSE(menu().audioMusic->isPlaying());

        Seconds(1.05);
        EXPECT_TRUE(menu().audioSource->isPlaying()) << "the opening sound";
        Seconds(3.0);
        ASSERT_FALSE(menu().audioSource->isPlaying());
        TapOn("btnStart");
        EXPECT_EQ(menu().audioSource->isPlaying(), sound == 1) << "the click";
    }
}

class WorldMapMotionTest : public testing_support::WorldMapFixture {};

// The route markers bob once the route reaches their island; the first island's picture always does.
TEST_F(WorldMapMotionTest, RouteMarkersBobAsFarAsTheRouteReaches) {
    struct Case {
        int levelsDone;
        bool start2, end3, start3;
    };
    for (const Case& c : {Case{0, false, false, false}, Case{2, true, true, false}, Case{7, true, true, true}}) {
        SCOPED_TRACE(c.levelsDone);
        Enter(c.levelsDone);
        const auto y = [](const char* name) { return Rect(name)->anchoredPosition.y; };
        const float rest[] = {y("startMiniInsland1"), y("endMiniInsland2"), y("startMiniInsland2"),
                              y("endMiniInsland3"), y("startMiniInsland3"), y("islandImg_0")};
        Seconds(1.0); // halfway to the turn
        EXPECT_GT(y("startMiniInsland1"), rest[0]);
        EXPECT_LT(y("endMiniInsland2"), rest[1]);
        EXPECT_EQ(y("startMiniInsland2") > rest[2], c.start2);
        EXPECT_EQ(y("endMiniInsland3") < rest[3], c.end3);
        EXPECT_EQ(y("startMiniInsland3") > rest[4], c.start3);
        EXPECT_LT(y("islandImg_0"), rest[5]) << "the first island's picture bobs";
        Seconds(1.0);
        EXPECT_NEAR(y("startMiniInsland1"), 125.0f, 0.5f) << "at the turn";
        EXPECT_NEAR(y("islandImg_0"), -150.0f, 0.5f);
        Seconds(2.0);
        EXPECT_NEAR(y("startMiniInsland1"), rest[0], 0.5f) << "and back";
    }
}

} // namespace
