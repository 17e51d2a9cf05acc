#pragma once
// DrillPrice: every price of the upgrades sold inside a mine level, in money. The drill shop's four items
// (engine, hose rope, cart, the jackhammer's engine), the drill's shovel cells and the jackhammer each have
// a table; the panels ask for the price of the next level. Nothing changes the tables while the game runs.
//
// A level past the end of a table gives its last entry. The shop lookup also takes a level below 0 (its
// first entry) and refuses a tag that is not one of its four items with std::invalid_argument.

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

class DrillPrice {
public:
    DrillPrice() = delete;

    // The tables the panels read.
    static const std::array<int32_t, 35> enginePriceNew;
    static const std::array<int32_t, 35> ropePriceNew;
    static const std::array<int32_t, 35> carPriceNew;
    static const std::array<int32_t, 35> drillHammerPriceNew;
    static const std::array<int32_t, 8> priceCells;
    static const std::array<int32_t, 8> priceCellsJackHammer;
    // Older tables kept with the game's balance; no panel reads them.
    static const std::array<int32_t, 12> enginePrice;
    static const std::array<int32_t, 21> ropePrice;
    static const std::array<int32_t, 20> escalatorPrice;
    static const std::array<int32_t, 12> drillHammerPrice;

    // The drill shop's price for `tag` ("Engine", "Rope", "Car" or "DrillHammer", exact case) at table
    // index `lvl` (the shop passes the item's level minus one).
    static int32_t GetShopPrice(int32_t lvl, std::string_view tag);
    // A shovel cell's price at its current level (0 to 4 are charged).
    static int32_t GetCell(int32_t lvl);
    // The jackhammer's price at its current level (1 to 5 are charged).
    static int32_t GetJackHammer(int32_t lvl);
    static int32_t GetShopEngine(int32_t lvl);
    static int32_t GetShopRope(int32_t lvl);
    static int32_t GetShopEscalator(int32_t lvl);
};

} // namespace game
