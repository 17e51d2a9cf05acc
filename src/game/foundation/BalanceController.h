#pragma once
// BalanceController: the money wallet. It holds the player's money, writes it under "Balance" after every
// change and keeps the money counter current; adding money plays a short sparkle at the coin. Every part
// of the game that earns or spends money goes through Instance and skips the call while it is absent.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
} // namespace engine

namespace game {

class BalanceController : public engine::Component {
public:
    static inline BalanceController* Instance = nullptr;

    // Set in the scene.
    engine::Ref<engine::Text> balanceText;               // the money counter
    engine::Ref<engine::GameObject> iconInfoMoney;       // a marker beside the counter, switched by others
    engine::Ref<engine::ParticleSystem> psUpdateBalance; // played when money is added

    int32_t balance = 0;

    // Whether the balance covers `money`.
    bool CheckIsHaveMoney(int32_t money) const;
    // Pays `money` when the balance covers it; otherwise nothing happens at all (nothing written or
    // redrawn).
    void Subtract(int32_t money);
    // Pays `money` even when the balance goes below zero.
    void SubtractWithoutCheck(int32_t money);
    // Adds `money` (0 too), then plays the sparkle unless it is already playing.
    void Add(int32_t money);
    // The counter reads "$ " and the amount: "$ 750".
    void UpdateUIBalance();
    void UpdateInfoIconMoneyUI(bool status);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Stores a new balance and redraws the counter.
    void SetBalance(int64_t amount);
};

} // namespace game
