// The drill vehicle template.
#include "content/prefabs/DrillVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/AreaEffector2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"
#include "game/mine/DrillController.h"
#include "game/mine/DustChips.h"
#include "game/mine/DynamiteController.h"
#include "game/mine/Jackhammer.h"
#include "game/mine/ShovelController.h"
#include "game/mine/StickHammer.h"
#include "game/mine/VacuumArea.h"
#include "game/mine/VacuumPump.h"

#include <cmath>
#include <numbers>

namespace content {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

const engine::Color kDust{0.78f, 0.66f, 0.5f, 0.85f};
const engine::Color kChip{0.3f, 0.22f, 0.16f, 1.0f};

// Drawing order: the vehicle above the field (0) and the pieces (5), its dust above it.
constexpr int kHeadOrder = 10;
constexpr int kShovelOrder = 11;
constexpr int kBodyOrder = 12;
constexpr int kToolOrder = 10;
constexpr int kDustOrder = 20;

engine::SpriteRenderer* AddSprite(GameObject* go, const std::string& sprite, int order) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return r;
}

// A collider fits the picture it belongs to: the sprite's outline when the art has one, else the shape
// the picture is painted to.
std::vector<Vector2> OutlineOf(const std::string& sprite, std::vector<Vector2> shape) {
    const engine::Sprite* s = engine::SpriteLibrary::Find(sprite);
    if (s && s->outline.size() >= 3) return s->outline;
    return shape;
}

std::string ShovelTag(int level) {
    return "Shovel_" + std::to_string(level);
}

// The jackhammer's levels: its bit is tagged "Shovel_1" at level 1 up to "Shovel_6" at the top one.
constexpr int kJackhammerLevels = 6;

// The bit's tag for the stored jackhammer level. A stored level outside 1..6 (the panel never writes one,
// but a save may hold it) gets the top bit's tag: the tile field digs only with the tags it knows, so
// "Shovel_0" or "Shovel_7" would make a bit that digs nothing.
std::string JackhammerBitTag(int level) {
    return ShovelTag(level >= 1 && level <= kJackhammerLevels ? level : kJackhammerLevels);
}

engine::ParticleSystem* MakeDust(const std::string& name, engine::Transform* parent, Vector3 at) {
    GameObject* dust = GameObject::Create(name, parent);
    dust->transform()->SetLocalPosition(at);
    // Puffs of grit thrown off the cut that swell and thin as they settle: at 54 pixels a cell a puff
    // starts at over half a cell across and grows past a whole one, thick enough to read over the dirt.
    auto* ps = dust->AddComponent<engine::ParticleSystem>();
    ps->sprite = "particle_smoke";
    ps->emissionRate = 70.0f;
    ps->lifetime = 0.75f;
    ps->lifetimeRange = 0.2f;
    ps->startSpeed = 1.6f;
    ps->startSpeedRange = 0.6f;
    ps->startColor = {kDust.r, kDust.g, kDust.b, 1.0f};
    ps->endColor = engine::Color{kDust.r, kDust.g, kDust.b, 0.3f};
    ps->startSize = 0.6f;
    ps->startSizeRange = 0.08f;
    ps->endSize = 2.0f;
    ps->startRotationRange = 180.0f;
    ps->angularVelocityRange = 90.0f;
    ps->gravityModifier = 0.3f;
    ps->maxParticles = 100;
    ps->sortingOrder = kDustOrder;
    // Dark chips of rock flung out of the cut through the dust, falling back, while the dust flies.
    GameObject* chipsObject = GameObject::Create(name + "Chips", dust->transform());
    auto* chips = chipsObject->AddComponent<engine::ParticleSystem>();
    chips->sprite = "particle_smoke";
    chips->emissionRate = 20.0f;
    chips->lifetime = 0.55f;
    chips->lifetimeRange = 0.15f;
    chips->startSpeed = 3.2f;
    chips->startSpeedRange = 1.0f;
    chips->startColor = kChip;
    chips->endColor = engine::Color{kChip.r, kChip.g, kChip.b, 0.6f};
    chips->startSize = 0.26f;
    chips->startSizeRange = 0.08f;
    chips->endSize = 0.8f;
    chips->gravityModifier = 1.0f;
    chips->maxParticles = 30;
    chips->sortingOrder = kDustOrder + 1;
    chipsObject->AddComponent<game::DustChips>()->dust = ps;
    return ps;
}

