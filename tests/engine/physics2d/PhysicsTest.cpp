// The 2D physics layer through real Box2D steps: bodies and their transforms, child colliders, the
// per-pair callbacks over many fixtures, layers, mass, the rope joint, triggers and the area effector,
// and changes made from inside a callback.
#include "support/EngineFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/AreaEffector2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TilemapCollider2D.h"
#include "engine/tilemap/Tilemap.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;

// Writes down every physics callback its object hears, as "Enter other", "Stay other" ... lines.
class Recorder : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision2D> collisions;
    std::function<void(const Collision2D&)> onEnter;

    std::function<void(const Collision2D&)> onStay;
    int heardBeforeStart = 0;

    int Count(const std::string& line) const {
        return static_cast<int>(std::count(events.begin(), events.end(), line));
    }

protected:
    static std::string Name(Collider2D* c) { return c ? c->gameObject()->name() : "gone"; }
    void Start() override { started_ = true; }
    void Note(std::string line) {
        if (!started_) ++heardBeforeStart;
        events.push_back(std::move(line));
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("Enter " + Name(c.collider));
        collisions.push_back(c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        Note("Stay " + Name(c.collider));
        collisions.push_back(c);
        if (auto run = onStay) run(c); // a copy: it may replace itself
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("Exit " + Name(c.collider)); }
    void OnTriggerEnter2D(Collider2D* other) override { Note("TriggerEnter " + Name(other)); }
    void OnTriggerStay2D(Collider2D* other) override { Note("TriggerStay " + Name(other)); }
    void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit " + Name(other)); }

private:
    bool started_ = false;
};

// Runs a function once, in its next FixedUpdate.
class OnNextFixedStep : public Component {
public:
    std::function<void()> run;

protected:
    void FixedUpdate() override {
        if (auto f = std::exchange(run, nullptr)) f();
    }
};

// Pushes its object's body every physics step.
class Pusher : public Component {
public:
    Vector2 force{0.0f, 0.0f};

protected:
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddForce(force); }
};

class PhysicsTest : public testing_support::EngineFixture {
protected:
    // A static floor whose top is at y = 0.
    GameObject* Floor(float width = 20.0f) {
        GameObject* floor = GameObject::Create("floor");
        floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider2D>()->SetSize({width, 1.0f});
        return floor;
    }
    GameObject* Box(const std::string& name, Vector2 at, Vector2 size = {1.0f, 1.0f}) {
        GameObject* box = GameObject::Create(name);
        box->transform()->SetPosition({at.x, at.y, 0.0f});
        box->AddComponent<Rigidbody2D>();
        box->AddComponent<BoxCollider2D>()->SetSize(size);
        return box;
    }
    Vector3 At(GameObject* o) { return o->transform()->position(); }
};

