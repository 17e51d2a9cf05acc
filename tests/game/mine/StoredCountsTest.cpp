// The mine's stored counts (money, gems, dynamite sticks, the cart's load) read in the real mine scene from
// a store that may hold any int: each stops at the ends of the range instead of overflowing, a debt stays
// a debt, and a count that cannot be below zero reads as its default with a warning.
#include "support/GameFixture.h"

#include "engine/store/PlayerPrefs.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/BalanceGemController.h"
#include "game/mine/CarController.h"
#include "game/mine/ImprovementsController.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;
using game::BalanceController;
using game::BalanceGemController;
using game::CarController;
using game::ImprovementsController;

class StoredCountsTest : public testing_support::GameFixture {};

TEST_F(StoredCountsTest, StoredCountsStopAtTheEndsOfTheRange) {
    // One row of the table: `stored` goes into the store under `key` before the scene loads, `act`
    // then changes the count, and `held` reads it from the live controller to compare with
    // `expected`.
    struct Case {
        const char* name;
        const char* key;
        int stored;
        std::function<void()> act; // null: only the start reads it
        std::function<int()> held;
        int expected;
        bool warns;
    };
    // These look up `Instance` at each call, not once here: the table is built before a mine scene
    // is entered, and each case enters the scene anew, so a pointer taken now would not be the
    // controller under test.
    auto wallet = [] { return BalanceController::Instance; };
    auto gems = [] { return BalanceGemController::Instance; };
    auto sticks = [] { return ImprovementsController::Instance; };
    auto cart = [] { return CarController::Instance; };
    // The sums are chosen to pass the range by a little or a lot: INT_MAX - 3 plus INT_MAX must
    // give INT_MAX, not wrap. A negative stick or cart count starts from 0, so one sale makes the
    // cart's INT_MIN a 1, while adding INT_MIN sticks to 0 gives exactly INT_MIN.
    const std::vector<Case> cases = {
        {"money at the top earns nothing more", "Balance", INT_MAX, [&] { wallet()->Add(1); },
         [&] { return wallet()->balance; }, INT_MAX, false},
        {"money just under the top reaches it", "Balance", INT_MAX - 3, [&] { wallet()->Add(INT_MAX); },
         [&] { return wallet()->balance; }, INT_MAX, false},
        {"a debt is kept", "Balance", -5, nullptr, [&] { return wallet()->balance; }, -5, false},
        {"the deepest debt stays", "Balance", INT_MIN, [&] { wallet()->SubtractWithoutCheck(1); },
         [&] { return wallet()->balance; }, INT_MIN, false},
        {"paying back from the deepest debt", "Balance", INT_MIN, [&] { wallet()->Add(1); },
         [&] { return wallet()->balance; }, INT_MIN + 1, false},
        {"gems at the top", "BalanceGem", INT_MAX, [&] { gems()->AddGemToBalance(); },
         [&] { return gems()->balanceGem; }, INT_MAX, false},
        {"a gem more", "BalanceGem", 41, [&] { gems()->AddGemToBalance(); },
         [&] { return gems()->balanceGem; }, 42, false},
        {"sticks at the top", "Dynamite", INT_MAX, [&] { sticks()->AddDynamite(5); },
         [&] { return sticks()->countDynamite; }, INT_MAX, false},
        {"sticks given", "Dynamite", 2, [&] { sticks()->AddDynamite(3); },
         [&] { return sticks()->countDynamite; }, 5, false},
        {"sticks below zero", "Dynamite", -3, nullptr, [&] { return sticks()->countDynamite; }, 0, true},
        {"the fewest sticks", "Dynamite", INT_MIN, [&] { sticks()->AddDynamite(INT_MIN); },
         [&] { return sticks()->countDynamite; }, INT_MIN, true},
        {"a cart loaded to the top", "CountOreTruck", INT_MAX, [&] { cart()->Sale("Dirt", nullptr); },
         [&] { return cart()->countOre; }, INT_MAX, false},
        {"a cart load below zero", "CountOreTruck", INT_MIN, [&] { cart()->Sale("Dirt", nullptr); },
         [&] { return cart()->countOre; }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the scene is entered, since the controllers take their counts from the
        // store as they start.
        PlayerPrefs::SetInt(c.key, c.stored);
        // Drops what earlier cases logged, so the count of warnings below belongs to this case
        // alone.
        ClearLog();
        EnterMineScene();
        ASSERT_NE(BalanceController::Instance, nullptr);
        ASSERT_NE(ImprovementsController::Instance, nullptr);
        ASSERT_NE(CarController::Instance, nullptr);
        // Calling an empty std::function throws, so rows with a null act go straight to the check.
        if (c.act) c.act();
        EXPECT_EQ(c.held(), c.expected);
        EXPECT_EQ(CountLogged("below zero"), c.warns ? 1 : 0);
        // The next case may use another key while the scene still reads this one: INT_MIN left
        // under "Dynamite" would add a warning to the full cart's case, which expects none.
        PlayerPrefs::SetInt(c.key, 0);
    }
}

} // namespace
