// Analytics events in memory and as JSON lines in the data folder.
#include "game/services/AnalyticsSink.h"

#include "engine/core/Debug.h"
#include "engine/store/Json.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace game {

namespace {

std::vector<AnalyticsEvent> recorded;
std::ofstream file;

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder is the part of the second that time_t drops: 1700000000123 ms gives 123.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // std::tm counts years from 1900 and months from 0, so 126 and 0 print as 2026-01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace

bool AnalyticsSink::Open(const std::string& dataDir) {
    // A second Open therefore moves to the new folder instead of failing on a stream that is still
    // open.
    Close();
    const std::string path = dataDir + "/analytics.jsonl";
    // Append mode keeps the lines of earlier runs.
    file.open(path, std::ios::app);
    if (!file) {
        engine::Debug::LogWarning("analytics: cannot open " + path + "; events are not written");
        return false;
    }
    return true;
}

void AnalyticsSink::Close() {
    if (file.is_open()) file.close();
    // Drops the error flags a failed open or write leaves on the stream.
    file.clear();
}

void AnalyticsSink::Record(std::string_view kind, std::string_view id, std::optional<double> value,
                           engine::Json params) {
    // params is copied here because it may be moved into the file's line below.
    recorded.push_back({std::string(kind), std::string(id), value, params});
    if (!file.is_open()) return;
    engine::Json line = engine::Json::object();
    line["time"] = UtcNow();
    line["kind"] = kind;
    if (!id.empty()) line["id"] = id;
    if (value) {
        // Whole numbers (levels, scores) read better as integers.
        const double v = *value;
        if (v == static_cast<double>(static_cast<int64_t>(v)) && std::abs(v) < 9.0e15)
            line["value"] = static_cast<int64_t>(v);
        else
            line["value"] = v;
    }
    // Null and empty parameters are left out of the line.
    if (params.is_object() && !params.empty()) line["params"] = std::move(params);
    file << line.dump() << '\n';
    // Flushed line by line, so events already recorded are not lost in the buffer if the process
    // dies.
    file.flush();
}

// This is the live list, not a copy: a later Record may move its elements and Clear empties it.
const std::vector<AnalyticsEvent>& AnalyticsSink::events() {
    return recorded;
}

// Empties the memory only; lines already written stay in the file.
void AnalyticsSink::Clear() {
    recorded.clear();
}

} // namespace game
