// CharacterController::Move against the ground world's boxes, through the real engine: walls, slides,
// corners, thin walls under long motions, turned boxes, starting inside, and boxes that change.
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ground/BoxCollider.h"
#include "engine/ground/CharacterController.h"
#include "engine/ground/GroundPhysicsSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace engine;

struct BoxSpec {
    Vector2 at;   // x, z
    Vector2 size; // x, z
    float heading = 0.0f;
    bool trigger = false;
};

// How deep a circle at p (x, z) of radius r reaches into a box, worked out on its own (not through Box2D):
// positive when it overlaps.
float Depth(const BoxSpec& box, Vector2 p, float r) {
    const float h = glm::radians(box.heading);
    // The box's local x and z axes on the ground (a heading turns +z towards +x).
    const Vector2 ax(std::cos(h), -std::sin(h));
    const Vector2 az(std::sin(h), std::cos(h));
    const Vector2 d = p - box.at;
    const Vector2 local(glm::dot(d, ax), glm::dot(d, az));
    const Vector2 half = box.size * 0.5f;
    const Vector2 q = glm::abs(local) - half;
    const float outside = glm::length(glm::max(q, Vector2(0.0f)));
    const float inside = std::min(std::max(q.x, q.y), 0.0f);
    return r - (outside + inside);
}

class MoveTest : public testing_support::EngineFixture {
protected:
    GameObject* Box(const BoxSpec& wanted, const std::string& name = "box") {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition({wanted.at.x, 0.5f, wanted.at.y});
        o->transform()->SetEulerAngles({0.0f, wanted.heading, 0.0f});
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {wanted.size.x, 1.0f, wanted.size.y};
        box->isTrigger = wanted.trigger;
        return o;
    }
    CharacterController* Walker(Vector2 at, float radius = 0.5f) {
        GameObject* o = GameObject::Create("walker");
        o->transform()->SetPosition({at.x, 0.0f, at.y});
        auto* cc = o->AddComponent<CharacterController>();
        cc->radius = radius;
        return cc;
    }
    static Vector3 At(const Component* c) { return c->gameObject()->transform()->position(); }
};

struct MoveCase {
    const char* name;
    std::vector<BoxSpec> boxes;
    Vector2 start;
    float radius;
    Vector3 motion;
    Vector3 end;
    CollisionFlags flags;
    float tolerance = 2e-3f;
};

// A wall whose near face is x = 2.5, running along z from -5 to 5.
const BoxSpec kWall{{3.0f, 0.0f}, {1.0f, 10.0f}};
// A wall whose near face is z = 2.5, running along x from -5 to 5.
const BoxSpec kWallAhead{{0.0f, 3.0f}, {10.0f, 1.0f}};

