#pragma once
// The mine's rewards: the timed money pack, the level-complete box and its panel, the fortune wheel and
// the achievements. Each builder adds its part to the HUD of the mine scene.

#include "engine/core/Engine.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace game {
class AdsController;
}

namespace content {

struct RewardScene {
    engine::Transform* hud = nullptr;        // the HUD canvas: panels and buttons go here
    engine::Transform* coinLayer = nullptr;  // over the panels and the money counter: the coin effects
    engine::RectTransform* moneyCounter = nullptr; // where the coins fly (the coin of the money panel)
    game::AdsController* ads = nullptr;
};

// "AdsController" with the pack button "packMoneyBtn" and the HUD's settings button "btnSettingsHud".
game::AdsController* BuildTimedOffers(engine::Transform* hud);
// The level-complete panel (the timed offers pop it in) and the box's prefab, which LoadManager drops.
engine::Prefab BuildLevelBox(const RewardScene& scene);
// The fortune-wheel panel (the timed offers pop it in when a fortune box opens).
void BuildFortuneWheel(const RewardScene& scene);
// The achievements' HUD button, panel, toast and controller.
void BuildAchievements(const RewardScene& scene);

} // namespace content
