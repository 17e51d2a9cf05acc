// The city's balance tables, through their lookups and as the upgrade stations walk them.
#include "game/upgrades/BuildUpdateValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using game::BuildUpdateValue;

// Levels outside a table are clamped to its ends rather than refused, so a caller can ask for the
// level after the last one. Worker stack 40 gives the last entry, 27, which lies beyond the 24
// that level 19 gives.
TEST(BuildUpdateValue, LookupsGiveTheEntryOrTheNearestEnd) {
    // The got value is worked out while the array is being built, so a lookup that throws ends the
    // test before any row is compared.
    struct IntCase {
        const char* what;
        int32_t got;
        int32_t expected;
    };
    // Each lookup clamps against the length of the list it picked, not a shared one. At index 15
    // the refinery capacity price is already held at its last entry, 2250, while the speed price
    // gives 1500. Worker 1 and worker 2 share one price list, so level 5 costs 475 for both.
    const IntCase counts[] = {
        {"worker stack -3 (below the start)", BuildUpdateValue::GetWorkerStack(-3), 5},
        {"worker stack 19 (top level)", BuildUpdateValue::GetWorkerStack(19), 24},
        {"worker stack 40 (past the end)", BuildUpdateValue::GetWorkerStack(40), 27},
        {"worker stack int min", BuildUpdateValue::GetWorkerStack(INT32_MIN), 5},
        {"worker 2 level 5", BuildUpdateValue::GetWorkerLvlPrice(5, "Worker2Lvl"), 475},
        {"worker 1 level 5", BuildUpdateValue::GetWorkerLvlPrice(5, "Worker1Lvl"), 475},
        {"worker 2 level 0 (not the second list)", BuildUpdateValue::GetWorkerLvlPrice(0, "Worker2Lvl"), 325},
        {"refinery capacity price 15 (shorter list)",
         BuildUpdateValue::GetFactoryDiamondPrice(15, "FactoryDiamondMaxOre"), 2250},
        {"refinery speed price 15", BuildUpdateValue::GetFactoryDiamondPrice(15, "FactoryDiamondSpeed"), 1500},
        {"refinery speed price -1", BuildUpdateValue::GetFactoryDiamondPrice(-1, "FactoryDiamondSpeed"), 550},
        {"player stack price 0", BuildUpdateValue::GetPlayerPrice(0, "StackMax"), 250},
        {"player speed price 18", BuildUpdateValue::GetPlayerPrice(18, "SpeedMax"), 1025},
        {"player speed price 30", BuildUpdateValue::GetPlayerPrice(30, "SpeedMax"), 1300},
        {"player stack 18 (read directly)", BuildUpdateValue::listPlayerMaxStack[18], 28},
        {"player stack 19 (jumps to 30)", BuildUpdateValue::listPlayerMaxStack[19], 30},
    };
    for (const IntCase& c : counts) EXPECT_EQ(c.got, c.expected) << c.what;

    // Floats get their own struct because they are compared with EXPECT_FLOAT_EQ, which allows for
    // the rounding in values such as 7.8f that have no exact binary form.
    struct FloatCase {
        const char* what;
        float got;
        float expected;
    };
    // The capacity list has 23 entries, so index 22 is its last real one and 23 is the first that
    // is clamped; both give 24. Refinery speed runs the other way: level 0 gives 10 and the far
    // end 4, as a smaller number is faster.
    const FloatCase values[] = {
        {"worker speed 9", BuildUpdateValue::GetWorkerSpeed(9), 7.8f},
        {"worker speed 10 (no 8 before it)", BuildUpdateValue::GetWorkerSpeed(10), 8.2f},
        {"worker speed int max", BuildUpdateValue::GetWorkerSpeed(INT32_MAX), 10.6f},
        {"refinery speed 0", BuildUpdateValue::GetFactoryDiamondValueUpdate(0, "FactoryDiamondSpeed"), 10.0f},
        {"refinery speed 99", BuildUpdateValue::GetFactoryDiamondValueUpdate(99, "FactoryDiamondSpeed"), 4.0f},
        {"refinery capacity 9", BuildUpdateValue::GetFactoryDiamondValueUpdate(9, "FactoryDiamondMaxOre"), 11.0f},
        {"refinery capacity -5", BuildUpdateValue::GetFactoryDiamondValueUpdate(-5, "FactoryDiamondMaxOre"), 2.0f},
        {"refinery capacity 22", BuildUpdateValue::GetFactoryDiamondValueUpdate(22, "FactoryDiamondMaxOre"), 24.0f},
        {"refinery capacity 23", BuildUpdateValue::GetFactoryDiamondValueUpdate(23, "FactoryDiamondMaxOre"), 24.0f},
    };
    for (const FloatCase& c : values) EXPECT_FLOAT_EQ(c.got, c.expected) << c.what;
}

