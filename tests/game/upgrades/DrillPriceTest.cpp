// The mine's price tables, through their lookups.
#include "game/upgrades/DrillPrice.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <string>

namespace {

using game::DrillPrice;

// Shop rows are looked up with the level minus one, as the run below does, while cells and the
// jackhammer are looked up with the stored level itself. Cell index 0 is thus the 500 asked for an
// empty slot.
TEST(DrillPrice, LookupsGiveTheTableEntryOrTheNearestEnd) {
    struct Case {
        const char* what;
        int32_t got;
        int32_t expected;
    };
    // The rows past the end matter most for the clamp: Rope 99 gives the last price, 1500, and the
    // largest int gives DrillHammer's 2000 without overflowing.
    const Case cases[] = {
        {"shop Engine 0", DrillPrice::GetShopPrice(0, "Engine"), 225},
        {"shop Engine 33", DrillPrice::GetShopPrice(33, "Engine"), 2100},
        {"shop Engine 34", DrillPrice::GetShopPrice(34, "Engine"), 2250},
        {"shop Rope 99 (past the end)", DrillPrice::GetShopPrice(99, "Rope"), 1500},
        {"shop Car -1 (below the start)", DrillPrice::GetShopPrice(-1, "Car"), 175},
        {"shop DrillHammer 0", DrillPrice::GetShopPrice(0, "DrillHammer"), 200},
        {"shop DrillHammer int max", DrillPrice::GetShopPrice(INT32_MAX, "DrillHammer"), 2000},
        {"cell 0", DrillPrice::GetCell(0), 500},
        {"cell 4", DrillPrice::GetCell(4), 3500},
        {"cell 8", DrillPrice::GetCell(8), 6000},
        {"cell 50", DrillPrice::GetCell(50), 6000},
        {"jackhammer 1", DrillPrice::GetJackHammer(1), 500},
        {"jackhammer 5", DrillPrice::GetJackHammer(5), 4000},
        {"jackhammer 7", DrillPrice::GetJackHammer(7), 4500},
        {"jackhammer 20", DrillPrice::GetJackHammer(20), 4500},
        {"escalator 19", DrillPrice::GetShopEscalator(19), 6500},
        {"escalator 25", DrillPrice::GetShopEscalator(25), 6500},
        {"old engine 11", DrillPrice::GetShopEngine(11), 5000},
        {"old rope 30", DrillPrice::GetShopRope(30), 6000},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// The sums cover every charged price, so a change to one entry shows up even if the lookup test
// has no row for it.
TEST(DrillPrice, AFullRunOfEachShopItemCostsWhatTheBalanceSays) {
    // Levels 1 to 35: the table's indices 0 to 33 are charged, 34 is only shown.
    auto run = [](const char* tag) {
        int64_t sum = 0;
        // The loop stops before 35 because the top level has nothing left to buy. That makes 34
        // purchases, and the last one of the engine costs 2100, the entry at index 33.
        for (int level = 1; level < 35; ++level) sum += DrillPrice::GetShopPrice(level - 1, tag);
        return sum;
    };
    EXPECT_EQ(run("Engine"), 28855);
    EXPECT_EQ(run("Rope"), 19240);
    EXPECT_EQ(run("Car"), 22435);
    EXPECT_EQ(run("DrillHammer"), 25640);
    // Eight entries make index 7 the last, which is where the lookups for 7 and 20 both end. The
    // panel sells only up to level 6, so the highest price it charges is the 4000 at index 5.
    EXPECT_EQ(DrillPrice::priceCellsJackHammer.size(), 8u);
    EXPECT_EQ(DrillPrice::priceCellsJackHammer[6], DrillPrice::priceCellsJackHammer[7]);
}

// Cells and the escalator have prices too, but through lookups of their own, so their names must
// be refused here just like misspelt keys.
TEST(DrillPrice, OnlyTheFourShopKeysAreShopTags) {
    for (const std::string tag : {"engine", "ENGINE", "Engine ", "", "Cell1", "Escalator"})
        EXPECT_THROW(DrillPrice::GetShopPrice(0, tag), std::invalid_argument) << "'" << tag << "'";
}

} // namespace
