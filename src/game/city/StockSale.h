#pragma once
// StockSale: the sale dock, where the city turns ore into money. Carriers hand it the ores of their bags
// one by one (PutOre); each jumps into the waiting car, which holds 15. The landing of an ore in a full
// car sells the whole load at once: raw ores through the ore stock's prices, refined ones through the
// refinery output's (each station pays its part in one payment and forgets its ores). The car then plays
// its sounds and the money burst, drives off to x = -40 (4 s), is put at x = 80 and after 5 s drives back
// to the dock at x = 23 (5 s): 14 s away. Ores handed over while the car is away or full wait on a shelf
// beside the dock and load first when it is back. Nothing of the dock is saved: its ores are still
// recorded by the stations they came from until the car sells them.
//
// The shelf: 25 places (the dock's children 2 to 26), rows 0.5 apart going back along z, 7 rows and no
// limit (past 175 ores new ones overlap the last row). Ores are children of the dock's child 0.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/city/ShelfCursor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
class Text;
class Transform;
} // namespace engine

namespace game {

class FactoryDiamondOutput;
class StockOre;

class StockSale : public engine::Component {
public:
    static constexpr int kShelfPlaces = 25;
    static constexpr int kShelfLastRow = 6;
    static constexpr float kRowDepth = 0.5f;
    // The road, in the car's parent's x (placed so that it agrees with world x).
    static constexpr float kDockX = 23.0f;
    static constexpr float kRoadEndX = -40.0f;
    static constexpr float kRoadStartX = 80.0f;

    // Set in the scene.
    StockOre* stockOre = nullptr;
    FactoryDiamondOutput* factoryDiamondOutput = nullptr;
    engine::Transform* carPos = nullptr;      // the car, moved along x
    engine::Transform* carCellsPos = nullptr; // its load area: child 0 holds the ores, 1 and up are places
    engine::AudioSource* audioSourceCar = nullptr; // its own clip plays while the car is away
    std::shared_ptr<engine::AudioClip> startEngineSound;
    std::shared_ptr<engine::AudioClip> purchaseCashSound;
    engine::Transform* carWheel1 = nullptr;
    engine::Transform* carWheel2 = nullptr;

    std::vector<engine::Transform*> listCellOre;              // the shelf's places
    std::vector<engine::Ref<engine::GameObject>> oreItems;    // the shelf, oldest first; the last is the top
    std::vector<engine::Ref<engine::GameObject>> carLoadOres; // the car's load, in loading order
    std::vector<engine::Transform*> listCellCarOre;           // the car's load places
    engine::Text* carLoadText = nullptr;                      // "ores in the car/capacity"
    engine::ParticleSystem* psCashSaleCar = nullptr;          // the money burst at the sale
    ShelfCursor cursorLastOre;
    bool isCarWay = false; // driving off, waiting or driving back
    int32_t maxCarLoad = 15;

    // Takes one ore from a carrier: into the car when it is at the dock with room, else onto the shelf.
    void PutOre(engine::GameObject* ore);
    // Sells the load and sends the car off when it is full and at the dock; otherwise nothing.
    void CheckCarFull();
    // Loads the car from the top of the shelf (the car is back); a full car leaves at once.
    void CheckAvailableOres();
    // The load place of the most recently loaded ore: place k for the k-th, the origin past the places.
    engine::Vector3 GetPosCellCar() const;
    void UpdateCarLoadUI();
    // Turns both wheels by 10 degrees about their own x axis (once a frame while the car is away).
    void StartWheel();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 ShelfPlaceOf(const ShelfCursor& cursor) const;
    // Puts the ore in the car and starts its 1 s jump to its load place; on landing it checks whether the
    // car is full (from a bag) or only refreshes the label (from the shelf).
    void LoadIntoCar(engine::GameObject* ore, bool checkFullOnLanding);
    // Moves the car's local x to `x` in `seconds` after `delay`, then calls `arrived`; without a car the
    // same time passes before `arrived`.
    void DriveTo(float x, float seconds, float delay, std::function<void()> arrived);
    void ReturnCar();
    void CarArrived();
    // The ores' parents, fixed when the scene started: the dock's child 0 (else the dock) for the shelf;
    // the load area's child 0 (else the load area, else the dock) for the car.
    engine::Transform* ShelfHolder() const;
    engine::Transform* CarHolder() const;

    engine::Ref<engine::GameObject> shelfHolder_;
    engine::Ref<engine::GameObject> carHolder_;
};

} // namespace game
