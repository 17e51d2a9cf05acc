// The mine scene: the surface, the level lifecycle, the drill vehicle with its tools, the camera, the HUD
// (money, progress, pause) and the controls that work them (the play area with its joystick, the tool
// buttons, dynamite, scrolling, and the keyboard), and the upgrade panels (MineUpgrades). The city comes
// with its own builder, the rewards with theirs (MineRewards); the tutorial is a placeholder the lifecycle
// needs.
#include "content/art/Palette.h"
#include "content/levels/LevelLoader.h"
#include "content/prefabs/DrillVehicle.h"
#include "content/prefabs/SoundManager.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/MineHaulage.h"
#include "content/scenes/MineRewards.h"
#include "content/scenes/MineUpgrades.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeOverTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/BalanceGemController.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"
#include "game/city/SceneCity.h"
#include "game/mine/BreakJolt.h"
#include "game/mine/CameraController.h"
#include "game/mine/CarController.h"
#include "game/mine/DrillController.h"
#include "game/mine/DynamiteController.h"
#include "game/mine/FieldBarrier.h"
#include "game/mine/ImprovementsController.h"
#include "game/mine/Jackhammer.h"
#include "game/mine/LoadManager.h"
#include "game/mine/MineKeyboard.h"
#include "game/mine/MineViewFit.h"
#include "game/mine/RopeController.h"
#include "game/mine/SaleFlyText.h"
#include "game/mine/TouchController.h"
#include "game/mine/VacuumPump.h"
#include "game/rewards/AdsController.h"
#include "game/services/BrenmoorManager.h"
#include "game/services/SettingManager.h"

#include <array>
#include <cmath>
#include <functional>

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;

