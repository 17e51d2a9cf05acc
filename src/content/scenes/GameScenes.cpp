// Registers the scene builders and starts the game.
#include "content/scenes/GameScenes.h"

#include "content/prefabs/ServicesHub.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene(kBootScene, "boot", [](engine::Scene&) { BuildBootScene(); });
    engine::SceneManager::RegisterScene(kMenuScene, "menu", [](engine::Scene&) { BuildMenuScene(); });
    engine::SceneManager::RegisterScene(kMineScene, "mine", [](engine::Scene&) { BuildMineScene(); });
    engine::SceneManager::RegisterScene(kCityScene, "city", [](engine::Scene&) { BuildCityScene(); });
}

void StartGame() {
    RegisterGameScenes();
    CreateServicesHub();
    engine::SceneManager::LoadSceneAsync(kBootScene);
}

} // namespace content
