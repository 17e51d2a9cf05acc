#pragma once
// The ore's road up the shaft and at the surface of the mine: the flight that carries the vacuum's throws
// up the shaft, the conveyor that catches them at the top, the cart that sells them (with the mine stone
// riding on it), its track and the depots at each end of its trip, and the cart's load counters. Also
// the layer rules that road needs.

namespace engine {
class Transform;
}

namespace game {
class CarController;
class EscalatorController;
class MineStone;
class ShaftFlight;
} // namespace game

namespace content {

struct Haulage {
    game::EscalatorController* conveyor = nullptr;
    game::CarController* car = nullptr;
    game::MineStone* mineStone = nullptr;
    game::ShaftFlight* flight = nullptr;
};

// Which of the mine's physics layers meet: free pieces, the drill, pieces on the conveyor, the vacuum's
// triggers, sucked pieces and the haulage triggers.
void SetMineLayerCollisions();

// Builds it all; the load counters go onto the interface under `hud`.
Haulage BuildHaulage(engine::Transform* hud);

// Where the pieces fly up to: the height the vacuum measures the drill's depth from.
constexpr float kShaftTargetHeight = 0.8f;
// The hose's anchor, on the head frame's pulley.
constexpr float kHoseAnchorX = 0.37f;
constexpr float kHoseAnchorY = 3.16f;
// The hose's length counts from the guide at the shaft's mouth, where it bends down from the pulley into
// the shaft at the drill's starting height: a rope level's length is how far the drill may go from where
// it starts. (Counted from the pulley, two units of every hose were spent above the ground, and level 0's
// cells in reach of the hose the first sales pay for fell short of its target.)
constexpr float kHoseGuideY = 1.0f;

} // namespace content
