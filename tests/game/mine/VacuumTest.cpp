// The vacuum: the nozzle's throw (a small scene with the nozzle and one piece), and suction, the sound's
// ramp, the aim and putting the tool away on the real mine scene, played through the input model.
#include "support/GameFixture.h"

#include "content/prefabs/OrePieces.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/AreaEffector2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/Layers.h"
#include "game/foundation/TypeTile.h"
#include "game/mine/VacuumPump.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::VacuumPump;

// A nozzle at (3, -39.2) with its rotor 0.55 below it, the surface mark 40 above it, and no gravity.
class NozzleTest : public testing_support::EngineFixture {
protected:
    // The pieces are chosen so the throw can be worked out by hand: the mark at y 0.8 is 40 above
    // the tool at -39.2, and the tool's x of 3 becomes the sideways push of -3 towards the shaft.
    void SetUp() override {
        LoadScene(1, "nozzle", [](engine::Scene&) {
            // With gravity on, a falling step would shift the speeds checked to 1e-3 and move the
            // fortune box, which has to stay exactly where it was put.
            engine::Physics2D::SetGravity({0.0f, 0.0f});
            GameObject* target = GameObject::Create("targetPos");
            target->transform()->SetPosition({0.0f, 0.8f, 0.0f});
            GameObject* tool = GameObject::Create("tool");
            tool->transform()->SetPosition({3.0f, -39.2f, 0.0f});
            // A trigger, so pieces enter it instead of bumping against it. With this offset and
            // size it covers x 2.65 to 3.35 and y -40.0 to -39.6, so a piece centred at y -39.8
            // starts inside.
            auto* mouth = tool->AddComponent<engine::BoxCollider2D>();
            mouth->SetIsTrigger(true);
            mouth->SetOffset({0.0f, -0.6f});
            mouth->SetSize({0.7f, 0.4f});
            GameObject* rotor = GameObject::Create("enginePump", tool->transform());
            rotor->transform()->SetLocalPosition({0.0f, -0.55f, 0.0f});
            // The pump gets its two references by hand, still inside the scene builder, before the
            // test steps its own frames.
            auto* pump = tool->AddComponent<VacuumPump>();
            pump->targetPos = target;
            pump->enginePump = rotor;
        });
    }
    // A piece whose box's middle is at `centre`.
    GameObject* Piece(Vector2 centre, const std::string& tag = "Dirt") {
        // The box's middle lies half a cell right of and above the piece's origin, so a centre of
        // (3.1, -39.8) puts the origin at (2.6, -40.3).
        GameObject* piece = engine::Instantiate(content::OrePiecePrefabs()[0], Vector3(centre.x - 0.5f, centre.y - 0.5f, 0),
                                                engine::EulerZ(0.0f));
        piece->SetTag(tag);
        return piece;
    }
    // Goes through the piece's transform, so the middle is right even when the piece has turned.
    static Vector3 BoxCentre(GameObject* piece) {
        auto* box = piece->GetComponent<engine::BoxCollider2D>();
        return piece->transform()->TransformPoint({box->offset().x, box->offset().y, 0.0f});
    }
};

TEST_F(NozzleTest, APieceReachingTheNozzleGoesJustAboveTheRotorAndIsThrownTowardsTheShaftAndUp) {
    // Starts 0.1 off the nozzle's axis, so ending at x 3.0 shows that the piece was really moved.
    GameObject* piece = Piece({3.1f, -39.8f});
    auto* body = piece->GetComponent<engine::Rigidbody2D>();
    // Without a reset, this drift and spin would show up in the speeds checked below: the sideways
    // one would be 0.7 off.
    body->SetVelocity({0.7f, -2.0f});
    body->SetAngularVelocity(90.0f);
    // Stops at the first frame on the sucked layer, because the throw soon carries the piece away
    // from the spot checked below. The cap of ten turns a piece never taken into a failure, not an
    // endless loop.
    int frames = 0;
    while (piece->layer() != game::Layers::OreSucked && frames++ < 10) Frames(1);
    ASSERT_EQ(piece->layer(), game::Layers::OreSucked);
    EXPECT_TRUE(piece->GetComponent<engine::BoxCollider2D>()->isTrigger()) << "it passes through the field";
    const Vector3 centre = BoxCentre(piece);
    EXPECT_NEAR(centre.x, 3.0f, 1e-4f);
    EXPECT_NEAR(centre.y, -39.2f - 0.55f + 0.5f, 1e-4f) << "half a cell above the rotor";
    // The throw: (-x of the tool, |40| + 3) on a piece of its mass, from a standstill.
    EXPECT_NEAR(body->velocity().x, -3.0f / body->mass(), 1e-3f);
    // 0.8 - (-39.2) = 40, plus 3 gives 43, divided by the mass because the throw acts as an
    // impulse.
    EXPECT_NEAR(body->velocity().y, 43.0f / body->mass(), 1e-3f);
    EXPECT_FLOAT_EQ(body->angularVelocity(), 0.0f);

    // Out of the nozzle it is a free, solid piece again.
    Frames(3);
    EXPECT_EQ(piece->layer(), game::Layers::OrePiece);
    EXPECT_FALSE(piece->GetComponent<engine::BoxCollider2D>()->isTrigger());
}

TEST_F(NozzleTest, AFortuneBoxPassingTheNozzleIsNeitherMovedNorTakenOntoAnotherLayer) {
    // The same prefab in the middle of the mouth, so the tag and the layer are what set it apart
    // from an ore piece.
    GameObject* box = Piece({3.0f, -39.8f}, "BoxFortune");
    box->SetLayer(0);
    const Vector3 at = BoxCentre(box);
    Frames(5);
    EXPECT_EQ(box->layer(), 0);
    EXPECT_FALSE(box->GetComponent<engine::BoxCollider2D>()->isTrigger());
    EXPECT_NEAR(BoxCentre(box).x, at.x, 1e-4f);
    EXPECT_NEAR(BoxCentre(box).y, at.y, 1e-4f);
}

