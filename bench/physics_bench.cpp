// One physics step (0.02 s) of a heavy mine scene, through our 2D physics layer and through a bare Box2D
// world holding the same bodies, so that the layer's own cost per step can be read off.
//
// The scene: the full field of level index 14 (41 x 100 cells, every cell holding a tile), 300 ore pieces
// dropped from a fixed grid of positions onto its top surface (y = 0) and left to come to rest, and a
// drill with two digging parts pressed into the field by a steady downward force, so the field's digging
// handler runs (and deals hits) every step. The cells are far too tough to break while measured: the
// field keeps its shape and both worlds stay comparable. Both worlds settle for the same 10 s first, by
// which time the pieces have fallen asleep as they would in the game (the awake_before and awake_after
// counters show it): Box2D skips their contacts and our layer sends their pairs no Stay.
#include "content/prefabs/OrePieces.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsSystem2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TilemapCollider2D.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "game/foundation/Tags.h"
#include "game/foundation/TypeTile.h"
#include "game/mine/TileController.h"
#include "game/mine/TileOre.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// --- the scene, shared by both worlds ------------------------------------------------------------------

constexpr float kStep = 0.02f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kGravity = -9.81f;
constexpr float kFriction = 0.4f; // the colliders' default

// The field of level index 14: 41 columns (-20 .. 20, column 0 centred on x = 0) and 100 rows under the
// surface (-1 .. -100); cell (c, r) covers x in [c - 0.5, c + 0.5), y in [r, r + 1).
constexpr int kColumns = 41;
constexpr int kRows = 100;
constexpr int kFirstColumn = -(kColumns - 1) / 2;
// Far beyond what the drill can dig away during a run (a hit takes 25, two hits a step).
constexpr int kToughHealth = 1000000000;

// Ore pieces as the game's piece template makes them: the object at a cell's lower-left corner, the box
// in the middle of that cell.
constexpr int kPieces = 300;
constexpr float kPieceSize = 0.34f;
constexpr float kPieceMass = 0.2f;
constexpr float kPieceDrag = 5.0f;
constexpr float kPieceGravityScale = 1.5f;
constexpr float kPieceAngularDrag = 4.0f;
constexpr float kPieceShapeOffset = 0.5f;

// The drill: a body of its own with two digging boxes below its centre, pushed down steadily. It stands
// so that both parts' first contact points lie in the shaft cell (0, -1): the field books a hit only
// when a part meets a cell another part hit last, so the two parts take turns and every step the
// handler deals a hit.
constexpr float kDrillMass = 20.0f;
constexpr float kDrillAngularDrag = 0.05f; // the body's default
constexpr float kDrillPush = 200.0f;       // downward, on top of its weight
constexpr float kDrillX = 0.3f;            // its parts' left edges at x = -0.45 and 0.45
constexpr float kDrillStartY = 0.3f;       // its parts start just above the surface
constexpr float kShovelWidth = 0.6f;
constexpr float kShovelHeight = 0.5f;
constexpr float kShovelX = 0.45f; // each part's centre left and right of the body's

// Seconds of simulation before measuring: the pieces land, tumble and fall asleep.
constexpr int kSettleSteps = 500; // 10 s

// Where a piece starts: its box's centre and its turn (radians).
struct Drop {
    b2Vec2 centre;
    float angle;
};

// The pieces' start: five staggered rows over the field, each piece turned a little differently so the
// rows tumble into heaps instead of stacking up as towers. The drill's ground (|x| < 4) stays clear, so
// the drill grinds the cells themselves and the heaps rest on their own; the outermost pieces start well
// inside the field's edges (x = +-20.5) so that none tumbles over them.
std::vector<Drop> PieceDrops() {
    constexpr int kRowsOfPieces = 5;
    constexpr int kPerSide = kPieces / kRowsOfPieces / 2; // 30 left and 30 right in each row
    constexpr float kOuter = 18.0f, kInner = 4.0f;
    constexpr float kSpacing = (kOuter - kInner) / (kPerSide - 1);
    std::vector<Drop> drops;
    drops.reserve(kPieces);
    for (int row = 0; row < kRowsOfPieces; ++row) {
        const float y = 0.3f + 0.5f * static_cast<float>(row);
        // Odd rows sit half a gap inwards, over the gaps of the row below.
        const float stagger = (row % 2) ? 0.5f * kSpacing : 0.0f;
        for (int i = 0; i < kPerSide; ++i) {
            const float x = kOuter - stagger - kSpacing * static_cast<float>(i);
            const int k = row * kPerSide + i;
            const float angle = static_cast<float>((k * 37) % 90) * (b2_pi / 180.0f);
            drops.push_back({{-x, y}, -angle});
            drops.push_back({{x, y}, angle});
        }
    }
    return drops;
}

