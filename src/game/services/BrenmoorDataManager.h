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

    void IncrementPlayerGameCount();
    void IncrementLevelPlayed(bool levelComplete);
    void IncrementRewardedCount();
    int rewardedCount() const;

    // Whether the player agreed to personalised ads; no until they say so.
    bool HasConsentForAds() const;
    void SetConsentForAds(bool consent);

    // The pending small revenues; an empty map when none are stored (or what is stored is unreadable).
    std::map<std::string, double> LoadPendingRevenues() const;
    // The pending revenues held in a stored text: its members with a finite number (others are left out);
    // an empty map when the text is not a JSON object.
    static std::map<std::string, double> ParsePendingRevenues(std::string_view text);
    void SavePendingRevenues(const std::map<std::string, double>& revenues);
};

} // namespace game
