#pragma once
// DrillController: the player's vehicle in the mine. A 2D body steered with the on-screen joystick that
// carries four tools: the spinning drill head, the vacuum (the stick shovel), the jackhammer and the
// dynamite. Holding the screen spins the drill up; in drill mode the spin turns the body and its digging
// parts grind the tiles they touch. Each tool mode sets the body's mass, colliders and rotation lock and
// which tool buttons can be pressed; the engine figures come from the upgrade levels. The tools are parked
// while the city view is open. One per level, reachable through Instance while it lives.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class BoxCollider2D;
class Button;
class CircleCollider2D;
class GameObject;
class Joystick;
class ParticleSystem;
class Rigidbody2D;
} // namespace engine

namespace game {

class DrillController : public engine::Component {
public:
    static inline DrillController* Instance = nullptr;

    // Set in the scene.
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::GameObject> drill;       // the drill head
    engine::Ref<engine::GameObject> stickShovel; // the vacuum
    engine::Ref<engine::GameObject> jackHammer;
    engine::Ref<engine::GameObject> dynamite;
    std::vector<engine::Ref<engine::ParticleSystem>> listPs; // digging effects, stopped when the spin ends
    engine::Ref<engine::Button> drillBtn;
    engine::Ref<engine::Button> vacuumBtn;
    engine::Ref<engine::Button> jackHammerBtn;

    // Taken from this object at start.
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::CircleCollider2D> cc; // the body in drill mode
    engine::Ref<engine::BoxCollider2D> bc;    // the body in vacuum and dynamite mode

    float _speed = 0.0f;         // the spin: the torque while the drill head turns the body
    float maxSpeedDrill = 0.0f;  // the spin's ceiling
    float _speedMove = 0.0f;     // the steering force factor in use
    float maxSpeedMove = 0.0f;   // the steering force of the current engine figures
    float massDrill = 1.0f;      // the body's mass in drill mode
    float speedEngineHammer = 2; // the jackhammer's pumping speed
    float startAngularDrag = 0.0f;
    // The body's weight: the gravity scale it presses on the field with (taken from the body at start),
    // and the lighter one it has while the stick points up, so that the steering lifts it (set in the
    // scene).
    float startGravityScale = 1.0f;
    float climbGravityScale = 1.0f;
    bool isEnableDrill = false;
    int countContact = 0; // digging parts touching something, 0 to 31
    bool isDisableEffects = false;
    bool isForceStop = false;
    int prevUseIdTools = 0; // the tool to restore after the city view: 0 drill, 1 vacuum, 2 jackhammer
    int lvlDrill = 1;
    int lvlDrillHammer = 1;

    std::vector<float> listDrillEngine;        // spin ceiling by engine level
    std::vector<float> listMaxSpeedMove;       // steering force by engine level
    std::vector<float> listDrillHammerEngine;  // jackhammer pumping speed by jackhammer engine level
    std::vector<int> listDrillHammerSpeedMove; // steering force with the jackhammer, by its engine level

    // The tool modes, bound to the tool buttons.
    void EnableDrill();
    void DisableDrill(); // the vacuum
    void EnableJackHammer();
    void EnableDynamite();

    // Engine figures of a level; the drill shop calls them with isBuyShop true after a purchase.
    void UpdateDrillSettings(int lvl, bool isBuyShop);
    void UpdateDrillHammerSettings(int lvl, bool isBuyShop);

    // Park the tools when the city view opens, and bring the one in use back when it closes.
    void DisableTools();
    void EnableTools();

    // Tells the tile field whether the jackhammer is the tool in use.
    void SetUsedJackHammer(bool status);
    void StopAllEffects();
    // Every digging part in contact brakes the spin.
    void CalcAngularDrag();

    // The tables, as the game's balance has them.
    static std::vector<float> DrillEngineTable();
    static std::vector<float> MaxSpeedMoveTable();
    static std::vector<float> DrillHammerEngineTable();
    static std::vector<int> DrillHammerSpeedMoveTable();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // Shows one tool object and hides the other three.
    void ShowTool(const engine::Ref<engine::GameObject>& tool);
    void SetButtons(bool drillOn, bool vacuumOn, bool jackHammerOn);
    // Turns the body upright and stops it from turning.
    void LockRotation();
    void SetColliders(bool circle, bool box);
    void SetMass(float mass);
    void StopToolSounds(bool vacuum, bool jackHammer);
    // The body's constraints: the mode's rotation lock, and a hold in place while parked with nothing
    // to stand on.
    void ApplyConstraints();
    bool rotationLocked_ = false;
};

} // namespace game
