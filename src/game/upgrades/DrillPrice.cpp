// The mine's price tables and their lookups.
#include "game/upgrades/DrillPrice.h"

#include "game/foundation/Tags.h"

#include <stdexcept>
#include <string>

namespace game {

// Index 0 is the price of going from level 1 to 2, so the shop's last charged entry is index 33
// (2100, level 34 to 35). Keep exactly 35 values: an extra one fails to compile, but a missing one
// leaves a silent 0 at the end.
const std::array<int32_t, 35> DrillPrice::enginePriceNew{
    225, 240, 260, 280, 290, 320, 340, 360, 390, 410, 440, 470, 510, 540, 580, 620, 660, 710,
    760, 810, 870, 930, 1000, 1070, 1140, 1220, 1310, 1400, 1500, 1600, 1710, 1830, 1960, 2100, 2250};
const std::array<int32_t, 35> DrillPrice::ropePriceNew{
    150, 160, 170, 180, 200, 210, 230, 240, 260, 280, 300, 320, 340, 360, 390, 410, 440, 470,
    510, 540, 580, 620, 660, 710, 760, 810, 870, 930, 1000, 1070, 1140, 1220, 1310, 1400, 1500};
// The shop redraws a cart at level 35 with index 34, so 1750 is read there, but the row shows
// "Max" in its place.
const std::array<int32_t, 35> DrillPrice::carPriceNew{
    175, 190, 200, 210, 230, 250, 260, 280, 300, 320, 340, 370, 390, 420, 450, 480, 520, 550,
    590, 630, 680, 720, 780, 830, 890, 950, 1020, 1090, 1160, 1240, 1330, 1430, 1530, 1630, 1750};
const std::array<int32_t, 35> DrillPrice::drillHammerPriceNew{
    200, 210, 230, 250, 260, 280, 300, 320, 340, 370, 390, 420, 450, 480, 520, 550, 590, 630,
    680, 720, 770, 830, 890, 950, 1010, 1090, 1160, 1240, 1330, 1420, 1520, 1630, 1740, 1870, 2000};
// Indexed by the cell's level itself, without the shop's minus one: filling an empty slot costs
// 500 and going from level 4 to 5 costs 3500.
const std::array<int32_t, 8> DrillPrice::priceCells{500, 1000, 1500, 2000, 3500, 4500, 5000, 6000};
// The top level is reached at 6, so the last two entries are never charged; both are 4500.
const std::array<int32_t, 8> DrillPrice::priceCellsJackHammer{350, 500, 1000, 2000, 3500, 4000, 4500, 4500};
const std::array<int32_t, 12> DrillPrice::enginePrice{500,  750,  1000, 1250, 1500, 1750,
                                                      2500, 3000, 3500, 4000, 4500, 5000};
const std::array<int32_t, 21> DrillPrice::ropePrice{250,  500,  750,  1000, 1250, 1500, 1750,
                                                    2000, 2250, 2500, 3000, 3250, 3500, 3750,
                                                    4000, 4250, 4500, 5000, 5250, 5500, 6000};
const std::array<int32_t, 20> DrillPrice::escalatorPrice{350,  500,  650,  800,  1000, 1250, 1500,
                                                         2000, 2500, 3000, 3250, 3500, 3750, 4000,
                                                         4250, 4500, 5000, 5500, 6000, 6500};
const std::array<int32_t, 12> DrillPrice::drillHammerPrice{400,  600,  750,  1000, 1250, 1500,
                                                           1750, 2000, 2500, 3000, 3500, 4000};

namespace {

// The entry at `lvl`, or the last one past the end (and the first one below 0, which only the shop passes).
template <size_t N>
int32_t Lookup(const std::array<int32_t, N>& table, int32_t lvl) {
    // This test has to come before the cast below: a negative level turned into size_t becomes a
    // huge number and would give the last entry, not the first.
    if (lvl < 0) return table.front();
    if (static_cast<size_t>(lvl) < N) return table[static_cast<size_t>(lvl)];
    // With the 8 cell prices, for example, level 7 still finds its own entry and level 8 or more
    // gives 6000 again.
    return table.back();
}

} // namespace

// The tag is compared by content and picks the table, then the index is clamped by Lookup. A rope
// at level 2 arrives as index 1 and costs 160.
int32_t DrillPrice::GetShopPrice(int32_t lvl, std::string_view tag) {
    if (tag == Tags::Engine) return Lookup(enginePriceNew, lvl);
    if (tag == Tags::Rope) return Lookup(ropePriceNew, lvl);
    if (tag == Tags::Car) return Lookup(carPriceNew, lvl);
    if (tag == Tags::DrillHammer) return Lookup(drillHammerPriceNew, lvl);
    throw std::invalid_argument("DrillPrice: '" + std::string(tag) + "' is not an item of the drill shop");
}

int32_t DrillPrice::GetCell(int32_t lvl) {
    return Lookup(priceCells, lvl);
}

// Level 1 reads index 1, so the first upgrade costs 500, and level 5 costs 4000.
int32_t DrillPrice::GetJackHammer(int32_t lvl) {
    return Lookup(priceCellsJackHammer, lvl);
}

int32_t DrillPrice::GetShopEngine(int32_t lvl) {
    return Lookup(enginePrice, lvl);
}

int32_t DrillPrice::GetShopRope(int32_t lvl) {
    return Lookup(ropePrice, lvl);
}

int32_t DrillPrice::GetShopEscalator(int32_t lvl) {
    return Lookup(escalatorPrice, lvl);
}

} // namespace game
