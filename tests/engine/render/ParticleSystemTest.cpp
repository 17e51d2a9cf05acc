// Particle effects driven by a headless engine: emission over frames, bursts, lives, gravity, looks over
// life, world and local space, pausing, stopping, one-shot effects, the cap, destroyed and hidden emitters,
// and reproducible dust that leaves the game's random sequence alone.
#include "support/EngineFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace engine;

namespace {

// One step of the headless engine, in seconds. The tests count time in such frames, so Frames(30)
// is half a second of game time.
constexpr float kFrame = 1.0f / 60.0f;

// Emitters here live in the fixture's engine. Tests that loop over cases call RestartEngine before
// making an emitter, and no test uses an emitter pointer from before a restart.
class Particles : public testing_support::EngineFixture {
protected:
    // An emitter whose particles all leave at exactly startSpeed (no jitter) unless a test says otherwise.
    static ParticleSystem* MakeEmitter(Vector3 at = {0, 0, 0}, const char* name = "fx") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        // With jitter left on, tests that compare velocities with exact headings would see a
        // different speed for each particle.
        ps->startSpeedRange = 0.0f;
        return ps;
    }
    // Gives tests the system itself, to read its list of running emitters or to call Advance with
    // a step that Frames would not produce.
    ParticleSimulation& simulation() { return engine().GetSystem<ParticleSimulation>(); }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares exactly, without tolerance, because its users ask whether nothing changed or whether
// two runs agree bit for bit. A NaN in a compared field makes even a particle and its own copy
// differ, so NaN damage shows up as a mismatch.
bool Same(const Particle& a, const Particle& b) {
    return a.position == b.position && a.velocity == b.velocity && a.age == b.age &&
           a.lifetime == b.lifetime && a.size == b.size && a.rotation == b.rotation &&
           a.angularVelocity == b.angularVelocity && a.color == b.color;
}

bool SameList(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    // Must come before the loop, which indexes b by the size of a.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}

// At 7 a second a frame owes about 0.117 of a particle, so the first is due on frame 9 (7 * 9 / 60
// = 1.05). An emitter that dropped the remainder after each frame would emit nothing at this rate.
TEST_F(Particles, EmissionRateCarriesTheFractionFromFrameToFrame) {
    struct Case {
        float rate;
        int frames;
        int total;
    };
    // Not all totals come out whole: 0.5 a second over 150 frames owes 1.25 and shows 1, and 100 a
    // second over 7 frames owes 11.67 and shows 11.
    const Case cases[] = {{30, 60, 30}, {7, 60, 7}, {45, 20, 15}, {0.5f, 150, 1}, {100, 7, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << "/s over " << c.frames << " frames");
        RestartEngine();
        ParticleSystem* ps = MakeEmitter();
        ps->emissionRate = c.rate;
        // The longest case runs 2.5 s, so nothing dies and the live count equals the number
        // emitted. The raised cap likewise keeps out of the way.
        ps->lifetime = 100.0f;
        ps->maxParticles = 1000;
        ps->Play();
        for (int k = 1; k <= c.frames; ++k) {
            Frames(1);
            // Every frame holds the whole particles owed so far, no more, no fewer.
            ASSERT_EQ(ps->particleCount(), static_cast<int>(std::floor(c.rate * k / 60.0 + 1e-9))) << k;
        }
        EXPECT_EQ(ps->particleCount(), c.total);
        EXPECT_EQ(ps->emittedCount(), 0) << "emission by rate is not counted as a burst";
    }
}

// No frame runs between Emit and the checks, so the particles must exist as soon as the call
// returns, at age zero and in the start colour.
TEST_F(Particles, BurstsAppearAtOnceOnTheEmitter) {
    for (int count : {0, 1, 17, 200}) {
        SCOPED_TRACE(count);
        RestartEngine();
        ParticleSystem* ps = MakeEmitter({2, -3, 0});
        ps->Emit(count);
        ps->Emit(count);
        // 200 is the cap of an emitter whose maxParticles was left alone. Two bursts of 200 leave
        // 200 alive, while emittedCount holds the 400 asked for.
        EXPECT_EQ(ps->particleCount(), 2 * count < 200 ? 2 * count : 200);
        EXPECT_EQ(ps->emittedCount(), 2 * count);
        for (const Particle& p : ps->particles()) {
            ExpectNear(p.position, {2, -3, 0});
            EXPECT_EQ(p.age, 0.0f);
            EXPECT_EQ(p.color, ps->startColor);
        }
    }
    ParticleSystem* ps = MakeEmitter();
    // A negative count is refused with a log message and changes neither count, whereas the zero
    // in the loop above is a valid burst of nothing.
    ps->Emit(-3);
    EXPECT_TRUE(Logged("cannot emit -3"));
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->emittedCount(), 0);
    ps->Emit(5);
    // Clear drops the live particles and also sets the burst count back to zero.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->emittedCount(), 0);
}

TEST_F(Particles, ABurstInAPrefabAppearsWhereThePrefabIsPlaced) {
    GameObject* fx = Instantiate(
        [] {
            auto* go = GameObject::Create("FxExplode");
            // The burst is asked for inside the factory, before Instantiate has put the object at
            // its place. Particles fixed at the position of that moment would be left at the
            // factory's spot instead of at (3, -4, 0).
            go->AddComponent<ParticleSystem>()->Emit(12);
            return go;
        },
        Vector3(3, -4, 0), EulerZ(0));
    auto* ps = fx->GetComponent<ParticleSystem>();
    ASSERT_EQ(ps->particleCount(), 12);
    for (const Particle& p : ps->particles())
        ExpectNear(p.position, {3, -4, 0});
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirOwnLifetime) {
    ParticleSystem* ps = MakeEmitter();
    ps->lifetime = 1.0f;
    // Lifetimes spread to either side of 1 s, from 0.75 to 1.25. The three checks below fall
    // before the shortest life (0.7 s), among the lives (1.0 s) and after the longest (1.3 s).
    ps->lifetimeRange = 0.25f;
    ps->Emit(100);
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 0.75f);
        EXPECT_LE(p.lifetime, 1.25f);
    }
    Frames(42); // 0.7 s
    EXPECT_EQ(ps->particleCount(), 100);
    EXPECT_NEAR(ps->particles()[0].age, 0.7f, 1e-4);
    Frames(18); // 1.0 s: some lives are over, not all
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), 100);
    for (const Particle& p : ps->particles())
        EXPECT_LT(p.age, p.lifetime);
    Frames(18); // 1.3 s
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, GravityIsTheModifierTimesThePhysicsWorldsGravity) {
    struct Case {
        Vector2 gravity;
        float modifier;
    };
    // The third case has both axes and a negative modifier: (4, 2) times -0.5 pulls by (-2, -1),
    // so after half a second the velocity is (-1, -0.5) and the particle has moved about (-0.25,
    // -0.125).
    const Case cases[] = {{{0, -9.81f}, 1}, {{0, -9.81f}, 0.3f}, {{4, 2}, -0.5f}, {{0, -9.81f}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gravity.x << "," << c.gravity.y << " x " << c.modifier);
        RestartEngine();
        Physics2D::SetGravity(c.gravity);
        ParticleSystem* ps = MakeEmitter({1, 1, 0});
        // Starting at rest leaves gravity as the only source of velocity and movement.
        ps->startSpeed = 0.0f;
        ps->gravityModifier = c.modifier;
        ps->lifetime = 10.0f;
        ps->Emit(1);
        Frames(30);
        const Vector3 pull(c.gravity * c.modifier, 0.0f);
        const Particle& p = ps->particles().at(0);
        ExpectNear(p.velocity, pull * 0.5f);
        // Half a second of free fall: a t^2 / 2, within a step's worth of integration error.
        const Vector3 fallen = p.position - Vector3(1, 1, 0);
        // Half a second squared, halved, is 0.125. Summing 30 separate steps misses that by about
        // one part in 30, or 3.3 percent, which the 5 percent tolerance admits; the small constant
        // covers axes where the expected fall is zero.
        const Vector3 expected = pull * 0.125f;
        EXPECT_NEAR(fallen.x, expected.x, 0.05f * std::abs(expected.x) + 1e-5f);
        EXPECT_NEAR(fallen.y, expected.y, 0.05f * std::abs(expected.y) + 1e-5f);
    }
}

