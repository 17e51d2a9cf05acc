// The services' counters, written through to the store.
#include "game/services/BrenmoorDataManager.h"

#include "engine/store/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

void BrenmoorDataManager::IncrementPlayerGameCount() {
    PlayerPrefs::SetInt(kGamesStarted, PlayerPrefs::GetInt(kGamesStarted, 0) + 1);
}

void BrenmoorDataManager::IncrementLevelPlayed(bool levelComplete) {
    PlayerPrefs::SetInt(kLevelsPlayed, PlayerPrefs::GetInt(kLevelsPlayed, 0) + 1);
    if (levelComplete) PlayerPrefs::SetInt(kLevelsWon, PlayerPrefs::GetInt(kLevelsWon, 0) + 1);
}

void BrenmoorDataManager::OnDestroy() {
    if (hub && hub->dataManager == this) hub->dataManager = nullptr;
}

} // namespace game
