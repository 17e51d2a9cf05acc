// The fortune wheel's panel: a dark backdrop that keeps presses off the field, and on it a frame with
// the wheel, its pointer, the spin button with the spins left and the ad mark, and a close button.
#include "content/scenes/MineRewards.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleAttractor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/rewards/AdsController.h"
#include "game/rewards/FortuneController.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace content {

namespace {

// Canvas pixels. The wheel fills most of the frame's width, so its prizes read at 540 x 960.
constexpr float kWheelSize = 820.0f;
constexpr float kPrizeRadius = 265.0f; // from the wheel's middle to a prize's middle
constexpr float kPrizeSize = 170.0f;
constexpr float kWheelY = 90.0f; // the wheel's middle above the frame's middle

struct Prize {
    const char* sprite;
    const char* label;
};
// By sector: what each one pays.
constexpr std::array<Prize, game::FortuneController::kSectors> kPrizes{{
    {"prize_coins", "2500"},
    {"prize_dynamite", "x4"},
    {"prize_coins", "1000"},
    {"prize_dynamite", "x2"},
    {"prize_coins", "250"},
    {"prize_dynamite", "x1"},
    {"prize_coins", "500"},
    {"prize_dynamite", "x2"},
}};

} // namespace

void BuildFortuneWheel(const RewardScene& scene) {
    engine::RectTransform* panel = ui::MakeFill("panelUIWheelFortune", scene.hud);
    auto* backdrop = panel->gameObject()->AddComponent<engine::Image>();
    backdrop->color = {0.0f, 0.0f, 0.0f, 0.65f};
    auto* fortune = panel->gameObject()->AddComponent<game::FortuneController>();

    engine::Image* frame =
        ui::MakePanel("frameFortune", panel->transform(), {0.5f, 0.5f}, {0, -40}, {980, 1400}, ui::kPanel);
    frame->sprite = "ui_panel";
    ui::MakeText("titleFortune", frame->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -40}, {760, 120},
                 "Fortune wheel", 80, ui::kGold)
        ->bold = true;

    // The wheel and its prizes: prize i sits 45 * i degrees clockwise from the top, turned so that it
    // reads upright when the wheel has brought it under the pointer (a wheel angle of 45 * i).
    engine::RectTransform* wheel = ui::MakeElement("wheel", frame->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                   {0, kWheelY}, {kWheelSize, kWheelSize});
    auto* wheelImage = wheel->gameObject()->AddComponent<engine::Image>();
    wheelImage->sprite = "fortune_wheel";
    wheelImage->raycastTarget = false;
    fortune->wheel = wheel;
    for (int i = 0; i < game::FortuneController::kSectors; ++i) {
        const float clockwise = 45.0f * static_cast<float>(i);
        const float a = clockwise * std::numbers::pi_v<float> / 180.0f;
        engine::Image* prize =
            ui::MakePicture("prize_" + std::to_string(i), wheel->transform(), kPrizes[i].sprite,
                    {kPrizeRadius * std::sin(a), kPrizeRadius * std::cos(a)}, {kPrizeSize, kPrizeSize});
        prize->transform()->SetLocalEulerAngles({0.0f, 0.0f, -clockwise});
        ui::Emboss(ui::MakeText("prizeText_" + std::to_string(i), prize->transform(), {0.5f, 0.0f},
                                {0.5f, 0.5f}, {0, 6}, {220, 70}, kPrizes[i].label, 54));
        fortune->listPrizeObj.emplace_back(prize->gameObject());
    }
    // The hub over the prizes' inner edges, and the pointer over the rim at the top, pointing in.
    ui::MakePicture("wheelHub", wheel->transform(), "fortune_hub", {0, 0}, {170, 170});
    ui::MakePicture("wheelPointer", frame->transform(), "fortune_pointer", {0, kWheelY + kWheelSize * 0.5f - 20.0f},
            {130, 160});

    // The spin button says how many spins are left; the ad mark on its corner, that the next one costs
    // an ad.
    engine::Button* spin =
        ui::MakeButton("btnSpin", frame->transform(), "", {0.5f, 0.0f}, {0, 150}, {520, 170}, ui::kGreen,
                       ui::Call(fortune, &game::FortuneController::SpinFortune));
    fortune->btnSpin = spin;
    engine::Text* count = ui::Emboss(ui::MakeLabel("countSpinText", spin->transform(), "Spin 2/2", 70));
    fortune->countSpinText = count;
    engine::Image* ad = ui::MakePicture("iconAds", spin->transform(), "icon_ad", {0, 0}, {96, 96});
    auto* adRect = ad->GetComponent<engine::RectTransform>();
    adRect->anchorMin = adRect->anchorMax = {1.0f, 1.0f};
    adRect->anchoredPosition = {-16, -16};
    ad->gameObject()->SetActive(false);
    fortune->iconAds = ad->gameObject();

    // Leaving without the ad spin: a thumb-sized button on the frame's top right corner. It waits while
    // the wheel turns, and the panel waits for the coins of a prize before it goes.
    engine::Button* close =
        ui::MakeIconButton("btnCloseFortune", frame->transform(), "icon_close", "", {1.0f, 1.0f}, {-30, -30},
                           {130, 130}, ui::kCancel, ui::Call(fortune, &game::FortuneController::ClosePanel));
    fortune->btnCloseFortune = close;

    // Where the prize's coins burst from (the controller places it over the wheel when the panel opens).
    engine::RectTransform* from = ui::MakeElement("uIPsEffectMoneyPosition", panel->transform(), {0.5f, 0.5f},
                                                  {0.5f, 0.5f}, {0, 300}, {10, 10});
    fortune->uIPsEffectMoneyPosition = from;

    // The coins fly over every panel to the money counter.
    engine::RectTransform* effect = ui::MakeFill("safeAreaBalanceEffectFortune", scene.coinLayer);
    auto* coins = effect->gameObject()->AddComponent<engine::ParticleAttractor>();
    coins->target = scene.moneyCounter;
    coins->emitFrom = from;
    coins->particleSize = 80.0f;
    effect->gameObject()->SetActive(false);
    fortune->particleAttractor = coins;
    fortune->safeAreaBalanceEffect = effect->gameObject();

    panel->gameObject()->SetActive(false);
    if (scene.ads) scene.ads->panelUIWheelFortune = panel->gameObject();
}

} // namespace content
