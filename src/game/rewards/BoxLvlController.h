#pragma once
// BoxLvlController: the reward panel that pops in when the level-complete chest is opened. It shows one
// card, drawn once when the panel first starts: the jackhammer after the first level (level index 0,
// no random draw), otherwise money (70 %: 200 to 400, or from level index 5 on 200 to 1500, in hundreds)
// or dynamite (30 %: 1 or 2 sticks, or 1 to 3). Each card's claim button grants it once and closes the
// panel, which then reveals the HUD's next-level button.
//
// Money is paid as coins fly from the card to the money counter: 50 for every coin that arrives while
// the panel is enabled (disabling the panel detaches the payment). So that the card's amount is paid in
// full, closing after a money claim waits until the last coin has landed; the claim buttons do nothing
// meanwhile. Nothing of the panel is stored; only the rewards are.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class GameObject;
class ParticleAttractor;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class BoxLvlController : public engine::Component {
public:
    // Money paid for each coin that lands; a money card of cashValue hundreds sends cashValue x 2 coins.
    static constexpr int kMoneyPerCoin = 50;
    static constexpr float kHideSeconds = 0.5f;
    // The share of draws that give money rather than dynamite.
    static constexpr float kMoneyOdds = 0.7f;

    // Set in the scene.
    engine::Ref<engine::GameObject> cardJackHammer;
    engine::Ref<engine::GameObject> cardMoney;
    engine::Ref<engine::GameObject> cardDynamite;
    engine::Ref<engine::Text> cardMoneyValueText;
    engine::Ref<engine::Text> cardDynamiteValueText;
    engine::Ref<engine::ParticleAttractor> particleAttractor;
    engine::Ref<engine::RectTransform> uIPsEffectMoneyPosition; // where the coins leave from
    engine::Ref<engine::GameObject> safeAreaBalanceEffect;      // the layer the coins fly in
    engine::Ref<engine::GameObject> btnBottomNextLvl;

    int32_t cashValue = 0;     // in hundreds
    int32_t dynamiteValue = 0; // sticks
    int32_t currentLvl = 0;    // the completed level's index

    // Reads the completed level and draws the card (Start does it once).
    void ChooseCard();
    // The grants, as the claim buttons use them.
    void SetJackHammer();
    void SetMoney();
    void SetDynamite();
    // Shrinks the panel away and shows the next-level button; after a money claim, once its coins landed.
    void HidePanelBox();
    void AddToBalanceEvent();

    // The claim buttons: grant the card and close the panel, the first time only.
    void ClaimJackHammer();
    void ClaimMoney();
    void ClaimDynamite();

    bool isClaimed() const { return claimed_; }
    // HidePanelBox has been asked and waits for coins in flight.
    bool isWaitingForCoins() const { return closePending_; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Claim();
    void DetachPayment();
    void Shrink();

    engine::ListenerId payment_ = 0;
    bool claimed_ = false;
    bool closePending_ = false;
    bool shrinking_ = false;
};

} // namespace game
