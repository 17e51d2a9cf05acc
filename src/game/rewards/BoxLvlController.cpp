// The level-complete reward panel.
#include "game/rewards/BoxLvlController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleAttractor.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/mine/ImprovementsController.h"
#include "game/mine/LoadManager.h"
#include "game/rewards/RewardMoney.h"
#include "game/upgrades/UpdateJackHammer.h"

#include <string>

namespace game {

namespace {

// A reference that yields no object is skipped, so callers can pass scene fields without checking
// them.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

} // namespace

void BoxLvlController::Start() {
    ChooseCard();
}

void BoxLvlController::ChooseCard() {
    // The stored selection stands in when there is no LoadManager.
    currentLvl = LoadManager::Instance
                     ? LoadManager::Instance->selectedLvl
                     : engine::PlayerPrefs::GetInt(Tags::SelectedLevel, KeyDefaults::SelectedLevel);
    Show(cardJackHammer, false);
    Show(cardMoney, false);
    Show(cardDynamite, false);
    // The first level always gives the jackhammer, the tool its field was built to teach.
    if (currentLvl == 0) {
        Show(cardJackHammer, true);
        return;
    }
    // A value of exactly 0.7 still gives money. All cards were hidden above, so the branch taken
    // leaves just one showing.
    if (engine::Random::value() > kMoneyOdds) {
        Show(cardDynamite, true);
        // A second, independent draw sets the bound, which Range excludes: 0.8 gives 4, hence 1 to
        // 3 sticks; 0.5 gives 3, hence 1 or 2.
        const int bound = engine::Random::value() > 0.7f ? 4 : 3;
        dynamiteValue = engine::Random::Range(1, bound);
        if (engine::Text* text = cardDynamiteValueText.Get()) text->text = "+" + std::to_string(dynamiteValue);
        return;
    }
    Show(cardMoney, true);
    // Both upper bounds are excluded: 2 to 4 below level index 5, 2 to 15 from there on. A 3 is
    // shown as +300$.
    cashValue = engine::Random::Range(2, currentLvl < 5 ? 5 : 16);
    if (engine::Text* text = cardMoneyValueText.Get()) text->text = "+" + std::to_string(cashValue * 100) + "$";
    Show(safeAreaBalanceEffect, true);
    if (engine::RectTransform* from = uIPsEffectMoneyPosition.Get()) from->SetLocalPosition({0.0f, 300.0f});
}

void BoxLvlController::SetJackHammer() {
    if (UpdateJackHammer::Instance) UpdateJackHammer::Instance->SetAvailableHammer();
}

// A cashValue of 3 sends 6 coins, and each pays 50 on landing, which makes the 300 on the card.
// Clearing the old listeners first keeps a coin from being paid twice.
void BoxLvlController::SetMoney() {
    if (engine::ParticleAttractor* coins = particleAttractor.Get()) {
        coins->onParticleArrived.RemoveAllListeners();
        coins->Emit(cashValue * 2);
        // The listener may be called after the panel is gone, so it holds a Ref and checks it
        // before paying.
        engine::Ref<BoxLvlController> self = this;
        payment_ = coins->onParticleArrived.AddListener([self] {
            if (self) self->AddToBalanceEvent();
        });
    }
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::Purchase);
}

void BoxLvlController::AddToBalanceEvent() {
    RewardMoney::Pay(RewardMoney::kLevelBox, kMoneyPerCoin);
}

void BoxLvlController::SetDynamite() {
    if (ImprovementsController::Instance) ImprovementsController::Instance->AddDynamite(dynamiteValue);
}

// One flag serves all three claim buttons, and OnDisable leaves it set, so reopening the same
// panel grants nothing more.
bool BoxLvlController::Claim() {
    if (claimed_) return false;
    claimed_ = true;
    return true;
}

void BoxLvlController::ClaimJackHammer() {
    if (!Claim()) return;
    SetJackHammer();
    HidePanelBox();
}

void BoxLvlController::ClaimMoney() {
    if (!Claim()) return;
    // The coins must be in flight before HidePanelBox looks for them; in the other order the panel
    // would start shrinking at once, and its disabling would cut off the payment.
    SetMoney();
    HidePanelBox();
}

void BoxLvlController::ClaimDynamite() {
    if (!Claim()) return;
    SetDynamite();
    HidePanelBox();
}

void BoxLvlController::HidePanelBox() {
    if (shrinking_) return;
    // Coins still on their way are paid only while the panel is enabled: it stays until they are in.
    const engine::ParticleAttractor* coins = particleAttractor.Get();
    if (coins && coins->isActiveAndEnabled() && coins->particlesInFlight() > 0) {
        closePending_ = true;
        return;
    }
    Shrink();
}

void BoxLvlController::Update() {
    if (!closePending_) return;
    const engine::ParticleAttractor* coins = particleAttractor.Get();
    if (coins && coins->isActiveAndEnabled() && coins->particlesInFlight() > 0) return;
    closePending_ = false;
    Shrink();
}

void BoxLvlController::Shrink() {
    shrinking_ = true;
    engine::Ref<BoxLvlController> self = this;
    engine::TweenScale(transform(), 0.0f, kHideSeconds).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (!self) return;
        // Disabling runs OnDisable, which resets the closing flags. The panel is only deactivated,
        // not destroyed, so self still reaches the button.
        self->gameObject()->SetActive(false);
        Show(self->btnBottomNextLvl, true);
    });
}

void BoxLvlController::DetachPayment() {
    // An id of 0 means no listener is attached, so a second call does nothing.
    if (engine::ParticleAttractor* coins = particleAttractor.Get(); coins && payment_ != 0)
        coins->onParticleArrived.RemoveListener(payment_);
    payment_ = 0;
}

void BoxLvlController::OnDisable() {
    DetachPayment();
    Show(safeAreaBalanceEffect, false);
    closePending_ = false;
    shrinking_ = false;
}

} // namespace game
