// The menu's two screens, one at a time.
#include "game/menus/MenuScreenSwitch.h"

#include "engine/core/GameObject.h"

namespace game {

// Applies the initial flag, so the objects agree with it however the scene left them.
void MenuScreenSwitch::Start() { Show(levelMapShown_); }

void MenuScreenSwitch::ShowWorldMap() { Show(false); }

void MenuScreenSwitch::ShowLevelMap() { Show(true); }

// The level map's canvas, world and camera switch together, opposite to the world map. The camera
// is only disabled as a component; its object stays active.
void MenuScreenSwitch::Show(bool levelMap) {
    levelMapShown_ = levelMap;
    if (engine::GameObject* map = worldMap.Get()) map->SetActive(!levelMap);
    if (engine::GameObject* canvas = levelMapCanvas.Get()) canvas->SetActive(levelMap);
    if (engine::GameObject* world = levelMapWorld.Get()) world->SetActive(levelMap);
    if (engine::Component* camera = cameraLevelMap.Get()) camera->SetEnabled(levelMap);
}

} // namespace game
