// Turning the world map's pages by dragging: the threshold is a fifteenth of the screen's width in
// screen pixels whatever the screen, a short drag snaps back and still reports a page change, and
// nothing turns past either end.
#include "WorldMapSupport.h"

#include "engine/input/Screen.h"

#include <gtest/gtest.h>

namespace {

class SwipeTest : public testing_support::WorldMapFixture {
protected:
    ~SwipeTest() override { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }

    // Counts the page changes from now on.
    void CountPageChanges() {
        changes_ = 0;
        swiper().eventChangePage.AddListener([this] { ++changes_; });
    }
    int changes_ = 0;
};

TEST_F(SwipeTest, ADragTurnsThePageOnlyPastAFifteenthOfTheScreenWidth) {
    struct Screen {
        int width, height;
    };
    for (const Screen s : {Screen{540, 960}, Screen{1170, 2532}, Screen{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        engine::Screen::SetSize(s.width, s.height);
        Enter(15); // every island open, the map on page 4
        Seconds(1.1);
        ASSERT_EQ(swiper().currentPage, 4);
        EXPECT_FLOAT_EQ(swiper().dragThreshould, static_cast<float>(s.width / 15));
        // The threshold in canvas pixels, where the test's drags are given.
        const float threshold = static_cast<float>(s.width / 15) / engine::Screen::scaleFactor();
        CountPageChanges();
        const float stripAt = Rect("islandListObj")->localPosition().x;

        struct Drag {
            float dx; // canvas pixels, positive to the right
            int page;
        };
        const Drag drags[] = {
            {threshold * 0.9f, 4},  // short: snaps back
            {-threshold * 0.9f, 4}, // short the other way
            {threshold * 1.2f, 3},  // to the right: the page before
            {threshold * 1.2f, 2},
            {-threshold * 1.2f, 3}, // to the left: the page after
            {-threshold * 0.5f, 3},
        };
        int expectedChanges = 0;
        for (const Drag& d : drags) {
            SCOPED_TRACE(d.dx);
            Swipe(d.dx);
            ++expectedChanges;
            EXPECT_EQ(changes_, expectedChanges) << "every drag that ends raises the page change";
            Seconds(0.6); // the strip has landed
            EXPECT_EQ(swiper().currentPage, d.page);
            EXPECT_NEAR(Rect("islandListObj")->localPosition().x, stripAt + 1080.0f * static_cast<float>(4 - d.page),
                        0.5f);
        }
    }
}

TEST_F(SwipeTest, NothingTurnsPastEitherEnd) {
    Enter(0);
    CountPageChanges();
    swiper().Previous();
    EXPECT_EQ(swiper().currentPage, 1);
    EXPECT_EQ(changes_, 0);
    for (int page = 2; page <= 4; ++page) {
        swiper().Next();
        EXPECT_EQ(swiper().currentPage, page);
    }
    EXPECT_EQ(changes_, 3);
    swiper().Next();
    EXPECT_EQ(swiper().currentPage, 4);
    EXPECT_EQ(changes_, 3);
    // A long drag to the left on the last page stays there, but the strip still snaps back.
    Swipe(-500.0f);
    EXPECT_EQ(swiper().currentPage, 4);
    EXPECT_EQ(changes_, 3);
    Seconds(0.6);
    EXPECT_NEAR(Rect("islandListObj")->localPosition().x, -3.0f * 1080.0f, 0.5f);
}

// The start button follows the page being turned to: off on a closed island's page, on again on an
// open one, from the moment the page starts to turn.
TEST_F(SwipeTest, TheStartButtonFollowsThePage) {
    Enter(2);
    Seconds(1.1);
    ASSERT_EQ(swiper().currentPage, 2);
    const struct {
        float dx;
        int page;
        bool startable;
    } steps[] = {{-300.0f, 3, false}, {-300.0f, 4, false}, {300.0f, 3, false}, {300.0f, 2, true}, {300.0f, 1, true}};
    for (const auto& s : steps) {
        Swipe(s.dx);
        EXPECT_EQ(swiper().currentPage, s.page);
        EXPECT_EQ(menu().btnStart->interactable, s.startable) << s.page;
        Seconds(0.6);
    }
}

// The arrows at the pages' sides turn them as a swipe does, and show only where there is a page to turn
// to, and not over a level panel.
TEST_F(SwipeTest, TheArrowsTurnThePagesAndShowOnlyWhereThereIsOne) {
    Enter(0);
    Seconds(0.2);
    EXPECT_FALSE(Visible("btnPagePrev"));
    ASSERT_TRUE(Visible("btnPageNext"));
    CountPageChanges();
    for (int page = 2; page <= 4; ++page) {
        TapOn("btnPageNext");
        Seconds(0.6);
        EXPECT_EQ(swiper().currentPage, page);
        EXPECT_TRUE(Visible("btnPagePrev"));
        EXPECT_EQ(Visible("btnPageNext"), page < 4);
    }
    EXPECT_EQ(changes_, 3);
    for (int page = 3; page >= 1; --page) {
        TapOn("btnPagePrev");
        Seconds(0.6);
        EXPECT_EQ(swiper().currentPage, page);
    }
    EXPECT_FALSE(Visible("btnPagePrev"));
    // Island 0's panel: the pages are put away, and their arrows with them.
    TapOn("btnStart");
    Seconds(1.0);
    ASSERT_FALSE(menu().isMainMenu);
    EXPECT_FALSE(Visible("btnPageNext"));
    TapOn("btnBack");
    Seconds(1.0);
    EXPECT_TRUE(Visible("btnPageNext"));
}

} // namespace