TEST_F(PhysicsTest, ABodyFallsLandsAndItsTransformFollows) {
    GameObject* floor = Floor();
    GameObject* box = Box("box", {0.0f, 3.0f});
    auto* heard = box->AddComponent<Recorder>();
    auto* floorHeard = floor->AddComponent<Recorder>();

    Seconds(0.5);
    EXPECT_LT(At(box).y, 3.0f); // falling, and the transform shows it
    Seconds(2.5);
    EXPECT_NEAR(At(box).y, 0.5f, 0.02f); // resting on the floor
    EXPECT_EQ(heard->Count("Enter floor"), 1);
    EXPECT_EQ(floorHeard->Count("Enter box"), 1);
    EXPECT_GT(heard->Count("Stay floor"), 10);
    EXPECT_EQ(heard->Count("Exit floor"), 0);

    // The contact normal points from the other collider towards the one that hears it.
    ASSERT_FALSE(heard->collisions.empty());
    const Collision2D& last = heard->collisions.back();
    ASSERT_GE(last.contactCount(), 1);
    EXPECT_NEAR(last.GetContact(0).normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(floorHeard->collisions.back().GetContact(0).normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(last.GetContact(0).point.y, 0.0f, 0.02f);
    EXPECT_EQ(last.otherCollider, box->GetComponent<BoxCollider2D>());

    // Moving the transform moves the body.
    box->transform()->SetPosition({5.0f, 4.0f, 0.0f});
    Frames(2);
    EXPECT_NEAR(At(box).x, 5.0f, 1e-4f);
    EXPECT_LT(At(box).y, 4.0f);
    Seconds(0.2);
    EXPECT_EQ(heard->Count("Exit floor"), 1);
}

TEST_F(PhysicsTest, ChildCollidersRideTheParentBodyAndFollowTheirOwnMoves) {
    Floor();
    GameObject* cart = Box("cart", {0.0f, 2.0f});
    // A part hanging below the cart, on the cart's body: it touches the floor first.
    GameObject* part = GameObject::Create("part", cart->transform());
    part->transform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
    part->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* heard = part->AddComponent<Recorder>();
    auto* cartHeard = cart->AddComponent<Recorder>();
    Seconds(2.0);
    ASSERT_EQ(part->GetComponent<BoxCollider2D>()->attachedRigidbody(), cart->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(At(cart).y, 1.25f, 0.03f) << "the part holds the cart up";
    EXPECT_EQ(heard->Count("Enter floor"), 1);
    EXPECT_EQ(cartHeard->Count("Enter floor"), 1) << "the body's object hears its children's contacts";

    // Raising the part inside the cart reshapes the body: the cart sinks onto its own box.
    part->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Seconds(1.5);
    EXPECT_NEAR(At(cart).y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, OneEnterAndOneExitPerColliderPairAcrossManyFixtures) {
    GameObject* field = GameObject::Create("field");
    auto* map = field->AddComponent<Tilemap>();
    auto tile = std::make_shared<TileBase>();
    for (int c = -5; c <= 5; ++c)
        map->SetTile({c, -1, 0}, tile);
    auto* collider = field->AddComponent<TilemapCollider2D>();
    auto* fieldHeard = field->AddComponent<Recorder>();

    // A plank three cells wide lands across the cell boundaries.
    GameObject* plank = Box("plank", {0.0f, 1.0f}, {3.2f, 0.4f});
    Seconds(2.0);
    EXPECT_EQ(collider->shapeCount(), 11);
    EXPECT_EQ(fieldHeard->Count("Enter plank"), 1);
    ASSERT_FALSE(fieldHeard->collisions.empty());
    const Collision2D& stay = fieldHeard->collisions.back();
    EXPECT_GE(stay.contactCount(), 3) << "the points of every touching cell";
    for (int i = 1; i < stay.contactCount(); ++i)
        EXPECT_LE(stay.GetContact(i - 1).point.x, stay.GetContact(i).point.x) << "points come ordered by x";

    plank->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    Seconds(0.1);
    EXPECT_EQ(fieldHeard->Count("Exit plank"), 1);
    EXPECT_EQ(fieldHeard->Count("Enter plank"), 1);
}

TEST_F(PhysicsTest, CellsRemovedFromTheGridLeaveAHole) {
    GameObject* field = GameObject::Create("field");
    field->transform()->SetPosition({-0.5f, 0.0f, 0.0f}); // column 0 centred on x = 0
    auto* map = field->AddComponent<Tilemap>();
    auto tile = std::make_shared<TileBase>();
    std::vector<Vector3Int> cells;
    for (int c = -3; c <= 3; ++c)
        for (int r = -1; r >= -3; --r)
            cells.push_back({c, r, 0});
    map->SetTiles(cells, std::vector<TilePtr>(cells.size(), tile));
    auto* collider = field->AddComponent<TilemapCollider2D>();
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    Seconds(1.5);
    EXPECT_NEAR(At(ball).y, 0.3f, 0.02f);
    EXPECT_EQ(collider->shapeCount(), 21);
    ASSERT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping()) << "a resting ball sleeps";

    // The shaft column goes in one batch: the ball drops to the bottom of the field.
    const std::vector<Vector3Int> shaft = {{0, -1, 0}, {0, -2, 0}};
    map->ClearTiles(shaft);
    EXPECT_EQ(collider->shapeCount(), 19);
    Seconds(1.0);
    EXPECT_NEAR(At(ball).y, -2.0f + 0.3f, 0.02f);
}

TEST_F(PhysicsTest, ASoftenedBoxSlidesBothWaysAcrossTheCellsOfAGrid) {
    GameObject* field = GameObject::Create("field");
    field->transform()->SetPosition({-0.5f, 0.0f, 0.0f});
    auto* map = field->AddComponent<Tilemap>();
    auto tile = std::make_shared<TileBase>();
    std::vector<Vector3Int> cells;
    for (int c = -12; c <= 12; ++c)
        cells.push_back({c, -1, 0});
    map->SetTiles(cells, std::vector<TilePtr>(cells.size(), tile));
    field->AddComponent<TilemapCollider2D>()->SetFriction(0.0f);

    GameObject* sled = Box("sled", {0.0f, 0.6f}, {0.6f, 0.9f});
    auto* shape = sled->GetComponent<BoxCollider2D>();
    shape->SetEdgeRadius(0.04f);
    shape->SetFriction(0.0f);
    auto* body = sled->GetComponent<Rigidbody2D>();
    body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    body->SetGravityScale(3.0f);
    body->SetDrag(1.0f); // a steady 4 units a second
    Seconds(0.5);
    const Vector3 rest = At(sled);
    EXPECT_TRUE(shape->OverlapPoint({rest.x + 0.32f, rest.y})) << "it reaches 0.04 past its size";
    EXPECT_FALSE(shape->OverlapPoint({rest.x + 0.33f, rest.y - 0.47f})) << "its corners are cut";

    auto* pusher = sled->AddComponent<Pusher>();
    pusher->force = {4.0f, 0.0f};
    Seconds(3.0);
    EXPECT_GT(At(sled).x, 5.0f) << "it crossed the seams going right";
    pusher->force = {-4.0f, 0.0f};
    Seconds(5.0);
    EXPECT_LT(At(sled).x, -6.0f) << "and going left (a square box catches on a seam here)";
    EXPECT_NEAR(At(sled).y, 0.45f + 0.04f + 0.01f, 0.02f) << "riding on the cells all the way";
}

TEST_F(PhysicsTest, AGridColliderOutlivingItsGridHasNoShapes) {
    GameObject* field = GameObject::Create("field");
    auto* map = field->AddComponent<Tilemap>();
    map->SetTile({0, 0, 0}, std::make_shared<TileBase>());
    auto* collider = field->AddComponent<TilemapCollider2D>();
    Seconds(0.05);
    ASSERT_EQ(collider->shapeCount(), 1);
    Destroy(map);
    Seconds(0.05);
    field->transform()->SetLocalScale({2.0f, 2.0f, 1.0f}); // a rebuild that would read the grid
    Seconds(0.05);
    EXPECT_EQ(collider->shapeCount(), 0);
}

TEST_F(PhysicsTest, ALayerChangeTakesEffectAtTheNextStep) {
    Floor();
    GameObject* box = Box("box", {0.0f, 0.5f});
    auto* heard = box->AddComponent<Recorder>();
    Seconds(1.5);
    ASSERT_EQ(heard->Count("Enter floor"), 1);
    ASSERT_TRUE(box->GetComponent<Rigidbody2D>()->IsSleeping()) << "even a sleeping body changes layer";

    Physics2D::IgnoreLayerCollision(0, 8);
    box->SetLayer(8);
    Frames(2); // a step or two later the box no longer meets the floor
    EXPECT_EQ(heard->Count("Exit floor"), 1);
    Seconds(0.5);
    EXPECT_LT(At(box).y, 0.0f);

    Physics2D::IgnoreLayerCollision(0, 8, false);
    box->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    Seconds(1.5);
    EXPECT_EQ(heard->Count("Enter floor"), 2);
    EXPECT_NEAR(At(box).y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, RestingPairsFallQuietAsleepAndSpeakAgainWhenWoken) {
    Floor();
    GameObject* sleeper = Box("sleeper", {-2.0f, 0.5f});
    GameObject* insomniac = Box("insomniac", {2.0f, 0.5f});
    insomniac->GetComponent<Rigidbody2D>()->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    auto* sleeperHeard = sleeper->AddComponent<Recorder>();
    auto* insomniacHeard = insomniac->AddComponent<Recorder>();
    Seconds(1.5);
    auto* rb = sleeper->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(rb->IsSleeping());
    EXPECT_FALSE(insomniac->GetComponent<Rigidbody2D>()->IsSleeping());

    // Asleep, the pair still touches (no Exit) but sends no Stay; the body that never sleeps hears one
    // every step.
    const int sleeperStays = sleeperHeard->Count("Stay floor");
    const int insomniacStays = insomniacHeard->Count("Stay floor");
    Seconds(1.0);
    EXPECT_EQ(sleeperHeard->Count("Stay floor"), sleeperStays);
    EXPECT_EQ(sleeperHeard->Count("Exit floor"), 0);
    EXPECT_EQ(insomniacHeard->Count("Stay floor"), insomniacStays + 50);

    // Woken by a push, it speaks again at once, without a second Enter.
    rb->AddForce({0.0f, -1.0f});
    Seconds(0.1);
    EXPECT_EQ(sleeperHeard->Count("Stay floor"), sleeperStays + 5);
    EXPECT_EQ(sleeperHeard->Count("Enter floor"), 1);

    // Asleep again, it falls when the floor is moved away from under it.
    Seconds(1.5);
    ASSERT_TRUE(rb->IsSleeping());
    GameObject::Find("floor")->transform()->SetPosition({0.0f, -10.0f, 0.0f});
    Seconds(0.5);
    EXPECT_LT(At(sleeper).y, -0.5f);
    EXPECT_EQ(sleeperHeard->Count("Exit floor"), 1);
}

TEST_F(PhysicsTest, RescalingAnObjectRescalesItsShapes) {
    Floor();
    GameObject* box = Box("box", {0.0f, 0.5f});
    Seconds(1.5);
    ASSERT_TRUE(box->GetComponent<Rigidbody2D>()->IsSleeping());
    box->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    Seconds(1.0);
    EXPECT_NEAR(At(box).y, 1.0f, 0.02f) << "twice the size rests twice as high";

    // A static shape moved under a body joins that body.
    GameObject* peg = GameObject::Create("peg");
    peg->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    auto* pegCollider = peg->AddComponent<CircleCollider2D>();
    Frames(1);
    EXPECT_EQ(pegCollider->attachedRigidbody(), nullptr);
    peg->transform()->SetParent(box->transform());
    Frames(1);
    EXPECT_EQ(pegCollider->attachedRigidbody(), box->GetComponent<Rigidbody2D>());

    // Moved on under a nearer body inside the box's own tree, it joins that one.
    GameObject* arm = GameObject::Create("arm", box->transform());
    arm->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f});
    auto* armBody = arm->AddComponent<Rigidbody2D>();
    Frames(1);
    peg->transform()->SetParent(arm->transform());
    Frames(1);
    EXPECT_EQ(pegCollider->attachedRigidbody(), armBody);
}

TEST_F(PhysicsTest, NestedBodiesMoveOnTheirOwnWhicheverWasAddedFirst) {
    Physics2D::SetGravity({0.0f, 0.0f});
    for (bool parentFirst : {true, false}) {
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child", parent->transform());
        child->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f});
        Rigidbody2D* parentBody = nullptr;
        if (parentFirst) {
            parentBody = parent->AddComponent<Rigidbody2D>();
            child->AddComponent<Rigidbody2D>();
        } else {
            child->AddComponent<Rigidbody2D>();
            parentBody = parent->AddComponent<Rigidbody2D>();
        }
        parent->AddComponent<CircleCollider2D>();
        child->AddComponent<CircleCollider2D>();
        parentBody->SetVelocity({2.0f, 0.0f});
        Seconds(1.0);
        EXPECT_NEAR(At(parent).x, 2.0f, 0.05f);
        EXPECT_NEAR(At(child).x, 0.0f, 0.05f)
            << "the child body stays put; parent added first: " << parentFirst;
        Destroy(parent);
        Frames(1);
    }
}

