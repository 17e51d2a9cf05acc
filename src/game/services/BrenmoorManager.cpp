// The services hub: game start and finish reports.
#include "game/services/BrenmoorManager.h"

#include "game/services/AnalyticsManager.h"
#include "game/services/BrenmoorComponent.h"
#include "game/services/BrenmoorDataManager.h"

namespace game {

void BrenmoorManager::Awake() {
    instance = this;
}

void BrenmoorManager::OnDestroy() {
    engine::ClearInstance(instance, this);
    engine::ClearInstance(BrenmoorComponent::hub, this);
}

void BrenmoorManager::OnGameStarted(int level) {
    if (HasGameStarted) return;
    HasGameStarted = true;
    if (analyticsManager) analyticsManager->ReportGameStart(level);
    if (dataManager) dataManager->IncrementPlayerGameCount();
}

void BrenmoorManager::OnGameFinished(bool levelComplete, int score) {
    if (!HasGameStarted) return;
    HasGameStarted = false;
    if (analyticsManager) analyticsManager->ReportGameEnd(levelComplete, score);
    if (dataManager) dataManager->IncrementLevelPlayed(levelComplete);
}

} // namespace game
