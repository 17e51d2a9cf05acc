/*
 * Shows and hides a panel by switching its object on and off, and keeps a static list of the
 * panels so that AnyOpen can ask them all. Open restarts the refresh clock that Update advances.
 */
#include "game/upgrades/PanelWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/AudioManager.h"

namespace game {

namespace {
void Click() {
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::BtnClick);
}
} // namespace

void PanelWindow::Open() {
    Click();
    gameObject()->SetActive(true);
    // onOpen redraws the rows just below, so the first onRefresh is due a full half second later.
    sinceRefresh_ = 0.0f;
    if (onOpen) onOpen();
    if (card) {
        // A short pop, on real time so that it plays whatever the time scale.
        engine::Transform* t = card->transform();
        // A pop still running from an earlier opening would go on changing the same scale.
        engine::KillTweens(t, false);
        t->SetLocalScale({0.85f, 0.85f, 1.0f});
        engine::TweenScale(t, 1.0f, 0.18f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

void PanelWindow::Close() {
    // Closing a closed panel returns before the click sound.
    if (!gameObject()->activeSelf()) return;
    Click();
    gameObject()->SetActive(false);
}

bool PanelWindow::isOpen() const {
    return gameObject()->activeInHierarchy();
}

void PanelWindow::Awake() {
    // The list is static and outlives a scene, so handles of destroyed panels are dropped here.
    std::erase_if(windows_, [](const engine::Ref<PanelWindow>& w) { return !w; });
    windows_.emplace_back(this);
}

bool PanelWindow::AnyOpen() {
    for (const auto& w : windows_)
        if (w && w->isOpen()) return true;
    return false;
}

void PanelWindow::Update() {
    sinceRefresh_ += engine::Time::unscaledDeltaTime();
    if (sinceRefresh_ < kRefreshSeconds) return;
    // Time beyond the half second is dropped, so a long frame causes one refresh, not several.
    sinceRefresh_ = 0.0f;
    if (onRefresh) onRefresh();
}

} // namespace game
