// The services' counters, consent and pending revenues, written through to the store.
#include "game/services/BrenmoorDataManager.h"

#include "engine/store/Json.h"
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Debug.h"
#include "game/foundation/Saturating.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// Counts one more under the key; a tally at the top of the range stays there.
void CountOne(std::string_view key) {
    PlayerPrefs::SetInt(key, SaturatingAdd(PlayerPrefs::GetInt(key, 0), 1));
}

} // namespace

void BrenmoorDataManager::IncrementPlayerGameCount() {
    CountOne(kGamesStarted);
}

void BrenmoorDataManager::IncrementLevelPlayed(bool levelComplete) {
    CountOne(kLevelsPlayed);
    // A win counts under both keys, so the levels lost are those played less those won.
    if (levelComplete) CountOne(kLevelsWon);
}

// AdsManager calls this when an ad appears, so an ad closed before its reward counts too.
void BrenmoorDataManager::IncrementRewardedCount() {
    CountOne(kRewardedWatched);
}

int BrenmoorDataManager::rewardedCount() const {
    return PlayerPrefs::GetInt(kRewardedWatched, 0);
}

bool BrenmoorDataManager::HasConsentForAds() const {
    // Only a stored 1 is consent; a missing key or any other number reads as no.
    return PlayerPrefs::GetInt(kConsentForAds, 0) == 1;
}

void BrenmoorDataManager::SetConsentForAds(bool consent) {
    PlayerPrefs::SetInt(kConsentForAds, consent ? 1 : 0);
}

std::map<std::string, double> BrenmoorDataManager::LoadPendingRevenues() const {
    // The default is an empty object, so a first run parses to an empty map without a warning.
    return ParsePendingRevenues(PlayerPrefs::GetString(kPendingRevenues, "{}"));
}

std::map<std::string, double> BrenmoorDataManager::ParsePendingRevenues(std::string_view text) {
    std::map<std::string, double> revenues;
    std::string why;
    const std::optional<engine::Json> json = engine::ParseJson(text, &why);
    if (!json || !json->is_object()) {
        // The parser's reason is used only when parsing failed; valid JSON of another type gets
        // its own wording.
        engine::Debug::LogWarning("BrenmoorDataManager: the pending revenues saved under '" +
                                  std::string(kPendingRevenues) + "' are " +
                                  (json ? std::string("not a JSON object") : why) + "; none are pending");
        return revenues;
    }
    // Only amounts too small to report are ever saved: anything else was not written by the game.
    int dropped = 0;
    for (const auto& [key, value] : json->items()) {
        // A value that is not a number becomes -1 and fails the range test like a negative amount.
        // The upper bound is exclusive because ReportRevenue sends a total as soon as it reaches
        // kSmallestReport: 0.00004 is kept, 0.0001 is dropped.
        const double amount = value.is_number() ? value.get<double>() : -1.0;
        if (amount >= 0.0 && amount < kSmallestReport)
            revenues[key] = amount;
        else
            ++dropped;
    }
    if (dropped > 0)
        engine::Debug::LogWarning("BrenmoorDataManager: " + std::to_string(dropped) +
                                  " of the pending revenues saved under '" + std::string(kPendingRevenues) +
                                  "' are not amounts below the smallest report; they are dropped");
    return revenues;
}

// The stored object is replaced whole, so a key erased from the map also leaves the store, and an
// empty map is written as {}.
void BrenmoorDataManager::SavePendingRevenues(const std::map<std::string, double>& revenues) {
    engine::Json json = engine::Json::object();
    for (const auto& [key, value] : revenues)
        json[key] = value;
    PlayerPrefs::SetString(kPendingRevenues, json.dump());
}

} // namespace game