TEST_F(PhysicsTest, AStaticShapeWakesTheSleepingBodiesItNowMeets) {
    Physics2D::IgnoreLayerCollision(0, 8);
    Floor();
    GameObject* box = Box("box", {0.0f, 0.5f});
    auto* heard = box->AddComponent<Recorder>();
    Seconds(1.5);
    ASSERT_TRUE(box->GetComponent<Rigidbody2D>()->IsSleeping());

    // A wall made across the sleeping box, first on a layer the box ignores, then switched.
    GameObject* wall = GameObject::Create("wall");
    wall->SetLayer(8);
    wall->transform()->SetPosition({0.3f, 0.5f, 0.0f});
    wall->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    Seconds(0.2);
    EXPECT_EQ(heard->Count("Enter wall"), 0);
    Seconds(1.5);
    ASSERT_TRUE(box->GetComponent<Rigidbody2D>()->IsSleeping());
    wall->SetLayer(0);
    Seconds(0.2);
    EXPECT_EQ(heard->Count("Enter wall"), 1);

    // And one made on the box's own layer.
    Seconds(2.0);
    GameObject* post = GameObject::Create("post");
    post->transform()->SetPosition({-0.3f, 0.5f, 0.0f});
    post->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
    Seconds(0.2);
    EXPECT_EQ(heard->Count("Enter post"), 1);
}