void SetLayerDeep(GameObject* go, int layer) {
    go->SetLayer(layer);
    for (int i = 0; i < go->transform()->childCount(); ++i)
        SetLayerDeep(go->transform()->GetChild(i)->gameObject(), layer);
}

// The stored level of shovel slot i (0..3).
int SlotLevel(int i) {
    static constexpr std::string_view keys[] = {game::Tags::Cell1, game::Tags::Cell2, game::Tags::Cell3,
                                                game::Tags::Cell4};
    static constexpr int defaults[] = {game::KeyDefaults::Cell1, game::KeyDefaults::Cell2,
                                       game::KeyDefaults::Cell3, game::KeyDefaults::Cell4};
    const int level = engine::PlayerPrefs::GetInt(keys[i], defaults[i]);
    // A level no purchase writes (a damaged save) is the slot's default; the drill-cells panel says so.
    return level >= 0 && level <= 5 ? level : defaults[i];
}

// The vacuum's working parts on the nozzle: the mouth's trigger, which throws what reaches it up the
// shaft; the suction field below it, a cone that pulls pieces in towards the mouth (and whatever way the
// nozzle is aimed); the suction zone round the nozzle, where pieces are on the sucked layer and pass
// through each other, so a heap round the nozzle streams into it and a piece thrown up passes the pieces
// still lying there; and the streaks of air rushing in.
void BuildVacuum(DrillVehicle& v) {
    using S = DrillVehicleFigures;
    auto* mouth = v.stickShovel->AddComponent<engine::BoxCollider2D>();
    mouth->SetIsTrigger(true);
    mouth->SetOffset({0.0f, -0.6f});
    mouth->SetSize(S::kNozzleMouthSize);
    v.vacuum = v.stickShovel->AddComponent<game::VacuumPump>();
    v.vacuum->enginePump = v.enginePump;

    GameObject* field = GameObject::Create("suction", v.stickShovel->transform());
    auto* cone = field->AddComponent<engine::PolygonCollider2D>();
    cone->SetIsTrigger(true);
    const float top = -0.45f;
    const float reach = top - S::kSuctionReach;
    cone->SetPoints(
        {{-0.3f, top}, {-S::kSuctionHalfWidth, reach}, {S::kSuctionHalfWidth, reach}, {0.3f, top}});
    auto* suction = field->AddComponent<engine::AreaEffector2D>();
    suction->forceAngle = 90.0f; // towards the mouth, in the nozzle's own frame
    suction->forceMagnitude = game::VacuumPump::kSuction;
    suction->drag = S::kSuctionDrag;
    suction->colliderMask =
        game::Layers::Bit(game::Layers::OrePiece) | game::Layers::Bit(game::Layers::OreSucked);
    v.vacuum->areaEffector2D = suction;

    v.vacuumArea = GameObject::Create("vacuumArea", v.stickShovel->transform());
    v.vacuumArea->transform()->SetLocalPosition({0.0f, -0.55f, 0.0f});
    auto* zone = v.vacuumArea->AddComponent<engine::CircleCollider2D>();
    zone->SetIsTrigger(true);
    zone->SetRadius(S::kSuctionZoneRadius);
    v.vacuumArea->AddComponent<game::VacuumArea>();

    GameObject* air = GameObject::Create("psVaccum", v.stickShovel->transform());
    air->transform()->SetLocalPosition({0.0f, reach + 0.35f, 0.0f});
    auto* ps = air->AddComponent<engine::ParticleSystem>();
    ps->simulateInWorldSpace = false; // the streaks follow the nozzle as it turns
    ps->sprite = "particle_smoke";
    ps->emissionRate = 70.0f;
    ps->lifetime = 0.45f;
    ps->lifetimeRange = 0.08f;
    ps->direction = 90.0f;
    ps->spread = 30.0f;
    ps->startSpeed = 4.4f;
    ps->startSpeedRange = 0.8f;
    ps->emitterShapeRadius = S::kSuctionHalfWidth * 0.8f;
    // Pale air that thins and narrows as it rushes into the mouth.
    ps->startColor = {0.82f, 0.93f, 1.0f, 0.75f};
    ps->endColor = engine::Color{0.9f, 0.97f, 1.0f, 0.0f};
    ps->startSize = 0.34f;
    ps->startSizeRange = 0.08f;
    ps->endSize = 0.35f;
    ps->startRotationRange = 180.0f;
    ps->angularVelocityRange = 120.0f;
    ps->sortingOrder = kDustOrder;
    v.vacuum->psVaccum = ps;
}

} // namespace

