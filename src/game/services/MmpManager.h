#pragma once
// MmpManager: attribution (which campaign brought the player). Our stand-in records that attribution
// started, once per run, when the ad network is ready.

#include "game/services/BrenmoorComponent.h"

namespace game {

class MmpManager : public BrenmoorService<MmpManager, &BrenmoorManager::mmpManager> {
public:
    // Records "attribution_start" the first time in a run; later calls do nothing.
    void StartAttribution();
    bool started() const { return started_; }

private:
    bool started_ = false;
};

} // namespace game