TEST_F(Particles, DirectionTurnsWithTheEmitterAndTheShapeBoundsBirthplaces) {
    struct Case {
        float emitterAngle;
        float direction;
        Vector3 heading;
    };
    // The heading is the emitter's angle plus direction, in degrees counter-clockwise from the x
    // axis. An emitter at -90 with direction 180 therefore fires at 90, straight up.
    const Case cases[] = {{0, 90, {0, 1, 0}},    {0, 0, {1, 0, 0}},     {90, 0, {0, 1, 0}},
                          {180, 90, {0, -1, 0}}, {-90, 180, {0, 1, 0}}, {45, 45, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.emitterAngle << " + " << c.direction);
        RestartEngine();
        ParticleSystem* ps = MakeEmitter();
        ps->transform()->SetEulerZ(c.emitterAngle);
        ps->direction = c.direction;
        // With no spread the heading is not random, so all three particles can be compared with
        // one vector.
        ps->spread = 0.0f;
        ps->startSpeed = 2.0f;
        ps->Emit(3);
        for (const Particle& p : ps->particles())
            ExpectNear(p.velocity, c.heading * 2.0f);
    }

    // A 60-degree cone up, from anywhere within half a unit of the emitter.
    ParticleSystem* cone = MakeEmitter({5, 5, 0});
    // Spread is the full width of the cone: 60 degrees round straight up gives headings from 60 to
    // 120, 30 to either side.
    cone->spread = 60.0f;
    cone->emitterShapeRadius = 0.5f;
    cone->Emit(200);
    int quadrants[4] = {};
    float farthest = 0.0f;
    for (const Particle& p : cone->particles()) {
        const float angle = std::atan2(p.velocity.y, p.velocity.x) * 57.29578f;
        EXPECT_GE(angle, 60.0f - 1e-3f);
        EXPECT_LE(angle, 120.0f + 1e-3f);
        const Vector3 offset = p.position - Vector3(5, 5, 0);
        EXPECT_LE(glm::length(offset), 0.5f + 1e-5f);
        farthest = std::max(farthest, glm::length(offset));
        // Bit 0 is set right of the emitter and bit 1 above it, so a birth up and to the left
        // counts in slot 2. An even scatter of 200 puts about 50 in each slot, well over the 20
        // demanded below.
        ++quadrants[(offset.x > 0 ? 1 : 0) + (offset.y > 0 ? 2 : 0)];
    }
    for (int q : quadrants)
        EXPECT_GT(q, 20) << "births fill the circle all round";
    EXPECT_GT(farthest, 0.4f) << "and out to its rim";
}