// Where a piece's body (its object) goes so that its box starts at the drop: the box sits half a cell up
// and right of the body's origin, turned with it.
b2Vec2 PieceOrigin(const Drop& drop) {
    const b2Rot q(drop.angle);
    return drop.centre - b2Mul(q, b2Vec2(kPieceShapeOffset, kPieceShapeOffset));
}

// The scene of the budget lets the pieces fall asleep (argument 0). With argument 1 they never sleep: a
// harder case than the game's (a heap the drill keeps stirring), where every resting contact is live in
// every step, in Box2D and in our dispatch alike.
bool PiecesNeverSleep(const benchmark::State& state) {
    return state.range(0) != 0;
}

// Contacts of a world: all of them, and those touching now.
struct ContactCounts {
    int all = 0;
    int touching = 0;
};

ContactCounts CountContacts(b2World& world) {
    ContactCounts n;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        ++n.all;
        if (c->IsTouching()) ++n.touching;
    }
    return n;
}

int CountFixtures(b2World& world) {
    int n = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            ++n;
    return n;
}

int CountAwakeDynamic(b2World& world) {
    int n = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++n;
    return n;
}

void ReportScene(benchmark::State& state, b2World& world, int pieces, int cells, int awakeBefore) {
    const ContactCounts contacts = CountContacts(world);
    state.counters["pieces"] = pieces;
    state.counters["cells"] = cells;
    state.counters["fixtures"] = CountFixtures(world);
    state.counters["contacts"] = contacts.all;
    state.counters["touching"] = contacts.touching;
    state.counters["awake_before"] = awakeBefore; // dynamic bodies awake when measuring began
    state.counters["awake_after"] = CountAwakeDynamic(world);
}

// --- 1. through our layer --------------------------------------------------------------------------------

// Presses the drill into the field each fixed step.
class DrillPress : public engine::Component {
public:
    void Push() { body_->AddForce({0.0f, -kDrillPush}); }

protected:
    void Awake() override { body_ = GetComponent<engine::Rigidbody2D>(); }
    void FixedUpdate() override { Push(); }

private:
    engine::Rigidbody2D* body_ = nullptr;
};

// The damage the field has taken so far, over all its cells.
int64_t DamageDealt(const game::TileController& field) {
    int64_t dealt = 0;
    for (const auto& [cell, health] : field.gridInfo)
        dealt += (kToughHealth | 25) - health;
    return dealt;
}

void BM_PhysicsStep_OurLayer(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    engine::PlayerPrefs::OpenInMemory();
    engine::Engine engine;

    // The field, built like a level's grid: every cell holds the one tough ore tile.
    auto ore = std::make_shared<game::TileOre>();
    ore->name = "Dirt";
    ore->sprite = "Dirt";
    ore->health = kToughHealth;
    ore->typeOre = game::TypeTile::Dirt;
    std::vector<engine::Vector3Int> cells;
    cells.reserve(kColumns * kRows);
    for (int r = -kRows; r <= -1; ++r)
        for (int c = kFirstColumn; c < kFirstColumn + kColumns; ++c)
            cells.push_back({c, r, 0});
    engine::GameObject* grid = engine::GameObject::Create("Grid");
    grid->transform()->SetLocalPosition({-0.5f, 0.0f, 0.0f});
    auto* tilemap = grid->AddComponent<engine::Tilemap>();
    tilemap->SetTiles(cells, std::vector<engine::TilePtr>(cells.size(), ore));
    auto* fieldCollider = grid->AddComponent<engine::TilemapCollider2D>();
    auto* field = grid->AddComponent<game::TileController>();
    field->prefabsTileOres = content::OrePiecePrefabs();

    // The pieces, of every kind in turn.
    const std::vector<engine::Prefab> pieces = content::OrePiecePrefabs();
    const std::vector<Drop> drops = PieceDrops();
    for (size_t i = 0; i < drops.size(); ++i) {
        const b2Vec2 at = PieceOrigin(drops[i]);
        engine::GameObject* piece = engine::Instantiate(pieces[i % pieces.size()], {at.x, at.y, 0.0f},
                                                        engine::EulerZ(drops[i].angle * (180.0f / b2_pi)));
        if (PiecesNeverSleep(state))
            piece->GetComponent<engine::Rigidbody2D>()->SetSleepMode(
                engine::RigidbodySleepMode2D::NeverSleep);
    }

    // The drill and its two digging parts.
    engine::GameObject* drill = engine::GameObject::Create("Drill");
    drill->SetTag(game::Tags::Drill);
    drill->transform()->SetPosition({kDrillX, kDrillStartY + 0.5f * kShovelHeight, 0.0f});
    auto* drillBody = drill->AddComponent<engine::Rigidbody2D>();
    drillBody->SetMass(kDrillMass);
    drillBody->SetAngularDrag(kDrillAngularDrag);
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* shovel = engine::GameObject::Create("Shovel", drill->transform());
        shovel->SetTag(game::Tags::Shovel_1);
        shovel->transform()->SetLocalPosition({side * kShovelX, 0.0f, 0.0f});
        shovel->AddComponent<engine::BoxCollider2D>()->SetSize({kShovelWidth, kShovelHeight});
    }
    auto* press = drill->AddComponent<DrillPress>();

    // Settle through whole frames of one fixed step each (FixedUpdate presses the drill, then physics).
    for (int i = 0; i < kSettleSteps; ++i)
        engine.Frame(kStep);

    engine::PhysicsSystem2D& physics = engine.GetSystem<engine::PhysicsSystem2D>();
    b2World& world = physics.world();
    const int awakeBefore = CountAwakeDynamic(world);
    const int64_t damageBefore = DamageDealt(*field);

    for (auto _ : state) {
        press->Push();
        physics.OnFixedStep();
    }

    ReportScene(state, world, static_cast<int>(drops.size()), fieldCollider->shapeCount(), awakeBefore);
    state.counters["cells_left"] = tilemap->tileCount();
    // Hits the field's handler booked per step while measured.
    state.counters["hits_per_step"] = static_cast<double>((DamageDealt(*field) - damageBefore) / 25) /
                                      static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep_OurLayer)->ArgName("awake_pieces")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- 2. a bare Box2D world with the same bodies ------------------------------------------------------------

