// Product analytics calls, written as events of the analytics sink.
#include "game/services/ProductAnalytics.h"

#include "game/services/AnalyticsSink.h"

namespace game {

namespace {
// Turns analytics calls into sink records, with the kind taken from the progression status or
// fixed as "design". This flag, shared by the whole process, limits Initialize to one record; the
// logging calls do not check it.
bool initialized = false;

std::string_view KindOf(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "progression_start";
    case ProgressionStatus::Complete:
        return "progression_complete";
    case ProgressionStatus::Fail:
        return "progression_fail";
    }
    // Reached only by a value outside the enum's named ones.
    return "progression";
}
} // namespace

void ProductAnalytics::Initialize() {
    if (initialized) return;
    initialized = true;
    AnalyticsSink::Record("initialize");
}

bool ProductAnalytics::isInitialized() {
    return initialized;
}

void ProductAnalytics::LogProgression(ProgressionStatus status, std::string_view id) {
    AnalyticsSink::Record(KindOf(status), id);
}

void ProductAnalytics::LogDesignEvent(std::string_view id) {
    AnalyticsSink::Record("design", id);
}

void ProductAnalytics::LogDesignEvent(std::string_view id, double value) {
    AnalyticsSink::Record("design", id, value);
}

void ProductAnalytics::ResetForTests() {
    // Only the flag is reset, so the next Initialize records again.
    initialized = false;
}

} // namespace game