// What a whole run of each upgrade costs at the stations' limits, and what its top level gives.
TEST(BuildUpdateValue, AFullRunOfEachUpgradeCostsWhatTheBalanceSays) {
    // A run to level index top charges the prices at 0 to top - 1. With top 19 that is 19
    // purchases, and the price stored at index 19 is not part of the sum. The price parameter is
    // auto because every lambda passed in has a type of its own.
    auto run = [](int32_t top, auto price) {
        int64_t sum = 0;
        for (int32_t level = 0; level < top; ++level) sum += price(level);
        return sum;
    };
    // The totals pin the whole charged part of a table: a change to a single price in it shifts
    // the sum, even where the lookup test has no row for that level.
    EXPECT_EQ(run(19, [](int32_t l) { return BuildUpdateValue::GetPlayerPrice(l, "StackMax"); }), 9370);
    EXPECT_EQ(run(19, [](int32_t l) { return BuildUpdateValue::GetPlayerPrice(l, "SpeedMax"); }), 11240);
    EXPECT_EQ(run(19, [](int32_t l) { return BuildUpdateValue::GetWorkerLvlPrice(l, "Worker1Lvl"); }), 11900);
    // The refinery's run is shorter, 9 purchases against 19, so only its prices at 0 to 8 count
    // here although its lists go on past that.
    EXPECT_EQ(run(9, [](int32_t l) { return BuildUpdateValue::GetFactoryDiamondPrice(l, "FactoryDiamondMaxOre"); }),
              8970);
    EXPECT_EQ(run(9, [](int32_t l) { return BuildUpdateValue::GetFactoryDiamondPrice(l, "FactoryDiamondSpeed"); }),
              6560);
    // Values are read at the index the run ends on, one past the last price charged: 19 purchases
    // starting from index 0 lead to index 19.
    EXPECT_EQ(BuildUpdateValue::listPlayerMaxStack[19], 30);
    EXPECT_FLOAT_EQ(BuildUpdateValue::listPlayerMaxSpeed[19], 10.0f);
    EXPECT_EQ(BuildUpdateValue::GetWorkerStack(19), 24);
    EXPECT_FLOAT_EQ(BuildUpdateValue::GetWorkerSpeed(19), 10.0f);
    EXPECT_FLOAT_EQ(BuildUpdateValue::GetFactoryDiamondValueUpdate(9, "FactoryDiamondMaxOre"), 11.0f);
    EXPECT_FLOAT_EQ(BuildUpdateValue::GetFactoryDiamondValueUpdate(9, "FactoryDiamondSpeed"), 5.5f);
    // Hiring the second worker is a single price outside the level tables, so it is checked by
    // itself and belongs to none of the sums above.
    EXPECT_EQ(BuildUpdateValue::priceHiringWorker2, 750);
}

// These are relations between entries rather than fixed numbers, so they cover the whole length of
// each list, including the part beyond the stations' limits.
TEST(BuildUpdateValue, TheTablesKeepTheirShape) {
    // The capacity list is the whole numbers 2 to 24; both speed lists are the same and always rise.
    for (size_t i = 0; i < BuildUpdateValue::listFactoryDiamondMaxOre.size(); ++i)
        EXPECT_EQ(BuildUpdateValue::listFactoryDiamondMaxOre[i], static_cast<float>(i + 2)) << i;
    // The player's and the workers' speeds are two separate lists that must stay equal entry by
    // entry; a change to one has to be made in the other too.
    EXPECT_EQ(BuildUpdateValue::listPlayerMaxSpeed, BuildUpdateValue::listWorkerMaxSpeed);
    // Starting at 1 gives every entry a predecessor to be compared with.
    for (size_t i = 1; i < BuildUpdateValue::listWorkerMaxSpeed.size(); ++i) {
        // The rise is strict, so two equal neighbours fail as well: each level has to bring some
        // speed.
        EXPECT_GT(BuildUpdateValue::listWorkerMaxSpeed[i], BuildUpdateValue::listWorkerMaxSpeed[i - 1]) << i;
        // The list steps from 7.8 at index 9 to 8.2 at index 10. Filling in the seemingly absent 8
        // would move every later level by one place.
        EXPECT_NE(BuildUpdateValue::listWorkerMaxSpeed[i], 8.0f) << i;
    }
    // The refinery gets faster with every level.
    for (size_t i = 1; i < BuildUpdateValue::listFactoryDiamondSpeed.size(); ++i)
        EXPECT_LT(BuildUpdateValue::listFactoryDiamondSpeed[i], BuildUpdateValue::listFactoryDiamondSpeed[i - 1]);
}

// A level out of range is clamped, but an unknown tag throws, since there is no nearest table to
// fall back on.
TEST(BuildUpdateValue, ATagThatPicksNoTableIsRefused) {
    // Most of these are near misses: wrong case, a trailing space, a cut-off name, a worker number
    // without a table. Matching must therefore be exact, not by prefix and not ignoring case.
    for (const std::string tag : {"", "stackmax", "StackMax ", "Worker1", "Worker3Lvl", "FactoryDiamond",
                                  "FactoryDiamondOutput", "Car"}) {
        // The quotes make the empty tag and the trailing space visible in a failure message.
        SCOPED_TRACE("'" + tag + "'");
        // Level 0 is valid in every table, so a throw here can only come from the tag.
        EXPECT_THROW(BuildUpdateValue::GetPlayerPrice(0, tag), std::invalid_argument);
        EXPECT_THROW(BuildUpdateValue::GetWorkerLvlPrice(0, tag), std::invalid_argument);
        EXPECT_THROW(BuildUpdateValue::GetFactoryDiamondPrice(0, tag), std::invalid_argument);
        // The refinery has separate lookups for prices and values, and each must check the tag for
        // itself.
        EXPECT_THROW(BuildUpdateValue::GetFactoryDiamondValueUpdate(0, tag), std::invalid_argument);
    }
    // Each lookup takes only its own tags.
    EXPECT_THROW(BuildUpdateValue::GetPlayerPrice(0, "Worker1Lvl"), std::invalid_argument);
    // StackMax is a good tag for the player's prices, which shows that the lookups do not share
    // one common list of tags.
    EXPECT_THROW(BuildUpdateValue::GetWorkerLvlPrice(0, "StackMax"), std::invalid_argument);
    EXPECT_THROW(BuildUpdateValue::GetFactoryDiamondPrice(0, "SpeedMax"), std::invalid_argument);
}

} // namespace