void BM_PhysicsStep_BareBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, kGravity));

    // The field: one static body, a 1 x 1 box per cell, in the order the grid lists its cells.
    {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(-0.5f, 0.0f);
        b2Body* field = world.CreateBody(&def);
        for (int r = -kRows; r <= -1; ++r)
            for (int c = kFirstColumn; c < kFirstColumn + kColumns; ++c) {
                b2PolygonShape box;
                box.SetAsBox(0.5f, 0.5f, b2Vec2(static_cast<float>(c) + 0.5f, static_cast<float>(r) + 0.5f),
                             0.0f);
                b2FixtureDef fd;
                fd.shape = &box;
                fd.density = 1.0f;
                fd.friction = kFriction;
                field->CreateFixture(&fd);
            }
    }

    // The pieces: the body at the lower-left corner, the box half a cell up and right of it.
    const std::vector<Drop> drops = PieceDrops();
    for (const Drop& drop : drops) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = PieceOrigin(drop);
        def.angle = drop.angle;
        def.angularDamping = kPieceAngularDrag;
        def.linearDamping = kPieceDrag;
        def.gravityScale = kPieceGravityScale;
        def.allowSleep = !PiecesNeverSleep(state);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f * kPieceSize, 0.5f * kPieceSize, b2Vec2(kPieceShapeOffset, kPieceShapeOffset),
                     0.0f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = kPieceMass / (kPieceSize * kPieceSize);
        fd.friction = kFriction;
        body->CreateFixture(&fd);
    }

    // The drill: two boxes on one body, of the same total mass.
    b2Body* drill = nullptr;
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(kDrillX, kDrillStartY + 0.5f * kShovelHeight);
        def.angularDamping = kDrillAngularDrag;
        drill = world.CreateBody(&def);
        for (float side : {-1.0f, 1.0f}) {
            b2PolygonShape box;
            box.SetAsBox(0.5f * kShovelWidth, 0.5f * kShovelHeight, b2Vec2(side * kShovelX, 0.0f), 0.0f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = kDrillMass / (2.0f * kShovelWidth * kShovelHeight);
            fd.friction = kFriction;
            drill->CreateFixture(&fd);
        }
    }
    const b2Vec2 push(0.0f, -kDrillPush);

    for (int i = 0; i < kSettleSteps; ++i) {
        drill->ApplyForceToCenter(push, true);
        world.Step(kStep, kVelocityIterations, kPositionIterations);
    }
    const int awakeBefore = CountAwakeDynamic(world);

    for (auto _ : state) {
        drill->ApplyForceToCenter(push, true);
        world.Step(kStep, kVelocityIterations, kPositionIterations);
    }

    ReportScene(state, world, static_cast<int>(drops.size()), kColumns * kRows, awakeBefore);
}
BENCHMARK(BM_PhysicsStep_BareBox2D)->ArgName("awake_pieces")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
