// The edge cases of the drill's figures, its tools and the mine camera, each on the smallest scene that
// shows them.
#include "support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "game/mine/CameraController.h"
#include "game/mine/DrillController.h"
#include "game/mine/Jackhammer.h"
#include "game/mine/ShovelController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::PlayerPrefs;
using game::DrillController;

// The tests call the controller's methods directly and read back its public figures, so no level,
// field or digging is involved. MakeDrill must run first in a test, since drill is null until its
// scene is built.
class DrillFiguresTest : public testing_support::EngineFixture {
protected:
    // A drill body with its two colliders and buttons, started; nothing under it (gravity off).
    DrillController& MakeDrill() {
        LoadScene(7, "drill", [this](engine::Scene&) {
            GameObject* go = GameObject::Create("Drill");
            auto* body = go->AddComponent<engine::Rigidbody2D>();
            body->SetGravityScale(0.0f);
            go->AddComponent<engine::CircleCollider2D>();
            go->AddComponent<engine::BoxCollider2D>();
            drill = go->AddComponent<DrillController>();
            for (auto* button : {&drill->drillBtn, &drill->vacuumBtn, &drill->jackHammerBtn})
                *button = GameObject::Create("button")->AddComponent<engine::Button>();
        });
        // The frame lets the component start, so that callers see the figures of its starting
        // level and not bare defaults.
        Frames(1);
        return *drill;
    }
    // Not owned: the object belongs to the scene that MakeDrill loaded.
    DrillController* drill = nullptr;
};

// The sizes matter as much as the values: the engine table has one entry more than the steering
// table, so level 38 still finds its spin but no steering. Each size is asserted before the
// indexing, so a shortened table ends the test instead of being read past its end.
TEST(DrillTables, HoldTheGameBalance) {
    const auto engine = DrillController::DrillEngineTable();
    ASSERT_EQ(engine.size(), 39u);
    EXPECT_EQ(engine[0], 2.0f);
    EXPECT_EQ(engine[1], 3.5f);
    EXPECT_EQ(engine[2], 4.0f);
    EXPECT_EQ(engine[34], 20.0f);
    EXPECT_EQ(engine[35], 22.0f);
    EXPECT_EQ(engine[38], 25.0f);

    const auto move = DrillController::MaxSpeedMoveTable();
    ASSERT_EQ(move.size(), 38u);
    EXPECT_EQ(move[24], 10.0f);
    EXPECT_EQ(move[28], 11.5f);
    EXPECT_EQ(move[29], 12.0f);
    EXPECT_EQ(move[37], 12.0f);

    const auto hammer = DrillController::DrillHammerEngineTable();
    ASSERT_EQ(hammer.size(), 38u);
    EXPECT_EQ(hammer[1], 2.5f);
    EXPECT_EQ(hammer[37], 9.5f);

    const auto hammerMove = DrillController::DrillHammerSpeedMoveTable();
    ASSERT_EQ(hammerMove.size(), 38u);
    EXPECT_EQ(hammerMove[1], 200);
    EXPECT_EQ(hammerMove[2], 220);
    EXPECT_EQ(hammerMove[22], 620);
    EXPECT_EQ(hammerMove[34], 620);
    EXPECT_EQ(hammerMove[35], 640);
}

