// A/B samples: drawn once per install from the hub's device key, forced by the configuration, and each
// answer kept for the run.
#include "support/GameFixture.h"

#include "engine/store/PlayerPrefs.h"
#include "game/services/ABTestingManager.h"
#include "game/services/BrenmoorManager.h"
#include "game/services/ServicesConfig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using game::ABTestingManager;
using game::BrenmoorManager;
using game::ServicesConfig;

// Checks where a run's sample comes from and how questions about it are answered. The tests start
// runs with different configurations and compare the manager's sample with what AssignSample gives
// for the hub's device key. The accessor goes through the hub at each call, so it also finds the
// right manager after NewRun. AssignSample needs no run, so its spread is tested without the
// fixture.
class ABTestingManagerTest : public testing_support::GameFixture {
protected:
    static ABTestingManager& ab() { return *BrenmoorManager::instance->abTestingManager; }
};

TEST_F(ABTestingManagerTest, AnAnswerStaysTheSameForTheRunEvenIfTheAssignmentChanges) {
    // A copy, because the manager's own sample is overwritten below.
    const std::string mine = ab().sample;
    ASSERT_FALSE(mine.empty());
    const std::string other = mine == "Achiev1" ? "Achiev2" : "Achiev1";
    EXPECT_TRUE(ab().IsPlayerSample(mine));
    // Both names must be asked before the sample changes: that first question is what fixes their
    // answers for the run.
    EXPECT_FALSE(ab().IsPlayerSample(other));
    ab().sample = other; // as a remote update would
    EXPECT_TRUE(ab().IsPlayerSample(mine));
    EXPECT_FALSE(ab().IsPlayerSample(other));
    // A name first asked after the change is answered from the new assignment.
    ab().sample = "Later";
    EXPECT_TRUE(ab().IsPlayerSample("Later"));
}

TEST_F(ABTestingManagerTest, TheSampleBelongsToTheInstall) {
    const std::string key = BrenmoorManager::instance->DeviceKey();
    const std::string sample = ab().sample;
    EXPECT_EQ(sample, ABTestingManager::AssignSample(key, ServicesConfig().abSamples));
    EXPECT_TRUE(Logged("A/B sample: " + sample));

    NewRun({}); // the next start of the same install
    EXPECT_EQ(BrenmoorManager::instance->DeviceKey(), key);
    EXPECT_EQ(ab().sample, sample);

    engine::PlayerPrefs::SetString(BrenmoorManager::kDeviceKey, ""); // a new install
    ServicesConfig seeded;
    seeded.deviceKeySeed = 7;
    NewRun(seeded);
    const std::string seededKey = BrenmoorManager::instance->DeviceKey();
    EXPECT_NE(seededKey, key);
    // The stored key is overwritten again so that the second seeded run has to make one. If it
    // were kept, it would match without the seed having any part in it.
    engine::PlayerPrefs::SetString(BrenmoorManager::kDeviceKey, "");
    NewRun(seeded);
    EXPECT_EQ(BrenmoorManager::instance->DeviceKey(), seededKey)
        << "a headless run's seed makes the same install";
}

TEST_F(ABTestingManagerTest, AForcedSampleAndNoSamples) {
    ServicesConfig forced;
    forced.abSample = "Achiev2";
    NewRun(forced);
    EXPECT_TRUE(ab().IsPlayerSample("Achiev2"));
    EXPECT_FALSE(ab().IsPlayerSample("Achiev1"));

    ServicesConfig none;
    none.abSamples.clear();
    NewRun(none);
    EXPECT_EQ(ab().sample, "");
    EXPECT_FALSE(ab().IsPlayerSample(""));
    EXPECT_FALSE(ab().IsPlayerSample("Achiev1"));
}

TEST(ABTestingSamples, KeysSpreadEvenlyOverTheSamples) {
    const std::vector<std::string> samples = {"Achiev1", "Achiev2", "Control"};
    std::map<std::string, int> counts;
    for (int i = 0; i < 3000; ++i) {
        char key[40];
        // The unsigned product wraps at 32 bits, and as the multiplier is odd the 3000 keys all
        // differ. Each is padded to 32 digits, which with the closing null fits the 40 characters.
        std::snprintf(key, sizeof key, "%032x", i * 2654435761u);
        ++counts[ABTestingManager::AssignSample(key, samples)];
    }
    // The map holds only samples that were drawn, so three entries mean that each came up at least
    // once.
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [sample, n] : counts) {
        // An even share is 3000 / 3 = 1000 keys, and the bounds allow 15 percent either way.
        EXPECT_GT(n, 850) << sample;
        EXPECT_LT(n, 1150) << sample;
    }
    EXPECT_EQ(ABTestingManager::AssignSample("anything", {}), "");
}

} // namespace
