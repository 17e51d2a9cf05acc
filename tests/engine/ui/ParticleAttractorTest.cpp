// Coins that fly from a point to a counter and are heard arriving, one by one.
#include "support/UiScene.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/ParticleAttractor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;

class ParticleAttractorTest : public ui_testing::UiFixture {
protected:
    // The emitter sits on a layer as large as the canvas, with the start box under it and the
    // counter beside it. Only the counter's and the start box's RectTransforms are handed over, so
    // particles cross between different parents.
    void SetUp() override {
        LoadScene(0, "coins", [&](engine::Scene&) {
            engine::Canvas* canvas = ui_testing::MakeCanvas("hud");
            GameObject* counter = ui_testing::Box("counter", canvas->transform(), {40, 1700, 200, 100});
            layer = ui_testing::Box("layer", canvas->transform(), {0, 0, 1080, 1920});
            GameObject* from = ui_testing::Box("from", layer->transform(), {500, 900, 80, 80});
            attractor = layer->AddComponent<engine::ParticleAttractor>();
            attractor->target = counter->GetComponent<engine::RectTransform>();
            attractor->emitFrom = from->GetComponent<engine::RectTransform>();
        });
        // Tests that count with their own listener must remove this one first, or arrived goes up
        // as well.
        attractor->onParticleArrived.AddListener([this] { ++arrived; });
    }

    GameObject* layer = nullptr;
    engine::ParticleAttractor* attractor = nullptr;
    int arrived = 0;
};

TEST_F(ParticleAttractorTest, EveryParticleArrivesOnceAtTheTargetsMiddle) {
    attractor->Emit(14);
    EXPECT_EQ(attractor->particlesInFlight(), 14);
    // Copied before any frame runs: the middle of the start box, (500 + 40, 900 + 40).
    const engine::Vector2 start = attractor->particles().front().position;
    EXPECT_NEAR(start.x, 540.0f, 0.01f);
    EXPECT_NEAR(start.y, 940.0f, 0.01f);

    Frames(10);
    EXPECT_EQ(arrived, 0) << "a particle takes its flight time";
    // Flying particles have left their start and head for the counter, in the upper left.
    bool moved = false;
    // A particle with wait left has not departed yet, so only those past it can show movement.
    for (const auto& f : attractor->particles())
        if (f.wait <= 0.0f && std::abs(f.position.x - start.x) + std::abs(f.position.y - start.y) > 1.0f) moved = true;
    EXPECT_TRUE(moved);

    int lastCount = 0;
    // The limit of 120 frames keeps a particle that never arrives from hanging the test.
    for (int i = 0; i < 120 && attractor->particlesInFlight() > 0; ++i) {
        Frames(1);
        EXPECT_EQ(arrived + attractor->particlesInFlight(), 14) << "each arrival is heard exactly once";
        EXPECT_GE(arrived, lastCount);
        lastCount = arrived;
    }
    EXPECT_EQ(arrived, 14);
    EXPECT_EQ(attractor->particlesInFlight(), 0);
    Frames(60);
    EXPECT_EQ(arrived, 14);
}

TEST_F(ParticleAttractorTest, ABurstTakesNoLongerThanItsSpreadAndFlightWhateverItsSize) {
    attractor->Emit(100);
    // maxSpread 0.8 s for the departures, then at most 0.95 s of flight.
    Seconds(1.8);
    EXPECT_EQ(arrived, 100);
}

TEST_F(ParticleAttractorTest, ParticlesInFlightWhenTheEmitterIsDisabledArriveAtNoListener) {
    attractor->Emit(10);
    Frames(20);
    // Some particles may have landed by now, so the final check compares with this count, not with
    // zero.
    const int before = arrived;
    EXPECT_GT(attractor->particlesInFlight(), 0);
    layer->SetActive(false);
    EXPECT_EQ(attractor->particlesInFlight(), 0);
    // Enabling the layer again must not bring the dropped particles back.
    layer->SetActive(true);
    Seconds(2.0);
    EXPECT_EQ(arrived, before);
}

TEST_F(ParticleAttractorTest, RemovedListenersHearNothingAndANewOneHearsTheRest) {
    attractor->Emit(6);
    // The listeners are swapped after the emission, so an arrival must call those registered when
    // it happens.
    attractor->onParticleArrived.RemoveAllListeners();
    int second = 0;
    attractor->onParticleArrived.AddListener([&] { ++second; });
    Seconds(2.0);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(second, 6);
}

TEST_F(ParticleAttractorTest, APausedGameHoldsTheCoinsUnlessTheyFlyOnRealTime) {
    attractor->Emit(3);
    engine::Time::SetTimeScale(0.0f);
    Seconds(3.0);
    EXPECT_EQ(arrived, 0);
    // Switched on in mid-flight, this must release the three particles already waiting.
    attractor->ignoreTimeScale = true;
    Seconds(2.0);
    EXPECT_EQ(arrived, 3);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ParticleAttractorTest, AListenerThatEmitsAgainStartsANewFlight) {
    attractor->onParticleArrived.RemoveAllListeners();
    int heard = 0;
    attractor->onParticleArrived.AddListener([&] {
        // Emitting from inside the arrival callback must work while the particles are being
        // processed. Only the first arrival does it, so the total is 1 + 2 = 3.
        if (++heard == 1) attractor->Emit(2);
    });
    attractor->Emit(1);
    Seconds(3.0);
    EXPECT_EQ(heard, 3);
    // Zero and negative counts emit nothing.
    attractor->Emit(0);
    attractor->Emit(-4);
    EXPECT_EQ(attractor->particlesInFlight(), 0);
}

} // namespace