namespace {

using ui::Call;
using ui::kBadge;
using ui::kBlue;
using ui::kCancel;
using ui::kGold;
using ui::kGreen;
using ui::kPanel;
const Color kHud{0.1f, 0.08f, 0.07f, 0.6f};
const Color kTool{1.0f, 0.66f, 0.16f, 1.0f};
const Color kDynamite{0.9f, 0.25f, 0.18f, 1.0f};

// The world's drawing order, back to front. The drill vehicle's own orders are set by its prefab.
constexpr int kSkyOrder = -30;
constexpr int kCloudOrder = -25;
constexpr int kHillsOrder = -20;
constexpr int kHeadframeOrder = -10;
constexpr int kGrassOrder = 1;
// The width the sky, hills and grass cover: far wider than the fields (11 cells) and than the view of
// any screen shape, with the cart's trip beyond.
constexpr float kWidestField = 45.0f;
// The box round the drill vehicle's position, world units, that the HUD's buttons fade over: its body
// and the tool at its nose.
constexpr engine::Vector2 kDrillScreenBox{1.0f, 1.2f};

// The tool buttons along the bottom, the dynamite's fire panel above them and the scroll buttons at the
// right edge, wired to the drill, the dynamite stock and the camera. Returns the four tool buttons.
std::array<engine::Button*, 4> BuildToolControls(engine::Transform* root, const DrillVehicle& vehicle,
                                                 engine::Joystick* joystick,
                                                 game::CameraController* cameraController) {
    game::DrillController* drill = vehicle.controller;
    drill->joystick = joystick;
    vehicle.jackHammer->joystick = joystick;
    vehicle.vacuum->joystick = joystick;

    constexpr float kRow = 150.0f;
    const engine::Vector2 kSize{200, 200};
    // The tool in use is the one whose button is switched off: it shows at full light, the others a
    // shade dimmer.
    auto toolLook = [](engine::Button* button) {
        button->colors.normal = {0.78f, 0.78f, 0.78f, 1.0f};
        button->colors.pressed = {0.62f, 0.62f, 0.62f, 1.0f};
        button->colors.disabled = Color::White();
        return button;
    };
    // The mine's own controls (the tools and the camera's scroll buttons) are one group, put away while
    // the player is in the city.
    engine::Transform* mineControls = ui::MakeFill("panelSelectToolsUI", root)->transform();
    drill->drillBtn = toolLook(ui::MakeIconButton("drillBtn", mineControls, "icon_drill", "Drill", {0.5f, 0.0f},
                                                  {-390, kRow}, kSize, kTool,
                                                  Call(drill, &game::DrillController::EnableDrill)));
    drill->vacuumBtn = toolLook(ui::MakeIconButton("vacuumBtn", mineControls, "icon_vacuum", "Vacuum", {0.5f, 0.0f},
                                                   {-130, kRow}, kSize, kTool,
                                                   Call(drill, &game::DrillController::DisableDrill)));
    engine::Button* hammerButton = toolLook(ui::MakeIconButton(
        "jackHammerBtn", mineControls, "icon_jackhammer", "Hammer", {0.5f, 0.0f}, {130, kRow}, kSize, kTool,
        Call(drill, &game::DrillController::EnableJackHammer)));
    drill->jackHammerBtn = hammerButton;
    // The jackhammer is earned on the first big tile; until then its button is not there. The jackhammer
    // panel shows it when it starts (before the first frame is drawn) if the jackhammer is unlocked, and
    // when it unlocks it.
    hammerButton->gameObject()->SetActive(false);

    auto* stock = GameObject::Create("ImprovementsController")->AddComponent<game::ImprovementsController>();
    engine::Button* dynamiteButton =
        ui::MakeIconButton("btnDynamite", root, "icon_dynamite", "TNT", {0.5f, 0.0f}, {390, kRow}, kSize,
                           kDynamite, Call(stock, &game::ImprovementsController::SelectDynamite));
    stock->btnDynamite = dynamiteButton->gameObject();
    // The count sits on a badge at the button's top right.
    engine::Image* badge = ui::MakePanel("countDynamiteBadge", dynamiteButton->transform(), {1.0f, 1.0f},
                                         {-18, -18}, {84, 84}, kBadge);
    badge->sprite = "ui_round";
    badge->raycastTarget = false;
    engine::Text* count = ui::MakeLabel("countDynamiteText", badge->transform(), "0", 46, Color::White());
    count->bold = true;
    stock->countDynamiteText = count;
    dynamiteButton->gameObject()->SetActive(false);

    engine::RectTransform* firePanel =
        ui::MakeElement("panelTopDynamiteBtn", root, {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 400}, {760, 150});
    ui::MakeButton("btnUseDynamite", firePanel->transform(), "Fire!", {0.5f, 0.5f}, {-190, 0}, {350, 140},
                   kDynamite, Call(vehicle.dynamite, &game::DynamiteController::UseDynamite));
    ui::MakeButton("btnCancelDynamite", firePanel->transform(), "Cancel", {0.5f, 0.5f}, {190, 0}, {350, 140},
                   kCancel, Call(stock, &game::ImprovementsController::CancelDynamite));
    firePanel->gameObject()->SetActive(false);
    stock->panelTopDynamiteBtn = firePanel->gameObject();

    ui::MakeIconButton("btnScrollUp", mineControls, "icon_up", "", {1.0f, 0.5f}, {-85, 90}, {130, 130}, kBlue,
                       Call(cameraController, &game::CameraController::ScrollUp));
    ui::MakeIconButton("btnScrollDown", mineControls, "icon_down", "", {1.0f, 0.5f}, {-85, -60}, {130, 130}, kBlue,
                       Call(cameraController, &game::CameraController::ScrollDown));
    return {drill->drillBtn.Get(), drill->vacuumBtn.Get(), hammerButton, dynamiteButton};
}

// The two buttons between the views, on the left edge facing the camera's scroll buttons: up to the
// city, and back down to the mine. Only the one that leads away from the view shown can be pressed.
void BuildCitySwitch(engine::Transform* root, game::DrillController* drill, game::CameraController* camera,
                     GameObject* playArea) {
    auto* switcher = GameObject::Create("SceneCity")->AddComponent<game::SceneCity>();
    switcher->scrollUp = ui::MakeIconButton("btnScrollUpIdle", root, "icon_city", "City", {0.0f, 0.5f},
                                            {85, 90}, {130, 130}, kGreen,
                                            Call(switcher, &game::SceneCity::ChangeSceneIdle));
    switcher->scrollDown = ui::MakeIconButton("btnScrollDownIdle", root, "icon_mine", "Mine", {0.0f, 0.5f},
                                              {85, -60}, {130, 130}, kBlue,
                                              Call(switcher, &game::SceneCity::ChangeSceneMine));
    switcher->scrollDown->interactable = false;
    switcher->m_Camera = camera;
    switcher->m_joystick = playArea;
    switcher->drillController = drill;
    if (GameObject* tools = GameObject::Find("panelSelectToolsUI")) switcher->panelSelectToolsUI = tools;
    switcher->dynamiteUseUI = GameObject::Find("btnDynamite");
    switcher->dynamiteTopExploseUI = GameObject::Find("panelTopDynamiteBtn");
}

// The surface above the field: the sky, far hills, the grass along the top of the field and the shaft's
// head frame over the shaft at x = 0. `width` is the widest field, in cells, so the sky covers any level.
void BuildSurface(float width) {
    GameObject* surface = GameObject::Create("Surface");
    auto place = [&](const std::string& name, const std::string& sprite, engine::Vector3 at, engine::Vector3 scale,
                     int order) {
        GameObject* go = GameObject::Create(name, surface->transform());
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalScale(scale);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        return go;
    };
    // The sky sprite is 8 x 32 units: stretched over the widest field and 48 units up, past where the
    // parked camera looks.
    place("sky", "sky", {0, 0, 0}, {(width + 8.0f) / 8.0f, 1.5f, 1.0f}, kSkyOrder);
    const int half = static_cast<int>(std::ceil(width * 0.5f)) + 4;
    for (int x = -half; x <= half; x += 8)
        place("hills", "hills", {static_cast<float>(x), 0.0f, 0.0f}, {1, 1, 1}, kHillsOrder);
    for (int x = -half; x <= half; ++x)
        place("grass", "grass", {static_cast<float>(x), -0.05f, 0.0f}, {1, 1, 1}, kGrassOrder);
    place("headframe", "headframe", {0, 0, 0}, {1, 1, 1}, kHeadframeOrder);
    // A few clouds over the hills, where the parked camera looks.
    struct Cloud {
        float x, y;
        const char* sprite;
    };
    const Cloud clouds[] = {{-15.0f, 7.5f, "cloud_1"}, {-7.0f, 5.2f, "cloud_2"}, {-1.5f, 8.6f, "cloud_2"},
                            {5.0f, 6.4f, "cloud_1"},   {12.0f, 8.2f, "cloud_2"}, {18.0f, 5.6f, "cloud_1"}};
    for (const Cloud& c : clouds) place("cloud", c.sprite, {c.x, c.y, 0}, {1, 1, 1}, kCloudOrder);
}

// The invisible walls that keep the drill over the field at the surface, over the level's side walls
// (the level's field is not in place yet: they stand once it is). They meet the drill only.
void BuildFieldBarrier() {
    using L = game::Layers;
    engine::Physics2D::SetLayerCollisionMask(L::Barrier, L::Bit(L::Drill));
    GameObject::Create("fieldBarrier")->AddComponent<game::FieldBarrier>();
}

} // namespace