TEST_F(Particles, ColourAndSizeBlendOverLife) {
    const Color start{1.0f, 0.5f, 0.25f, 0.8f};
    struct Case {
        // When unset, the particle keeps its start colour and only its alpha runs down to zero, so
        // 0.8 is 0.4 at mid-life.
        std::optional<Color> endColor;
        // A factor on startSize, not a size in units. With 3, the factor at mid-life is 2 and the
        // size 0.4 * 2 = 0.8; with 0 it is 0.5 and the size 0.2.
        float endSize;
        Color midColor;
        float midSize;
    };
    const Case cases[] = {
        {std::nullopt, 1.0f, {1.0f, 0.5f, 0.25f, 0.4f}, 0.4f},                    // fades out, keeps its size
        {Color{0.0f, 0.0f, 1.0f, 1.0f}, 3.0f, {0.5f, 0.25f, 0.625f, 0.9f}, 0.8f}, // to blue, growing
        {start, 0.0f, start, 0.2f},                                               // steady colour, shrinking
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endSize);
        RestartEngine();
        ParticleSystem* ps = MakeEmitter();
        ps->startColor = start;
        ps->endColor = c.endColor;
        ps->startSize = 0.4f;
        ps->endSize = c.endSize;
        ps->lifetime = 1.0f;
        ps->Emit(1);
        // Half of the one-second life, where the blend is the plain average of start and end.
        Frames(30);
        const Particle& p = ps->particles().at(0);
        EXPECT_NEAR(p.color.r, c.midColor.r, 1e-3);
        EXPECT_NEAR(p.color.g, c.midColor.g, 1e-3);
        EXPECT_NEAR(p.color.b, c.midColor.b, 1e-3);
        EXPECT_NEAR(p.color.a, c.midColor.a, 1e-3);
        EXPECT_NEAR(p.size, c.midSize, 1e-3);
    }
}