TEST_F(PhysicsTest, TheMassSetStaysWhenCollidersComeAndGo) {
    Physics2D::SetGravity({0.0f, 0.0f});
    GameObject* body = GameObject::Create("body");
    auto* rb = body->AddComponent<Rigidbody2D>();
    rb->SetMass(4.0f);
    auto* box = body->AddComponent<BoxCollider2D>();
    box->SetSize({3.0f, 3.0f}); // nine times the area of a unit box
    GameObject* extra = GameObject::Create("extra", body->transform());
    extra->AddComponent<CircleCollider2D>()->SetRadius(2.0f);
    Frames(2);
    box->SetEnabled(false);
    Frames(2);
    box->SetEnabled(true);
    extra->SetActive(false);
    Frames(2);

    // An impulse of 8 gives a body of mass 4 a speed of 2, whatever its shapes.
    rb->AddForce({8.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, TheRopeNeverGetsLongerThanItsDistance) {
    GameObject* weight = GameObject::Create("weight");
    weight->transform()->SetPosition({2.0f, -1.0f, 0.0f});
    auto* rb = weight->AddComponent<Rigidbody2D>();
    weight->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    auto* rope = weight->AddComponent<DistanceJoint2D>();
    rope->connectedAnchor = {0.0f, 0.0f}; // a fixed point in the world
    rope->SetDistance(5.0f);
    rb->SetVelocity({0.0f, -30.0f});

    float longest = 0.0f, shortest = 99.0f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const float d = glm::length(Vector2(At(weight)));
        longest = std::max(longest, d);
        shortest = std::min(shortest, d);
    }
    EXPECT_TRUE(rope->isConnected());
    EXPECT_LE(longest, 5.0f + 0.02f);
    EXPECT_LT(shortest, 3.0f) << "a rope lets the body come closer";

    rope->SetDistance(3.0f); // shorter at run time: pulled in
    Seconds(1.0);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        EXPECT_LE(glm::length(Vector2(At(weight))), 3.0f + 0.02f);
    }
}

