#pragma once
// BrenmoorManager: the publisher services hub. Created before the first scene and kept for the whole run;
// its service components register themselves in it when they are created. The game reaches it through
// the static `instance` and skips the call when it is absent.

#include "engine/core/Component.h"

namespace game {

class AnalyticsManager;
class BrenmoorDataManager;

class BrenmoorManager : public engine::Component {
public:
    static inline BrenmoorManager* instance = nullptr;

    AnalyticsManager* analyticsManager = nullptr;
    BrenmoorDataManager* dataManager = nullptr;

    // Set while a game (a level visit) is running: between a start and its finish.
    bool HasGameStarted = false;

    // Reports the start of a game at this level index; ignored while a game is running.
    void OnGameStarted(int level);
    // Reports the end of the running game; ignored when none is running.
    void OnGameFinished(bool levelComplete, int score);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