TEST_F(Particles, WorldSpaceParticlesStayBehindLocalOnesRideAlong) {
    struct Case {
        bool worldSpace;
        Vector3 move;
        float turn;
    };
    const Case cases[] = {{true, {5, 0, 0}, 0},
                          {true, {0, -3, 0}, 90},
                          {false, {5, 0, 0}, 0},
                          {false, {0, 0, 0}, 90},
                          {false, {-2, 1, 0}, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.worldSpace ? "world" : "local") << " turn " << c.turn);
        RestartEngine();
        const Vector3 at{1, 2, 0};
        ParticleSystem* ps = MakeEmitter(at);
        ps->simulateInWorldSpace = c.worldSpace;
        ps->direction = 0.0f;
        ps->spread = 0.0f;
        ps->startSpeed = 1.0f;
        ps->lifetime = 10.0f;
        ps->Emit(1);
        Frames(30);
        // Taken by value, since the next frame changes the emitter's particles and the old state
        // is needed for the comparison.
        const Particle before = ps->particles().at(0);
        ps->transform()->SetPosition(at + c.move);
        ps->transform()->SetEulerZ(c.turn);
        Frames(1);
        const Particle& after = ps->particles().at(0);
        if (c.worldSpace) {
            // The emitter's move and turn must leave no trace: the particle only drifts on by one
            // frame at its old velocity.
            ExpectNear(after.position, before.position + before.velocity * kFrame);
            ExpectNear(after.velocity, before.velocity);
        } else {
            const float rad = glm::radians(c.turn);
            // Turns a vector about the z axis, as the emitter's own turn does to everything it
            // carries.
            auto turned = [&](Vector3 v) {
                return Vector3(std::cos(rad) * v.x - std::sin(rad) * v.y,
                               std::sin(rad) * v.x + std::cos(rad) * v.y, v.z);
            };
            const Vector3 velocity = turned(before.velocity);
            ExpectNear(after.velocity, velocity);
            // The offset from the old emitter position is turned, hung on the new position, and
            // one frame of movement along the turned heading is added. In the last case an offset
            // of (0.5, 0) from (1, 2) becomes (-0.5, 0) from (-1, 3), and the step takes it a
            // further 1/60 to the left.
            ExpectNear(after.position, at + c.move + turned(before.position - at) + velocity * kFrame);
        }
    }
}

TEST_F(Particles, TimeScaleZeroFreezesParticlesAndEmission) {
    ParticleSystem* ps = MakeEmitter();
    ps->emissionRate = 30.0f;
    ps->gravityModifier = 1.0f;
    ps->Play();
    Frames(20);
    // A copy, so that it keeps the state of this moment while the emitter's own list goes on
    // changing.
    const std::vector<Particle> frozen = ps->particles();
    ASSERT_FALSE(frozen.empty());
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_TRUE(SameList(ps->particles(), frozen));
    Time::SetTimeScale(1.0f);
    // One frame is enough to tell, since the ages alone move on. This shows that the freeze ends
    // with the time scale and that the comparison above can fail.
    Frames(1);
    EXPECT_FALSE(SameList(ps->particles(), frozen));
}

// A step that is no length of time leaves the effects as they were, and an endless emission rate fills
// the cap: neither leaves a NaN behind that would stop the emitter for good.
TEST_F(Particles, StepsAndRatesWithoutABoundLeaveTheEffectWorking) {
    ParticleSystem* ps = MakeEmitter();
    ps->emissionRate = 30.0f;
    ps->lifetime = 10.0f;
    ps->Play();
    Frames(20);
    const std::vector<Particle> before = ps->particles();
    ASSERT_FALSE(before.empty());
    for (float dt : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::quiet_NaN(), 0.0f, -1.0f}) {
        // Called directly, past the engine's frame loop, to hand the simulation steps that are
        // infinite, NaN, zero or negative.
        simulation().Advance(dt);
        EXPECT_TRUE(SameList(ps->particles(), before)) << dt;
    }
    Frames(2);
    // At 30 a second two frames owe exactly one particle. Time added by a bad step would show as
    // extra particles, and a NaN carry would yield none.
    EXPECT_EQ(ps->particleCount(), static_cast<int>(before.size()) + 1) << "emission goes on at its rate";

    ParticleSystem* flood = MakeEmitter({0, 0, 0}, "flood");
    flood->maxParticles = 50;
    flood->emissionRate = std::numeric_limits<float>::infinity();
    // About three frames of life, so particles die several times within the ten frames and the
    // emitter has to refill to 50 by the end of the same frame.
    flood->lifetime = 0.05f;
    flood->Play();
    for (int k = 0; k < 10; ++k) {
        Frames(1);
        ASSERT_EQ(flood->particleCount(), 50) << "frame " << k;
        for (const Particle& p : flood->particles())
            ASSERT_TRUE(std::isfinite(p.age) && std::isfinite(p.position.x)) << "frame " << k;
    }
}

