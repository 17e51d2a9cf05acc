// The settings and privacy screen.
#include "game/services/SettingManager.h"

#include "engine/core/GameObject.h"
#include "game/services/AdsManager.h"

namespace game {

// Shows and hides the settings panel and hands consent requests to the ads manager; with the panel
// or manager unset, the calls do nothing and isShown is false.
void SettingManager::Show() {
    if (panelSettings) panelSettings->SetActive(true);
}

void SettingManager::Close() {
    if (panelSettings) panelSettings->SetActive(false);
}

void SettingManager::OpenConsent() {
    if (hub && hub->adsManager) hub->adsManager->DisplayGDPR();
}

bool SettingManager::isShown() const {
    return panelSettings && panelSettings->activeSelf();
}

} // namespace game
