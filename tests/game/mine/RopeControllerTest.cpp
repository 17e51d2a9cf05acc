// The hose rope on a small scene: an anchor with the controller and its line, and a box body hanging
// from the anchor's world point on a rope joint, the hose's end. The length comes from the rope level,
// the line follows the end and turns red when the hose is (nearly) taut.
#include "support/EngineFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderers.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/Tags.h"
#include "game/mine/RopeController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
} // namespace glm

namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
} // namespace engine

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using game::RopeController;

// The taut hose: deep red at the anchor, paler at the drill.
constexpr Color kTautStart{224 / 255.0f, 62 / 255.0f, 62 / 255.0f, 1.0f};
constexpr Color kTautEnd{255 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1.0f};

class RopeControllerTest : public testing_support::EngineFixture {
protected:
    // Where the anchor stands in the world.
    static constexpr Vector3 kAnchor{2.0f, 20.0f, 0.0f};

    // The anchor (under a parent, so its local and world positions differ) and a box `hang` units below
    // it, tied to the anchor's world point by a rope joint; the hose ends at the box. Started.
    void Build(float hang) {
        LoadScene(7, "rope", [this, hang](engine::Scene&) {
            GameObject* frame = GameObject::Create("headframe");
            frame->transform()->SetPosition({1.5f, 19.5f, 0.0f});
            anchor = GameObject::Create("rope", frame->transform());
            anchor->transform()->SetLocalPosition({0.5f, 0.5f, 0.0f});
            line = anchor->AddComponent<engine::LineRenderer>();
            rope = anchor->AddComponent<RopeController>();

            drill = GameObject::Create("drill");
            drill->transform()->SetPosition(kAnchor - Vector3(0.0f, hang, 0.0f));
            drill->AddComponent<engine::Rigidbody2D>();
            drill->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.9f});
            joint = drill->AddComponent<engine::DistanceJoint2D>();
            joint->connectedAnchor = engine::Vector2(kAnchor);
            joint->maxDistanceOnly = true;

            rope->posStart = anchor;
            rope->posEnd = drill;
            rope->distanceJoint2D = joint;
        });
        Frames(1); // Start, and the first drawing
    }
    Vector3 At(GameObject* o) const { return o->transform()->position(); }
    bool Taut() const { return line->startColor == kTautStart && line->endColor == kTautEnd; }
    bool Slack() const { return line->startColor == Color::White() && line->endColor == Color::White(); }

    GameObject* anchor = nullptr;
    GameObject* drill = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::DistanceJoint2D* joint = nullptr;
    RopeController* rope = nullptr;
};

TEST_F(RopeControllerTest, EachRopeLevelSetsItsLengthAtOnceAndLevelsOutsideTheTableGive30) {
    Build(10.0f);
    ASSERT_EQ(rope->listDistanceRope.size(), 39u);
    // Each case differs from the one before, so a call that changes nothing shows.
    const std::pair<int, float> cases[] = {{2, 17.5f},   {0, 15.0f},   {35, 100.0f}, {1, 15.0f},
                                           {36, 105.0f}, {37, 110.0f}, {38, 120.0f}, {39, 30.0f},
                                           {10, 37.5f},  {-1, 30.0f}};
    for (const auto& [level, length] : cases) {
        rope->UpdateDistance(level);
        EXPECT_FLOAT_EQ(joint->distance(), length) << "rope level " << level;
    }
}

TEST_F(RopeControllerTest, StartsWithTheLengthOfTheStoredRopeLevel) {
    struct Case {
        std::optional<int> stored; // none: a fresh install
        float length;
    };
    for (const Case& c : {Case{std::nullopt, 15.0f}, Case{35, 100.0f}, Case{38, 120.0f}, Case{39, 30.0f}}) {
        if (c.stored) engine::PlayerPrefs::SetInt(game::Tags::Rope, *c.stored);
        Build(10.0f);
        EXPECT_FLOAT_EQ(joint->distance(), c.length) << "stored " << c.stored.value_or(-1);
        EXPECT_EQ(RopeController::Instance, rope) << "the live one, not the previous scene's";
    }
}

