// When the automatic player counts itself stuck: nothing on screen that shows progress (the field's bar,
// the balance, the cart's load) has changed for the watch's time, however the rest of the screen moves.
#include "app/bot/ProgressWatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using app::bot::ProgressWatch;
using engine::ScreenSnapshot;

// A mine's interface with the three readings the watch looks at, and a drill that may be anywhere.
ScreenSnapshot Hud(float progress, const std::string& balance, const std::string& cart, float drillX = 0.0f) {
    ScreenSnapshot s;
    engine::ScreenElement bar;
    bar.name = "progressSlider";
    bar.isSlider = true;
    bar.value = progress;
    bar.rect = {100, 1800, 600, 40};
    s.elements.push_back(bar);
    for (const auto& [name, text] :
         {std::pair{"textBalance", balance}, std::pair{"progressLoadTruckText", cart}}) {
        engine::ScreenElement e;
        e.name = name;
        e.text = text;
        e.hasText = true;
        e.rect = {100, 1700, 300, 60};
        s.elements.push_back(e);
    }
    engine::ScreenSprite drill;
    drill.name = "Drill";
    drill.center = {540.0f + drillX * 100.0f, 900.0f};
    s.sprites.push_back(drill);
    return s;
}

TEST(BotProgressWatch, AStillScreenIsAStallOnceTheWatchTimeHasPassedAndAgainEveryWatchTime) {
    ProgressWatch watch(20.0);
    const ScreenSnapshot still = Hud(0.5f, "$ 219", "14 / 100");
    double stalledAt = -1.0;
    std::vector<double> reports;
    for (double t = 0.0; t <= 61.0; t += 0.15)
        if (watch.Stalled(still, t)) reports.push_back(t);
    ASSERT_EQ(reports.size(), 3u);
    stalledAt = reports.front();
    EXPECT_GE(stalledAt, 20.0);
    EXPECT_LT(stalledAt, 20.3);
    EXPECT_NEAR(reports[1] - reports[0], 20.0, 0.3) << "a stall that lasts is reported again";
}

TEST(BotProgressWatch, DrivingAboutIsNoProgressButEachReadingThatChangesIs) {
    struct Case {
        const char* name;
        std::function<ScreenSnapshot(int step)> screen; // the screen at each look
        bool stalls;
    };
    const Case cases[] = {
        {"the drill moves, nothing else does",
         [](int i) { return Hud(0.5f, "$ 219", "14 / 100", (i % 9) - 4.0f); }, true},
        {"a cell dug now and then",
         [](int i) { return Hud(0.5f + 0.004f * static_cast<float>(i / 60), "$ 219", "14 / 100"); }, false},
        {"a piece sold now and then",
         [](int i) { return Hud(0.5f, "$ " + std::to_string(219 + i / 60), "14 / 100"); }, false},
        {"a piece in the cart now and then",
         [](int i) { return Hud(0.5f, "$ 219", std::to_string(14 + i / 60) + " / 100"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressWatch watch(20.0);
        bool stalled = false;
        for (int i = 0; i <= 400; ++i) // 60 s of looks, a change every 9 s when there is one
            stalled = watch.Stalled(c.screen(i), i * 0.15) || stalled;
        EXPECT_EQ(stalled, c.stalls);
    }
}

TEST(BotProgressWatch, ARestartGivesANewPlanItsFullTime) {
    ProgressWatch watch(20.0);
    const ScreenSnapshot still = Hud(0.2f, "$ 10", "0 / 100");
    EXPECT_FALSE(watch.Stalled(still, 0.0));
    EXPECT_FALSE(watch.Stalled(still, 15.0));
    watch.Restart(15.0);
    EXPECT_DOUBLE_EQ(watch.QuietFor(16.0), 1.0);
    EXPECT_FALSE(watch.Stalled(still, 34.0));
    EXPECT_TRUE(watch.Stalled(still, 35.5));
}

} // namespace
