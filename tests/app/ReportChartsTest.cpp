// The report's charts drawn from a small record: the wallet's line, the purchase marks, the bars and the
// shaded windows land where the axes say, and the text is there.
#include "app/report/ReportCharts.h"
#include "app/report/Plot.h"

#include <gtest/gtest.h>

namespace {

using app::report::LevelPace;
using app::report::LevelRecord;
using app::report::Plot;
using engine::Rgba;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kMoneyLine{36, 99, 196, 255};
constexpr Rgba kPaid{214, 74, 40, 255};
constexpr Rgba kRewarded{46, 160, 67, 255};

// Dark pixels (text) in a band of rows.
int DarkPixels(const engine::Bitmap& picture, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += picture.at(x, y).r < 100 && picture.at(x, y).g < 100;
    return n;
}

TEST(ReportCharts, TheMoneyChartDrawsTheWalletAndMarksEachPurchase) {
    LevelRecord record;
    record.elapsed = 100.0;
    record.money = {{0.0, 1000}, {50.0, 400}, {100.0, 400}};
    record.purchases = {{50.0, "Engine", 2, 600, 600}, {75.0, "Rope", 2, 0, 150}};
    engine::TextPainter text;
    const engine::Bitmap chart = app::report::MoneyChart(record, text);
    ASSERT_EQ(chart.width(), app::report::kChartWidth);
    ASSERT_EQ(chart.height(), app::report::kChartHeight);

    // The same axes as the chart's: 0..100 s, $0..1000.
    Plot axes(text, "", "", "", 100.0, 1000.0);
    EXPECT_EQ(chart.at(axes.X(25.0), axes.Y(1000.0)), kMoneyLine) << "$1000 until 50 s";
    EXPECT_EQ(chart.at(axes.X(90.0), axes.Y(400.0)), kMoneyLine) << "$400 after";
    EXPECT_NE(chart.at(axes.X(90.0), axes.Y(1000.0)), kMoneyLine);
    EXPECT_NE(chart.at(axes.X(25.0), axes.Y(400.0)), kMoneyLine);
    // The marks along the top: paid at 50 s, granted by an ad at 75 s.
    const int markY = axes.Y(axes.yMax()) + 6;
    EXPECT_EQ(chart.at(axes.X(50.0), markY), kPaid);
    EXPECT_EQ(chart.at(axes.X(75.0), markY), kRewarded);
    EXPECT_EQ(chart.at(axes.X(25.0), markY), kWhite);
    EXPECT_GT(DarkPixels(chart, 0, 40), 50) << "a title";
    EXPECT_GT(DarkPixels(chart, chart.height() - 40, chart.height()), 50) << "the time axis' label";
}

TEST(ReportCharts, ThePacingChartShadesEachLevelsWindowBehindItsBar) {
    const std::vector<LevelPace> levels = {{0, 270.0, 270.0}, {1, std::nullopt, 1200.0}};
    engine::TextPainter text;
    const engine::Bitmap chart = app::report::PacingChart(levels, text);
    Plot axes(text, "", "", "", 1.0, 20.0);
    axes.SetCategories({"0", "1"});
    auto shaded = [&](double x, double minutes) {
        const Rgba p = chart.at(axes.X(x), axes.Y(minutes));
        return p.g > p.r + 20 && p.g > p.b + 20;
    };
    // Level 0: 3 to 6 minutes; the others 5 to 15.
    EXPECT_TRUE(shaded(0.1, 4.0));
    EXPECT_FALSE(shaded(0.1, 2.0));
    EXPECT_FALSE(shaded(0.1, 8.0));
    EXPECT_TRUE(shaded(1.1, 8.0));
    EXPECT_TRUE(shaded(1.1, 14.0));
    EXPECT_FALSE(shaded(1.1, 4.0));
    // Bars: 4.5 min completed (blue), 20 min played without completing (red).
    EXPECT_EQ(chart.at(axes.X(0.5), axes.Y(4.0)), kMoneyLine);
    EXPECT_NE(chart.at(axes.X(0.5), axes.Y(5.0)), kMoneyLine);
    EXPECT_EQ(chart.at(axes.X(1.5), axes.Y(19.0)), kPaid);
}

TEST(ReportCharts, TheSourcesChartGivesTheCitysDockABarPerLoad) {
    LevelRecord record;
    record.salesByOre = {{"Dirt", 100}};
    record.city = {{"raw", 300}, {"refined", 600}};
    engine::TextPainter text;
    const engine::Bitmap chart = app::report::SourcesChart(record, text);
    // The chart's axes: the tallest bar at 0.9 of the height, one category per bar.
    Plot axes(text, "", "", "", 1.0, 660.0);
    axes.SetCategories({"Dirt", "city raw", "city ref.", "ads", "other"});
    constexpr Rgba kCity{20, 150, 170, 255};
    EXPECT_EQ(chart.at(axes.X(1.5), axes.Y(250.0)), kCity) << "the raw loads' $300";
    EXPECT_NE(chart.at(axes.X(1.5), axes.Y(350.0)), kCity);
    EXPECT_EQ(chart.at(axes.X(2.5), axes.Y(550.0)), kCity) << "the refined loads' $600";
    EXPECT_NE(chart.at(axes.X(2.5), axes.Y(650.0)), kCity);
    EXPECT_NE(chart.at(axes.X(0.5), axes.Y(50.0)), kCity) << "the dirt's bar keeps its ore's colour";
    EXPECT_NE(chart.at(axes.X(0.5), axes.Y(50.0)), kWhite);
}

TEST(ReportCharts, TicksFallOnRoundSteps) {
    const struct {
        double range;
        int count;
        double step;
    } cases[] = {{1050.0, 6, 200.0}, {100.0, 10, 10.0}, {7.0, 10, 1.0},
                 {0.3, 6, 0.05},     {0.0, 6, 1.0},     {3e6, 6, 5e5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Plot::NiceStep(c.range, c.count), c.step) << c.range;
    EXPECT_EQ(Plot::TickText(400.0), "400");
    EXPECT_EQ(Plot::TickText(25000.0), "25k");
    EXPECT_EQ(Plot::TickText(0.5), "0.5");
}

} // namespace
