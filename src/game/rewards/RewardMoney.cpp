// Rewards paid into the wallet.
#include "game/rewards/RewardMoney.h"

#include "game/foundation/BalanceController.h"

namespace game {

void RewardMoney::Pay(std::string_view source, int32_t money) {
    if (!BalanceController::Instance) return;
    BalanceController::Instance->Add(money);
    OnPaid.Invoke(source, money);
}

} // namespace game