constexpr Vector2 kPress{540, 900};

class VacuumPlayTest : public testing_support::GameFixture {
protected:
    // The scene has to be up before the tool button can be tapped, and the frame after the tap
    // lets the switch take effect before the pump is looked up.
    void EnterVacuum() {
        EnterMineScene();
        ASSERT_TRUE(TapButton("vacuumBtn"));
        Frames(1);
        pump = Named("stickShovel")->GetComponent<VacuumPump>();
        ASSERT_NE(pump, nullptr);
    }
    // Null until EnterVacuum has run, so each test calls that first.
    VacuumPump* pump = nullptr;
};

TEST_F(VacuumPlayTest, HoldingSucksAndRampsTheSoundLettingGoStopsAndFadesIt) {
    EnterVacuum();
    auto* suction = pump->areaEffector2D.Get();
    EXPECT_FALSE(pump->isEnableVacuum);
    Press(kPress);
    const float rotor = Named("enginePump")->transform()->localEulerZ();
    Seconds(2.0);
    EXPECT_TRUE(pump->isEnableVacuum);
    EXPECT_TRUE(pump->psVaccum->isPlaying());
    EXPECT_FLOAT_EQ(suction->forceMagnitude, 20.0f);
    EXPECT_NE(Named("enginePump")->transform()->localEulerZ(), rotor) << "the rotor turns";
    // 0.5 after 2 s means the ramp climbs 0.25 a second; the volume is derived from it and is
    // lower, 0.125 here.
    EXPECT_NEAR(pump->speedVacuum, 0.5f, 0.01f);
    EXPECT_NEAR(VacuumPump::VacuumVolume(pump->speedVacuum), 0.125f, 0.003f);

    Release();
    Frames(1);
    EXPECT_FALSE(pump->isEnableVacuum);
    EXPECT_FALSE(pump->psVaccum->isPlaying());
    EXPECT_FLOAT_EQ(suction->forceMagnitude, 0.0f);
    // The ramp falls four times as fast as it rose: under 0.05, where the sound stops, after 0.45 s.
    Seconds(0.4);
    // Falling 1 a second from 0.5, the ramp is near 0.08 after the release frame and 0.4 s, and
    // under 0.05 a tenth of a second later.
    EXPECT_GT(pump->speedVacuum, 0.05f);
    Seconds(0.1);
    EXPECT_LT(pump->speedVacuum, 0.05f);
}

TEST_F(VacuumPlayTest, TheStickAimsTheNozzleButStraightUpLeavesItWhereItIs) {
    EnterVacuum();
    engine::Transform* nozzle = Named("stickShovel")->transform();
    Press(kPress);
    DragTo({kPress.x + 200, kPress.y}); // right: 60 degrees
    Seconds(1.5);
    // The angle really reached is kept, not the nominal 60, because the next check wants the
    // nozzle to stay exactly there.
    const float right = nozzle->eulerZ();
    EXPECT_NEAR(right, 60.0f, 2.0f);
    DragTo({kPress.x, kPress.y + 200}); // straight up
    Seconds(1.0);
    EXPECT_FLOAT_EQ(nozzle->eulerZ(), right) << "pointing up, the nozzle does not follow";
    DragTo({kPress.x, kPress.y - 200}); // straight down
    Seconds(1.5);
    // Maps the angle to -180..180, so a nozzle resting at 359 reads as -1 and not as far from 0.
    const float down = engine::Mathf::Repeat(nozzle->eulerZ() + 180.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(down, 0.0f, 2.0f);
}

TEST_F(VacuumPlayTest, PuttingTheVacuumAwayLeavesNoPieceHalfSucked) {
    EnterVacuum();
    // Pieces right under the nozzle, in its pull.
    const Vector3 drill = Named("stickShovel")->transform()->position();
    // Refs, not raw pointers: a piece may be destroyed while the vacuum runs, and its Ref then
    // tests false.
    std::vector<engine::Ref<GameObject>> pieces;
    // The origins run from 1.9 to 3.9 below the nozzle, 0.4 apart, so pieces reach it one after
    // another.
    for (int i = 0; i < 6; ++i)
        pieces.emplace_back(engine::Instantiate(content::OrePiecePrefabs()[0],
                                                Vector3(drill.x - 0.5f, drill.y - 1.9f - 0.4f * static_cast<float>(i), 0),
                                                engine::EulerZ(0.0f)));
    Press(kPress);
    bool sucking = false;
    // Leaves the loop as soon as one piece is on the sucked layer, so the tool is put away in the
    // middle of a suction. 120 frames are about 2 s.
    for (int f = 0; f < 120 && !sucking; ++f) {
        Frames(1);
        for (const auto& p : pieces)
            sucking |= p && (p->layer() == game::Layers::OreSucked);
    }
    ASSERT_TRUE(sucking);
    // The press is still held, so the vacuum is put away while working, not after it was let go.
    ASSERT_TRUE(TapButton("drillBtn"));
    Frames(3);
    for (const auto& p : pieces) {
        // A piece already gone cannot be left half sucked.
        if (!p) continue;
        EXPECT_EQ(p->layer(), game::Layers::OrePiece);
        EXPECT_FALSE(p->GetComponent<engine::BoxCollider2D>()->isTrigger()) << "it would fall through the field";
    }
    Release();
}

} // namespace
