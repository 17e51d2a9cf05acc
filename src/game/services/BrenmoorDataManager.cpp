// The services' counters, consent and pending revenues, written through to the store.
#include "game/services/BrenmoorDataManager.h"

#include "engine/store/Json.h"
#include "engine/store/PlayerPrefs.h"

#include <cmath>

namespace game {

using engine::PlayerPrefs;

void BrenmoorDataManager::IncrementPlayerGameCount() {
    PlayerPrefs::SetInt(kGamesStarted, PlayerPrefs::GetInt(kGamesStarted, 0) + 1);
}

void BrenmoorDataManager::IncrementLevelPlayed(bool levelComplete) {
    PlayerPrefs::SetInt(kLevelsPlayed, PlayerPrefs::GetInt(kLevelsPlayed, 0) + 1);
    if (levelComplete) PlayerPrefs::SetInt(kLevelsWon, PlayerPrefs::GetInt(kLevelsWon, 0) + 1);
}

void BrenmoorDataManager::IncrementRewardedCount() {
    PlayerPrefs::SetInt(kRewardedWatched, rewardedCount() + 1);
}

int BrenmoorDataManager::rewardedCount() const {
    return PlayerPrefs::GetInt(kRewardedWatched, 0);
}

bool BrenmoorDataManager::HasConsentForAds() const {
    return PlayerPrefs::GetInt(kConsentForAds, 0) == 1;
}

void BrenmoorDataManager::SetConsentForAds(bool consent) {
    PlayerPrefs::SetInt(kConsentForAds, consent ? 1 : 0);
}

std::map<std::string, double> BrenmoorDataManager::LoadPendingRevenues() const {
    return ParsePendingRevenues(PlayerPrefs::GetString(kPendingRevenues, "{}"));
}

std::map<std::string, double> BrenmoorDataManager::ParsePendingRevenues(std::string_view text) {
    std::map<std::string, double> revenues;
    const std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json || !json->is_object()) return revenues;
    for (const auto& [key, value] : json->items())
        if (value.is_number() && std::isfinite(value.get<double>())) revenues[key] = value.get<double>();
    return revenues;
}

void BrenmoorDataManager::SavePendingRevenues(const std::map<std::string, double>& revenues) {
    engine::Json json = engine::Json::object();
    for (const auto& [key, value] : revenues)
        json[key] = value;
    PlayerPrefs::SetString(kPendingRevenues, json.dump());
}

} // namespace game
