#pragma once
// SettingManager: the services' settings and privacy screen, over the game: privacy and consent (the
// consent screen where it applies, the privacy policy otherwise), the privacy policy itself, and close.

#include "game/services/BrenmoorComponent.h"

namespace engine {
class GameObject;
}

namespace game {

class SettingManager : public BrenmoorService<SettingManager, &BrenmoorManager::settingManager> {
public:
    // Set in the scene.
    engine::GameObject* panelSettings = nullptr;

    void Show();
    void Close();
    void OpenConsent();
    bool isShown() const;
};

} // namespace game
