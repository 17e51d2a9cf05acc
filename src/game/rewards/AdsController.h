#pragma once
// AdsController: the mine's timed money pack and the pop-ins of the reward panels.
//
// A clock in real time (it goes on while the game is paused or an ad is on screen) counts seconds in
// cycles of `delayTimeShowPack` (240): 15 s before a cycle ends the pack button pops in; at the end it is
// hidden and the next cycle begins. Tapping the pack hides it for the rest of its cycle and asks for a
// rewarded ad, which pays 2500. The fortune wheel's and the level box's panels pop in through it when
// their boxes have been opened, and the HUD's settings button opens the services' settings and privacy
// screen. Nothing here is stored: every visit starts a fresh cycle. Reachable through Instance.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class AdsController : public engine::Component {
public:
    static inline AdsController* Instance = nullptr;
    static constexpr int kPackMoney = 2500;
    // Seconds before the end of a cycle at which the pack is offered.
    static constexpr int kPackOfferSeconds = 15;

    // Set in the scene.
    engine::Ref<engine::GameObject> packMoneyBtn;
    engine::Ref<engine::GameObject> panelUIWheelFortune;
    engine::Ref<engine::GameObject> panelUIBoxLvlCompleted;

    int timerShowPack = 0;
    float delayTimeShowPack = 240.0f;
    bool isShowPackMoney = false;

    void ShowPackMoney();
    void HidePackMoney();
    void OnClickPackMoney();
    void ShowPanelUIFortune();
    void ShowPanelUIBoxLvlCompleted();
    void ShowGDPR();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine PackClock();
    // One second of the clock.
    void Tick();
};

} // namespace game
