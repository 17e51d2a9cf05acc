#pragma once
// SettingManager: the services' settings and privacy screen, over the game: privacy and consent (the
// consent screen where it applies, the privacy policy otherwise), the privacy policy itself, and close.

#include "game/services/BrenmoorComponent.h"

namespace engine {
class GameObject;
}

namespace game {

class SettingManager : public BrenmoorComponent {
public:
    // Set in the scene.
    engine::GameObject* panelSettings = nullptr;

    void Show();
    void Close();
    void OpenConsent();
    void OpenPrivacyPolicy();
    bool isShown() const;

protected:
    void Register(BrenmoorManager& manager) override { manager.settingManager = this; }
    void OnDestroy() override;
};

} // namespace game