TEST_F(PhysicsTest, AnAreaEffectorPushesWhatIsInsideItsTriggerByLayer) {
    GameObject* area = GameObject::Create("area");
    area->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    auto* trigger = area->AddComponent<BoxCollider2D>();
    trigger->SetSize({10.0f, 10.0f});
    trigger->SetIsTrigger(true);
    auto* effector = area->AddComponent<AreaEffector2D>();
    effector->forceAngle = 90.0f; // up, in the area's space
    effector->forceMagnitude = 20.0f;
    effector->colliderMask = ~(1u << 12);
    auto* areaHeard = area->AddComponent<Recorder>();

    GameObject* pushed = Box("pushed", {-2.0f, 0.0f});
    GameObject* ignored = Box("ignored", {2.0f, 0.0f});
    ignored->SetLayer(12);
    Seconds(0.5);
    EXPECT_GT(At(pushed).y, 0.5f) << "20 up against 9.81 down";
    EXPECT_LT(At(ignored).y, -0.5f) << "its layer is not in the mask";
    EXPECT_EQ(areaHeard->Count("TriggerEnter pushed"), 1);
    EXPECT_GT(areaHeard->Count("TriggerStay pushed"), 5);

    // Turning the area turns the push.
    area->transform()->SetEulerZ(90.0f); // now towards -x
    pushed->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    pushed->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
    Seconds(0.5);
    EXPECT_LT(At(pushed).x, -0.5f);
}

