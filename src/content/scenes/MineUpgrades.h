#pragma once
// The mine's upgrade panels: the drill shop (engine, hose, cart, the jackhammer's engine), the drill's
// shovel cells and the jackhammer, each opened from its HUD button (with a badge when something is
// affordable) and shown over the play area until it is closed.

#include <array>
#include <vector>

namespace engine {
class Button;
class Transform;
} // namespace engine

namespace game {
class ShopController;
class UpdateDrill;
class UpdateJackHammer;
} // namespace game

namespace content {

struct DrillVehicle;

struct UpgradePanels {
    game::ShopController* shop = nullptr;
    game::UpdateDrill* cells = nullptr;
    game::UpdateJackHammer* jackHammer = nullptr;
    // The panels' close buttons, for the keyboard's Escape.
    std::vector<engine::Button*> closeButtons;
};

// Builds the three HUD buttons and the three panels under `hud`, wired to the vehicle's shovel slots and
// jackhammer bit. `useHammer` is the tool button that takes up the jackhammer; the jackhammer panel shows
// it once the jackhammer is unlocked.
UpgradePanels BuildUpgradePanels(engine::Transform* hud, const DrillVehicle& vehicle, engine::Button* useHammer);

} // namespace content
