#pragma once
// The drill vehicle of the mine scene: its body and colliders, the drill head with its four shovel slots,
// the vacuum, the jackhammer with its stick and the dynamite, each a child object that the controller
// shows and hides. The scene wires the controls to what this returns.

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace game {
class DrillController;
class Jackhammer;
class DynamiteController;
class VacuumPump;
} // namespace game

namespace content {

struct DrillVehicle {
    engine::GameObject* root = nullptr; // "Drill", tagged "Drill"
    game::DrillController* controller = nullptr;
    engine::GameObject* drillHead = nullptr;
    std::array<engine::GameObject*, 4> shovelSlots{}; // in the order of the cell keys Cell1..Cell4
    engine::GameObject* stickShovel = nullptr;
    engine::GameObject* enginePump = nullptr; // the vacuum's rotor
    game::VacuumPump* vacuum = nullptr;       // on the stick shovel
    engine::GameObject* vacuumArea = nullptr; // the suction zone round the nozzle
    game::Jackhammer* jackHammer = nullptr;
    engine::GameObject* stick = nullptr;
    game::DynamiteController* dynamite = nullptr;
};

// The vehicle's figures that the behaviours leave to the scene.
struct DrillVehicleFigures {
    // One cell is one unit. The body's circle is small enough to turn inside a one-cell shaft; the shovel
    // blades reach past it, so a turning head cuts a shaft a little wider than one cell.
    static constexpr float kCircleRadius = 0.4f;
    // Blades with broad tips: each tip is an arc on the circle's rim, a third of the way round. A polygon's
    // surface lies a hundredth outside its points, so with the points on the rim a blade's surface stands
    // that much proud of the circle's: enough to stay in touch with the cell under the head (or the wall
    // it is pushed against) for much of its sweep, many physics steps, so the field feels it; too little
    // to knock the head off the cell as it comes round, as a blade reaching past the rim would. The head
    // stays inside a one-cell shaft (0.8 across).
    static constexpr float kBladeInner = 0.18f;    // blade root, from the head's centre
    static constexpr float kBladeRootHalf = 0.07f; // half width at the root
    static constexpr float kBladeRadius = kCircleRadius;
    static constexpr float kBladeTipDegrees = 60; // half the angle the tip's arc spans
    // The vehicle presses on what it digs: at two and a half times the world's gravity the head stays on
    // the cell under it while its blades come round (a lighter one hops, and its blades barely touch),
    // and the steering (4 at the first engine level) still pushes it into a wall hard enough to grind
    // it: held sideways, the drill cuts a slope of about 40 degrees. No mode's steering lifts this
    // weight (the weakest gives 3.95 units/s^2 against its 24.5). The input script scripts/input/dig.txt
    // on a fresh level 0 cuts 11 cells in 20 s, down to -10.6. A lighter vehicle digs slower at the first
    // engine level: its head bounces on the cell, and it drops into each broken cell more slowly (20 s
    // straight down on level 0 cut 12 cells at this weight, 10 at 0.2 or 0.3; 1.0 cut 14, but that is
    // still too heavy to climb).
    static constexpr float kGravityScale = 2.5f;
    // While the stick points up the hose carries most of that weight: at a fifth of the world's gravity
    // (1.96 units/s^2) the weakest steering (3.95 units/s^2 with the drill at the first engine level, 4
    // with the jackhammer) lifts the vehicle at about 2 cells a second against the linear drag, the vacuum
    // (7.5) at over 5. From rest at the bottom of an open shaft, 3 s of a full stick up lift the drill
    // 4.1 cells, the jackhammer 4.4 and the vacuum 11.5. A stick less than halfway up lets the vehicle
    // down slowly; at rest or pointing down it weighs its full weight, so it digs as fast as it always
    // did (the same 11 cells of dig.txt).
    static constexpr float kClimbGravityScale = 0.2f;
    // Linear drag: the steering force settles at a steady speed (about 4 cells/s sideways with a full
    // stick at the first engine level) instead of building up.
    static constexpr float kLinearDrag = 1.0f;
    // Angular drag before the contacts add theirs. The spin settles at about 0.6 turns a second at the
    // first engine level and 4.4 at the top one. A blade has to stay on a cell for at least two physics
    // steps to hit it; much faster spins pass too quickly and knock the head about, so that a stronger
    // engine would dig slower. With this drag digging speeds up with the engine (20 s straight down cut
    // about 12 cells at level 1, 19 at level 10 and 15 to 22 from level 20 on).
    static constexpr float kAngularDrag = 10.0f;
    // The box of vacuum and dynamite mode is rounded so that it slides across the seams between cells;
    // a sharp corner catches on them.
    static constexpr float kBoxEdgeRadius = 0.04f;
    // The circle slides along the field rather than rolling like a wheel under the spin's torque.
    static constexpr float kBodyFriction = 0.0f;
    // Blades bite lightly: enough grip to kick pieces aside, not enough to climb walls.
    static constexpr float kBladeFriction = 0.0f;
    // The vacuum's mouth catches a piece anywhere across a one-cell shaft under the vehicle (a piece is
    // 0.34 across), and reaches a little into the cell the vehicle stands on.
    static constexpr engine::Vector2 kNozzleMouthSize{0.7f, 0.4f};
    // The suction zone: a cone from the mouth, this far out and this wide at its far end. The pull (20
    // on a piece of 0.2, against gravity, this drag and its own) brings a piece in at about 8 cells a
    // second.
    static constexpr float kSuctionReach = 2.2f;
    static constexpr float kSuctionHalfWidth = 1.1f;
    static constexpr float kSuctionDrag = 6.0f;
    // The suction zone round the mouth takes in the whole suction field.
    static constexpr float kSuctionZoneRadius = 2.7f;
};

// The level a shovel slot starts with is read from its cell key (levels 1..5 carry "Shovel_<level>"; an
// empty slot, level 0, stays hidden until a shovel is bought for it). The jackhammer's bit is tagged by its
// level, "Cell5": "Shovel_1" to "Shovel_6" for levels 1 to 6, and "Shovel_6" for any other stored level.
DrillVehicle MakeDrillVehicle(engine::Vector3 position);

// The drill head's blade outline, in a slot's own frame (pointing down), counter-clockwise; every shovel
// tier's picture is painted to it.
std::vector<engine::Vector2> ShovelOutline();
// The jackhammer bit's outline, in the stick's frame (the point down).
std::vector<engine::Vector2> JackhammerBitOutline();

// The dynamite's explosion: a burst of sparks and smoke that removes itself.
engine::GameObject* MakeExplosionEffect();

} // namespace content
