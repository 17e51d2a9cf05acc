// The city scene: the small 3D idle area that the mine loads on top of itself. The ground is the x-z
// plane (y up); the city camera looks along +z from 50 up and 35 behind the carrier, so +x is to the
// right of the screen and +z up it. The plot is laid out so that a 9:16 phone screen shows two or three
// stations round the carrier (the view is about 18 units wide), and so that what the player walks to
// stays clear of the mine's HUD, which keeps the top and the right edge: the road and its car run along
// the bottom.
//
//   z 24  . . . . . [  refinery  ] . . . . .
//   z 19  . . . [input] . . . [output] . . .
//   z 14  [upgrade] . . . . [works pad]. . .
//   z  7  . . [stock] . . . carrier . . . .
//   z  2  . . . . . . . . . . . . [dock] . .
//   z -3.5 ====== road (the car stops at x 23) ======
//   z -10  [house] [house] [house] [house] [house]  (the town across the road)
//         x 4        x 9       x 15       x 23
//
// The dock's car stands at x = 23 and drives off to x = -40, coming back from x = 80, so the road runs
// on far past both ends of the plot.
#include "content/art/Palette.h"
#include "content/prefabs/CityPieces.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/UiBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ground/BoxCollider.h"
#include "engine/ground/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/render/SwingAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldFollower.h"
#include "game/city/CameraCityController.h"
#include "game/city/FactoryDiamond.h"
#include "game/city/FactoryDiamondOutput.h"
#include "game/city/JoystickState.h"
#include "game/city/PlayerController.h"
#include "game/city/StockOre.h"
#include "game/city/StockSale.h"
#include "game/foundation/Tags.h"

#include <cmath>
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Transform;
using engine::Vector3;
using art::Hex;

// The city camera's pitch. From 50 up and 35 behind, 55 degrees (atan(50 / 35)) would put the carrier in
// the middle of the screen; 51 puts it about an eighth lower, so that what lies ahead of it (up the
// screen) shows below the HUD, which keeps the top quarter.
constexpr float kCameraPitch = 51.0f;
// A vertical field of view of 30 degrees shows about 33 units of ground up the screen and 18 across at
// 9:16: the carrier (2.3 units tall) is about 120 canvas pixels (60 at 540 x 960), and a station's pad
// (4 to 6 units) 200 to 350.
constexpr float kFieldOfView = 30.0f;
constexpr Vector3 kCarrierStart{15.0f, 0.0f, 6.0f};

// The places of a station's shelf: `columns` x `rows` points `spacing` apart, centred on the origin.
Vector3 GridPlace(int index, int columns, int rows, float spacing) {
    const int c = index % columns, r = index / columns;
    return {(static_cast<float>(c) - 0.5f * static_cast<float>(columns - 1)) * spacing, 0.0f,
            (0.5f * static_cast<float>(rows - 1) - static_cast<float>(r)) * spacing};
}

GameObject* Node(const std::string& name, Transform* parent, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    return go;
}

// A coloured mesh at a local place.
GameObject* Block(const std::string& name, Transform* parent, Vector3 at, std::shared_ptr<const Mesh> mesh,
                  Color color) {
    GameObject* go = Node(name, parent, at);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->color = color;
    return go;
}

// A box that stands in the carrier's way.
GameObject* Solid(const std::string& name, Transform* parent, Vector3 at, Vector3 size, Color color) {
    GameObject* go = Block(name, parent, at, Mesh::Box(size), color);
    go->AddComponent<engine::BoxCollider>()->size = size;
    return go;
}

// A trigger pad on the ground: the station's zone, tinted so the player sees where to walk.
engine::BoxCollider* Zone(GameObject* station, Vector3 size) {
    auto* trigger = station->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {size.x, 2.0f, size.z};
    return trigger;
}

void Pad(Transform* parent, Vector3 at, float width, float depth, Color color) {
    Block("pad", parent, at + Vector3{0.0f, 0.02f, 0.0f}, Mesh::Box({width, 0.04f, depth}), color);
}

