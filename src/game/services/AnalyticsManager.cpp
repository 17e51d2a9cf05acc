// Game start and finish as analytics events: "game_start" with the level index as value, "game_finish"
// with id "win" or "lose" and the score as value; other events with their parameters.
#include "game/services/AnalyticsManager.h"

#include "game/services/AnalyticsSink.h"

namespace game {

void AnalyticsManager::ReportGameStart(int level) {
    AnalyticsSink::Record("game_start", {}, level);
}

void AnalyticsManager::ReportGameEnd(bool levelComplete, int score) {
    AnalyticsSink::Record("game_finish", levelComplete ? "win" : "lose", score);
}

void AnalyticsManager::LogEvent(std::string_view name, engine::Json parameters) {
    AnalyticsSink::Record(name, {}, {}, std::move(parameters));
}

} // namespace game
