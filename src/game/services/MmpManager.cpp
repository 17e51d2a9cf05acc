// Attribution start-up, as an analytics event.
#include "game/services/MmpManager.h"

#include "game/services/AnalyticsSink.h"

namespace game {

void MmpManager::StartAttribution() {
    if (started_) return;
    started_ = true;
    AnalyticsSink::Record("attribution_start");
}

} // namespace game
