#pragma once
// BuildUpdateValue: the balance tables of the city. What each level of the player carrier, of the worker
// carriers and of the refinery gives, and what the next level costs, in money. The upgrade stations read
// prices and shown values from it; the carriers and the refinery read their values when they start.
// Nothing changes the tables while the game runs.
//
// Every lookup takes the current level itself (the price at index L buys L -> L + 1, the value at index L
// is what level L gives): a level below 0 gives the first entry, one past the end the last. A tag that
// picks no table is refused with std::invalid_argument.

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

class BuildUpdateValue {
public:
    BuildUpdateValue() = delete;

    // The player carrier's pieces by "StackMax" level and top speed by "SpeedMax" level (read directly).
    static const std::array<int32_t, 23> listPlayerMaxStack;
    static const std::array<float, 23> listPlayerMaxSpeed;
    // A worker's pieces and top speed by the worker's level.
    static const std::array<int32_t, 23> listWorkerMaxStack;
    static const std::array<float, 23> listWorkerMaxSpeed;
    // Prices of the next level.
    static const std::array<int32_t, 23> stackPlayerPrice;
    static const std::array<int32_t, 23> speedPlayerPrice;
    static const std::array<int32_t, 23> worker1UpdatePrice; // both workers pay these
    static const std::array<int32_t, 23> worker2UpdatePrice; // kept with the balance; no lookup reads it
    static constexpr int32_t priceHiringWorker2 = 750;
    static constexpr int32_t priceHiringWorker3 = 1000; // nothing reads it
    static const std::array<int32_t, 15> factoryDiamondMaxOrePrice;
    static const std::array<int32_t, 16> factoryDiamondSpeedPrice;
    // The refinery's batch size by capacity level (whole numbers 2 to 24) and its refining time in
    // seconds by speed level.
    static const std::array<float, 23> listFactoryDiamondMaxOre;
    static const std::array<float, 15> listFactoryDiamondSpeed;

    static int32_t GetWorkerStack(int32_t lvl);
    static float GetWorkerSpeed(int32_t lvl);
    // "StackMax" or "SpeedMax".
    static int32_t GetPlayerPrice(int32_t lvl, std::string_view tag);
    // "Worker1Lvl" or "Worker2Lvl": the two workers share one price list.
    static int32_t GetWorkerLvlPrice(int32_t lvl, std::string_view tagWorker);
    // "FactoryDiamondMaxOre" or "FactoryDiamondSpeed".
    static int32_t GetFactoryDiamondPrice(int32_t lvl, std::string_view tag);
    static float GetFactoryDiamondValueUpdate(int32_t lvl, std::string_view tag);
};

} // namespace game