TEST_F(MoveTest, MovesAsFarAsTheBoxesLetItAndSlidesAlongThem) {
    // The 45-degree turned wall: its local x axis on the ground is (0.7071, -0.7071) and its near face
    // the line where p . axis = 3 * 0.7071 - 0.5; the footprint stops 0.5 before it and keeps the part
    // of the motion along the face (the motion minus its excess along the axis).
    const float s = std::sqrt(0.5f);
    const float limit = 3.0f * s - 0.5f - 0.5f;
    const float excess = 4.0f * s - limit;
    const Vector3 slid{4.0f - excess * s, 0.0f, excess * s};

    const std::vector<MoveCase> cases = {
        {"free move", {{{20.0f, 20.0f}, {1.0f, 1.0f}}}, {0, 0}, 0.5f, {3, 0, -2}, {3, 0, -2}, CollisionFlags::None},
        {"straight into a wall", {kWall}, {0, 0}, 0.5f, {5, 0, 0}, {2, 0, 0}, CollisionFlags::Sides},
        {"up to a wall but not into it", {kWall}, {0, 0}, 0.5f, {1.5f, 0, 0}, {1.5f, 0, 0}, CollisionFlags::None},
        {"away from a wall it touches", {kWall}, {2, 0}, 0.5f, {-1, 0, 0.5f}, {1, 0, 0.5f}, CollisionFlags::None},
        {"along a wall it touches", {kWall}, {2, 0}, 0.5f, {0, 0, 3}, {2, 0, 3}, CollisionFlags::None},
        {"45 degrees into a wall slides", {kWall}, {0, 0}, 0.5f, {4, 0, 4}, {2, 0, 4}, CollisionFlags::Sides},
        {"into a corner stops", {kWall, kWallAhead}, {0, 0}, 0.5f, {4, 0, 4}, {2, 0, 2}, CollisionFlags::Sides},
        {"slides along one wall into the corner", {kWall, kWallAhead}, {0, 0}, 0.5f, {6, 0, 3}, {2, 0, 2},
         CollisionFlags::Sides},
        {"a long move against a thin wall", {{{3.0f, 0.0f}, {0.05f, 10.0f}}}, {0, 0}, 0.5f, {50, 0, 0},
         {2.475f, 0, 0}, CollisionFlags::Sides},
        {"a very long move with a small radius against a thin wall", {{{3.0f, 0.0f}, {0.02f, 10.0f}}}, {0, 0},
         0.05f, {1000, 0, 0}, {2.94f, 0, 0}, CollisionFlags::Sides},
        {"a box turned a quarter blocks across", {{{3.0f, 0.0f}, {1.0f, 10.0f}, 90.0f}}, {0, -3}, 0.5f, {0, 0, 5},
         {0, 0, -1}, CollisionFlags::Sides},
        {"a box turned 45 degrees slides along its face", {{{3.0f, 0.0f}, {1.0f, 20.0f}, 45.0f}}, {0, 0}, 0.5f,
         {4, 0, 0}, slid, CollisionFlags::Sides},
        {"starting inside is pushed out the shortest way", {{{0.0f, 0.0f}, {4.0f, 2.0f}}}, {0.5f, 0.3f}, 0.5f,
         {0, 0, 0}, {0.5f, 0, 1.5f}, CollisionFlags::Sides},
        {"starting inside, then moving on", {{{0.0f, 0.0f}, {4.0f, 2.0f}}}, {0.5f, -0.3f}, 0.5f, {1, 0, -1},
         {1.5f, 0, -2.5f}, CollisionFlags::Sides},
        {"y moves freely, even into a wall", {kWall}, {0, 0}, 0.5f, {5, 3, 0}, {2, 3, 0}, CollisionFlags::Sides},
        {"y alone", {kWall}, {2, 0}, 0.5f, {0, -2, 0}, {2, -2, 0}, CollisionFlags::None},
        {"a trigger box does not block", {{{3.0f, 0.0f}, {1.0f, 10.0f}, 0.0f, true}}, {0, 0}, 0.5f, {5, 0, 0},
         {5, 0, 0}, CollisionFlags::None},
        // Between the two corners (2.5, 0.3) and (2.5, -0.3): 0.4 short of their face.
        {"a gap narrower than the footprint stops it",
         {{{3.0f, 1.0f}, {1.0f, 1.4f}}, {{3.0f, -1.0f}, {1.0f, 1.4f}}}, {0, 0}, 0.5f, {6, 0, 0}, {2.1f, 0, 0},
         CollisionFlags::Sides, 0.03f}, // wedged against one corner first, a little off the middle
        {"a gap wider than the footprint lets it through",
         {{{3.0f, 1.5f}, {1.0f, 1.8f}}, {{3.0f, -1.5f}, {1.0f, 1.8f}}}, {0, 0}, 0.5f, {6, 0, 0}, {6, 0, 0},
         CollisionFlags::None},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        for (const BoxSpec& b : c.boxes)
            Box(b);
        CharacterController* cc = Walker(c.start, c.radius);
        const CollisionFlags flags = cc->Move(c.motion);
        const Vector3 end = At(cc);
        EXPECT_NEAR(end.x, c.end.x, c.tolerance);
        EXPECT_NEAR(end.y, c.end.y, 1e-5f);
        EXPECT_NEAR(end.z, c.end.z, c.tolerance);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(cc->collisionFlags(), c.flags);
        for (const BoxSpec& b : c.boxes)
            if (!b.trigger) {
                EXPECT_LE(Depth(b, {end.x, end.z}, c.radius), 1e-3f);
            }
    }
}