std::vector<Vector2> ShovelOutline() {
    using S = DrillVehicleFigures;
    // Counter-clockwise: the tip, an arc on the rim from the left edge round to the right one, then the
    // root back from right to left.
    std::vector<Vector2> outline;
    constexpr int kTipPoints = 5;
    for (int k = 0; k < kTipPoints; ++k) {
        const float t = static_cast<float>(k) / (kTipPoints - 1);
        const float a = S::kBladeTipDegrees * (2.0f * t - 1.0f) * std::numbers::pi_v<float> / 180.0f;
        outline.push_back({S::kBladeRadius * std::sin(a), -S::kBladeRadius * std::cos(a)});
    }
    outline.push_back({S::kBladeRootHalf, -S::kBladeInner});
    outline.push_back({-S::kBladeRootHalf, -S::kBladeInner});
    return outline;
}

std::vector<Vector2> JackhammerBitOutline() {
    return {{-0.12f, 0.1f}, {0.12f, 0.1f}, {0.05f, -0.18f}, {-0.05f, -0.18f}};
}

DrillVehicle MakeDrillVehicle(Vector3 position) {
    using S = DrillVehicleFigures;
    DrillVehicle v;
    v.root = GameObject::Create("Drill");
    v.root->SetTag(game::Tags::Drill);
    v.root->transform()->SetPosition(position);
    AddSprite(v.root, "drill_body", kBodyOrder);

    auto* body = v.root->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(S::kGravityScale);
    body->SetDrag(S::kLinearDrag);
    body->SetAngularDrag(S::kAngularDrag);
    // The player's vehicle never sleeps: it rests against the field while it digs, and a sleeping body
    // would send its digging parts no contacts.
    body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    auto* circle = v.root->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(S::kCircleRadius);
    circle->SetFriction(S::kBodyFriction);
    auto* box = v.root->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.6f, 0.9f});
    box->SetEdgeRadius(S::kBoxEdgeRadius);
    box->SetFriction(S::kBodyFriction);
    box->SetEnabled(false);
    v.controller = v.root->AddComponent<game::DrillController>();
    v.controller->climbGravityScale = S::kClimbGravityScale;

    // The drill head: four blade slots a quarter turn apart. Slots 1 and 3 face each other, so the two
    // shovels a new player owns balance the head.
    v.drillHead = GameObject::Create("drill", v.root->transform());
    AddSprite(v.drillHead, "drill_head", kHeadOrder);
    for (int i = 0; i < 4; ++i) {
        GameObject* slot = GameObject::Create("shovelSlot" + std::to_string(i + 1), v.drillHead->transform());
        slot->transform()->SetLocalEulerZ(90.0f * static_cast<float>(i));
        const int level = SlotLevel(i);
        auto* sprite = AddSprite(slot, "", kShovelOrder);
        auto* shape = slot->AddComponent<engine::PolygonCollider2D>();
        // Every tier has the same blade shape.
        shape->SetPoints(OutlineOf("shovel_1", ShovelOutline()));
        shape->SetFriction(S::kBladeFriction);
        auto* shovel = slot->AddComponent<game::ShovelController>();
        shovel->ps = MakeDust("dust", slot->transform(), {0.0f, -S::kCircleRadius, 0.0f});
        if (level > 0) {
            slot->SetTag(ShovelTag(level));
            sprite->sprite = "shovel_" + std::to_string(level);
        } else {
            slot->SetActive(false);
        }
        v.shovelSlots[static_cast<size_t>(i)] = slot;
        v.controller->listPs.push_back(shovel->ps.Get());
    }

    // The vacuum: a nozzle under the body; its rotor turns while it sucks.
    v.stickShovel = GameObject::Create("stickShovel", v.root->transform());
    AddSprite(v.stickShovel, "vacuum_nozzle", kToolOrder);
    v.enginePump = GameObject::Create("enginePump", v.stickShovel->transform());
    v.enginePump->transform()->SetLocalPosition({0.0f, -0.55f, 0.0f});
    AddSprite(v.enginePump, "vacuum_rotor", kToolOrder + 1);
    BuildVacuum(v);
    v.stickShovel->SetActive(false);

    // The jackhammer: a housing with the stick inside. Idle, the vehicle stands on the housing, whose
    // bottom is a little below the retracted bit (0.98 below the body's centre), so the bit touches
    // nothing; pumping pushes the bit out to 1.58 below the centre, into the cell under it.
    GameObject* hammer = GameObject::Create("jackHammer", v.root->transform());
    AddSprite(hammer, "jackhammer", kToolOrder);
    v.jackHammer = hammer->AddComponent<game::Jackhammer>();
    GameObject* housing = GameObject::Create("housing", hammer->transform());
    housing->transform()->SetLocalPosition({0.0f, -0.87f, 0.0f});
    auto* shell = housing->AddComponent<engine::BoxCollider2D>();
    shell->SetSize({0.32f, 0.3f});
    shell->SetEdgeRadius(S::kBoxEdgeRadius); // its bottom at 1.06 below the centre
    shell->SetFriction(S::kBodyFriction);
    v.stick = GameObject::Create("stick", hammer->transform());
    v.stick->transform()->SetLocalPosition({0.0f, -0.8f, 0.0f});
    v.stick->SetTag(
        JackhammerBitTag(engine::PlayerPrefs::GetInt(game::Tags::Cell5, game::KeyDefaults::Cell5)));
    AddSprite(v.stick, "jackhammer_bit", kToolOrder - 1);
    auto* bit = v.stick->AddComponent<engine::PolygonCollider2D>();
    bit->SetPoints(OutlineOf("jackhammer_bit", JackhammerBitOutline()));
    bit->SetFriction(S::kBladeFriction);
    v.stick->AddComponent<game::StickHammer>()->ps = MakeDust("dust", v.stick->transform(), {0, -0.18f, 0});
    v.jackHammer->stick = v.stick;
    hammer->SetActive(false);

    // The dynamite hangs under the box the body becomes in dynamite mode.
    GameObject* dynamite = GameObject::Create("dynamite", v.root->transform());
    dynamite->transform()->SetLocalPosition({0.0f, -0.6f, 0.0f});
    AddSprite(dynamite, "dynamite", kToolOrder);
    v.dynamite = dynamite->AddComponent<game::DynamiteController>();
    v.dynamite->prefabFxExplode = MakeExplosionEffect;
    dynamite->SetActive(false);

    // The whole vehicle is on the drill's layer (the scene decides what that layer meets), but for the
    // vacuum's triggers, which have to meet the pieces the drill passes.
    SetLayerDeep(v.root, game::Layers::Drill);
    SetLayerDeep(v.stickShovel, game::Layers::Vacuum);

    v.controller->drill = v.drillHead;
    v.controller->stickShovel = v.stickShovel;
    v.controller->jackHammer = hammer;
    v.controller->dynamite = dynamite;
    return v;
}

