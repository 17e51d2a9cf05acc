// The ground world's trigger pairs through real fixed steps: Enter, Stay every step, Exit on leaving and on
// every way a side can go, both objects hearing, handlers that change the world, and a moving trigger.
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ground/BoxCollider.h"
#include "engine/ground/CharacterController.h"
#include "engine/ground/GroundPhysicsSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Writes down what its object hears, as "Enter <other object>/<other tag>" lines ("gone" for a null
// other), with the ground step each came on.
class Ears : public Component {
public:
    std::vector<std::string> events;
    // Where the lines go (a test may keep them past the object's end).
    std::vector<std::string>* log = &events;
    std::vector<int64_t> stepsOf;
    std::function<void(Collider*)> onEnter;
    std::function<void(Collider*)> onStay;

    int Count(const std::string& line) const {
        return static_cast<int>(std::count(events.begin(), events.end(), line));
    }
    int CountPrefix(const std::string& prefix) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }

protected:
    void Note(const std::string& what, Collider* other) {
        log->push_back(what + " " + (other ? other->gameObject()->name() + "/" + other->tag() : "gone"));
        stepsOf.push_back(Engine::Current().GetSystem<GroundPhysicsSystem>().stepCount());
    }
    void OnTriggerEnter(Collider* other) override {
        Note("Enter", other);
        if (auto run = onEnter) run(other);
    }
    void OnTriggerStay(Collider* other) override {
        Note("Stay", other);
        if (auto run = onStay) run(other);
    }
    void OnTriggerExit(Collider* other) override { Note("Exit", other); }
};

// Runs a function in every FixedUpdate.
class EachFixedStep : public Component {
public:
    std::function<void()> run;

protected:
    void FixedUpdate() override {
        if (run) run();
    }
};

class TriggerTest : public testing_support::EngineFixture {
protected:
    GroundPhysicsSystem& ground() { return engine().GetSystem<GroundPhysicsSystem>(); }
    int64_t Steps() { return ground().stepCount(); }

    GameObject* Trigger(const std::string& name, Vector2 at, Vector2 size = {2.0f, 2.0f}) {
        GameObject* o = GameObject::Create(name);
        o->SetTag("Zone");
        o->transform()->SetPosition({at.x, 0.0f, at.y});
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {size.x, 1.0f, size.y};
        box->isTrigger = true;
        return o;
    }
    CharacterController* Walker(const std::string& name, Vector2 at) {
        GameObject* o = GameObject::Create(name);
        o->SetTag("Player");
        o->transform()->SetPosition({at.x, 0.0f, at.y});
        return o->AddComponent<CharacterController>();
    }
    // Runs frames until the ground world has taken `n` more fixed steps.
    void Steps(int64_t n) {
        const int64_t until = Steps() + n;
        while (Steps() < until)
            Frames(1);
    }
};