TEST_F(MoveTest, SteppedMovesAcrossManyFixedStepsEndWhereOneLongMoveDoes) {
    // The same walk as many small moves from FixedUpdate-sized steps: it must meet the wall the same way.
    Box(kWall);
    Box(kWallAhead);
    CharacterController* cc = Walker({0, 0});
    for (int i = 0; i < 200; ++i) {
        cc->Move({0.03f, 0.0f, 0.02f});
        Frames(1);
    }
    EXPECT_NEAR(At(cc).x, 2.0f, 2e-3f);
    EXPECT_NEAR(At(cc).z, 2.0f, 2e-3f);
}

TEST_F(MoveTest, SeededWalksAmongTurnedBoxesNeverEndInsideOneNorCrossAThinWall) {
    // A yard of turned boxes and a thin wall along x = 0 that no walker may cross.
    std::vector<BoxSpec> boxes;
    Random::InitState(20261226);
    for (int i = 0; i < 30; ++i) {
        BoxSpec b;
        b.at = {Random::Range(-12.0f, 12.0f), Random::Range(-12.0f, 12.0f)};
        if (std::fabs(b.at.x) < 1.5f) b.at.x += 3.0f; // keep the thin wall clear
        b.size = {Random::Range(0.3f, 3.0f), Random::Range(0.3f, 3.0f)};
        b.heading = Random::Range(0.0f, 360.0f);
        boxes.push_back(b);
    }
    const BoxSpec thin{{0.0f, 0.0f}, {0.04f, 2000.0f}}; // no end to walk round
    boxes.push_back(thin);
    for (const BoxSpec& b : boxes)
        Box(b);
    struct Walk {
        CharacterController* cc;
        bool east;
    };
    std::vector<Walk> walkers = {{Walker({8.0f, 14.0f}, 0.5f), true},
                                 {Walker({-8.0f, 14.0f}, 0.3f), false},
                                 {Walker({5.0f, -14.0f}, 0.15f), true}};
    int touched = 0;
    for (int i = 0; i < 400; ++i) {
        for (Walk& w : walkers) {
            // Long strides now and then, far past the radius, often straight at the thin wall.
            const float length = Random::Range(0.0f, 1.0f) < 0.2f ? Random::Range(2.0f, 30.0f) : Random::Range(0.0f, 1.0f);
            float angle = Random::Range(0.0f, 6.2831853f);
            const Vector3 from = At(w.cc);
            if (glm::length(Vector2(from.x, from.z)) > 12.0f) // back into the yard, on its own side
                angle = std::atan2(-from.z, (w.east ? 4.0f : -4.0f) - from.x) + Random::Range(-0.5f, 0.5f);
            const Vector3 motion{std::cos(angle) * length, 0.0f, std::sin(angle) * length};
            if (w.cc->Move(motion) == CollisionFlags::Sides) ++touched;
            const Vector3 at = At(w.cc);
            const Vector2 p{at.x, at.z};
            for (const BoxSpec& b : boxes)
                ASSERT_LE(Depth(b, p, w.cc->radius), 2e-3f) << "step " << i << " at " << p.x << ", " << p.y;
            ASSERT_EQ(p.x > 0.0f, w.east) << "crossed the thin wall at step " << i;
        }
        if (i % 20 == 0) Frames(1);
    }
    EXPECT_GT(touched, 100); // the walks did run into things
}

