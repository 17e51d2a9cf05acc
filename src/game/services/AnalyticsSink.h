#pragma once
// AnalyticsSink: where the game's analytics events go in place of the outside analytics services. Each
// event is kept in memory (for tests) and, once a data folder is open, appended to analytics.jsonl there
// as one JSON object a line: {"time":"2026-12-23T15:04:05.123Z","kind":"progression_start","id":"level_0"}
// with "value" where the event has one and "params" (an object) where it has parameters. Process-wide;
// main thread only.

#include "engine/store/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct AnalyticsEvent {
    std::string kind;
    std::string id;
    std::optional<double> value;
    engine::Json params; // null when the event has none
};

class AnalyticsSink {
public:
    AnalyticsSink() = delete;

    // Appends to <dataDir>/analytics.jsonl from now on; false (with a warning) when it cannot be opened,
    // and events are then only kept in memory.
    static bool Open(const std::string& dataDir);
    static void Close();

    static void Record(std::string_view kind, std::string_view id = {}, std::optional<double> value = {},
                       engine::Json params = {});

    // Every event recorded since the start or the last Clear, oldest first.
    static const std::vector<AnalyticsEvent>& events();
    static void Clear();
};

} // namespace game
