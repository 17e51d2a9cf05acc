// One fixed step of the ground world in a city-sized scene: static buildings (40, as the city has, and
// ten times as many to show that boxes standing still cost next to nothing), 8 trigger zones of which 2
// are cars driving along a street, and 3 walkers whose Move runs every step, turning as they go so that
// they keep running into buildings and through the zones. A step here is what the game's fixed step pays
// for the ground: the three Moves, then the system's own step (sync, overlaps, dispatch to a listener).
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ground/BoxCollider.h"
#include "engine/ground/CharacterController.h"
#include "engine/ground/GroundPhysicsSystem.h"
#include "engine/store/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

constexpr float kBlock = 6.0f;    // a building every 6 units, 4 wide: streets 2 wide
constexpr float kBuilding = 4.0f;
constexpr float kWalkSpeed = 0.1f; // per fixed step (5 units a second)

// Counts what its object hears, so that the dispatch reaches a real handler.
class ZoneCounter : public engine::Component {
public:
    int64_t heard = 0;

protected:
    void OnTriggerEnter(engine::Collider*) override { ++heard; }
    void OnTriggerStay(engine::Collider*) override { ++heard; }
    void OnTriggerExit(engine::Collider*) override { ++heard; }
};

engine::BoxCollider* AddBox(const std::string& name, Vector3 at, Vector3 size, float heading, bool trigger) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform()->SetPosition(at);
    o->transform()->SetEulerAngles({0.0f, heading, 0.0f});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

void BM_GroundStep(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    engine::PlayerPrefs::OpenInMemory();
    engine::Engine engine;
    const int columns = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));

    // The buildings, a few of them turned.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            AddBox("building", {c * kBlock, 2.0f, r * kBlock}, {kBuilding, 4.0f, kBuilding},
                   (c + r) % 5 == 0 ? 15.0f : 0.0f, false);
    // Six station zones in the streets and two cars driving along the first street across.
    std::vector<engine::Transform*> cars;
    for (int i = 0; i < 6; ++i)
        AddBox("station", {(i % 3) * kBlock + 0.5f * kBlock, 0.0f, (i / 3) * kBlock + 0.5f * kBlock},
               {1.5f, 1.0f, 1.5f}, 0.0f, true)
            ->gameObject()
            ->AddComponent<ZoneCounter>();
    for (int i = 0; i < 2; ++i)
        cars.push_back(AddBox("car", {i * 10.0f, 0.5f, 0.5f * kBlock}, {1.8f, 1.0f, 1.0f}, 90.0f, true)->transform());
    // Three walkers in the streets.
    std::vector<engine::CharacterController*> walkers;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* o = engine::GameObject::Create("walker");
        o->transform()->SetPosition({(i + 0.5f) * kBlock, 0.0f, 0.5f * kBlock});
        auto* cc = o->AddComponent<engine::CharacterController>();
        cc->radius = 0.4f;
        o->AddComponent<ZoneCounter>();
        walkers.push_back(cc);
    }
    engine.RunFrames(2); // the listeners start; the world is built

    auto& ground = engine.GetSystem<engine::GroundPhysicsSystem>();
    float heading = 0.0f;
    int64_t sides = 0;
    int64_t steps = 0;
    const float width = columns * kBlock;
    for (auto _ : state) {
        heading += 0.03f;
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float h = heading + 2.1f * static_cast<float>(i);
            const Vector3 motion{std::sin(h) * kWalkSpeed, 0.0f, std::cos(h) * kWalkSpeed};
            if (walkers[i]->Move(motion) == engine::CollisionFlags::Sides) ++sides;
        }
        for (engine::Transform* car : cars) {
            Vector3 p = car->position();
            p.x = std::fmod(p.x + 0.2f, width);
            car->SetPosition(p);
        }
        ground.OnFixedStep();
        ++steps;
    }
    int64_t heard = 0;
    for (engine::CharacterController* cc : walkers)
        heard += cc->GetComponent<ZoneCounter>()->heard;
    state.counters["static_boxes"] = columns * rows;
    state.counters["bodies"] = ground.bodyCount();
    state.counters["blocked_moves_per_step"] = steps ? static_cast<double>(sides) / static_cast<double>(steps) : 0.0;
    state.counters["trigger_calls_per_step"] = steps ? static_cast<double>(heard) / static_cast<double>(steps) : 0.0;
}

// The city's 40 buildings (8 x 5), then 400 (20 x 20) with the same 8 zones and 3 walkers.
BENCHMARK(BM_GroundStep)->Args({8, 5})->Args({20, 20})->Unit(benchmark::kMicrosecond);

} // namespace