void BuildMineScene() {
    // Free pieces and the drill pass through each other: the pieces of the cells a drill breaks fall where
    // it is going, and a drill that had to push them would jam in its own shaft. The rest of the ore's
    // road has its own layers.
    SetMineLayerCollisions();
    BuildFieldBarrier();
    // Every sound of the game plays through this manager; the first mine visit's stays for the whole run.
    CreateSoundManager();

    // The drill vehicle starts above the shaft; its position is what the level saves and restores.
    BuildSurface(kWidestField);
    DrillVehicle vehicle = MakeDrillVehicle({0.0f, 1.0f, 0.0f});
    GameObject* drill = vehicle.root;
    // The hose hangs from the head frame's pulley and runs over the guide at the shaft's mouth; the rope
    // level says how far from the guide the drill may go.
    GameObject* ropeObject = GameObject::Create("rope");
    ropeObject->transform()->SetPosition({kHoseAnchorX, kHoseAnchorY, 0.0f});
    auto* hose = ropeObject->AddComponent<engine::LineRenderer>();
    hose->startWidth = hose->endWidth = 0.1f;
    hose->outlineColor = art::kInk;
    hose->outlineWidth = 0.03f;
    hose->sortingOrder = 4; // over the field and the grass, under the pieces and the drill
    auto* tie = drill->AddComponent<engine::DistanceJoint2D>();
    tie->connectedAnchor = {kHoseAnchorX, kHoseGuideY};
    auto* rope = ropeObject->AddComponent<game::RopeController>();
    // The stretch is measured from the guide, where the hose's length counts from.
    GameObject* guide = GameObject::Create("hoseGuide");
    guide->transform()->SetPosition({kHoseAnchorX, kHoseGuideY, 0.0f});
    rope->posStart = guide;
    rope->posEnd = drill;
    rope->distanceJoint2D = tie;

    // The vacuum throws its pieces up to the surface, measuring the drill's depth from here.
    GameObject* target = GameObject::Create("targetPos");
    target->transform()->SetPosition({0.0f, kShaftTargetHeight, 0.0f});
    vehicle.vacuum->targetPos = target;

    // The camera keeps the drill in the upper part of the view, where the player sees what lies ahead.
    constexpr float kCameraOffset = 2.0f;
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 1.0f - kCameraOffset, -10.0f});
    // The camera never moves sideways, so the view takes in the field's diggable columns and half of each
    // side wall (MineViewFit): 10 units across the nine columns of every level; 8 is the least half
    // height, for a screen wider than the field needs.
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 8.0f;
    camera->backgroundColor = {0.2f, 0.14f, 0.1f, 1.0f};
    cameraObject->AddComponent<game::MineViewFit>()->margin = 1.0f;
    auto* cameraController = cameraObject->AddComponent<game::CameraController>();
    cameraController->drill = drill;
    cameraController->cameraOffset = kCameraOffset;
    // A small jolt for every cell a tool breaks.
    cameraObject->AddComponent<game::BreakJolt>();

    GameObject* tutorial = GameObject::Create("tutorial");
    tutorial->SetActive(false);

    engine::Canvas* canvas = ui::MakeCanvas("Canvas", 10);
    engine::Transform* root = canvas->transform();

    // The play area lies under every control: a press that begins on it works the tool in use and
    // steers, as one finger does on a phone (the joystick is centred where the press begins).
    engine::RectTransform* playArea = ui::MakeFill("playArea", root);
    auto* playImage = playArea->gameObject()->AddComponent<engine::Image>();
    playImage->color = engine::Color::Clear();
    auto* joystick = playArea->gameObject()->AddComponent<engine::Joystick>();
    auto* touch = playArea->gameObject()->AddComponent<game::TouchController>();
    auto* playEvents = playArea->gameObject()->AddComponent<engine::PointerEvents>();
    {
        Ref<game::TouchController> ref = touch;
        playEvents->onPointerDown.AddListener([ref](engine::Vector2) {
            if (ref) ref->OnDown();
        });
        playEvents->onPointerUp.AddListener([ref](engine::Vector2) {
            if (ref) ref->OnUp();
        });
    }
    engine::Engine::Current().GetSystem<engine::EventSystem>().SetPlayArea(playArea);
    // A finger that shakes a little does not steer: the first eighth of the stick's reach counts as none.
    joystick->SetDeadZone(0.12f);

    // The money counter at the top left.
    engine::Image* balancePanel =
        ui::MakePanel("panelBalance", root, {0.0f, 1.0f}, {205, -95}, {350, 112}, kHud);
    balancePanel->sprite = "ui_panel";
    balancePanel->raycastTarget = false;
    engine::Image* coin = ui::MakeElement("coin", balancePanel->transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                          {12, 0}, {88, 88})
                              ->gameObject()
                              ->AddComponent<engine::Image>();
    coin->sprite = "icon_coin";
    coin->preserveAspect = true;
    coin->raycastTarget = false;
    // The money wallet draws the counter when it starts and after every change.
    engine::Text* balanceText = ui::Emboss(ui::MakeText(
        "textBalance", balancePanel->transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {112, 0}, {226, 100}, "", 54));
    balanceText->alignment = engine::TextAnchor::MiddleLeft;
    // Sums past $ 9999 shrink to stay on one line beside the coin.
    balanceText->minFontSize = 30;
    // A marker on the panel's top right corner, shown while something waits for the player's money.
    engine::Image* infoMoney =
        ui::MakePanel("iconInfoMoney", balancePanel->transform(), {1.0f, 1.0f}, {-8, -8}, {52, 52}, kBadge);
    infoMoney->sprite = "ui_info";
    infoMoney->color = Color::White();
    infoMoney->raycastTarget = false;
    infoMoney->gameObject()->SetActive(false);
    // Little coins spring from the coin when money comes in: a quarter-second emission, so the effect
    // is playing only while it sparkles.
    auto* sparkle = ui::MakeFill("psUpdateBalance", coin->transform())
                        ->gameObject()
                        ->AddComponent<engine::ParticleSystem>();
    sparkle->sprite = "particle_coin"; // painted gold
    sparkle->startColor = Color::White();
    sparkle->emissionRate = 80.0f;
    sparkle->duration = 0.25f;
    sparkle->lifetime = 0.45f;
    sparkle->lifetimeRange = 0.1f;
    sparkle->startSpeed = 2.0f;
    sparkle->startSpeedRange = 1.0f;
    sparkle->startSize = 0.25f;
    sparkle->endSize = 0.3f;
    sparkle->maxParticles = 40;
    auto* wallet = GameObject::Create("BalanceController")->AddComponent<game::BalanceController>();
    wallet->balanceText = balanceText;
    wallet->iconInfoMoney = infoMoney->gameObject();
    wallet->psUpdateBalance = sparkle;

    // The level's progress bar, between the money and the pause button.
    engine::RectTransform* barRect =
        ui::MakeElement("progressSlider", root, {0.5f, 1.0f}, {0.5f, 0.5f}, {105, -95}, {470, 46});
    auto* progress = barRect->gameObject()->AddComponent<engine::Slider>();
    progress->interactable = false; // it shows progress; it is not a control
    progress->colors.disabled = Color::White();

    // The trail that flies from the bar to the banner when the level is completed.
    engine::RectTransform* trail =
        ui::MakeElement("particleProgressBar", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 850}, {60, 60});
    auto* trailEffect = ui::MakeFill("psProgressBarLvlCompleted", trail->transform())
                            ->gameObject()
                            ->AddComponent<engine::ParticleSystem>();
    trailEffect->startColor = kGold;
    trail->gameObject()->SetActive(false);

    // Before the pause backdrop, which covers them.
    const std::array<engine::Button*, 4> tools = BuildToolControls(root, vehicle, joystick, cameraController);
    const Haulage haulage = BuildHaulage(root);
    BuildCitySwitch(root, vehicle.controller, cameraController, playArea->gameObject());

    GameObject* pauseButton =
        ui::MakeIconButton("btnPause", root, "icon_pause", "", {1.0f, 1.0f}, {-85, -95}, {126, 126}, kBlue, {})
            ->gameObject();

    // The level number toast slides down from above the top edge.
    engine::RectTransform* toast =
        ui::MakeElement("toastShowLevel", root, {0.5f, 1.0f}, {0.5f, 0.0f}, {0, 0}, {640, 170});
    auto* toastImage = toast->gameObject()->AddComponent<engine::Image>();
    toastImage->color = kPanel;
    toastImage->sprite = "ui_panel";
    toastImage->raycastTarget = false;
    engine::Text* levelText = ui::MakeLabel("levelCurrentText", toast->transform(), "Level 1", 84, kGold);
    levelText->bold = true;
    toast->gameObject()->SetActive(false);

    // The gem toast slides down from above the top edge when a gem comes in and leaves 5 s after the
    // last one; it hangs from its lower edge, so its start place on the top edge is just out of sight.
    // The gem crystals buried in the levels (GemPickup) grant gems one AddGemToBalance at a time.
    engine::RectTransform* gemToast =
        ui::MakeElement("toastBalance", root, {0.5f, 1.0f}, {0.5f, 0.0f}, {0, 0}, {360, 130});
    auto* gemToastImage = gemToast->gameObject()->AddComponent<engine::Image>();
    gemToastImage->color = kPanel;
    gemToastImage->sprite = "ui_panel";
    gemToastImage->raycastTarget = false;
    engine::Image* gem =
        ui::MakeElement("gem", gemToast->transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {24, 0}, {90, 90})
            ->gameObject()
            ->AddComponent<engine::Image>();
    gem->sprite = "icon_gem";
    gem->preserveAspect = true;
    gem->raycastTarget = false;
    engine::Text* gemText = ui::Emboss(ui::MakeText("balanceGemText", gemToast->transform(), {0.0f, 0.5f},
                                                    {0.0f, 0.5f}, {130, 0}, {206, 110}, "0", 64));
    gemText->alignment = engine::TextAnchor::MiddleLeft;
    gemToast->gameObject()->SetActive(false);
    auto* gemWallet = GameObject::Create("BalanceGemController")->AddComponent<game::BalanceGemController>();
    gemWallet->toastBalance = gemToast;
    gemWallet->balanceGemText = gemText;

    // The level-completed banner and its burst.
    engine::RectTransform* completedGroup = ui::MakeFill("panelLvlCompleted", root);
    engine::Image* banner = ui::MakePanel("toastLvlCompleted", completedGroup->transform(), {0.5f, 0.5f},
                                          {0, 240}, {860, 220}, kPanel);
    banner->sprite = "ui_panel";
    banner->raycastTarget = false;
    ui::MakeLabel("toastLvlCompletedText", banner->transform(), "Level completed!", 88, kGold)->bold = true;
    banner->gameObject()->SetActive(false);
    engine::RectTransform* burst = ui::MakeElement("psEffectLvlCompleted", completedGroup->transform(),
                                                   {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 240}, {10, 10});
    auto* burstEffect = burst->gameObject()->AddComponent<engine::ParticleSystem>();
    burstEffect->startColor = kGold;
    burstEffect->emissionRate = 80.0f;
    // A burst with the banner, not a fountain: after 1.5 s it lets the chest below it be seen.
    burstEffect->duration = 1.5f;
    completedGroup->gameObject()->SetActive(false);

    // The timed pack and the settings button sit among the HUD's buttons, under the panels.
    game::AdsController* ads = BuildTimedOffers(root);
    // The upgrade panels and their HUD buttons, over everything but the pause screen.
    const UpgradePanels upgrades = BuildUpgradePanels(root, vehicle, tools[2]);
    // The rewards: the timed pack, the level box's and the fortune wheel's panels and the achievements.
    // Their coins fly over everything but the pause screen, to the money counter.
    engine::RectTransform* coinLayer = ui::MakeFill("coinEffects", root);
    const RewardScene rewards{root, coinLayer->transform(), coin->GetComponent<engine::RectTransform>(), ads};
    const engine::Prefab levelBox = BuildLevelBox(rewards);
    BuildFortuneWheel(rewards);
    BuildAchievements(rewards);
    // The money stays in sight over an open panel (it lets presses through to the backdrop).
    balancePanel->transform()->SetAsLastSibling();
    coinLayer->transform()->SetAsLastSibling();

    // The HUD that labels over the world keep off, and the buttons that let the drill show through when
    // it goes behind them: the field is as wide as the screen, so the side and bottom buttons sit over it.
    for (const char* name : {"panelBalance", "panelCar", "progressSlider"})
        if (engine::Transform* hud = root->Find(name)) hud->gameObject()->AddComponent<engine::KeepClear>();
    for (const char* name : {"btnPause", "btnShop", "btnUpdateDrill", "btnShopHammer", "btnScrollUp",
                             "btnScrollDown", "btnScrollUpIdle", "btnScrollDownIdle", "drillBtn", "vacuumBtn", "jackHammerBtn", "btnDynamite",
                             "packMoneyBtn", "btnSettingsHud", "btnAchievUI"}) {
        engine::Transform* button = root->FindDeep(name);
        if (!button) continue;
        button->gameObject()->AddComponent<engine::KeepClear>();
        auto* fade = button->gameObject()->AddComponent<engine::FadeOverTarget>();
        fade->target = drill;
        fade->targetSize = kDrillScreenBox;
    }

    // "+$N" flies from the cart to the money counter after each sale, over the HUD and under the pause
    // screen.
    engine::RectTransform* saleLayer = ui::MakeFill("saleTexts", root);
    auto* saleText = GameObject::Create("SaleFlyText")->AddComponent<game::SaleFlyText>();
    saleText->car = haulage.car;
    saleText->canvas = saleLayer->gameObject();
    saleText->counter = balancePanel->GetComponent<engine::RectTransform>();
    saleText->color = kGold;

    // Pause: a dark backdrop that catches every press, and the panel on it.
    engine::RectTransform* dark = ui::MakeFill("bgBlack", root);
    dark->gameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
    dark->gameObject()->SetActive(false);
    engine::Image* pausePanel = ui::MakePanel("panelPause", root, {0.5f, 0.5f}, {0, 0}, {800, 1180}, kPanel);
    pausePanel->sprite = "ui_panel";
    ui::MakeText("pauseTitle", pausePanel->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -60}, {700, 140},
                 "Paused", 96, kGold)
        ->bold = true;

    // The panel's buttons click; the settings toggles under them switch sound effects and music.
    auto* settings = pausePanel->gameObject()->AddComponent<game::AudioController>();
    auto clicked = [settings](std::function<void()> action) {
        Ref<game::AudioController> ref = settings;
        return [ref, action = std::move(action)] {
            if (ref) ref->PlayClick();
            action();
        };
    };

    auto* manager = GameObject::Create("LoadManager")->AddComponent<game::LoadManager>();
    auto call = [manager](void (game::LoadManager::*method)()) { return Call(manager, method); };
    pauseButton->GetComponent<engine::Button>()->onClick.AddListener(clicked(call(&game::LoadManager::OnPauseGame)));
    ui::MakeButton("btnContinue", pausePanel->transform(), "Continue", {0.5f, 0.5f}, {0, 260}, {600, 160},
                   kGreen, clicked(call(&game::LoadManager::OnContinueGame)));
    ui::MakeButton("btnNextLevel", pausePanel->transform(), "Next level", {0.5f, 0.5f}, {0, 60}, {600, 160},
                   kBlue, clicked(call(&game::LoadManager::OnNextLevel)));
    ui::MakeButton("btnMenu", pausePanel->transform(), "Menu", {0.5f, 0.5f}, {0, -140}, {600, 160}, kBlue,
                   clicked(call(&game::LoadManager::OnLoadMenu)));
    engine::Button* soundToggle =
        ui::MakeIconButton("btnSound", pausePanel->transform(), "icon_sound_on", "Sound", {0.5f, 0.5f}, {-230, -390},
                           {200, 200}, kBlue, clicked(Call(settings, &game::AudioController::ChangeSound)));
    engine::Button* musicToggle =
        ui::MakeIconButton("btnMusic", pausePanel->transform(), "icon_music_on", "Music", {0.5f, 0.5f}, {0, -390},
                           {200, 200}, kBlue, clicked(Call(settings, &game::AudioController::ChangeMusic)));
    // The services' settings and privacy screen opens over the pause screen.
    ui::MakeIconButton("btnSettings", pausePanel->transform(), "icon_privacy", "Privacy", {0.5f, 0.5f}, {230, -390},
                       {200, 200}, kBlue, clicked([] {
                           if (auto* hub = game::BrenmoorManager::instance; hub && hub->settingManager)
                               hub->settingManager->Show();
                       }));
    settings->soundOn = "icon_sound_on";
    settings->soundOff = "icon_sound_off";
    settings->musicOn = "icon_music_on";
    settings->musicOff = "icon_music_off";
    settings->soundSetting = soundToggle->transform()->Find("btnSoundIcon")->gameObject()->GetComponent<engine::Image>();
    settings->musicSetting = musicToggle->transform()->Find("btnMusicIcon")->gameObject()->GetComponent<engine::Image>();
    pausePanel->gameObject()->SetActive(false);

    // The keyboard plays the same controls.
    auto* keys = GameObject::Create("MineKeyboard")->AddComponent<game::MineKeyboard>();
    keys->joystick = joystick;
    for (size_t i = 0; i < tools.size(); ++i) keys->toolButtons[i] = tools[i];
    keys->pauseButton = pauseButton->GetComponent<engine::Button>();
    keys->continueButton = GameObject::Find("btnContinue")->GetComponent<engine::Button>();
    for (engine::Button* close : upgrades.closeButtons) keys->closeButtons.emplace_back(close);
    // Escape closes the rewards' panels too, where the player may close them.
    for (const char* name : {"btnCloseAchiev", "btnCloseFortune"})
        if (GameObject* close = GameObject::Find(name))
            if (auto* button = close->GetComponent<engine::Button>()) keys->closeButtons.emplace_back(button);

    manager->drillPos = drill;
    manager->tutorial = tutorial;
    manager->panelPause = pausePanel->gameObject();
    manager->bgBlack = dark->gameObject();
    manager->listLevels = GameLevels();
    manager->progressSlider = progress;
    manager->toastShowLevel = toast;
    manager->levelCurrentText = levelText;
    manager->prefabBoxLvlCompleted = levelBox;
    manager->toastLvlCompleted = banner->gameObject();
    manager->psEffectLvlCompleted = burstEffect;
    manager->particleProgressBar = trail;
    manager->psProgressBarLvlCompleted = trailEffect;
}

} // namespace content
