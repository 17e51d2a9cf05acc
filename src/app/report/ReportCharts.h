#pragma once
// The pacing report's charts, each a kChartWidth x kChartHeight picture (see Plot).

#include "app/report/LevelRecord.h"
#include "engine/render/Bitmap.h"
#include "engine/render/TextPainter.h"

#include <optional>
#include <vector>

namespace app::report {

// The wallet over the level's game time, each purchase marked where it was made (paid or granted by an ad).
engine::Bitmap MoneyChart(const LevelRecord& record, engine::TextPainter& text);
// Cells dug, one bar per ore kind.
engine::Bitmap CellsChart(const LevelRecord& record, engine::TextPainter& text);
// Money by source: the cart's sales of each ore, the levels granted by ads (at their price), and other.
engine::Bitmap SourcesChart(const LevelRecord& record, engine::TextPainter& text);

struct LevelPace {
    int level = 0;
    std::optional<double> completedAt; // seconds; none when the level was not completed
    double played = 0.0;               // seconds spent in it
};
// Time to complete each level, the windows it should fall in shaded: 3-6 min for level 0, 5-15 for others.
engine::Bitmap PacingChart(const std::vector<LevelPace>& levels, engine::TextPainter& text);

// The window (in minutes) the time to complete a level should fall in.
inline std::pair<double, double> PaceWindowMinutes(int level) {
    return level == 0 ? std::pair{3.0, 6.0} : std::pair{5.0, 15.0};
}

} // namespace app::report