TEST_F(Particles, StopEndsEmissionWhileLiveParticlesFinish) {
    ParticleSystem* ps = MakeEmitter();
    ps->emissionRate = 30.0f;
    ps->lifetime = 0.5f;
    ps->Play();
    Frames(60);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int last = ps->particleCount();
    // 30 a second with half a second to live keeps about 15 alive; 14 allows for one that is just
    // at the end of its life.
    EXPECT_GE(last, 14);
    // The youngest particle was born on the last frame before Stop. After 29 frames it is 29/60 s
    // old and still alive; two frames later it is past its 0.5 s.
    for (int k = 0; k < 29; ++k) {
        Frames(1);
        EXPECT_LE(ps->particleCount(), last);
        last = ps->particleCount();
    }
    EXPECT_GT(ps->particleCount(), 0) << "the youngest still has a frame or two";
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 1) << "playing again starts with no carry-over";
}

TEST_F(Particles, AOneShotEffectEmitsForItsDurationAndThenStopsByItself) {
    ParticleSystem* ps = MakeEmitter();
    ps->emissionRate = 100.0f;
    ps->duration = 0.25f;
    // The whole test lasts 50 frames, about 0.83 s, so no particle dies in it and the live count
    // adds up both plays: 25, then 50.
    ps->lifetime = 1.0f;
    ps->Play();
    Frames(14);
    EXPECT_TRUE(ps->isPlaying());
    // Fourteen frames are about 0.233 s of the 0.25 s. Had this call started the duration over,
    // the effect would still be playing after the next frame.
    ps->Play(); // already playing: the play goes on, it does not start over
    Frames(1);
    EXPECT_FALSE(ps->isPlaying()) << "0.25 s after the first Play";
    EXPECT_EQ(ps->particleCount(), 25);
    Frames(20);
    EXPECT_EQ(ps->particleCount(), 25) << "no emission after the end; the particles live on";
    ps->Play();
    Frames(15);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 50) << "a new play lasts the whole duration again";
}

TEST_F(Particles, MaxParticlesDropsWhatDoesNotFit) {
    ParticleSystem* ps = MakeEmitter();
    ps->maxParticles = 10;
    ps->lifetime = 0.25f;
    ps->Emit(25);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_EQ(ps->emittedCount(), 25);
    // Ten a frame, enough to fill the cap from empty in a single frame. Lives of 15 frames mean
    // that the room is freed and taken again several times during the loop.
    ps->emissionRate = 600.0f;
    ps->Play();
    for (int k = 0; k < 60; ++k) {
        Frames(1);
        ASSERT_LE(ps->particleCount(), 10);
    }
    EXPECT_EQ(ps->particleCount(), 10) << "room freed by dying particles is filled again";
}

