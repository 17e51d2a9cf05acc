#pragma once
// PlayerController: the carrier the player steers through the city with the on-screen stick. It walks
// with the ground's character controller at maxSpeed times the stick (in FixedUpdate), turns smoothly
// towards the stick (0.15 s of critically damped smoothing), runs its "run" animation while it moves, and
// carries ores in a bag: the children of bagOrePlace, the k-th from the bottom at (0, 2k, 0).
//
// At the stations (by the trigger's tag), once a fixed step while it stands in them: "StockOre" and
// "FactoryDiamondOutput" give it an ore each while the bag holds fewer than maxStack (the ore jumps into
// the bag in 0.5 s and sounds when it lands); "StockSale" takes the top ore each step (every second one
// sounds, counted across visits). On entering "FactoryDiamond" it hands the refinery every precious ore of
// the bag from the bottom up and closes up what stays. A guiding arrow leads a new player from the stock
// to the sale dock and on to the carrier upgrade station ("UpdateCharacter"), where it goes away.
//
// Capacity and speed come from the stored "StackMax" and "SpeedMax" levels through the carrier's tables
// (a level past a table gives 10 ores and 5 units a second) and from UpdatePlayerSettings after a
// purchase. The bag is not saved: its ores are still recorded by the stations they came from.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Animator;
class CharacterController;
class Collider;
class GameObject;
class Joystick;
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

class PlayerController : public engine::Component {
public:
    engine::Joystick* joystick = nullptr;
    engine::CharacterController* characterController = nullptr; // taken from its own object at start
    engine::Transform* bagOrePlace = nullptr;
    engine::ParticleSystem* psEffectMoney = nullptr;
    engine::Transform* tutorStockOreTarget = nullptr;
    engine::Transform* tutorSaleOreTarget = nullptr;
    engine::Transform* tutorArrowNavigate = nullptr;
    engine::Transform* tutorUpdatePlayerNavigate = nullptr;
    engine::Vector3 targetTutorPos{0.0f};
    bool isTutor = false;
    engine::Animator* animatorIdle = nullptr; // taken from its own object at start; bool "run"
    engine::Vector3 move{0.0f};               // this frame's stick: x horizontal, z vertical, y 0
    float myFloat = 0.0f;                     // the steering smoothing's running angular velocity
    bool isAnimRun = false;
    engine::Vector3 posCurrentEffect{0.0f};
    static inline PlayerController* Instance = nullptr;
    int32_t maxStack = 10;
    float maxSpeed = 5.0f;
    int32_t countMaxSound = 0; // 0..19: ores handed to the sale dock, every second one sounds

    // Raised 1 s after the arrow reaches the carrier upgrade station: the mine tutorial's next step
    // listens here.
    engine::Event<> tutorialUpgradeReached;

    PlayerController();
    ~PlayerController() override;

    // After a purchase at the carrier upgrade station: "StackMax" sets the capacity (val truncated),
    // "SpeedMax" the speed; other tags change nothing.
    void UpdatePlayerSettings(float val, std::string_view tagUpdate);
    // The money stream, aimed at `pos`, while the player pays for an area.
    void PlayEffectMoney(engine::Vector3 pos);
    void StopEffectMoney();
    // Puts bag child k (from 1) back at (0, 2k, 0), in child order.
    void SortingOreInBag();
    // The ores the refinery takes: "Diamond", "RedStone", "GreenStone", "PinkDiamond", "BlueDiamond".
    static bool CheckValidFactoryOre(std::string_view tagOre);

    // The bag's fill.
    int BagCount() const;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

private:
    void Steer(float x, float z);
    void SetRun(bool run);
    // Makes the ore the bag's top, jumping there; the give-ore sound when it lands.
    void TakeIntoBag(engine::GameObject* ore);
    void PlayGiveOre();
};

} // namespace game
