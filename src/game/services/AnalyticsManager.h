#pragma once
// AnalyticsManager: the hub's analytics component; it reports game starts and finishes.

#include "game/services/BrenmoorComponent.h"

namespace game {

class AnalyticsManager : public BrenmoorComponent {
public:
    void ReportGameStart(int level);
    void ReportGameEnd(bool levelComplete, int score);

protected:
    void Register(BrenmoorManager& manager) override { manager.analyticsManager = this; }
    void OnDestroy() override;
};

} // namespace game
