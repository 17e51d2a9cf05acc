// Registers the scene builders. The boot scene is an empty placeholder until the boot loader lands.
#include "content/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene(0, "boot",
                                        [](engine::Scene&) { engine::GameObject::Create("Boot"); });
}

} // namespace content