TEST_F(TriggerTest, EnterOnceStayEveryStepEvenStandingStillExitOnLeaving) {
    GameObject* zone = Trigger("zone", {0.0f, 0.0f});
    CharacterController* walker = Walker("walker", {-4.0f, 0.0f});
    auto* zoneEars = zone->AddComponent<Ears>();
    auto* zoneEars2 = zone->AddComponent<Ears>();
    auto* walkerEars = walker->gameObject()->AddComponent<Ears>();
    Steps(3);
    EXPECT_TRUE(walkerEars->events.empty());

    // The footprint reaches the zone's edge at x = -1.5.
    walker->Move({2.4f, 0.0f, 0.0f}); // x = -1.6: not yet
    Steps(2);
    EXPECT_TRUE(walkerEars->events.empty());
    walker->Move({0.2f, 0.0f, 0.0f}); // x = -1.4: in
    const int64_t entered = Steps() + 1;
    Steps(1);
    ASSERT_EQ(walkerEars->events, (std::vector<std::string>{"Enter zone/Zone", "Stay zone/Zone"}));
    EXPECT_EQ(walkerEars->stepsOf, (std::vector<int64_t>{entered, entered}));
    EXPECT_EQ(zoneEars->events, (std::vector<std::string>{"Enter walker/Player", "Stay walker/Player"}));
    EXPECT_EQ(zoneEars2->events, zoneEars->events); // every component of the object hears it

    // Standing still for a second: one Stay per step, no second Enter.
    const int64_t before = Steps();
    Seconds(1.0);
    const int64_t stood = Steps() - before;
    EXPECT_EQ(stood, 50);
    EXPECT_EQ(walkerEars->Count("Stay zone/Zone"), 1 + stood);
    EXPECT_EQ(zoneEars->Count("Stay walker/Player"), 1 + stood);
    EXPECT_EQ(walkerEars->CountPrefix("Enter"), 1);
    // Stays come on consecutive steps.
    for (size_t i = 2; i < walkerEars->stepsOf.size(); ++i)
        EXPECT_EQ(walkerEars->stepsOf[i], walkerEars->stepsOf[i - 1] + 1);

    // Walking right through: still in, then out on the far side.
    walker->Move({2.8f, 0.0f, 0.0f}); // x = 1.4
    Steps(1);
    EXPECT_EQ(walkerEars->CountPrefix("Exit"), 0);
    walker->Move({0.2f, 0.0f, 0.0f}); // x = 1.6
    const int64_t left = Steps() + 1;
    Steps(5);
    EXPECT_EQ(walkerEars->events.back(), "Exit zone/Zone");
    EXPECT_EQ(walkerEars->stepsOf.back(), left);
    EXPECT_EQ(zoneEars->events.back(), "Exit walker/Player");
    EXPECT_EQ(walkerEars->CountPrefix("Exit"), 1);
    EXPECT_EQ(walkerEars->CountPrefix("Enter"), 1);

    // And back in: a new overlap.
    walker->Move({-1.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(walkerEars->CountPrefix("Enter"), 2);
}

struct EndCase {
    const char* name;
    std::function<void(GameObject* zone, GameObject* walker)> end;
    // What each side's Ears hear last (empty: they hear no Exit at all).
    const char* walkerHears;
    const char* zoneHears;
};

TEST_F(TriggerTest, EveryWayASideGoesEndsThePairWithOneExit) {
    const std::vector<EndCase> cases = {
        {"the trigger disabled", [](GameObject* z, GameObject*) { z->GetComponent<BoxCollider>()->SetEnabled(false); },
         "Exit zone/Zone", "Exit walker/Player"},
        {"the trigger made solid", [](GameObject* z, GameObject*) { z->GetComponent<BoxCollider>()->isTrigger = false; },
         "Exit zone/Zone", "Exit walker/Player"},
        {"the controller disabled",
         [](GameObject*, GameObject* w) { w->GetComponent<CharacterController>()->SetEnabled(false); },
         "Exit zone/Zone", "Exit walker/Player"},
        {"the trigger's object deactivated", [](GameObject* z, GameObject*) { z->SetActive(false); },
         "Exit zone/Zone", ""},
        {"the controller's object deactivated", [](GameObject*, GameObject* w) { w->SetActive(false); }, "",
         "Exit walker/Player"},
        {"the trigger's object destroyed", [](GameObject* z, GameObject*) { Destroy(z); }, "Exit gone", ""},
        {"the controller's object destroyed", [](GameObject*, GameObject* w) { Destroy(w); }, "", "Exit gone"},
        {"the trigger component destroyed", [](GameObject* z, GameObject*) { Destroy(z->GetComponent<BoxCollider>()); },
         "Exit gone", "Exit walker/Player"},
        {"the controller component destroyed",
         [](GameObject*, GameObject* w) { Destroy(w->GetComponent<CharacterController>()); }, "Exit zone/Zone",
         "Exit gone"},
    };
    auto only = [](const char* line) {
        return *line ? std::vector<std::string>{line} : std::vector<std::string>{};
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        GameObject* zone = Trigger("zone", {0.0f, 0.0f});
        GameObject* walker = Walker("walker", {0.0f, 0.0f})->gameObject();
        // The logs live here: they outlive an object that is destroyed.
        std::vector<std::string> zoneLog;
        std::vector<std::string> walkerLog;
        zone->AddComponent<Ears>()->log = &zoneLog;
        walker->AddComponent<Ears>()->log = &walkerLog;
        Steps(3);
        ASSERT_EQ(walkerLog.front(), "Enter zone/Zone");
        ASSERT_EQ(zoneLog.front(), "Enter walker/Player");
        zoneLog.clear();
        walkerLog.clear();

        // Ended from a FixedUpdate, as game code would; the step's dispatch follows it.
        auto* ender = GameObject::Create("ender")->AddComponent<EachFixedStep>();
        ender->run = [&c, zone, walker, ender]() {
            c.end(zone, walker);
            ender->run = nullptr;
        };
        Steps(5);
        // Nothing but the Exit: no Stay on the step of the end, nothing after.
        EXPECT_EQ(walkerLog, only(c.walkerHears));
        EXPECT_EQ(zoneLog, only(c.zoneHears));
    }
}

TEST_F(TriggerTest, HandlersMayDestroyCreateAndMoveDuringADispatch) {
    GameObject* first = Trigger("first", {0.0f, 0.0f});
    GameObject* second = Trigger("second", {0.5f, 0.0f});
    CharacterController* walker = Walker("walker", {0.0f, 0.0f});
    auto* ears = walker->gameObject()->AddComponent<Ears>();
    // The first zone's object destroys itself on Enter and puts a new zone in its place; the second
    // sends the walker away on its third Stay.
    auto* firstEars = first->AddComponent<Ears>();
    firstEars->onEnter = [first](Collider*) {
        Destroy(first);
        GameObject* o = GameObject::Create("third");
        o->SetTag("Zone");
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
    };
    int stays = 0;
    second->AddComponent<Ears>()->onStay = [&stays, walker](Collider* other) {
        if (++stays == 3) {
            EXPECT_EQ(other, walker);
            walker->Move({10.0f, 0.0f, 0.0f});
        }
    };
    Steps(1);
    // In the order of the triggers' ids: the first's Enter and Stay (its handler's destroy came between
    // them: the Stay is not sent to a collider on its way out), then the second's.
    EXPECT_EQ(ears->events, (std::vector<std::string>{"Enter first/Zone", "Enter second/Zone", "Stay second/Zone"}));
    Steps(1);
    EXPECT_EQ(ears->Count("Exit gone"), 1);
    EXPECT_EQ(ears->Count("Enter third/Zone"), 1);
    Steps(3);
    // Sent away during the third Stay: the second and third zones end on the next step.
    EXPECT_EQ(ears->Count("Stay second/Zone"), 3);
    EXPECT_EQ(ears->Count("Exit second/Zone"), 1);
    EXPECT_EQ(ears->Count("Exit third/Zone"), 1);
    EXPECT_NEAR(walker->transform()->position().x, 10.0f, 1e-4f);
}

TEST_F(TriggerTest, ATriggerDrivenOntoAStillControllerIsNoticedOnTheStepItArrives) {
    // A car (a trigger on a child of the car's object) drives along x by 0.1 a step in FixedUpdate; the
    // walker stands at the origin. The zone, 2 wide with its centre 1.05 ahead of the car's origin, meets
    // the footprint once the car's x reaches -2.55, so first on the step that takes the car to -2.5 (a
    // zone followed a step late would be seen at -2.4), and leaves it once the car's x passes 0.45.
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({-6.0f, 0.0f, 0.0f});
    GameObject* bumper = Trigger("bumper", {0.0f, 0.0f});
    bumper->transform()->SetParent(car->transform(), false);
    bumper->transform()->SetLocalPosition({1.05f, 0.0f, 0.0f});
    car->AddComponent<EachFixedStep>()->run = [car]() {
        car->transform()->SetPosition(car->transform()->position() + Vector3(0.1f, 0.0f, 0.0f));
    };
    CharacterController* walker = Walker("walker", {0.0f, 0.0f});
    std::vector<float> carAt;
    auto* ears = walker->gameObject()->AddComponent<Ears>();
    ears->onEnter = [&carAt, car](Collider*) { carAt.push_back(car->transform()->position().x); };
    auto* bumperEars = bumper->AddComponent<Ears>();
    Seconds(2.0);
    ASSERT_EQ(carAt.size(), 1u);
    EXPECT_NEAR(carAt[0], -2.5f, 1e-3f);
    EXPECT_EQ(ears->Count("Exit bumper/Zone"), 1);
    EXPECT_EQ(bumperEars->Count("Exit walker/Player"), 1);
    // Stays on the steps with the car at -2.5, -2.4 ... 0.4.
    EXPECT_EQ(ears->Count("Stay bumper/Zone"), 30);
    EXPECT_EQ(walker->transform()->position(), Vector3(0.0f));
}

TEST_F(TriggerTest, PairsGoInTheOrderOfTheTriggersIdsAndNothingIsHeardBeforeStart) {
    Trigger("b", {0.0f, 0.0f});
    Trigger("a", {0.0f, 0.5f});
    CharacterController* walker = Walker("walker", {0.0f, 0.0f});
    auto* ears = walker->gameObject()->AddComponent<Ears>();
    // No frame has run: no Start yet, and no fixed step either. After one step both zones are heard, the
    // one made first (b) first.
    Steps(1);
    EXPECT_EQ(ears->events,
              (std::vector<std::string>{"Enter b/Zone", "Stay b/Zone", "Enter a/Zone", "Stay a/Zone"}));
    // A component added now starts next frame: it hears the stays from then on, never an Enter.
    auto* late = walker->gameObject()->AddComponent<Ears>();
    Steps(2);
    EXPECT_EQ(late->CountPrefix("Enter"), 0);
    EXPECT_GE(late->Count("Stay a/Zone"), 1);
}

} // namespace