// An interface label kept over a city object.
engine::Text* WorldLabel(const std::string& name, Transform* canvas, GameObject* over, Vector3 offset,
                         const std::string& text) {
    engine::RectTransform* box = ui::MakeElement(name + "Box", canvas, {0.0f, 0.0f}, {0.5f, 0.5f}, {0, 0}, {200, 84});
    engine::Image* back = box->gameObject()->AddComponent<engine::Image>();
    back->sprite = "ui_panel";
    back->color = ui::kPanel;
    back->raycastTarget = false;
    engine::Text* label = ui::MakeLabel(name, box->transform(), text, 50, ui::kGold);
    label->bold = true;
    auto* follow = box->gameObject()->AddComponent<engine::WorldFollower>();
    follow->target = over;
    follow->worldOffset = offset;
    return label;
}

// A shower of coins on the interface, kept over a city object (the sale at the car, the money the carrier
// pays into an area): the effect `name` in a small box that follows the object.
engine::ParticleSystem* WorldCoins(const std::string& name, Transform* canvas, GameObject* over) {
    engine::RectTransform* box = ui::MakeElement(name + "Box", canvas, {0.0f, 0.0f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    box->gameObject()->AddComponent<engine::WorldFollower>()->target = over;
    auto* coins = ui::MakeFill(name, box->transform())->gameObject()->AddComponent<engine::ParticleSystem>();
    coins->sprite = "particle_coin";
    coins->startColor = Color::White();
    return coins;
}

struct City {
    GameObject* root = nullptr;
    Transform* canvas = nullptr;
    GameObject* carrier = nullptr;
    game::StockOre* stock = nullptr;
    game::FactoryDiamond* input = nullptr;
    game::FactoryDiamondOutput* output = nullptr;
    game::StockSale* dock = nullptr;
    GameObject* upgradePad = nullptr;
};

void BuildGround(City& city) {
    Transform* root = city.root->transform();
    // The lawn, the paths between the stations, and a fence round the plot that keeps the carrier in. The
    // side paths stop at the stations' pads: the faces are painted far to near, and a flat path running on
    // under a pad would be painted over it.
    Block("ground", root, {15.0f, -0.5f, 10.0f}, Mesh::Box({70.0f, 1.0f, 60.0f}), Hex(0x7cc35a));
    const Color path = Hex(0xe8d7a8);
    Block("pathMain", root, {15.0f, 0.01f, 10.0f}, Mesh::Box({3.0f, 0.02f, 22.0f}), path);
    Block("pathWest", root, {13.5f, 0.01f, 7.0f}, Mesh::Box({3.0f, 0.02f, 2.5f}), path);
    Block("pathUpgrade", root, {11.5f, 0.01f, 14.0f}, Mesh::Box({7.0f, 0.02f, 2.5f}), path);
    Block("pathDock", root, {17.5f, 0.01f, 2.0f}, Mesh::Box({3.0f, 0.02f, 2.5f}), path);
    const Color fence = Hex(0xb07a48);
    Solid("fenceWest", root, {3.0f, 0.5f, 12.5f}, {0.4f, 1.0f, 27.0f}, fence);
    Solid("fenceEast", root, {27.0f, 0.5f, 12.5f}, {0.4f, 1.0f, 27.0f}, fence);
    Solid("fenceNorth", root, {15.0f, 0.5f, 26.0f}, {24.4f, 1.0f, 0.4f}, fence);
    // The south side is the road's kerb, but for the dock's gap.
    const Color kerb = Hex(0xa0a4ab);
    Solid("kerbWest", root, {10.75f, 0.25f, -1.2f}, {15.9f, 0.5f, 0.4f}, kerb);
    Solid("kerbEast", root, {26.25f, 0.25f, -1.2f}, {1.9f, 0.5f, 0.4f}, kerb);
    Solid("kerbGap", root, {22.0f, 0.25f, -1.8f}, {6.6f, 0.5f, 0.4f}, kerb);
    // The road the car drives, from far past the left edge to far past the right.
    Block("road", root, {20.0f, 0.02f, -3.5f}, Mesh::Box({140.0f, 0.04f, 3.6f}), Hex(0x50545c));
    for (int x = -44; x <= 84; x += 4)
        Block("roadLine", root, {static_cast<float>(x), 0.05f, -3.5f}, Mesh::Box({1.6f, 0.02f, 0.2f}),
              Hex(0xf2f2e8));
    // Trees outside the fences, a trunk and a round crown of two stacked cylinders each: inside, a crown
    // would stand between the camera and the carrier walking behind it.
    const Vector3 trees[] = {{1.0f, 0, 1.0f},   {1.0f, 0, 10.5f},  {1.0f, 0, 22.5f}, {29.0f, 0, 6.0f},
                             {29.0f, 0, 12.0f}, {29.0f, 0, 22.5f}, {-2.5f, 0, 4.0f}, {32.0f, 0, 9.0f}};
    for (const Vector3& at : trees) {
        GameObject* tree = Node("tree", root, at);
        Block("trunk", tree->transform(), {0.0f, 0.8f, 0.0f}, Mesh::Cylinder(0.25f, 1.6f, 8), Hex(0x8a5a32));
        Block("crown", tree->transform(), {0.0f, 2.3f, 0.0f}, Mesh::Cylinder(1.1f, 1.4f, 8), Hex(0x3f9a3a));
        Block("crownTop", tree->transform(), {0.0f, 3.2f, 0.0f}, Mesh::Cylinder(0.7f, 0.8f, 8), Hex(0x58b84a));
    }
    // The town across the road, where the car's load goes: a row of little houses with red, blue and
    // green roofs on a pavement, so that the bottom of the screen is a street and not bare lawn. Nothing
    // walks there, so nothing of it stands between the camera and the carrier.
    Block("pavement", root, {20.0f, 0.01f, -6.6f}, Mesh::Box({140.0f, 0.02f, 2.6f}), Hex(0xc9c3b6));
    const Color walls[] = {Hex(0xf4e3c1), Hex(0xe8f0f7), Hex(0xf7d9cf), Hex(0xe9f2dc)};
    const Color roofs[] = {Hex(0xd9452c), Hex(0x3c6fb8), Hex(0x4f9a3c), Hex(0xc47f10)};
    for (int i = 0; i < 9; ++i) {
        const float x = -5.0f + 5.5f * static_cast<float>(i);
        GameObject* house = Node("house", root, {x, 0.0f, -10.0f});
        Block("houseWalls", house->transform(), {0.0f, 1.2f, 0.0f}, Mesh::Box({3.8f, 2.4f, 3.0f}), walls[i % 4]);
        Block("houseRoof", house->transform(), {0.0f, 3.0f, 0.0f}, Mesh::Prism({4.2f, 1.2f, 3.4f}), roofs[i % 4]);
        Block("houseDoor", house->transform(), {-0.8f, 0.7f, 1.51f}, Mesh::Box({0.7f, 1.4f, 0.04f}), Hex(0x7a4a22));
        Block("houseWindow", house->transform(), {0.8f, 1.5f, 1.51f}, Mesh::Box({0.9f, 0.7f, 0.04f}), Hex(0x9ee7ff));
    }
}

void BuildStock(City& city) {
    // The ore stock: a wooden platform whose first 25 children are the pile's floor places (5 x 5, 0.7
    // apart, just wider than a block), then the platform's look.
    GameObject* stockObject = Node("StockOre", city.root->transform(), {9.0f, 0.0f, 7.0f});
    stockObject->SetTag(std::string(game::Tags::StockOre));
    for (int i = 0; i < 25; ++i)
        Node("place_" + std::to_string(i), stockObject->transform(), GridPlace(i, 5, 5, 0.7f) + Vector3{0, 0.5f, 0});
    Solid("stockBase", stockObject->transform(), {0.0f, 0.1f, 0.0f}, {3.8f, 0.2f, 3.8f}, Hex(0xc48a4e));
    Pad(stockObject->transform(), {0.0f, 0.0f, 0.0f}, 6.0f, 6.0f, Hex(0x9fd67e));
    // The carrier picks up anywhere within a step of the platform.
    Zone(stockObject, {6.0f, 0.0f, 6.0f});
    auto* stock = stockObject->AddComponent<game::StockOre>();
    stock->prefabsSpawnOres = CityOrePrefabs();
    city.stock = stock;
}

GameObject* Shelf(const std::string& name, const std::string& tag, const std::string& holder, Transform* parent,
                  Vector3 at, Color color) {
    // Child 0 holds the ores; children 1 to 9 are the places (3 x 3, 0.7 apart).
    GameObject* station = Node(name, parent, at);
    station->SetTag(tag);
    Node(holder, station->transform(), {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 9; ++i)
        Node("place_" + std::to_string(i + 1), station->transform(), GridPlace(i, 3, 3, 0.7f) + Vector3{0, 0.6f, 0});
    Solid("table", station->transform(), {0.0f, 0.15f, 0.0f}, {2.6f, 0.3f, 2.6f}, color);
    Pad(station->transform(), {0.0f, 0.0f, -0.5f}, 4.0f, 4.0f, Hex(0x9fd67e));
    Zone(station, {4.0f, 0.0f, 4.0f});
    return station;
}

void BuildRefinery(City& city) {
    Transform* root = city.root->transform();
    // The works: a blue hall with a chimney, and a progress bar on its front wall.
    GameObject* hall = Solid("refinery", root, {15.0f, 2.0f, 23.5f}, {9.0f, 4.0f, 4.0f}, Hex(0x5d8fd6));
    Block("roof", hall->transform(), {0.0f, 2.6f, 0.0f}, Mesh::Prism({9.4f, 1.2f, 4.4f}), Hex(0x3c5d99));
    Block("chimney", hall->transform(), {3.0f, 3.5f, 1.0f}, Mesh::Cylinder(0.5f, 3.0f, 10), Hex(0x8a8f99));
    GameObject* factoryPos = Node("factoryPos", root, {15.0f, 1.0f, 23.5f});
    Block("barBack", root, {15.0f, 3.0f, 21.45f}, Mesh::Box({4.3f, 0.95f, 0.1f}), Hex(0x2a2430));
    // The fill grows from the bar's left end: its object sits there and its box reaches right.
    GameObject* fill = Node("fillProcessRefining", root, {12.95f, 3.0f, 21.35f});
    Block("fillBar", fill->transform(), {0.5f, 0.0f, 0.0f}, Mesh::Box({1.0f, 1.0f, 0.1f}), Hex(0x66e07a));
    fill->transform()->SetLocalScale({0.0f, 0.75f, 1.0f});

    GameObject* inObject = Shelf("FactoryDiamond", std::string(game::Tags::FactoryDiamond), "oresInput", root,
                                 {11.5f, 0.0f, 18.5f}, Hex(0x4a6ea8));
    GameObject* outObject = Shelf("FactoryDiamondOutput", std::string(game::Tags::FactoryDiamondOutput), "oresOutput", root,
                                  {18.5f, 0.0f, 18.5f}, Hex(0x4aa86e));
    auto* output = outObject->AddComponent<game::FactoryDiamondOutput>();
    output->listPrefabsOutputOre = RefinedOrePrefabs();
    auto* input = inObject->AddComponent<game::FactoryDiamond>();
    input->stockOre = city.stock;
    input->factoryPos = factoryPos->transform();
    input->fillProcessRefining = fill->transform();
    input->factoryDiamondOutput = output;
    // The batch's count sits over the progress bar on the hall's front, clear of a carrier at the shelf.
    input->loadOreText = WorldLabel("loadOreText", city.canvas, fill, {2.0f, 1.6f, 0.0f}, "0/2");
    city.input = input;
    city.output = output;
}

void BuildDock(City& city) {
    Transform* root = city.root->transform();
    // The dock: child 0 holds the shelf's ores, child 1 is the dock's look, children 2 to 26 the shelf's
    // places (5 x 5) for ores that come while the car is away.
    GameObject* dockObject = Node("StockSale", root, {22.0f, 0.0f, 2.0f});
    dockObject->SetTag(std::string(game::Tags::StockSale));
    Node("oresShelf", dockObject->transform(), {0.0f, 0.0f, 0.0f});
    Solid("dockBase", dockObject->transform(), {0.0f, 0.15f, 0.0f}, {4.0f, 0.3f, 4.0f}, Hex(0xc48a4e));
    for (int i = 0; i < 25; ++i)
        Node("place_" + std::to_string(i + 2), dockObject->transform(), GridPlace(i, 5, 5, 0.7f) + Vector3{0, 0.6f, 0});
    Pad(dockObject->transform(), {0.0f, 0.0f, 0.0f}, 6.0f, 5.0f, Hex(0xf2d36b));
    Zone(dockObject, {6.0f, 0.0f, 6.0f});

    // The car: its parent stands at the origin, so its local x is the world x the road is laid by.
    GameObject* carRoot = Node("carRoad", root, {0.0f, 0.0f, 0.0f});
    GameObject* car = Node("carPos", carRoot->transform(), {23.0f, 0.0f, -3.5f});
    Block("carBody", car->transform(), {0.0f, 0.9f, 0.0f}, Mesh::Box({5.0f, 0.8f, 2.4f}), Hex(0xe5402f));
    Block("carCab", car->transform(), {-2.0f, 1.8f, 0.0f}, Mesh::Box({1.4f, 1.2f, 2.2f}), Hex(0xf0f4f8));
    GameObject* wheel1 = Block("carWheel1", car->transform(), {-1.6f, 0.45f, 0.0f}, Mesh::Cylinder(0.45f, 2.6f, 10),
                               Hex(0x2a2c33));
    GameObject* wheel2 = Block("carWheel2", car->transform(), {1.6f, 0.45f, 0.0f}, Mesh::Cylinder(0.45f, 2.6f, 10),
                               Hex(0x2a2c33));
    // The wheels' axles lie across the road (z): a cylinder's axis is y, turned a quarter about x.
    for (GameObject* w : {wheel1, wheel2}) w->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // The load bed: child 0 holds the loaded ores, children 1 to 15 are their places (5 x 3).
    GameObject* bed = Node("carCellsPos", car->transform(), {0.7f, 1.35f, 0.0f});
    Node("oresCar", bed->transform(), {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 15; ++i) Node("cell_" + std::to_string(i + 1), bed->transform(), GridPlace(i, 5, 3, 0.7f));

    auto* audio = car->AddComponent<engine::AudioSource>();
    audio->clip = engine::AudioClipLibrary::Find("engine");
    audio->loop = true;
    audio->volume = 0.35f;

    auto* dock = dockObject->AddComponent<game::StockSale>();
    dock->stockOre = city.stock;
    dock->factoryDiamondOutput = city.output;
    dock->carPos = car->transform();
    dock->carCellsPos = bed->transform();
    dock->audioSourceCar = audio;
    dock->startEngineSound = engine::AudioClipLibrary::Find("car-startup");
    dock->purchaseCashSound = engine::AudioClipLibrary::Find("give-cash");
    dock->carWheel1 = wheel1->transform();
    dock->carWheel2 = wheel2->transform();
    // The load's count rides over the cab, clear of the ores on the bed.
    dock->carLoadText = WorldLabel("carLoadText", city.canvas, car, {-2.0f, 4.2f, 0.0f}, "0/15");
    // The money burst at the sale, on the interface over the car.
    engine::ParticleSystem* burst = WorldCoins("psCashSaleCar", city.canvas, car);
    burst->emissionRate = 60.0f;
    burst->duration = 0.6f;
    // Coins as big as the HUD's little ones (about 45 canvas pixels), thrown well clear of the car.
    burst->lifetime = 1.0f;
    burst->startSpeed = 6.0f;
    burst->startSpeedRange = 2.5f;
    burst->startSize = 0.9f;
    burst->endSize = 0.5f;
    burst->maxParticles = 60;
    dock->psCashSaleCar = burst;
    city.dock = dock;
}

void BuildUpgradePads(City& city) {
    Transform* root = city.root->transform();
    // The upgrade stations' zones: the carrier's own (the city guide's last stop) by the west path, the
    // workers' and the refinery's beside it. Their panels open here once they are built.
    GameObject* player = Node("UpdateCharacter", root, {6.5f, 0.0f, 14.0f});
    player->SetTag(std::string(game::Tags::UpdateCharacter));
    Pad(player->transform(), {0.0f, 0.0f, 0.0f}, 3.0f, 3.0f, Hex(0x7fb2ff));
    Block("signCharacter", player->transform(), {-1.2f, 1.0f, 1.2f}, Mesh::Box({0.3f, 2.0f, 0.3f}), Hex(0x3a5fa8));
    Zone(player, {3.0f, 0.0f, 3.0f});
    city.upgradePad = player;
    GameObject* workers = Node("HiringWorkers", root, {6.5f, 0.0f, 19.0f});
    Pad(workers->transform(), {0.0f, 0.0f, 0.0f}, 3.0f, 3.0f, Hex(0xffb37f));
    GameObject* works = Node("UpdateFactoryDiamond", root, {21.5f, 0.0f, 14.0f});
    Pad(works->transform(), {0.0f, 0.0f, 0.0f}, 3.0f, 3.0f, Hex(0xc89bff));
}

void BuildCarrier(City& city) {
    Transform* root = city.root->transform();
    GameObject* carrier = Node("Player", root, kCarrierStart);
    carrier->SetTag(std::string(game::Tags::Player));
    auto* controller = carrier->AddComponent<engine::CharacterController>();
    controller->radius = 0.5f;
    controller->height = 2.0f;
    auto* animator = carrier->AddComponent<engine::Animator>();
    // The figure: legs that swing while it runs, a body, a head, a cap, and the bag on its back.
    Transform* t = carrier->transform();
    for (int side = 0; side < 2; ++side) {
        GameObject* hip = Node(side == 0 ? "legLeft" : "legRight", t, {side == 0 ? -0.22f : 0.22f, 0.8f, 0.0f});
        Block("leg", hip->transform(), {0.0f, -0.4f, 0.0f}, Mesh::Box({0.28f, 0.8f, 0.3f}), Hex(0x33415c));
        auto* swing = hip->AddComponent<engine::SwingAnimation>();
        swing->animator = animator;
        swing->amplitude = 35.0f;
        swing->phase = side == 0 ? 0.0f : 0.5f;
    }
    Block("body", t, {0.0f, 1.25f, 0.0f}, Mesh::Box({0.8f, 0.9f, 0.5f}), Hex(0xf5a623));
    Block("head", t, {0.0f, 1.95f, 0.0f}, Mesh::Box({0.5f, 0.5f, 0.5f}), Hex(0xf2c9a0));
    Block("cap", t, {0.0f, 2.25f, 0.08f}, Mesh::Box({0.56f, 0.14f, 0.66f}), Hex(0xe5402f));
    Block("backpack", t, {0.0f, 1.2f, -0.4f}, Mesh::Box({0.7f, 0.8f, 0.3f}), Hex(0x8a5a32));
    // The bag: ores stack on it 2 local units apart; its scale makes that one block (0.6) a step.
    GameObject* bag = Node("bagOrePlace", t, {0.0f, 1.3f, -0.75f});
    bag->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});

    // The guide arrow floats over the carrier's head and turns towards the next stop.
    GameObject* arrow = Node("tutorArrowNavigate", t, {0.0f, 3.3f, 0.0f});
    Block("arrowShaft", arrow->transform(), {0.0f, 0.0f, -0.35f}, Mesh::Box({0.35f, 0.2f, 1.0f}), Hex(0xffe14a));
    GameObject* head = Block("arrowHead", arrow->transform(), {0.0f, 0.0f, 0.6f}, Mesh::Prism({0.2f, 0.9f, 1.1f}),
                             Hex(0xffe14a));
    // The prism's ridge points up; laid flat, its point faces forward (+z).
    head->transform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)) *
                                        glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1)));
    arrow->SetActive(false);

    // The guide's stops: the stock, the dock, and the point 6 in front of the upgrade station's mark.
    GameObject* stockTarget = Node("tutorStockOreTarget", root, city.stock->transform()->position());
    GameObject* saleTarget = Node("tutorSaleOreTarget", root, city.dock->transform()->position());
    GameObject* upgradeMark = Node("tutorUpdatePlayerNavigate", root,
                                   city.upgradePad->transform()->position() + Vector3{0.0f, 0.0f, 6.0f});

    // The money stream shown while the player pays into an area.
    engine::ParticleSystem* stream = WorldCoins("psEffectMoney", city.canvas, carrier);
    stream->emissionRate = 20.0f;
    stream->lifetime = 0.6f;
    stream->startSpeed = 5.0f;
    stream->startSize = 0.4f;
    stream->maxParticles = 30;

    auto* player = carrier->AddComponent<game::PlayerController>();
    player->bagOrePlace = bag->transform();
    player->psEffectMoney = stream;
    player->tutorStockOreTarget = stockTarget->transform();
    player->tutorSaleOreTarget = saleTarget->transform();
    player->tutorArrowNavigate = arrow->transform();
    player->tutorUpdatePlayerNavigate = upgradeMark->transform();
    city.carrier = carrier;
}

} // namespace

