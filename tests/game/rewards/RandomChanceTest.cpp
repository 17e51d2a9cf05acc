// The weighted draw: its exact ends and zero weights, and the shares of the fortune wheel's sectors over
// many seeded draws.
#include "game/rewards/RandomChance.h"
#include "engine/core/Random.h"
#include "game/rewards/FortuneController.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

namespace {

using game::RandomChance;

// Checks the weighted draw in the two ways it can be called. Given a unit number, Get has one
// exact answer, so the cases name the expected index. Without one it takes its numbers from the
// engine's generator, so those tests set a seed first and count the results of many draws. The
// wheel's own weights serve both kinds, so a change to that table also upsets the worked numbers
// below.
const std::array<float, 8> kWheel = game::FortuneController::kAccumulate;

TEST(RandomChance, TheWalkPicksTheWeightTheUnitNumberFallsInAndTheLastAtTheTop) {
    struct Case {
        std::vector<float> probs;
        float unit;
        int expected;
    };
    const Case cases[] = {
        {{kWheel.begin(), kWheel.end()}, 0.0f, 0},
        // 1.0 makes r the whole sum, which no weight exceeds: the walk ends on the last index.
        {{kWheel.begin(), kWheel.end()}, 1.0f, 7},
        // 0.5 of 2.05 is 1.025: past 0.05 + 0.1 + 0.3 + 0.2 = 0.65, inside the fifth weight (to 1.05).
        {{kWheel.begin(), kWheel.end()}, 0.5f, 4},
        {{1.0f, 0.0f, 1.0f}, 0.0f, 0},
        {{1.0f, 0.0f, 1.0f}, 0.5f, 2},
        {{1.0f, 0.0f, 1.0f}, 1.0f, 2},
        {{0.0f, 0.0f, 3.0f}, 0.0f, 2},
        {{2.0f}, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " over " << c.probs.size() << " weights");
        EXPECT_EQ(RandomChance::Get(c.probs, c.unit), c.expected);
    }
    EXPECT_EQ(RandomChance::Get(std::vector<float>{}, 0.5f), -1) << "nothing to draw from";
}

TEST(RandomChance, AWeightOfZeroIsNeverDrawn) {
    const std::vector<float> probs{1.0f, 0.0f, 1.0f};
    int seen[3] = {0, 0, 0};
    for (int k = 0; k <= 1000; ++k)
        ++seen[RandomChance::Get(probs, static_cast<float>(k) / 1000.0f)];
    engine::Random::InitState(3);
    for (int k = 0; k < 10000; ++k)
        ++seen[RandomChance::Get(probs)];
    EXPECT_EQ(seen[1], 0);
    // The sweep gives each outer weight about 500 hits and the seeded draws about 5000 more, so
    // 4000 is a loose floor.
    EXPECT_GT(seen[0], 4000);
    EXPECT_GT(seen[2], 4000);
}

TEST(RandomChance, EachSectorOfTheWheelComesUpInItsShareOfTheWeights) {
    const float sum = std::accumulate(kWheel.begin(), kWheel.end(), 0.0f);
    ASSERT_NEAR(sum, 2.05f, 1e-5f);
    for (uint32_t seed : {1u, 20261226u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        constexpr int kDraws = 100000;
        std::array<int, 8> counts{};
        for (int k = 0; k < kDraws; ++k) {
            const int i = RandomChance::Get(kWheel);
            // Asserted before counting, because an index outside 0 to 7 would write past the
            // array.
            ASSERT_GE(i, 0);
            ASSERT_LT(i, 8);
            ++counts[static_cast<size_t>(i)];
        }
        // The weights do not add up to 1, so each is divided by their sum: 0.05 of 2.05 is 2.4
        // percent. Over 100000 draws a share's standard deviation is at most 0.16 points, so a
        // tolerance of 0.5 is about three of them.
        for (size_t i = 0; i < 8; ++i)
            EXPECT_NEAR(100.0 * counts[i] / kDraws, 100.0 * kWheel[i] / sum, 0.5) << "sector " << i;
    }
}

} // namespace
