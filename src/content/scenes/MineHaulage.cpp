// The surface machinery of the mine. World units are cells; the surface is y = 0 and the shaft the
// column x in [-0.5, 0.5] under the head frame. A piece thrown up the shaft (carried by the shaft's
// flight) comes out of the shaft's top over the middle column and rises to between about 1.6 and 2.3
// above the surface, into the conveyor's intake between the head frame's posts; the
// conveyor carries it through its tube over the cart, and the tube's end opens into the cart. The cart
// stands with its right end at its loading spot, x = -0.5, just left of the shaft; its trip runs left
// through the left depot to x = -10 and comes back from x = +10 out of the right depot. The mine stone rides on the
// cart and watches the same opening, so it counts every piece the cart sells, in the same physics step.
#include "content/scenes/MineHaulage.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/AreaEffector2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldFollower.h"
#include "game/foundation/Layers.h"
#include "game/mine/CarController.h"
#include "game/mine/CartLoadView.h"
#include "game/mine/EscalatorController.h"
#include "game/mine/MineStone.h"
#include "game/mine/ShaftFlight.h"

#include <cmath>
#include <string>

namespace content {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using L = game::Layers;

namespace {

// Drawing order of the machinery (the hills are at -20, the head frame at -10, the grass at 1).
constexpr int kBeltOrder = -1;
constexpr int kConveyorOrder = 0;
constexpr int kRailOrder = 2;
constexpr int kWheelOrder = 6;
constexpr int kLoadOrder = 6;
constexpr int kCartOrder = 7;
constexpr int kMineStoneOrder = 8;
constexpr int kShedOrder = 9;

// The conveyor is a closed housing: an intake between the head frame's posts, open at the bottom to the
// shaft, under a hood whose roof slopes down to the left, and a tube along the belt, open at its end
// over the cart's opening. Inside, the pieces have no gravity and the push carries them left and a
// little up, so they slide down the hood's roof into the tube and along the tube's roof (a piece's
// height above the belt) to its end. A piece can leave only there, into the cart: anywhere else it would
// stay where it left, without gravity. Walls close the rest: the posts either side of the intake (the
// left one up to the belt), the hood's and the tube's roofs, and the belt.
constexpr Vector2 kBeltRight{-0.62f, 2.02f}; // the belt's top, as the art paints it
constexpr Vector2 kBeltLeft{-1.95f, 1.78f};
constexpr float kTubeHeight = 0.6f; // a piece (0.34, 0.48 corner to corner) with room to spare
constexpr float kIntakeBottom = 1.2f;
constexpr float kHoodTop = 3.0f; // over the intake's right side, under the pulley
constexpr float kPostX = 0.6f;   // the head frame's posts stand either side of the shaft
constexpr float kWall = 0.1f;    // the walls' thickness
constexpr float kPushAngle = 150.0f;
// The throat's guides reach down to here, clear of pieces lying on the surface, and out this far past the
// posts: a throw 0.55 off the middle whose piece lies turned (0.24 from its middle to its side) is led in.
constexpr float kThroatBottom = 0.45f;
constexpr float kThroatReach = 0.27f;
// Against the push (10 on a piece of 0.2) and the piece's own drag, a piece rides at about 3 cells a
// second, and a piece coming up fast is stopped within a cell.
constexpr float kConveyorDrag = 12.0f;

// The cart: its opening (the cart's and the mine stone's trigger), relative to the cart's right end at
// rail height, reaching up to the tube's roof just past its end: a piece leaving the tube is in it.
constexpr Vector2 kHopperCentre{-2.175f, 1.5f};
constexpr Vector2 kHopperSize{1.65f, 1.4f};
constexpr float kCartOpeningX = -1.7f; // the middle of the cart's open top
constexpr float kWheelY = 0.3f;
constexpr float kWheelXs[] = {-0.75f, -1.7f, -2.65f};
constexpr float kLoadEmptyY = 0.75f;
constexpr float kLoadFullY = 1.36f; // the full heap's crown about 0.6 over the rim
// The step on the cart's front end that the mine stone stands on, as the cart's art paints it.
constexpr Vector3 kMineStoneStep{-3.06f, 0.72f, 0.0f};
// The track runs past both depots, under the whole trip.
constexpr int kTrackHalf = 24;
// The depots' middles (each is 4.4 wide). The view shows the field's nine columns and half of each wall,
// x from -5 to 5 on a phone held upright: the right depot's doorway stands at the view's right edge
// (x 3.8 to 5 shows), where the cart comes back out, and the left one just past the left edge, where the
// cart drives off to sell. Both hide the cart's jump from one end of the trip to the other.
constexpr float kDepotXs[] = {-7.2f, 6.0f};

GameObject* Sprite(const std::string& name, engine::Transform* parent, const std::string& sprite, Vector3 at,
                   int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return go;
}

// A solid box of the conveyor's housing, world min..max.
void Wall(engine::Transform* parent, Vector2 min, Vector2 max) {
    GameObject* wall = GameObject::Create("wall", parent);
    wall->transform()->SetLocalPosition({(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, 0.0f});
    auto* box = wall->AddComponent<engine::BoxCollider2D>();
    box->SetSize(max - min);
    box->SetFriction(0.0f);
}

// The belt's height at x, along its slope.
float BeltAt(float x) {
    return kBeltRight.y + (x - kBeltRight.x) * (kBeltLeft.y - kBeltRight.y) / (kBeltLeft.x - kBeltRight.x);
}

// A thin solid slab along a to b, on the side above the line (or below it), `overhang` longer.
GameObject* Slab(engine::Transform* parent, Vector2 a, Vector2 b, bool above, float overhang) {
    const Vector2 along = b - a;
    const float length = glm::length(along);
    const Vector2 normal = Vector2(-along.y, along.x) / length * (along.x < 0.0f ? -1.0f : 1.0f); // upwards
    const Vector2 middle = (a + b) * 0.5f + normal * (above ? kWall * 0.5f : -kWall * 0.5f);
    GameObject* slab = GameObject::Create("wall", parent);
    slab->transform()->SetLocalPosition({middle.x, middle.y, 0.0f});
    slab->transform()->SetLocalEulerZ(glm::degrees(std::atan2(along.y, along.x)));
    auto* box = slab->AddComponent<engine::BoxCollider2D>();
    box->SetSize({length + overhang, kWall});
    box->SetFriction(0.0f);
    return slab;
}

game::EscalatorController* BuildConveyor() {
    GameObject* conveyor = GameObject::Create("escalator");
    conveyor->SetLayer(L::Haulage);
    auto* frame = conveyor->AddComponent<engine::SpriteRenderer>();
    frame->sprite = "conveyor";
    frame->sortingOrder = kConveyorOrder;
    auto* anim = conveyor->AddComponent<engine::Animator>();

    // Inside the housing: the intake over the shaft and the tube along the belt.
    const float in = kPostX - kWall * 0.5f;
    const Vector2 intakeRight{in, kIntakeBottom};
    const Vector2 hoodRight{in, kHoodTop};
    const Vector2 hoodLeft{-in, BeltAt(-in) + kTubeHeight};
    const Vector2 tubeEndTop{kBeltLeft.x, kBeltLeft.y + kTubeHeight};
    const Vector2 beltStart{-in, BeltAt(-in)};
    const Vector2 intakeLeft{-in, kIntakeBottom};
    auto* area = conveyor->AddComponent<engine::PolygonCollider2D>();
    area->SetIsTrigger(true);
    area->SetPoints({intakeRight, hoodRight, hoodLeft, tubeEndTop, kBeltLeft, beltStart, intakeLeft});
    auto* push = conveyor->AddComponent<engine::AreaEffector2D>();
    push->forceAngle = kPushAngle;
    push->useGlobalAngle = true;
    push->drag = kConveyorDrag;
    auto* controller = conveyor->AddComponent<game::EscalatorController>();
    // Running, it pushes the pieces it holds; stopped, its drag only holds them where they are.
    controller->layerMaskEnable = L::Bit(L::OreOnConveyor);
    controller->layerMaskDisable = L::Bit(L::OreOnConveyor);

    // The belt's running pattern, in step with the conveyor's animator.
    GameObject* belt = Sprite("belt", conveyor->transform(), "conveyor_belt_0", {0, 0, 0}, kBeltOrder);
    auto* run = belt->AddComponent<engine::SpriteAnimation>();
    run->frames = {"conveyor_belt_0", "conveyor_belt_1", "conveyor_belt_2", "conveyor_belt_3"};
    run->framesPerSecond = 14.0f;
    run->animator = anim;

    // The housing's walls. The posts begin a little under the intake: lower down, the drill drives along
    // the top of the field.
    engine::Transform* t = conveyor->transform();
    const float foot = kIntakeBottom - kWall;
    Wall(t, {kPostX - kWall * 0.5f, foot}, {kPostX + kWall * 0.5f, kHoodTop + kWall});
    Wall(t, {-kPostX - kWall * 0.5f, foot}, {-kPostX + kWall * 0.5f, beltStart.y});
    // The roofs reach a little past their ends to close the corners; the belt begins inside the post, so
    // a piece coming up the post meets no corner of it.
    Slab(t, hoodRight, hoodLeft, true, kWall);
    Slab(t, hoodLeft, tubeEndTop, true, kWall);
    Slab(t, kBeltRight, kBeltLeft, false, 0.0f);
    // The throat under the posts: from each post's foot a guide slopes down and out, on the haulage
    // layer, which the drill passes and pieces meet. A throw comes up the shaft as far off the middle as
    // the rotor is off the nozzle's pivot (0.55 with the nozzle turned square to the side), and would
    // catch on a post's foot; the guide leads it in between the posts.
    for (const float side : {-1.0f, 1.0f}) {
        GameObject* guide = Slab(t, {side * in, foot}, {side * (in + kThroatReach), kThroatBottom}, true, 0.0f);
        guide->SetLayer(L::Haulage);
    }
    return controller;
}

engine::BoxCollider2D* AddHopper(GameObject* go) {
    auto* hopper = go->AddComponent<engine::BoxCollider2D>();
    hopper->SetIsTrigger(true);
    hopper->SetOffset(kHopperCentre);
    hopper->SetSize(kHopperSize);
    return hopper;
}

// The cart's load on the interface: a panel under the money counter (the cart icon lights up while the
// cart is away) and a tag over the cart itself.
void BuildLoadCounters(game::CarController* car, engine::Transform* hud) {
    // Under the money counter, left-aligned with it, wide enough for "1300 / 1300".
    engine::Image* panel = ui::MakePanel("panelCar", hud, {0.0f, 1.0f}, {230, -215}, {400, 96},
                                         {0.1f, 0.08f, 0.07f, 0.6f});
    panel->sprite = "ui_panel";
    panel->raycastTarget = false;
    auto icon = [&](const std::string& name, engine::Color tint) {
        auto* image = ui::MakeElement(name, panel->transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {14, 0}, {84, 84})
                          ->gameObject()
                          ->AddComponent<engine::Image>();
        image->sprite = "icon_cart";
        image->preserveAspect = true;
        image->raycastTarget = false;
        image->color = tint;
        return image;
    };
    icon("iconCar", {0.55f, 0.55f, 0.55f, 1.0f});
    // Lit while the cart is on its way: the same picture in full colour, filled all or nothing.
    engine::Image* away = icon("carOnWayIcon", {1.0f, 0.72f, 0.25f, 1.0f});
    away->type = engine::Image::Type::Filled;
    car->carOnWayIcon = away;
    engine::Text* load = ui::Emboss(ui::MakeText("progressLoadTruckText", panel->transform(), {0.0f, 0.5f},
                                                 {0.0f, 0.5f}, {108, 0}, {284, 90}, "0 / 100", 42));
    load->alignment = engine::TextAnchor::MiddleLeft;
    car->progressLoadTruckText = load;

    engine::RectTransform* tag =
        ui::MakeElement("valueOre", hud, {0.0f, 0.0f}, {0.5f, 0.5f}, {0, 0}, {230, 70});
    auto* tagImage = tag->gameObject()->AddComponent<engine::Image>();
    tagImage->sprite = "ui_panel";
    tagImage->color = {0.1f, 0.08f, 0.07f, 0.7f};
    tagImage->raycastTarget = false;
    auto* follow = tag->gameObject()->AddComponent<engine::WorldFollower>();
    follow->target = car->gameObject();
    follow->worldOffset = {kCartOpeningX - 1.2f, 2.9f, 0.0f};
    car->valueOreText = ui::Emboss(ui::MakeLabel("valueOreText", tag->transform(), "0 / 100", 40));
}

} // namespace

void SetMineLayerCollisions() {
    const uint32_t all = engine::Physics2D::kAllLayers;
    // Free pieces meet the field, each other and the machinery's triggers; they pass the drill (whose
    // shaft they would jam) and the pieces being sucked.
    engine::Physics2D::SetLayerCollisionMask(L::OrePiece, all & ~L::Bit(L::Drill) & ~L::Bit(L::OreSucked));
    // Sucked pieces meet the field and the vacuum only: a stream of them passes the drill, the free
    // pieces and each other.
    engine::Physics2D::SetLayerCollisionMask(L::OreSucked, L::Bit(0) | L::Bit(L::Vacuum));
    // Pieces on the conveyor meet its housing and the cart only: a stream of them never jams in the
    // intake, and pieces coming up the shaft pass those already riding.
    engine::Physics2D::SetLayerCollisionMask(L::OreOnConveyor, L::Bit(0) | L::Bit(L::Haulage));
    // The triggers see pieces only: never the field, the drill or each other.
    engine::Physics2D::SetLayerCollisionMask(L::Vacuum, L::Bit(L::OrePiece) | L::Bit(L::OreSucked));
    engine::Physics2D::SetLayerCollisionMask(L::Haulage, L::Bit(L::OrePiece) | L::Bit(L::OreOnConveyor));
    // Thrown pieces fly outside the physics; on their layer they would meet nothing either.
    engine::Physics2D::SetLayerCollisionMask(L::OreThrown, 0u);
    // The reward boxes open when the drill drives into them; the level box falls through the open
    // ground onto the field and its walls, and nothing else holds it.
    engine::Physics2D::SetLayerCollisionMask(L::RewardBox, L::Bit(L::Drill));
    engine::Physics2D::SetLayerCollisionMask(L::RewardBoxBody, L::Bit(0));
}

Haulage BuildHaulage(engine::Transform* hud) {
    Haulage h;
    h.conveyor = BuildConveyor();
    // What carries the vacuum's throws up the shaft to the intake.
    h.flight = GameObject::Create("shaftFlight")->AddComponent<game::ShaftFlight>();
    h.flight->surfaceY = 0.0f;

    GameObject* track = GameObject::Create("track");
    for (int x = -kTrackHalf; x <= kTrackHalf; ++x)
        Sprite("rail", track->transform(), "rail", {static_cast<float>(x), 0.0f, 0.0f}, kRailOrder);
    for (float x : kDepotXs)
        Sprite("depot", track->transform(), "cart_shed", {x, 0.0f, 0.0f}, kShedOrder);

    GameObject* cart = GameObject::Create("car");
    cart->transform()->SetPosition({game::CarController::kLoadingSpotX, 0.0f, 0.0f});
    cart->SetLayer(L::Haulage);
    AddHopper(cart);
    h.car = cart->AddComponent<game::CarController>();
    GameObject* body = Sprite("carBase", cart->transform(), "cart_body", {0, 0, 0}, kCartOrder);
    h.car->carBase = body;
    GameObject* heap = Sprite("cartLoad", body->transform(), "cart_load", {kCartOpeningX, kLoadEmptyY, 0.0f},
                              kLoadOrder);
    auto* view = heap->AddComponent<game::CartLoadView>();
    view->car = h.car;
    view->emptyY = kLoadEmptyY;
    view->fullY = kLoadFullY;
    engine::Ref<GameObject>* wheels[] = {&h.car->wheel1, &h.car->wheel2, &h.car->wheel3};
    for (int i = 0; i < 3; ++i)
        *wheels[i] = Sprite("wheel" + std::to_string(i + 1), cart->transform(), "cart_wheel",
                            {kWheelXs[i], kWheelY, 0.0f}, kWheelOrder);

    // The mine stone rides on the cart's front and watches the cart's opening.
    GameObject* stone = GameObject::Create("mineStone", cart->transform());
    stone->SetLayer(L::Haulage);
    AddHopper(stone);
    h.mineStone = stone->AddComponent<game::MineStone>();
    Sprite("mineStoneLook", body->transform(), "mine_stone", kMineStoneStep, kMineStoneOrder);

    BuildLoadCounters(h.car, hud);
    return h;
}

} // namespace content