TEST_F(MoveTest, ABoxIsMetWhereItsFieldsAndTransformsPutItNow) {
    GameObject* wall = Box(kWall);
    CharacterController* cc = Walker({0, 0});
    auto* box = wall->GetComponent<BoxCollider>();

    // Wider: its near face comes to x = 1.5.
    box->size.x = 3.0f;
    cc->Move({5, 0, 0});
    EXPECT_NEAR(At(cc).x, 1.0f, 2e-3f);

    // Its centre moved in its own space and the object scaled: 3 * 0.5 = 1.5 wide, centred at
    // 3 + 2 * 0.5 = 4, so the near face is at 3.25.
    cc->transform()->SetPosition({0, 0, 0});
    box->center = {2.0f, 0.0f, 0.0f};
    wall->transform()->SetLocalScale({0.5f, 1.0f, 1.0f});
    cc->Move({5, 0, 0});
    EXPECT_NEAR(At(cc).x, 2.75f, 2e-3f);

    // Carried by a parent that moves: the wall follows the parent.
    GameObject* carrier = GameObject::Create("carrier");
    wall->transform()->SetParent(carrier->transform(), true);
    carrier->transform()->SetPosition({-2.0f, 0.0f, 0.0f});
    cc->transform()->SetPosition({0, 0, 0});
    cc->Move({5, 0, 0});
    EXPECT_NEAR(At(cc).x, 0.75f, 2e-3f);

    // Turned a quarter by the parent, about the parent's origin: the wall now lies along x (from -7 to 3)
    // between z = 3.25 and 4.75, out of the way.
    carrier->transform()->SetEulerAngles({0.0f, -90.0f, 0.0f});
    cc->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(cc->Move({5, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(At(cc).x, 5.0f, 1e-4f);

    // A trigger no more blocks; a disabled or inactive box neither; a box back on does.
    carrier->transform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
    cc->transform()->SetPosition({0, 0, 0});
    box->isTrigger = true;
    EXPECT_EQ(cc->Move({5, 0, 0}), CollisionFlags::None);
    box->isTrigger = false;
    box->SetEnabled(false);
    cc->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(cc->Move({5, 0, 0}), CollisionFlags::None);
    box->SetEnabled(true);
    carrier->SetActive(false);
    cc->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(cc->Move({5, 0, 0}), CollisionFlags::None);
    carrier->SetActive(true);
    cc->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(cc->Move({5, 0, 0}), CollisionFlags::Sides);
    EXPECT_NEAR(At(cc).x, 0.75f, 2e-3f);
}

TEST_F(MoveTest, AControllerDoesNotMeetItsOwnBoxesNorOtherControllers) {
    CharacterController* cc = Walker({0, 0});
    // A crate it carries (a solid box on a child) and a box of its own object.
    GameObject* crate = GameObject::Create("crate", cc->transform());
    crate->transform()->SetLocalPosition({0.8f, 0.0f, 0.0f});
    crate->AddComponent<BoxCollider>();
    cc->gameObject()->AddComponent<BoxCollider>();
    CharacterController* other = Walker({3, 0});

    EXPECT_EQ(cc->Move({6, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(At(cc).x, 6.0f, 1e-4f);
    EXPECT_NEAR(At(other).x, 3.0f, 1e-6f);
    // The other walker does meet the crate.
    other->transform()->SetPosition({9.0f, 0.0f, 0.0f});
    EXPECT_EQ(other->Move({-5, 0, 0}), CollisionFlags::Sides);
    EXPECT_NEAR(At(other).x, 6.8f + 0.5f + 0.5f, 2e-3f);
}

TEST_F(MoveTest, ValuesTheGroundCannotHoldAreRefusedWithOneWarning) {
    Box(kWall);
    CharacterController* cc = Walker({0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(cc->Move({nan, 0, 1}), CollisionFlags::None);
    EXPECT_EQ(cc->Move({std::numeric_limits<float>::infinity(), 0, 0}), CollisionFlags::None);
    EXPECT_EQ(At(cc), Vector3(0.0f));
    EXPECT_EQ(CountLogged("character controller 'walker'"), 1);

    // A box put out of reach takes no part (and says so once); the others still work.
    GameObject* far = Box({{0.0f, 0.0f}, {1.0f, 1.0f}}, "far");
    far->transform()->SetPosition({nan, 0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(CountLogged("the box 'far'"), 1);
    EXPECT_EQ(cc->Move({5, 0, 0}), CollisionFlags::Sides);
    EXPECT_NEAR(At(cc).x, 2.0f, 2e-3f);

    // A disabled controller does not move.
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({-1, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(At(cc).x, 2.0f, 2e-3f);
}

} // namespace
