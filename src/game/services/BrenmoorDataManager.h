#pragma once
// BrenmoorDataManager: the services' own persistent state (games started, levels played and won,
// rewarded ads watched, the player's consent, revenues too small to report yet), kept in the save store
// under keys of their own that the game never reads.

#include "game/services/BrenmoorComponent.h"

#include <map>
#include <string>
#include <string_view>

namespace game {

class BrenmoorDataManager : public BrenmoorService<BrenmoorDataManager, &BrenmoorManager::dataManager> {
public:
    static constexpr std::string_view kGamesStarted = "Brenmoor_GamesStarted";
    static constexpr std::string_view kLevelsPlayed = "Brenmoor_LevelsPlayed";
    static constexpr std::string_view kLevelsWon = "Brenmoor_LevelsWon";
    static constexpr std::string_view kRewardedWatched = "Brenmoor_RewardedWatched";
    static constexpr std::string_view kConsentForAds = "Brenmoor_ConsentForAds";
    // A JSON object of key -> amount (USD).
    static constexpr std::string_view kPendingRevenues = "Brenmoor_PendingRevenues";
    // The smallest revenue reported (USD); smaller ones wait under kPendingRevenues until they add up to it.
    static constexpr double kSmallestReport = 0.0001;

    void IncrementPlayerGameCount();
    void IncrementLevelPlayed(bool levelComplete);
    void IncrementRewardedCount();
    int rewardedCount() const;

    // Whether the player agreed to personalised ads; no until they say so.
    bool HasConsentForAds() const;
    void SetConsentForAds(bool consent);

    // The pending small revenues; an empty map when none are stored. A stored text that is not a JSON
    // object (or one past engine::ParseJson's limits) reads as an empty map, and an amount that is not a
    // number from 0 up to kSmallestReport is dropped, each with one warning.
    std::map<std::string, double> LoadPendingRevenues() const;
    // The pending revenues held in a stored text, by the same rules (LoadPendingRevenues reads the store's
    // text through it).
    static std::map<std::string, double> ParsePendingRevenues(std::string_view text);
    void SavePendingRevenues(const std::map<std::string, double>& revenues);
};

} // namespace game