void BuildCityScene() {
    City city;
    city.root = GameObject::Create("City");

    // The light comes from the front left, high, so the faces the camera sees are lit and the roofs bright.
    GameObject* sun = GameObject::Create("cityLight");
    sun->transform()->SetRotation(glm::angleAxis(glm::radians(50.0f), Vector3(1, 0, 0)) *
                                  glm::angleAxis(glm::radians(-30.0f), Vector3(0, 1, 0)));
    sun->AddComponent<engine::Light>();

    // The city's interface: under the mine's HUD (which stays on top), shown only in the city view.
    engine::Canvas* canvas = ui::MakeCanvas("CityCanvas", 5);
    city.canvas = canvas->transform();
    // The stick: a press anywhere on the city steers the carrier from where the finger went down.
    engine::RectTransform* playArea = ui::MakeFill("cityPlayArea", city.canvas);
    playArea->gameObject()->AddComponent<engine::Image>()->color = Color::Clear();
    auto* joystick = playArea->gameObject()->AddComponent<engine::Joystick>();
    joystick->SetDeadZone(0.12f);

    BuildGround(city);
    BuildStock(city);
    BuildRefinery(city);
    BuildDock(city);
    BuildUpgradePads(city);
    BuildCarrier(city);

    auto* player = city.carrier->GetComponent<game::PlayerController>();
    player->joystick = joystick;
    auto* state = GameObject::Create("JoystickState")->AddComponent<game::JoystickState>();
    state->joystick = joystick;

    // The camera: pitched down onto the carrier; hidden until the city is shown.
    GameObject* cameraObject = GameObject::Create("CityCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition(kCarrierStart + Vector3{0.0f, 50.0f, -35.0f});
    cameraObject->transform()->SetRotation(glm::angleAxis(glm::radians(kCameraPitch), Vector3(1, 0, 0)));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = false;
    camera->fieldOfView = kFieldOfView;
    camera->backgroundColor = Hex(0x9fd8f5);
    cameraObject->SetActive(false);
    auto* follow = GameObject::Create("CameraCityController")->AddComponent<game::CameraCityController>();
    follow->carPos = city.carrier->transform();
    follow->cameraPos = cameraObject;
    follow->cityInterface.emplace_back(canvas->gameObject());
    canvas->gameObject()->SetActive(false);
}

} // namespace content