TEST_F(RopeControllerTest, TheHoseShowsRedFromAQuarterUnitShortOfItsLength) {
    Build(10.0f); // 15 long, slack
    // The stretch is measured from posStart, wherever the line's own object has gone.
    GameObject* start = GameObject::Create("posStart");
    start->transform()->SetPosition(kAnchor);
    rope->posStart = start;
    anchor->transform()->SetPosition({40.0f, 40.0f, 0.0f});
    GameObject* end = GameObject::Create("end");
    rope->posEnd = end;
    struct Case {
        Vector3 end;
        bool taut;
    };
    // posStart is at (2, 20); the cases alternate, so both changes of colour are seen.
    const Case cases[] = {
        {{2.0f, 5.25f, 0.0f}, true},   // 14.75 straight down: taut
        {{2.0f, 5.3f, 0.0f}, false},   // 14.7
        {{16.75f, 20.0f, 0.0f}, true}, // 14.75 to the side
        {{2.0f, 5.3f, 3.0f}, false},   // 14.7 in the plane; the depth does not count
        {{-10.0f, 8.0f, 0.0f}, true},  // past the length (nothing holds this end)
        {{2.0f, 19.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        end->transform()->SetPosition(c.end);
        Frames(1);
        EXPECT_EQ(line->startColor, c.taut ? kTautStart : Color::White())
            << "end at " << c.end.x << ", " << c.end.y;
        EXPECT_EQ(line->endColor, c.taut ? kTautEnd : Color::White())
            << "end at " << c.end.x << ", " << c.end.y;
    }
}

TEST_F(RopeControllerTest, TheLineRunsFromWhereTheAnchorWasAtStartToTheEndEveryFrame) {
    Build(10.0f);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->positions[0], kAnchor);
    EXPECT_TRUE(Slack());

    GameObject* end = GameObject::Create("end");
    rope->posEnd = end;
    for (Vector3 at : {Vector3(3, 15, 0), Vector3(-1, 12, 0), Vector3(0, 18, 0)}) {
        end->transform()->SetPosition(at);
        Frames(1);
        EXPECT_EQ(line->positions[1], at);
    }

    // The anchor moves up 5: the line keeps its first point, while the stretch is measured from where
    // the anchor is now (10 from its start, 15 from here).
    anchor->transform()->SetPosition(kAnchor + Vector3(0, 5, 0));
    end->transform()->SetPosition({2, 10, 0});
    Frames(1);
    EXPECT_EQ(line->positions[0], kAnchor);
    EXPECT_EQ(line->positions[1], Vector3(2, 10, 0));
    EXPECT_TRUE(Taut());
}

TEST_F(RopeControllerTest, ARopeUpgradeLetsTheDrillDownAtOnceAndThePhysicsHoldsItThere) {
    Build(15.0f); // resting at the end of a 15 rope
    Seconds(1.0);
    EXPECT_NEAR(At(drill).y, 5.0f, 0.02f);
    EXPECT_TRUE(Taut());

    rope->UpdateDistance(2); // 17.5
    Seconds(0.3);
    EXPECT_LT(At(drill).y, 4.8f) << "falling right away";
    EXPECT_TRUE(Slack()) << "a falling drill leaves the hose slack";
    Seconds(1.2);
    float lowest = 99.0f, highest = -99.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        lowest = std::min(lowest, At(drill).y);
        highest = std::max(highest, At(drill).y);
    }
    EXPECT_NEAR(lowest, 2.5f, 0.03f);
    EXPECT_NEAR(highest, 2.5f, 0.03f);
    EXPECT_NEAR(At(drill).x, 2.0f, 0.01f);
    EXPECT_TRUE(Taut());
    EXPECT_EQ(line->positions[1], At(drill));
}

TEST_F(RopeControllerTest, WithoutItsSceneObjectsTheHoseSkipsWhatItCannotDo) {
    LoadScene(7, "bare", [this](engine::Scene&) {
        anchor = GameObject::Create("rope");
        anchor->transform()->SetPosition(kAnchor);
        line = anchor->AddComponent<engine::LineRenderer>();
        rope = anchor->AddComponent<RopeController>();
        GameObject::Create("noLine")->AddComponent<RopeController>()->posEnd = anchor;
    });
    Frames(3);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->positions[1], kAnchor);
    EXPECT_TRUE(Slack());
    rope->UpdateDistance(5);
    rope->posEnd = GameObject::Create("end");
    rope->posEnd->transform()->SetPosition({2, 0, 0});
    Frames(1);
    EXPECT_EQ(line->positions[1], Vector3(2, 0, 0)) << "the end is drawn without a joint to measure";
    EXPECT_TRUE(Slack());
    EXPECT_FALSE(Logged("warning: ")) << "no line position out of range";

    // The one that woke last is the live one; an older one going away leaves it in place.
    RopeController* live = RopeController::Instance;
    ASSERT_NE(live, rope);
    engine::Destroy(anchor);
    Frames(1);
    EXPECT_EQ(RopeController::Instance, live);
    engine::Destroy(live->gameObject());
    Frames(1);
    EXPECT_EQ(RopeController::Instance, nullptr);
}

} // namespace
