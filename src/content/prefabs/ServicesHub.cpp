// The services hub and its components.
#include "content/prefabs/ServicesHub.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BrenmoorDataManager.h"
#include "game/services/BrenmoorManager.h"

namespace content {

engine::GameObject* CreateServicesHub() {
    if (game::BrenmoorManager::instance) return game::BrenmoorManager::instance->gameObject();
    engine::GameObject* hub = engine::GameObject::Create("BrenmoorManager");
    hub->AddComponent<game::BrenmoorManager>(); // first: the services register in it as they wake
    hub->AddComponent<game::AnalyticsManager>();
    hub->AddComponent<game::BrenmoorDataManager>();
    engine::DontDestroyOnLoad(hub);
    return hub;
}

} // namespace content