TEST_F(DrillFiguresTest, EngineLevelsGiveSpinSteeringAndMassWithTheFallbacks) {
    DrillController& d = MakeDrill();
    struct Case {
        int level;
        float spin, steer, mass;
    };
    // The mass follows from the spin as spin * -0.025 + 1.1: 3.5 gives 1.0125, 24 gives 0.5, which
    // is still kept, and the fallback spin of 3 gives 1.025. Steering has its own fallback, also
    // 3.
    const Case cases[] = {
        {1, 3.5f, 4.0f, 1.0125f},  // a first level
        {36, 23.0f, 12.0f, 0.525f}, // the mass falls as the spin rises
        {37, 24.0f, 12.0f, 0.5f},
        {38, 25.0f, 3.0f, 1.0f},   // 0.475 is below 0.5: back to 1; steering is past its table
        {39, 3.0f, 3.0f, 1.025f},  // past both tables
        {500, 3.0f, 3.0f, 1.025f},
        {-1, 3.0f, 3.0f, 1.025f},  // a damaged stored level reads as past the tables
    };
    // One controller takes the cases in turn, so a figure left over from the level before would
    // show up. lvlDrill keeps the level as given, even where the figures fall back.
    for (const Case& c : cases) {
        d.UpdateDrillSettings(c.level, true);
        EXPECT_EQ(d.lvlDrill, c.level);
        EXPECT_FLOAT_EQ(d.maxSpeedDrill, c.spin) << c.level;
        EXPECT_FLOAT_EQ(d.maxSpeedMove, c.steer) << c.level;
        EXPECT_NEAR(d.massDrill, c.mass, 1e-5f) << c.level;
        EXPECT_NEAR(d.rb->mass(), c.mass, 1e-5f) << "drill mode takes the mass at once";
        EXPECT_FLOAT_EQ(d._speedMove, c.steer);
    }

    // Outside drill mode a purchase only books the level and the figures.
    d.DisableDrill();
    // With the drill off, mass 100 and steering 750 are in force, and the new level must not
    // overwrite them. Its figures wait until EnableDrill applies them: spin 5.5, so mass 0.9625.
    d.UpdateDrillSettings(5, true);
    EXPECT_FLOAT_EQ(d.rb->mass(), 100.0f);
    EXPECT_FLOAT_EQ(d._speedMove, 750.0f);
    d.EnableDrill();
    EXPECT_FLOAT_EQ(d.maxSpeedDrill, 5.5f);
    EXPECT_NEAR(d.rb->mass(), 5.5f * -0.025f + 1.1f, 1e-5f);
}

TEST_F(DrillFiguresTest, JackhammerFiguresSteerOnlyInJackhammerMode) {
    PlayerPrefs::SetInt("Engine", 1);
    DrillController& d = MakeDrill();
    // maxSpeedMove is shared by the drill's and the jackhammer's figures, while _speedMove is what
    // steers now. Level 3 puts 240 in the first and must leave the second alone until the mode
    // changes.
    d.UpdateDrillHammerSettings(3, true);
    EXPECT_FLOAT_EQ(d.speedEngineHammer, 2.8f);
    EXPECT_FLOAT_EQ(d.maxSpeedMove, 240.0f) << "the jackhammer's figure stays until the next drill figures";
    EXPECT_FLOAT_EQ(d._speedMove, 4.0f) << "drill mode still steers with its own";

    d.EnableJackHammer();
    EXPECT_FLOAT_EQ(d._speedMove, 240.0f);
    // Level 40 is past the 38 entries of both jackhammer tables, so the fallbacks 3.0 and 300
    // apply, and at once because this mode is active.
    d.UpdateDrillHammerSettings(40, true);
    EXPECT_FLOAT_EQ(d.speedEngineHammer, 3.0f);
    EXPECT_FLOAT_EQ(d._speedMove, 300.0f);
    d.UpdateDrillHammerSettings(-2, false);
    EXPECT_EQ(d.lvlDrillHammer, 40);
    EXPECT_FLOAT_EQ(d._speedMove, 300.0f);

    // Going back to the drill puts its own level 1 steering into the shared field again, replacing
    // the jackhammer's 300.
    d.EnableDrill();
    EXPECT_FLOAT_EQ(d.maxSpeedMove, 4.0f);
}

