// The settings and privacy screen.
#include "game/services/SettingManager.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Browser.h"
#include "game/services/AdsManager.h"
#include "game/services/ServicesConfig.h"

namespace game {

void SettingManager::Show() {
    if (panelSettings) panelSettings->SetActive(true);
}

void SettingManager::Close() {
    if (panelSettings) panelSettings->SetActive(false);
}

void SettingManager::OpenConsent() {
    if (hub && hub->adsManager) hub->adsManager->DisplayGDPR();
}

void SettingManager::OpenPrivacyPolicy() {
    engine::Browser::OpenURL(ServicesConfig::Current().privacyPolicyUrl);
}

bool SettingManager::isShown() const {
    return panelSettings && panelSettings->activeSelf();
}

} // namespace game