TEST_F(Particles, HiddenEmittersNeitherEmitNorAdvanceAndComeBackWithoutABacklog) {
    enum class Hide { Component, Object, Parent };
    for (Hide hide : {Hide::Component, Hide::Object, Hide::Parent}) {
        SCOPED_TRACE(static_cast<int>(hide));
        RestartEngine();
        GameObject* parent = GameObject::Create("tool");
        ParticleSystem* ps = MakeEmitter();
        // Puts the emitter under an object that can be switched off in its place, so the Parent
        // case hides it without touching the emitter or its own object.
        ps->transform()->SetParent(parent->transform());
        ps->emissionRate = 30.0f;
        ps->Play();
        Frames(30);
        ASSERT_GT(ps->particleCount(), 0);
        auto show = [&](bool on) {
            if (hide == Hide::Component) ps->SetEnabled(on);
            if (hide == Hide::Object) ps->gameObject()->SetActive(on);
            if (hide == Hide::Parent) parent->SetActive(on);
        };
        show(false);
        // Checked before a frame has run: hiding drops the live particles at once and takes the
        // emitter off the running list.
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_TRUE(simulation().running().empty());
        Frames(120);
        EXPECT_EQ(ps->particleCount(), 0);
        show(true);
        // Being hidden does not end the play, so emission resumes without another call to Play.
        // The 120 hidden frames would have owed 60 particles; the two after them give just one.
        EXPECT_TRUE(ps->isPlaying());
        Frames(2);
        EXPECT_EQ(ps->particleCount(), 1);
    }
}

TEST_F(Particles, DestroyedEmittersLeaveTheSimulation) {
    GameObject* rig = GameObject::Create("rig");
    ParticleSystem* a = MakeEmitter({}, "a");
    a->transform()->SetParent(rig->transform());
    ParticleSystem* b = MakeEmitter({}, "b");
    ParticleSystem* c = MakeEmitter({}, "c");
    for (ParticleSystem* ps : {a, b, c}) {
        ps->emissionRate = 60.0f;
        ps->Play();
    }
    // The list follows the order in which the emitters were made and played, and the comparison
    // depends on that order.
    ASSERT_EQ(simulation().running(), (std::vector<ParticleSystem*>{a, b, c}));
    Frames(10);
    Destroy(rig); // with its child emitter
    Destroy(c);   // just the component
    // The destroyed emitters are looked for only after a frame has passed. Their pointers are not
    // used again.
    Frames(1);
    EXPECT_EQ(simulation().running(), std::vector<ParticleSystem*>{b});
    const int before = b->particleCount();
    Frames(10);
    // At 60 a second the survivor gains one particle a frame. Any other number would mean that
    // removing its neighbours made the simulation skip it or step it twice.
    EXPECT_EQ(b->particleCount(), before + 10);
}

TEST_F(Particles, SameSetupSameDustAndTheGamesRandomIsUntouched) {
    // Builds the same scene from a fresh engine and the same seed, and returns the particles along
    // with the next four numbers of the game's generator. Both are copies, because the second run
    // restarts the engine.
    auto run = [this] {
        RestartEngine();
        Random::InitState(2024);
        std::vector<std::vector<Particle>> out;
        std::vector<ParticleSystem*> emitters;
        for (int i = 0; i < 2; ++i) {
            // The two emitters differ only in position. The velocities compared at the end do not
            // depend on position, so they can differ only if the emitters draw different random
            // numbers.
            ParticleSystem* ps = MakeEmitter({static_cast<float>(i), 0, 0});
            ps->startSpeedRange = 0.5f;
            ps->lifetimeRange = 0.3f;
            ps->startSizeRange = 0.05f;
            ps->emitterShapeRadius = 0.2f;
            ps->angularVelocityRange = 90.0f;
            ps->gravityModifier = 0.3f;
            ps->emissionRate = 40.0f;
            ps->Play();
            ps->Emit(20);
            emitters.push_back(ps);
        }
        Frames(45);
        for (ParticleSystem* ps : emitters)
            out.push_back(ps->particles());
        std::vector<float> game;
        for (int i = 0; i < 4; ++i)
            game.push_back(Random::value());
        return std::make_pair(out, game);
    };
    const auto [first, gameFirst] = run();
    const auto [second, gameSecond] = run();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(SameList(first[0], second[0]));
    EXPECT_TRUE(SameList(first[1], second[1]));
    EXPECT_NE(first[0][0].velocity, first[1][0].velocity) << "each emitter has a sequence of its own";

    // Seeds the generator again and draws with no dust in between. The numbers match those drawn
    // after 45 frames of effects only if the particles took none from this sequence.
    Random::InitState(2024);
    for (float drawn : gameFirst)
        EXPECT_EQ(drawn, Random::value()) << "the dust drew from the game's generator";
    EXPECT_EQ(gameFirst, gameSecond);
}

} // namespace
