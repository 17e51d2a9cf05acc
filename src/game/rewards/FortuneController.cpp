// The fortune wheel's panel.
#include "game/rewards/FortuneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleAttractor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Tags.h"
#include "game/menus/AchievementController.h"
#include "game/mine/ImprovementsController.h"
#include "game/rewards/RandomChance.h"
#include "game/rewards/RewardMoney.h"
#include "game/services/AdsManager.h"
#include "game/services/BrenmoorManager.h"

#include <cmath>
#include <string>

namespace game {

void FortuneController::Start() {
    accumulate = kAccumulate;
    angelWheel = kAngelWheel;
    isStartSpin = false;
    emitMoney = 100;
    rotateZ = 0.0f;
}

// Each opening starts afresh. The flags and countSpin are set before CheckCoutSpin, which works
// out from them whether the spin and close buttons can be pressed.
void FortuneController::OnEnable() {
    isStartSpin = false;
    isClosing = false;
    rotateZ = 0.0f;
    if (engine::GameObject* ad = iconAds.Get()) ad->SetActive(false);
    if (engine::RectTransform* w = wheel.Get()) w->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    countSpin = kSpins;
    UpdateUICountSpin();
    CheckCoutSpin();
    if (engine::RectTransform* from = uIPsEffectMoneyPosition.Get()) from->SetLocalPosition({0.0f, 300.0f});
    if (engine::GameObject* layer = safeAreaBalanceEffect.Get()) layer->SetActive(true);
    if (AchievementController::Instance) AchievementController::Instance->AddAndCheckAchiev(Tags::BoxFortune);
}

void FortuneController::OnDisable() {
    // A close still pending from this opening would otherwise shut a panel reopened within the 2
    // s.
    closeLater_.Kill();
    if (engine::ParticleAttractor* coins = particleAttractor.Get(); coins && coinListener_ != 0)
        coins->onParticleArrived.RemoveListener(coinListener_);
    coinListener_ = 0;
    if (engine::GameObject* layer = safeAreaBalanceEffect.Get()) layer->SetActive(false);
}

// The text counts the spins left: "Spin 2/2" on opening, "Spin 1/2" once the first has started.
void FortuneController::UpdateUICountSpin() {
    if (engine::Text* text = countSpinText.Get())
        text->text = "Spin " + std::to_string(countSpin) + "/" + std::to_string(kSpins);
}

void FortuneController::CheckCoutSpin() {
    if (engine::Button* button = btnSpin.Get()) button->interactable = countSpin > 0 && !isClosing;
    RefreshClose();
}

void FortuneController::RefreshClose() {
    if (engine::Button* close = btnCloseFortune.Get()) close->interactable = !isStartSpin && !isClosing;
}

// With two spins left the wheel turns at once; with one left it waits for the ad's result.
// countSpin is lowered only in RunWheelFortune, so a missing ad manager or an unearned reward
// costs nothing.
void FortuneController::SpinFortune() {
    if (isStartSpin || isClosing) return;
    if (countSpin == 1) {
        BrenmoorManager* hub = BrenmoorManager::instance;
        if (!hub || !hub->adsManager) return;
        engine::Ref<FortuneController> self = this;
        hub->adsManager->ShowRewarded([self](bool earned) {
            // The result can come after the panel has been closed or destroyed, so both are
            // checked here; RunWheelFortune checks the spin state again.
            if (earned && self && self->gameObject()->activeInHierarchy()) self->RunWheelFortune();
        });
    } else if (countSpin > 1) {
        RunWheelFortune();
    }
}

void FortuneController::RunWheelFortune() {
    // A spin never starts during another, nor once the spins are used up or the panel is closing.
    if (isStartSpin || countSpin <= 0 || isClosing) return;
    if (engine::Button* button = btnSpin.Get()) button->interactable = false;
    // The prize is settled before the wheel moves, and the turning only has to end on it. Get
    // returns -1 only for an empty list, so with eight weights the index below is valid.
    idxPrize = RandomChance::Get(accumulate);
    targetAngel = angelWheel[static_cast<size_t>(idxPrize)];
    // A factor of 2 means 180 x 10 = 1800 degrees a second. It falls by 1 each second, so the
    // crawl begins after about 1.9 s.
    timer = 2.0f;
    isStartSpin = true;
    countSpin -= 1;
    if (countSpin <= 1)
        if (engine::GameObject* ad = iconAds.Get()) ad->SetActive(true);
    // At most 9 degrees off centre, well inside the 22.5 degrees to the border of a 45-degree
    // sector, so the pointer cannot end on a neighbour's prize.
    offsetAngel = static_cast<float>(engine::Random::Range(2, 10));
    UpdateUICountSpin();
    RefreshClose();
}

void FortuneController::Update() {
    if (isStartSpin) TurnWheel(engine::Time::deltaTime());
    // Turning comes before the closing check, which hides the panel only when no coin is in
    // flight. Without an attractor there is nothing to wait for.
    if (isClosing && !isStartSpin) {
        const engine::ParticleAttractor* coins = particleAttractor.Get();
        if (!coins || coins->particlesInFlight() == 0) gameObject()->SetActive(false);
    }
}

void FortuneController::TurnWheel(float dt) {
    rotateZ += dt * 180.0f * (timer * 5.0f);
    if (rotateZ > 360.0f) rotateZ = 0.0f;
    engine::RectTransform* w = wheel.Get();
    if (w) w->transform()->SetLocalEulerAngles({0.0f, 0.0f, -rotateZ});
    // Once the factor is 0.1 or less it stays there, so the wheel keeps crawling at no more than
    // 90 degrees a second until the test below succeeds.
    if (timer > 0.1f) {
        timer -= dt;
        return;
    }
    // Without a wheel object the angle is worked out from the clockwise turn, so the spin still
    // ends: a rotateZ of 90 gives 270.
    float angle = w ? w->transform()->localEulerZ() : std::fmod(360.0f - rotateZ, 360.0f);
    angle = std::fmod(angle, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    const float target = static_cast<float>(targetAngel);
    // The angle falls as the wheel turns clockwise. For target 90 and offset 5 it stops at the
    // first frame between 95 and 85, which is a rotateZ of 265 to 275. A step that jumps over the
    // window costs another turn.
    if (angle >= target - offsetAngel && angle <= target + offsetAngel) {
        // Must be cleared before CheckCoutSpin, which would otherwise leave the close button
        // disabled.
        isStartSpin = false;
        CheckCoutSpin();
        GetReward();
    }
}

void FortuneController::GetReward() {
    // A list shorter than the wheel loses only the prize's animation; the grant below does not
    // depend on it.
    if (idxPrize >= 0 && idxPrize < static_cast<int32_t>(listPrizeObj.size()))
        if (engine::GameObject* prize = listPrizeObj[static_cast<size_t>(idxPrize)].Get())
            engine::TweenScale(prize->transform(), engine::Vector3(1.3f, 1.3f, 0.0f), 1.0f)
                .SetEase(engine::Ease::InOutBack)
                .SetLoops(2, engine::LoopType::Yoyo);
    // The cases follow the order of kAccumulate: case 0, the 2500, has weight 0.05 of 2.05, about
    // 2.4 %.
    switch (idxPrize) {
    case 0:
        AddMoneyToBalance(2500);
        break;
    case 1:
        AddDynamite(4);
        break;
    case 2:
        AddMoneyToBalance(1000);
        break;
    case 3:
        AddDynamite(2);
        break;
    case 4:
        emitMoney = 25;
        AddMoneyParticleEmit(10);
        break;
    case 5:
        AddDynamite(1);
        break;
    case 6:
        AddMoneyToBalance(500);
        break;
    case 7:
        AddDynamite(2);
        break;
    default:
        break;
    }
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::ImpoveForAds);
    // After the last spin the panel closes by itself; ClosePanel only asks for it, so coins still
    // flying are waited for.
    if (countSpin == 0) {
        engine::Ref<FortuneController> self = this;
        closeLater_ = engine::DelayedCall(gameObject(), kCloseDelay, [self] {
            if (self) self->ClosePanel();
        });
    }
}

void FortuneController::AddMoneyToBalance(int32_t money) {
    // 250 / 100 would be cut to 2 coins and pay 200, so it goes out as ten coins of 25.
    if (money == 250) {
        emitMoney = 25;
        AddMoneyParticleEmit(10);
        return;
    }
    emitMoney = 100;
    AddMoneyParticleEmit(money / 100);
}

// Callers set emitMoney first, because the listener reads it as each coin lands. Old listeners are
// removed so that a second spin's coins are not paid twice.
void FortuneController::AddMoneyParticleEmit(int32_t countEmmit) {
    engine::ParticleAttractor* coins = particleAttractor.Get();
    if (!coins) return;
    coins->onParticleArrived.RemoveAllListeners();
    coins->Emit(countEmmit);
    engine::Ref<FortuneController> self = this;
    coinListener_ = coins->onParticleArrived.AddListener([self] {
        if (self) self->AddToBalanceEvent();
    });
}

void FortuneController::AddToBalanceEvent() {
    RewardMoney::Pay(RewardMoney::kFortuneWheel, emitMoney);
}

void FortuneController::AddDynamite(int32_t count) {
    if (ImprovementsController::Instance) ImprovementsController::Instance->AddDynamite(count);
}

// Refused while the wheel turns, so a drawn prize is always granted first. Otherwise it disables
// both buttons and leaves the hiding to Update.
void FortuneController::ClosePanel() {
    if (isStartSpin || !gameObject()->activeInHierarchy()) return;
    isClosing = true;
    closeLater_.Kill();
    CheckCoutSpin();
}

} // namespace game
