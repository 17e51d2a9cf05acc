#pragma once
// BalanceGemController: the gem wallet. It holds the player's gems and writes them under "BalanceGem"
// after every change. The gem counter lives in a toast that slides down from above the top edge when a
// gem is gained, pulses with every new gem, stays while gems keep coming and slides away 5 s after the
// last one. Reachable through Instance while it lives.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

class BalanceGemController : public engine::Component {
public:
    static inline BalanceGemController* Instance = nullptr;

    // Where the toast comes to rest: its anchored height, 350 canvas pixels below its anchor (the top edge).
    static constexpr float kShownY = -350.0f;

    // Set in the scene.
    engine::Ref<engine::RectTransform> toastBalance; // the gem toast, hidden when idle
    engine::Ref<engine::Text> balanceGemText;        // the gem counter inside it

    int32_t balanceGem = 0;
    float timer = 5.0f;         // seconds of scaled time before the toast hides
    float timerDelay = 5.0f;    // how long the toast stays after the last gem
    bool isShowBalance = false; // shown and counting down
    bool isAnimScale = false;   // a pulse is running

    // Adds one gem, showing the toast when it is hidden and restarting its countdown when it is up.
    void AddGemToBalance();
    // Redraws the counter and pulses it and the toast, unless a pulse is already running.
    void UpdateBalanceGemUI();
    // Slides the toast away over 1 s, then hides it.
    void HideBalanceGem();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace game