TEST_F(DrillFiguresTest, ContactsCountFromZeroToThirtyOne) {
    DrillController& d = MakeDrill();
    auto* part = GameObject::Create("part")->AddComponent<game::ShovelController>();
    for (int i = 0; i < 32; ++i)
        part->AddContact();
    EXPECT_EQ(d.countContact, 31) << "thirty-two contacts still count 31";
    // The drag is brought up to date by the frame and not by AddContact, so it is read only after
    // one: 31 contacts add 7.75 to the starting drag.
    Frames(1);
    EXPECT_FLOAT_EQ(d.rb->angularDrag(), d.startAngularDrag + 31 * 0.25f);
    // Eight more than were added: the count has to stop at zero and not go negative, or later
    // contacts would be swallowed.
    for (int i = 0; i < 40; ++i)
        part->SubtractContact();
    EXPECT_EQ(d.countContact, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(d.rb->angularDrag(), d.startAngularDrag);

    // A part that is hidden hears no exits: it takes back its own contacts, and only those.
    auto* other = GameObject::Create("other")->AddComponent<game::ShovelController>();
    // The total is 3, two from part and one from other. Hiding part must leave 1, which also needs
    // its own tally to have ended at zero after the surplus subtractions above.
    part->AddContact();
    part->AddContact();
    other->AddContact();
    part->gameObject()->SetActive(false);
    EXPECT_EQ(d.countContact, 1);
    other->gameObject()->SetActive(false);
    EXPECT_EQ(d.countContact, 0);
}

TEST_F(DrillFiguresTest, SpinRisesWhileHeldAndFallsWhenLetGo) {
    DrillController& d = MakeDrill();
    EXPECT_FLOAT_EQ(d.maxSpeedDrill, 3.5f);
    Press({540, 960});
    Seconds(1.0);
    EXPECT_NEAR(d._speed, 1.35f, 0.05f) << "3.5 * 0.1 + 1 a second";
    Seconds(2.0);
    // At 1.35 a second the ceiling of 3.5 is reached after about 2.6 s, so three seconds of
    // holding are enough. The last step may carry the spin over it by up to 1.35 / 60 = 0.0225.
    EXPECT_GE(d._speed, 3.5f);
    EXPECT_LT(d._speed, 3.5f + 1.35f / 60.0f + 1e-4f) << "at most one frame's rise past the ceiling";
    Release();
    Seconds(1.0);
    // The fall is 2.5 a second whatever the ceiling, so 3.5 runs out after 1.4 s, within the
    // second wait below.
    EXPECT_NEAR(d._speed, 3.5f - 2.5f, 0.05f);
    Seconds(1.0);
    EXPECT_LE(d._speed, 0.0f);
    EXPECT_GT(d._speed, -2.5f / 60.0f - 1e-4f) << "it stops within a frame of zero";
}

TEST(JackhammerFigures, PitchStrokeAndAim) {
    using game::Jackhammer;
    EXPECT_NEAR(Jackhammer::SoundPitch(2.5f), 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(Jackhammer::SoundPitch(9.5f), 1.25f) << "1.36 is limited";
    // The lower limit: on the straight line through 0.8 at 2.5 and 1.36 at 9.5, a figure of 1.0
    // would give 0.68.
    EXPECT_FLOAT_EQ(Jackhammer::SoundPitch(1.0f), 0.75f);

    // A stroke every 1.2 / 2.5 = 0.48 s, between 0.8 and 1.4 below the tool.
    EXPECT_FLOAT_EQ(Jackhammer::StickDepth(0.0f, 2.5f), 0.8f);
    EXPECT_NEAR(Jackhammer::StickDepth(0.24f, 2.5f), 1.4f, 1e-5f);
    EXPECT_NEAR(Jackhammer::StickDepth(0.48f, 2.5f), 0.8f, 1e-5f);
    // 0.12 s into the second stroke, a quarter of its time, the stick is halfway down; this shows
    // that the motion repeats.
    EXPECT_NEAR(Jackhammer::StickDepth(0.6f, 2.5f), 1.1f, 1e-5f);

    // The angle is measured from straight down, positive to the right, and scaled by two thirds:
    // 90 degrees aside becomes 60, and 180 becomes 120.
    EXPECT_FLOAT_EQ(Jackhammer::TargetAngle(0.0f, -1.0f), 0.0f) << "straight down";
    EXPECT_FLOAT_EQ(Jackhammer::TargetAngle(1.0f, 0.0f), 60.0f) << "straight right";
    EXPECT_FLOAT_EQ(Jackhammer::TargetAngle(-1.0f, 0.0f), -60.0f);
    EXPECT_FLOAT_EQ(Jackhammer::TargetAngle(0.0f, 1.0f), 120.0f) << "straight up: the far end of the range";
}

// The followed object is a bare one with no controller or body, so the tests place it by hand and
// the camera is the only thing that moves by itself.
class CameraTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        LoadScene(7, "camera", [this](engine::Scene&) {
            target = GameObject::Create("Drill");
            GameObject* cam = GameObject::Create("Main Camera");
            cam->SetTag("MainCamera");
            // Starting off centre gives the pull towards x = 0 something to correct.
            cam->transform()->SetPosition({1.5f, 0.0f, -10.0f});
            cam->AddComponent<engine::Camera>();
            controller = cam->AddComponent<game::CameraController>();
            controller->drill = target;
            controller->cameraOffset = 2.0f;
        });
    }
    Vector3 At() { return controller->transform()->position(); }
    GameObject* target = nullptr;
    game::CameraController* controller = nullptr;
};

