#pragma once
// BrenmoorDataManager: the services' own persistent counters (games started, levels played and won),
// kept in the save store under keys of their own that the game never reads.

#include "game/services/BrenmoorComponent.h"

#include <string_view>

namespace game {

class BrenmoorDataManager : public BrenmoorComponent {
public:
    static constexpr std::string_view kGamesStarted = "Brenmoor_GamesStarted";
    static constexpr std::string_view kLevelsPlayed = "Brenmoor_LevelsPlayed";
    static constexpr std::string_view kLevelsWon = "Brenmoor_LevelsWon";

    void IncrementPlayerGameCount();
    void IncrementLevelPlayed(bool levelComplete);

protected:
    void Register(BrenmoorManager& manager) override { manager.dataManager = this; }
    void OnDestroy() override;
};

} // namespace game
