// The timed money pack and the reward panels' pop-ins.
#include "game/rewards/AdsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BalanceController.h"
#include "game/rewards/RewardMoney.h"
#include "game/services/AdsManager.h"
#include "game/services/BrenmoorManager.h"
#include "game/services/SettingManager.h"

namespace game {

using engine::Ease;

// Counts seconds in a routine begun at Start, and from that count alone offers the money pack,
// withdraws it and begins the next cycle. A tap passes to the ads manager, whose callback pays
// only when the reward was earned. The two reward panels share one pop-in helper and do not touch
// the clock.
void AdsController::Awake() {
    Instance = this;
}

void AdsController::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void AdsController::Start() {
    timerShowPack = 0;
    isShowPackMoney = false;
    delayTimeShowPack = 240.0f;
    StartRoutine(PackClock());
}

engine::Routine AdsController::PackClock() {
    for (;;) {
        co_await engine::Wait::RealSeconds(1.0f);
        Tick();
    }
}

void AdsController::Tick() {
    timerShowPack += 1;
    // With 240 and 15 the offer comes at tick 225; the flag keeps ticks 226 to 239 from showing
    // the button again.
    if (static_cast<float>(timerShowPack) >= delayTimeShowPack - static_cast<float>(kPackOfferSeconds) &&
        !isShowPackMoney) {
        isShowPackMoney = true;
        ShowPackMoney();
    }
    if (static_cast<float>(timerShowPack) >= delayTimeShowPack) {
        timerShowPack = 0;
        HidePackMoney();
        // Cleared here and not in HidePackMoney, so a pack hidden by a tap stays hidden until the
        // next cycle's offer.
        isShowPackMoney = false;
    }
}

void AdsController::ShowPackMoney() {
    engine::GameObject* button = packMoneyBtn.Get();
    if (!button) return;
    button->SetActive(true);
    button->transform()->SetLocalScale(engine::Vector3(0.0f));
    // Real time, like the clock: a pack offered under the pause screen is at full size when it closes.
    engine::TweenScale(button->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack).SetUpdate(true);
}

void AdsController::HidePackMoney() {
    if (engine::GameObject* button = packMoneyBtn.Get()) button->SetActive(false);
}

void AdsController::OnClickPackMoney() {
    // Hidden before the ads manager is looked up, so a tap uses up the offer even when no ad can
    // be requested.
    HidePackMoney();
    BrenmoorManager* hub = BrenmoorManager::instance;
    if (!hub || !hub->adsManager) return;
    // The callback captures nothing, so it does not need this controller to be alive when the ad
    // ends.
    hub->adsManager->ShowRewarded([](bool earned) {
        if (!earned || !BalanceController::Instance) return;
        RewardMoney::Pay(RewardMoney::kMoneyPack, kPackMoney);
        if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::Purchase);
    });
}

namespace {

void PopIn(engine::GameObject* panel, const engine::Vector3& scale) {
    if (!panel) return;
    // Shrunk before it is activated, so the panel never appears at its old size before the tween
    // starts.
    panel->transform()->SetLocalScale(engine::Vector3(0.0f));
    panel->SetActive(true);
    engine::TweenScale(panel->transform(), scale, 0.5f).SetEase(Ease::OutBack);
}

} // namespace

void AdsController::ShowPanelUIFortune() {
    PopIn(panelUIWheelFortune.Get(), {1.0f, 1.0f, 0.0f});
}

void AdsController::ShowPanelUIBoxLvlCompleted() {
    PopIn(panelUIBoxLvlCompleted.Get(), {1.0f, 1.0f, 1.0f});
}

void AdsController::ShowGDPR() {
    if (BrenmoorManager* hub = BrenmoorManager::instance; hub && hub->settingManager) hub->settingManager->Show();
}

} // namespace game