TEST_F(PhysicsTest, SwitchingATriggerEndsTheCollisionAndBeginsATrigger) {
    Floor();
    GameObject* box = Box("box", {0.0f, 0.5f});
    auto* heard = box->AddComponent<Recorder>();
    Seconds(0.3);
    ASSERT_EQ(heard->Count("Enter floor"), 1);
    box->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    Frames(3);
    EXPECT_EQ(heard->Count("Exit floor"), 1);
    EXPECT_EQ(heard->Count("TriggerEnter floor"), 1);
}

TEST_F(PhysicsTest, ChangesFromInsideACallbackAreSafe) {
    Floor();
    GameObject* a = Box("a", {-2.0f, 0.6f});
    GameObject* b = Box("b", {2.0f, 0.6f});
    auto* aHeard = a->AddComponent<Recorder>();
    auto* bHeard = b->AddComponent<Recorder>();
    auto* floorHeard = GameObject::Find("floor")->AddComponent<Recorder>();
    // a switches itself off as it lands; b is destroyed as it lands.
    aHeard->onEnter = [a](const Collision2D&) { a->SetActive(false); };
    bHeard->onEnter = [b](const Collision2D&) { Destroy(b); };
    Seconds(0.5);
    EXPECT_EQ(floorHeard->Count("Enter a"), 1);
    EXPECT_EQ(floorHeard->Count("Enter b"), 1);
    EXPECT_EQ(floorHeard->Count("Exit a"), 1);
    EXPECT_EQ(floorHeard->Count("Exit gone"), 1) << "b's exit comes with no collider: it is gone";
    EXPECT_EQ(aHeard->Count("Exit floor"), 0) << "a switched-off object hears nothing";

    // Back on, a lands again.
    a->SetActive(true);
    Seconds(0.5);
    EXPECT_EQ(floorHeard->Count("Enter a"), 2);
}

TEST_F(PhysicsTest, AnObjectDestroyedInAFixedStepHearsNoContactOfThatStep) {
    Floor();
    GameObject* box = Box("box", {0.0f, 0.5f});
    box->GetComponent<Rigidbody2D>()->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    // The killer's FixedUpdate runs before the physics step of the same fixed step.
    auto* killer = GameObject::Create("killer")->AddComponent<OnNextFixedStep>();
    auto* heard = GameObject::Create("part", box->transform())->AddComponent<Recorder>();
    heard->gameObject()->AddComponent<BoxCollider2D>();
    bool destroyed = false;
    int heardAfterDestroy = 0;
    heard->onStay = [&](const Collision2D&) {
        if (destroyed) ++heardAfterDestroy;
    };
    Seconds(0.5);
    ASSERT_GT(heard->Count("Stay floor"), 0);
    Ref<GameObject> ref(box);
    killer->run = [&] {
        Destroy(box);
        destroyed = true;
    };
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(heardAfterDestroy, 0) << "the child of a destroyed object heard a contact";
}

TEST_F(PhysicsTest, APolygonSliverTooThinToSimulateGetsNoShape) {
    // Two corners closer than the physics engine tells apart: it would make a 2 x 2 box of it.
    GameObject* sliver = GameObject::Create("sliver");
    auto* polygon = sliver->AddComponent<PolygonCollider2D>();
    polygon->SetPoints({{0.0f, 0.0f}, {0.002f, 0.0f}, {0.0f, 1.0f}});
    GameObject* plate = GameObject::Create("plate");
    plate->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    plate->AddComponent<PolygonCollider2D>()->SetPoints(
        {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0004f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    Frames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-0.9f, -0.9f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0.5f}), plate->GetComponent<PolygonCollider2D>())
        << "a corner too close to another is merged, the square stays";
}

