// The money wallet: loading, paying, earning and the counter.
#include "game/foundation/BalanceController.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/Tags.h"
#include "game/upgrades/ShopController.h"
#include "game/upgrades/UpdateDrill.h"
#include "game/upgrades/UpdateJackHammer.h"

#include <string>

namespace game {

void BalanceController::Awake() {
    Instance = this;
}

void BalanceController::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void BalanceController::Start() {
    balance = engine::PlayerPrefs::GetInt(Tags::Balance, KeyDefaults::Balance);
    UpdateUIBalance();
    if (UpdateDrill::Instance) UpdateDrill::Instance->CheckAvaibleBuyItem();
    if (ShopController::Instance) ShopController::Instance->CheckAvaibleBuyItem();
    if (UpdateJackHammer::Instance) UpdateJackHammer::Instance->CheckAvaibleBuyItem();
}

// Sums are worked out in 64 bits so that a check never overflows; a balance stops at the ends of the
// 32-bit range (a debt stays allowed, down to its end).
bool BalanceController::CheckIsHaveMoney(int32_t money) const {
    return static_cast<int64_t>(balance) - money >= 0;
}

void BalanceController::Subtract(int32_t money) {
    if (!CheckIsHaveMoney(money)) return;
    SetBalance(static_cast<int64_t>(balance) - money);
}

void BalanceController::SubtractWithoutCheck(int32_t money) {
    SetBalance(static_cast<int64_t>(balance) - money);
}

void BalanceController::Add(int32_t money) {
    SetBalance(static_cast<int64_t>(balance) + money);
    if (psUpdateBalance && !psUpdateBalance->isPlaying()) psUpdateBalance->Play();
}

void BalanceController::SetBalance(int64_t amount) {
    balance = SaturatingAdd(0, amount);
    engine::PlayerPrefs::SetInt(Tags::Balance, balance);
    UpdateUIBalance();
}

void BalanceController::UpdateUIBalance() {
    if (balanceText) balanceText->text = "$ " + std::to_string(balance);
}

void BalanceController::UpdateInfoIconMoneyUI(bool status) {
    if (iconInfoMoney) iconInfoMoney->SetActive(status);
}

} // namespace game
