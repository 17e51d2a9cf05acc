// Registers the scene builders and starts the game.
#include "content/scenes/GameScenes.h"

#include "content/art/Art.h"
#include "content/prefabs/ServicesHub.h"
#include "content/sound/Sounds.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/menus/ScreenshotController.h"

namespace content {

void RegisterGameScenes() {
    // The pictures come first: prefabs fit their colliders to them.
    MakeArt();
    MakeSounds();
    engine::SceneManager::RegisterScene(kBootScene, "boot", [](engine::Scene&) { BuildBootScene(); });
    engine::SceneManager::RegisterScene(kMenuScene, "menu", [](engine::Scene&) { BuildMenuScene(); });
    engine::SceneManager::RegisterScene(kMineScene, "mine", [](engine::Scene&) { BuildMineScene(); });
    engine::SceneManager::RegisterScene(kCityScene, "city", [](engine::Scene&) { BuildCityScene(); });
}

void StartGame() {
    RegisterGameScenes();
    CreateServicesHub();
    // The screenshot key works on every screen.
    engine::GameObject* screenshots = engine::GameObject::Create("ScreenshotController");
    screenshots->AddComponent<game::ScreenshotController>();
    engine::DontDestroyOnLoad(screenshots);
    engine::SceneManager::LoadSceneAsync(kBootScene);
}

} // namespace content
