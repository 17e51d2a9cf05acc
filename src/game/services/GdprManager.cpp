// The consent screen.
#include "game/services/GdprManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/services/BrenmoorDataManager.h"

namespace game {

// Opens and closes the consent panel, flips the ads consent kept by the data manager, and redraws
// the caption from that stored value, both before the panel appears and after a toggle.
void GdprManager::Show(std::function<void()> onClosed) {
    onClosed_ = std::move(onClosed);
    Refresh();
    if (panelConsent) panelConsent->SetActive(true);
}

void GdprManager::ToggleConsent() {
    if (!hub || !hub->dataManager) return;
    hub->dataManager->SetConsentForAds(!hub->dataManager->HasConsentForAds());
    Refresh();
}

void GdprManager::Close() {
    if (panelConsent) panelConsent->SetActive(false);
    // The callback leaves the member before it runs, so a second Close cannot repeat it, and it
    // may call Show with a new one.
    std::function<void()> done = std::move(onClosed_);
    onClosed_ = nullptr;
    if (done) done();
}

bool GdprManager::isShown() const {
    return panelConsent && panelConsent->activeSelf();
}

void GdprManager::Refresh() {
    if (!textConsent) return;
    const bool consent = hub && hub->dataManager && hub->dataManager->HasConsentForAds();
    textConsent->text = consent ? "Personalised ads: On" : "Personalised ads: Off";
}

} // namespace game