TEST_F(PhysicsTest, TheBodysObjectHearsTheExitOfAChildColliderHoweverItGoes) {
    struct Way {
        const char* name;
        std::function<void(GameObject* cart, GameObject* part)> go;
    };
    const Way ways[] = {
        {"collider disabled",
         [](GameObject*, GameObject* part) { part->GetComponent<BoxCollider2D>()->SetEnabled(false); }},
        {"part destroyed", [](GameObject*, GameObject* part) { Destroy(part); }},
        {"cart's body disabled",
         [](GameObject* cart, GameObject*) { cart->GetComponent<Rigidbody2D>()->SetEnabled(false); }},
        {"part gets a body of its own",
         [](GameObject*, GameObject* part) { part->AddComponent<Rigidbody2D>(); }},
    };
    for (const Way& way : ways) {
        Floor();
        GameObject* cart = Box("cart", {0.0f, 2.0f}, {0.4f, 0.4f});
        GameObject* part = GameObject::Create("part", cart->transform());
        part->transform()->SetLocalPosition({3.0f, -1.0f, 0.0f}); // lands first, holds the cart up
        part->AddComponent<BoxCollider2D>();
        auto* cartHeard = cart->AddComponent<Recorder>();
        Seconds(2.0);
        ASSERT_EQ(cartHeard->Count("Enter floor"), 1) << way.name;
        way.go(cart, part);
        Seconds(0.3);
        EXPECT_EQ(cartHeard->Count("Exit floor"), cartHeard->Count("Enter floor")) << way.name;
        for (GameObject* o : {cart, GameObject::Find("floor")})
            if (o) Destroy(o);
        Frames(1);
    }
}

TEST_F(PhysicsTest, NothingIsHeardBeforeStartAndARebuildInAHandlerIsNoExit) {
    Floor();
    // A box made during a fixed step lands within the same long frame: it hears nothing before its
    // Start (at the next frame), then carries on.
    Recorder* late = nullptr;
    GameObject::Create("maker")->AddComponent<OnNextFixedStep>()->run = [this, &late] {
        late = Box("late", {0.0f, 0.49f})->AddComponent<Recorder>();
    };
    Frames(1);
    engine().Frame(0.1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->heardBeforeStart, 0);
    late->gameObject()->GetComponent<Rigidbody2D>()->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    Seconds(0.2);
    EXPECT_GT(late->Count("Stay floor"), 0);

    // A handler that reshapes another collider and runs a query (which syncs the world) does not end
    // that collider's contact: rebuilt, it touches as before.
    GameObject* other = Box("other", {3.0f, 0.5f});
    other->GetComponent<Rigidbody2D>()->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    auto* otherHeard = other->AddComponent<Recorder>();
    Seconds(0.5);
    ASSERT_EQ(otherHeard->Count("Enter floor"), 1);
    late->onStay = [late, other](const Collision2D&) {
        late->onStay = nullptr;
        other->GetComponent<BoxCollider2D>()->SetSize({1.2f, 1.0f}); // wider, on the same bottom
        Physics2D::OverlapPoint({50.0f, 50.0f});
    };
    Seconds(0.2);
    EXPECT_EQ(otherHeard->Count("Exit floor"), 0);
    EXPECT_EQ(otherHeard->Count("Enter floor"), 1);
}

TEST_F(PhysicsTest, OverlapPointFindsTheColliderUnderAPoint) {
    Floor();
    GameObject* box = Box("box", {3.0f, 5.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 5.3f}), box->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, -0.2f})->gameObject()->name(), "floor");
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 3.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 5.3f}, 1u << 5), nullptr);
}

