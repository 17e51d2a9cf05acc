// Draws the report's charts with Plot.
#include "app/report/ReportCharts.h"

#include "app/report/Plot.h"

#include <algorithm>
#include <string>

namespace app::report {

namespace {

// Builds the pacing report's charts from recorded levels. CellsChart and SourcesChart turn their
// tables into bars and hand them to BarChart, while MoneyChart and PacingChart draw into a Plot
// themselves. Each chart first finds its highest value, because the Plot fixes its y scale when it
// is made, then draws the data, then the frame and, where there is one, the legend. The finished
// picture is moved out of the Plot, which is not used afterwards.
constexpr engine::Rgba kMoney{36, 99, 196, 255};
constexpr engine::Rgba kPaid{214, 74, 40, 255};
constexpr engine::Rgba kRewarded{46, 160, 67, 255};
constexpr engine::Rgba kOther{130, 130, 130, 255};
// The city's dock, in teal, apart from the ads' green.
constexpr engine::Rgba kCity{20, 150, 170, 255};
constexpr engine::Rgba kReward{232, 170, 30, 255};
constexpr engine::Rgba kInk{30, 30, 30, 255};

// A colour per ore kind, near its look in the mine.
engine::Rgba OreColor(const std::string& kind) {
    if (kind == "Dirt") return {150, 100, 60, 255};
    if (kind == "Stone" || kind == "BigStone") return {128, 128, 136, 255};
    if (kind == "Coal" || kind == "BigCoal") return {50, 50, 50, 255};
    if (kind == "Iron" || kind == "BigIron") return {196, 140, 110, 255};
    if (kind == "Gold") return {222, 180, 30, 255};
    if (kind == "Diamond" || kind == "BlueDiamond") return {70, 190, 220, 255};
    if (kind == "RedStone") return {200, 40, 50, 255};
    if (kind == "GreenStone") return {50, 170, 80, 255};
    if (kind == "PinkDiamond") return {230, 110, 180, 255};
    // Kinds without a colour of their own end up here, among them the "Unknown" that the recorder
    // books for a dug cell it has no kind for.
    return {160, 160, 160, 255};
}

std::string LevelTitle(const LevelRecord& record, const std::string& what) {
    return "Level " + std::to_string(record.level) + ": " + what;
}

struct Bar {
    std::string name;
    double value = 0.0;
    engine::Rgba color;
};

// One bar per category, its value written above it.
engine::Bitmap BarChart(engine::TextPainter& text, const std::string& title, const std::string& xLabel,
                        const std::string& yLabel, const std::vector<Bar>& bars) {
    // Starting at 1 gives the axis a usable scale when there are no bars or all of them are zero.
    double top = 1.0;
    std::vector<std::string> names;
    for (const Bar& bar : bars) {
        top = std::max(top, bar.value);
        names.push_back(bar.name);
    }
    // The added tenth leaves room for the number above the tallest bar. The x maximum of 1.0 is
    // only provisional: SetCategories replaces it with the number of bars.
    Plot plot(text, title, xLabel, yLabel, 1.0, top * 1.1);
    plot.SetCategories(names);
    for (size_t i = 0; i < bars.size(); ++i) {
        const double x = static_cast<double>(i);
        // Each bar fills 0.15 to 0.85 of its slot, which leaves a gap of 0.3 between neighbours.
        plot.Box(x + 0.15, 0.0, x + 0.85, bars[i].value, bars[i].color);
        plot.Label(plot.X(x + 0.5), plot.Y(bars[i].value) - 18, Plot::TickText(bars[i].value), 13, kInk);
    }
    plot.DrawFrame();
    // picture() returns a reference, so without the move the whole bitmap would be copied into the
    // result.
    return std::move(plot.picture());
}

} // namespace

engine::Bitmap MoneyChart(const LevelRecord& record, engine::TextPainter& text) {
    double top = 1.0;
    for (const MoneySample& s : record.money)
        top = std::max(top, static_cast<double>(s.money));
    Plot plot(text, LevelTitle(record, "money over time"), "game time (s)", "money ($)", record.elapsed, top);
    // A step line: the wallet holds its value until the next sample.
    for (size_t i = 1; i < record.money.size(); ++i) {
        const MoneySample& a = record.money[i - 1];
        const MoneySample& b = record.money[i];
        // With samples of 100 at 0 s and 80 at 5 s, this runs level at 100 up to 5 s and the next
        // line drops to 80 there. A single sample draws no line.
        plot.Line(a.time, double(a.money), b.time, double(a.money), kMoney, 2);
        plot.Line(b.time, double(a.money), b.time, double(b.money), kMoney, 2);
    }
    for (const Purchase& p : record.purchases) {
        // A purchase paid only in part still counts as paid; the rewarded colour is for those
        // where nothing was taken from the wallet.
        const engine::Rgba color = p.paid > 0 ? kPaid : kRewarded;
        const int x = plot.X(p.time);
        plot.LinePixels(x, plot.Y(0.0), x, plot.Y(plot.yMax()), {color.r, color.g, color.b, 90}, 1);
        plot.FillPixels(x - 4, plot.Y(plot.yMax()) + 2, x + 4, plot.Y(plot.yMax()) + 10, color);
        // The label is turned upwards and set beside the marker line, starting just below the
        // small box at the top.
        plot.Label(x + 8, plot.Y(plot.yMax()) + 14, p.item + " " + std::to_string(p.level), 11, color, true);
    }
    plot.DrawFrame();
    plot.DrawLegend({{"money in the wallet", kMoney, false},
                     {"purchase (paid)", kPaid, true},
                     {"purchase (rewarded ad)", kRewarded, true}});
    return std::move(plot.picture());
}

engine::Bitmap CellsChart(const LevelRecord& record, engine::TextPainter& text) {
    std::vector<Bar> bars;
    // InOreOrder puts the bars in the game's order of the kinds; the map itself would give them
    // alphabetically.
    for (const auto& [kind, count] : InOreOrder(record.cells))
        bars.push_back({kind, static_cast<double>(count), OreColor(kind)});
    return BarChart(text,
                    LevelTitle(record, "cells dug by ore kind (" + std::to_string(record.cellsDug()) + ")"),
                    "ore kind", "cells dug", bars);
}

engine::Bitmap SourcesChart(const LevelRecord& record, engine::TextPainter& text) {
    std::vector<Bar> bars;
    for (const auto& [ore, money] : InOreOrder(record.salesByOre))
        bars.push_back({ore, static_cast<double>(money), OreColor(ore)});
    // Short names, so that the labels of a dozen bars stay apart.
    auto label = [](const std::string& source) -> std::string {
        if (source == "level_box") return "box";
        if (source == "fortune_wheel") return "wheel";
        if (source == "achievements") return "achiev.";
        if (source == "money_pack") return "pack";
        return source;
    };
    for (const auto& [source, money] : record.rewards)
        bars.push_back({label(source), static_cast<double>(money), kReward});
    // The load "raw" becomes "city raw", while "refined" is cut to "city ref." to keep the label
    // short.
    for (const auto& [load, money] : record.city)
        bars.push_back({load == "refined" ? "city ref." : "city " + load, static_cast<double>(money), kCity});
    // These two bars are drawn even at zero, unlike the ones above, which exist only for entries
    // in the tables. The ads bar is the price of levels granted, not money that reached the
    // wallet, so the bars need not add up to what the wallet took in.
    bars.push_back({"ads", static_cast<double>(record.rewarded), kRewarded});
    bars.push_back({"other", static_cast<double>(record.other), kOther});
    // The sum in the title covers the cart's sales alone, not the city's money or the rewards.
    return BarChart(
        text, LevelTitle(record, "money by source (sales $" + std::to_string(record.sales()) + ")"),
        "source (sales by ore, the rewards, the city's dock, upgrades granted by ads at their price, other)",
        "money ($)", bars);
}

engine::Bitmap PacingChart(const std::vector<LevelPace>& levels, engine::TextPainter& text) {
    // The axis reaches at least 16 minutes, so the upper end of the 5-15 window fits even when
    // every level was quick.
    double top = 16.0;
    std::vector<std::string> names;
    for (const LevelPace& l : levels) {
        // A level that was not completed is measured by the time played in it, as its bar below
        // is. Both are in seconds, hence the division by 60.
        top = std::max(top, (l.completedAt ? *l.completedAt : l.played) / 60.0);
        names.push_back(std::to_string(l.level));
    }
    Plot plot(text, "Time to complete each level", "level", "time to complete (min)", 1.0, top);
    plot.SetCategories(names);
    const engine::Rgba window{120, 200, 120, 80};
    const engine::Rgba done{36, 99, 196, 255};
    const engine::Rgba notDone{214, 74, 40, 255};
    for (size_t i = 0; i < levels.size(); ++i) {
        const double x = static_cast<double>(i);
        const auto [low, high] = PaceWindowMinutes(levels[i].level);
        // The window is nearly as wide as the slot and goes in first, so the narrower time bar
        // lies over it and can be read against it. A level 3 completed in 450 s gets a bar of 7.5,
        // inside its 5 to 15.
        plot.Box(x + 0.02, low, x + 0.98, high, window);
        const double minutes = (levels[i].completedAt ? *levels[i].completedAt : levels[i].played) / 60.0;
        plot.Box(x + 0.3, 0.0, x + 0.7, minutes, levels[i].completedAt ? done : notDone);
        char value[32];
        std::snprintf(value, sizeof value, "%.1f", minutes);
        plot.Label(plot.X(x + 0.5), plot.Y(minutes) - 18, value, 12, kInk);
    }
    plot.DrawFrame();
    plot.DrawLegend({{"completed", done, true},
                     {"not completed (time played)", notDone, true},
                     {"target window (3-6 min level 0, 5-15 min others)", window, true}});
    return std::move(plot.picture());
}

} // namespace app::report