TEST_F(CameraTest, FollowsBelowTheDrillAndParksAtTheSurface) {
    target->transform()->SetPosition({4.0f, -20.0f, 0.0f});
    Seconds(3.0);
    EXPECT_NEAR(At().x, 0.0f, 1e-3f) << "always pulled to the middle";
    EXPECT_NEAR(At().y, -22.0f, 1e-3f);
    EXPECT_FLOAT_EQ(At().z, -10.0f) << "its depth is kept";

    // From here the camera holds y = 3 and ignores its target until ScrollDown, when it follows
    // again, 2 below the target: -40 gives -42.
    controller->ScrollUp();
    Seconds(0.3);
    EXPECT_GT(At().y, -15.0f) << "on its way up, smoothly";
    EXPECT_LT(At().y, 2.0f);
    target->transform()->SetPosition({-3.0f, -40.0f, 0.0f});
    Seconds(3.0);
    EXPECT_NEAR(At().y, 3.0f, 1e-3f) << "whatever the drill does";
    EXPECT_NEAR(At().x, 0.0f, 1e-3f);

    controller->ScrollDown();
    Seconds(3.0);
    EXPECT_NEAR(At().y, -42.0f, 1e-3f);
}

TEST_F(CameraTest, TheSmallShakeReturnsExactlyWhereItBegan) {
    target->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    // The follow has to settle first, as leftover motion could spoil the exact comparison after
    // the shake.
    Seconds(5.0);
    for (uint32_t seed : {1u, 2u}) { // both sides
        // The seed is set before the shake starts, so that the side it draws is the same in every
        // run.
        engine::Random::InitState(seed);
        const Vector3 p = At();
        controller->ShakeCameraSmall();
        float reach = 0.0f;
        for (int i = 0; i < 8; ++i) { // 0.125 s ends in the eighth frame
            Frames(1);
            reach = std::max(reach, std::fabs(At().x - p.x));
        }
        // Compared without a tolerance, so that repeated shakes cannot add up to a drift.
        EXPECT_EQ(At(), p) << "seed " << seed;
        EXPECT_NEAR(reach, 0.3f, 0.02f) << "it jolted sideways";
    }
}

TEST_F(CameraTest, TheBigShakeFadesAndSettles) {
    target->transform()->SetPosition({0.0f, -5.0f, 0.0f});
    Seconds(5.0);
    const Vector3 p = At();
    controller->ShakeCameraBig();
    float reach = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // The distance is taken in any direction, unlike the small shake's, which is measured
        // along x alone.
        reach = std::max(reach, glm::length(At() - p));
    }
    EXPECT_GT(reach, 0.3f);
    EXPECT_LT(reach, 1.5f);
    // Half a second of shaking has been sampled; after one more the camera must be back at its
    // follow height and in the middle.
    Seconds(1.0);
    EXPECT_NEAR(At().y, p.y, 1e-3f);
    EXPECT_NEAR(At().x, 0.0f, 1e-3f);
}

} // namespace