// What game code that throws things hard has to plan for: in one step a body goes no farther than the
// cap, and its velocity is cut to what the cap allows; a slower body moves its whole velocity.
TEST_F(PhysicsTest, NoBodyMovesFartherInAStepThanTheCapAllows) {
    Physics2D::SetGravity({0.0f, 0.0f});
    const float cap = Physics2D::maxTranslationPerStep();
    ASSERT_GT(cap, 0.0f);
    const float step = engine::Time::fixedDeltaTime();
    GameObject* fast = Box("fast", {0.0f, 0.0f}, {0.2f, 0.2f});
    GameObject* slow = Box("slow", {5.0f, 0.0f}, {0.2f, 0.2f});
    fast->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 3.0f * cap / step});
    slow->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 0.5f * cap / step});
    const int64_t before = Physics2D::stepCount();
    while (Physics2D::stepCount() == before)
        Frames(1);
    ASSERT_EQ(Physics2D::stepCount(), before + 1);
    EXPECT_NEAR(At(fast).y, cap, 1e-4f);
    EXPECT_NEAR(fast->GetComponent<Rigidbody2D>()->velocity().y, cap / step, 1e-2f);
    EXPECT_NEAR(At(slow).y, 0.5f * cap, 1e-4f);
}

} // namespace

// A place Box2D cannot work at (not finite, or so far out that its floats lose the shapes) is refused with
// one warning per object: a body moved there stays put and its object goes back to it, a body made there
// starts at the origin, a static shape moved there stays. A far but usable place is taken as it is.
class PhysicsPlacementTest : public PhysicsTest {};

TEST_F(PhysicsPlacementTest, PlacesBox2DCannotUseAreRefusedWithOneWarning) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vector2 at;
        bool refused;
    };
    const Case cases[] = {
        {"NaN x", {nan, 0.5f}, true},
        {"+inf y", {0.0f, inf}, true},
        {"-inf x", {-inf, 0.5f}, true},
        {"1e20", {1e20f, 0.5f}, true},
        {"-1e20 y", {0.0f, -1e20f}, true},
        {"just past 100 km", {1.001e5f, 0.5f}, true},
        {"100 km is still usable", {1e5f, 0.5f}, false},
        {"an ordinary place", {6.0f, 2.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        ClearLog();
        Floor();
        GameObject* moved = Box("moved", {3.0f, 0.5f}); // clear of the origin, where "made" may go
        GameObject* wall = GameObject::Create("wall");
        wall->transform()->SetPosition({-5.0f, 1.0f, 0.0f});
        wall->AddComponent<BoxCollider2D>();
        Seconds(0.5); // the box rests on the floor
        const Vector3 resting = At(moved);

        // 5 m over the place, so that the two bodies do not meet there when it is taken.
        moved->transform()->SetPosition({c.at.x, c.at.y + 5.0f, 0.0f});
        wall->transform()->SetPosition({c.at.x, c.at.y, 0.0f});
        GameObject* made = GameObject::Create("made");
        made->transform()->SetPosition({c.at.x, c.at.y, 0.0f});
        made->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        made->AddComponent<BoxCollider2D>();
        Frames(3);
        if (c.refused) {
            EXPECT_NEAR(At(moved).x, resting.x, 0.01f);
            EXPECT_NEAR(At(moved).y, resting.y, 0.01f) << "back on the floor where its body is";
            EXPECT_EQ(At(made), Vector3(0.0f)) << "made at the origin";
            EXPECT_EQ(CountLogged("Physics2D: 'moved'"), 1);
            EXPECT_EQ(CountLogged("Physics2D: 'made'"), 1);
            EXPECT_EQ(CountLogged("Physics2D: 'wall'"), 1);
            // Asked again, it stays refused without a second warning.
            moved->transform()->SetPosition({c.at.x, c.at.y + 5.0f, 0.0f});
            Frames(2);
            EXPECT_NEAR(At(moved).y, resting.y, 0.01f);
            EXPECT_EQ(CountLogged("Physics2D: 'moved'"), 1);
            // The static shape stayed where it was: a box dropped there lands on it.
            GameObject* dropped = Box("dropped", {-5.0f, 3.0f});
            Seconds(1.5);
            EXPECT_NEAR(At(dropped).y, 2.0f + (resting.y - 0.5f), 0.05f)
                << "on the wall, whose top is at 1.5";
        } else {
            EXPECT_EQ(CountLogged("Physics2D:"), 0);
            EXPECT_NEAR(At(made).x, c.at.x, 0.01f);
            EXPECT_NEAR(At(made).y, c.at.y, 0.01f);
            EXPECT_NEAR(At(moved).x, c.at.x, 0.01f);
            EXPECT_GT(At(moved).y, c.at.y + 4.0f);
        }
    }
}
