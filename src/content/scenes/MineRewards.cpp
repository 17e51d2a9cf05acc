// The timed money pack and the HUD's settings button.
#include "content/scenes/MineRewards.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/rewards/AdsController.h"

namespace content {

game::AdsController* BuildTimedOffers(engine::Transform* hud) {
    auto* ads = engine::GameObject::Create("AdsController")->AddComponent<game::AdsController>();
    // The pack: a big coin button on the left under the money and the cart's load, where the eye goes
    // for money; its caption says what it pays and the ad mark what it costs. 190 canvas pixels (95 at
    // 540 x 960) is a sure thumb target for the 15 s it is offered.
    engine::Button* pack = ui::MakeIconButton("packMoneyBtn", hud, "icon_coin", "+2500", {0.0f, 1.0f},
                                              {115, -530}, {190, 190}, ui::kGreen,
                                              ui::Call(ads, &game::AdsController::OnClickPackMoney));
    engine::Image* mark = ui::MakePanel("packMoneyAd", pack->transform(), {1.0f, 1.0f}, {-20, -20}, {76, 76},
                                        engine::Color::White());
    mark->sprite = "icon_ad";
    mark->preserveAspect = true;
    mark->raycastTarget = false;
    pack->gameObject()->SetActive(false);
    ads->packMoneyBtn = pack->gameObject();
    // Settings and privacy, always at hand under the cart's load (the pause screen has its own).
    ui::MakeIconButton("btnSettingsHud", hud, "icon_privacy", "", {0.0f, 1.0f}, {85, -310}, {110, 110},
                       ui::kBlue, ui::Call(ads, &game::AdsController::ShowGDPR));
    return ads;
}

} // namespace content