GameObject* MakeExplosionEffect() {
    GameObject* fx = GameObject::Create("FxExplode");
    // Sparks flying out fast from white-hot to red, over a cloud of smoke that rolls out and thins.
    auto* sparks = fx->AddComponent<engine::ParticleSystem>();
    sparks->sprite = "particle_spark";
    sparks->emissionRate = 0.0f;
    sparks->lifetime = 0.8f;
    sparks->lifetimeRange = 0.25f;
    sparks->startSpeed = 6.0f;
    sparks->startSpeedRange = 3.0f;
    sparks->startColor = {1.0f, 0.85f, 0.4f, 1.0f};
    sparks->endColor = engine::Color{0.9f, 0.2f, 0.05f, 0.0f};
    sparks->startSize = 0.3f;
    sparks->endSize = 0.4f;
    sparks->gravityModifier = 0.5f;
    sparks->sortingOrder = kDustOrder + 1;
    sparks->Emit(60);
    GameObject* smoke = GameObject::Create("smoke", fx->transform());
    auto* puff = smoke->AddComponent<engine::ParticleSystem>();
    puff->sprite = "particle_smoke";
    puff->emissionRate = 0.0f;
    puff->lifetime = 1.5f;
    puff->lifetimeRange = 0.3f;
    puff->startSpeed = 1.5f;
    puff->startSpeedRange = 0.8f;
    puff->emitterShapeRadius = 0.4f;
    puff->startColor = {0.35f, 0.32f, 0.3f, 0.8f};
    puff->startSize = 0.8f;
    puff->startSizeRange = 0.2f;
    puff->endSize = 2.2f;
    puff->startRotationRange = 180.0f;
    puff->angularVelocityRange = 40.0f;
    puff->sortingOrder = kDustOrder;
    puff->Emit(25);
    engine::Destroy(fx, 2.0f);
    return fx;
}

} // namespace content
