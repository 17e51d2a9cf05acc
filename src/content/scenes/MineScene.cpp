// The mine scene: the level lifecycle, the drill vehicle with its tools, the camera, and the controls
// that work them (the play area with its joystick, the tool buttons, dynamite, scrolling). The shop
// panels, the surface and the city come with their own builders later; the tutorial and the
// level-complete box are placeholders the lifecycle needs.
#include "content/levels/LevelLoader.h"
#include "content/prefabs/DrillVehicle.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"
#include "game/mine/CameraController.h"
#include "game/mine/DrillController.h"
#include "game/mine/DynamiteController.h"
#include "game/mine/ImprovementsController.h"
#include "game/mine/Jackhammer.h"
#include "game/mine/LoadManager.h"
#include "game/mine/TouchController.h"

#include <functional>

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;

namespace {

const Color kPanel{0.13f, 0.1f, 0.08f, 0.95f};
const Color kGold{1.0f, 0.8f, 0.25f, 1.0f};
const Color kGreen{0.3f, 0.75f, 0.3f, 1.0f};
const Color kBlue{0.2f, 0.5f, 0.85f, 1.0f};
const Color kTool{0.85f, 0.55f, 0.15f, 1.0f};
const Color kDynamite{0.8f, 0.2f, 0.15f, 1.0f};

// Stands in for the level-complete box until the rewards land: an object that falls into the field.
GameObject* MakeBoxLvlCompleted() {
    GameObject* box = GameObject::Create("BoxLvlCompleted");
    auto* sprite = box->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "BoxLvlCompleted";
    return box;
}

// A call of a component's method that does nothing once the component is gone.
template <class T>
std::function<void()> Call(T* component, void (T::*method)()) {
    Ref<T> ref = component;
    return [ref, method] {
        if (ref) (ref.Get()->*method)();
    };
}

// The tool buttons along the bottom, the dynamite's fire panel above them and the scroll buttons at the
// right edge, wired to the drill, the dynamite stock and the camera.
void BuildToolControls(engine::Transform* root, const DrillVehicle& vehicle, engine::Joystick* joystick,
                              game::CameraController* cameraController) {
    game::DrillController* drill = vehicle.controller;
    drill->joystick = joystick;
    vehicle.jackHammer->joystick = joystick;

    constexpr float kRow = 170.0f;
    const engine::Vector2 kSize{210, 210};
    drill->drillBtn = ui::MakeButton("drillBtn", root, "Drill", {0.5f, 0.0f}, {-375, kRow}, kSize, kTool,
                                     Call(drill, &game::DrillController::EnableDrill));
    drill->vacuumBtn = ui::MakeButton("vacuumBtn", root, "Vacuum", {0.5f, 0.0f}, {-125, kRow}, kSize, kTool,
                                      Call(drill, &game::DrillController::DisableDrill));
    engine::Button* hammerButton = ui::MakeButton("jackHammerBtn", root, "Hammer", {0.5f, 0.0f}, {125, kRow},
                                                  kSize, kTool, Call(drill, &game::DrillController::EnableJackHammer));
    drill->jackHammerBtn = hammerButton;
    // The jackhammer is earned on the first big tile; until then its button is not there. The jackhammer
    // panel shows it from then on.
    hammerButton->gameObject()->SetActive(
        engine::PlayerPrefs::GetInt(game::Tags::AvaibleDrillHammer, game::KeyDefaults::AvaibleDrillHammer) == 1);

    auto* stock = GameObject::Create("ImprovementsController")->AddComponent<game::ImprovementsController>();
    engine::Button* dynamiteButton = ui::MakeButton("btnDynamite", root, "TNT", {0.5f, 0.0f}, {375, kRow}, kSize,
                                                    kDynamite, Call(stock, &game::ImprovementsController::SelectDynamite));
    stock->btnDynamite = dynamiteButton->gameObject();
    stock->countDynamiteText = ui::MakeText("countDynamiteText", dynamiteButton->transform(), {1.0f, 1.0f},
                                            {1.0f, 1.0f}, {-10, -6}, {90, 70}, "0", 52, kGold);
    dynamiteButton->gameObject()->SetActive(false);

    engine::RectTransform* firePanel =
        ui::MakeElement("panelTopDynamiteBtn", root, {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 430}, {760, 170});
    ui::MakeButton("btnUseDynamite", firePanel->transform(), "Fire!", {0.5f, 0.5f}, {-190, 0}, {360, 150},
                   kDynamite, Call(vehicle.dynamite, &game::DynamiteController::UseDynamite));
    ui::MakeButton("btnCancelDynamite", firePanel->transform(), "Cancel", {0.5f, 0.5f}, {190, 0}, {360, 150},
                   kPanel, Call(stock, &game::ImprovementsController::CancelDynamite));
    firePanel->gameObject()->SetActive(false);
    stock->panelTopDynamiteBtn = firePanel->gameObject();

    ui::MakeButton("btnScrollUp", root, "Up", {1.0f, 0.5f}, {-90, 140}, {140, 140}, kPanel,
                   Call(cameraController, &game::CameraController::ScrollUp));
    ui::MakeButton("btnScrollDown", root, "Down", {1.0f, 0.5f}, {-90, -30}, {140, 140}, kPanel,
                   Call(cameraController, &game::CameraController::ScrollDown));
}

} // namespace

void BuildMineScene() {
    // Free pieces and the drill pass through each other: the pieces of the cells a drill breaks fall where
    // it is going, and a drill that had to push them would jam in its own shaft.
    engine::Physics2D::IgnoreLayerCollision(game::Layers::Drill, game::Layers::OrePiece);

    // The drill vehicle starts above the shaft; its position is what the level saves and restores.
    DrillVehicle vehicle = MakeDrillVehicle({0.0f, 1.0f, 0.0f});
    GameObject* drill = vehicle.root;

    // The camera keeps the drill in the upper part of the view, where the player sees what lies ahead.
    constexpr float kCameraOffset = 2.0f;
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 1.0f - kCameraOffset, -10.0f});
    // The view is about 9 units wide on a portrait phone.
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 8.0f;
    auto* cameraController = cameraObject->AddComponent<game::CameraController>();
    cameraController->drill = drill;
    cameraController->cameraOffset = kCameraOffset;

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

    // Progress bar along the top.
    engine::Image* barBack =
        ui::MakePanel("progressSlider", root, {0.5f, 1.0f}, {0, -110}, {760, 56}, {0.1f, 0.08f, 0.06f, 0.8f});
    auto* progress = barBack->gameObject()->AddComponent<engine::Slider>();
    progress->interactable = false; // it shows progress; it is not a control
    barBack->raycastTarget = false;

    // The trail that flies from the bar to the banner when the level is completed.
    engine::RectTransform* trail =
        ui::MakeElement("particleProgressBar", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 850}, {60, 60});
    auto* trailEffect = ui::MakeFill("psProgressBarLvlCompleted", trail->transform())
                            ->gameObject()
                            ->AddComponent<engine::ParticleSystem>();
    trailEffect->startColor = kGold;
    trail->gameObject()->SetActive(false);

    GameObject* pauseButton =
        ui::MakeButton("btnPause", root, "II", {1.0f, 1.0f}, {-90, -110}, {120, 120}, kPanel, {})
            ->gameObject();

    // The level number toast slides down from above the top edge.
    engine::RectTransform* toast =
        ui::MakeElement("toastShowLevel", root, {0.5f, 1.0f}, {0.5f, 0.0f}, {0, 0}, {640, 170});
    toast->gameObject()->AddComponent<engine::Image>()->color = kPanel;
    toast->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
    engine::Text* levelText = ui::MakeLabel("levelCurrentText", toast->transform(), "Level 1", 84, kGold);
    toast->gameObject()->SetActive(false);

    // The level-completed banner and its burst.
    engine::RectTransform* completedGroup = ui::MakeFill("panelLvlCompleted", root);
    engine::Image* banner = ui::MakePanel("toastLvlCompleted", completedGroup->transform(), {0.5f, 0.5f},
                                          {0, 240}, {860, 220}, kPanel);
    banner->raycastTarget = false;
    ui::MakeLabel("toastLvlCompletedText", banner->transform(), "Level completed!", 88, kGold);
    banner->gameObject()->SetActive(false);
    engine::RectTransform* burst = ui::MakeElement("psEffectLvlCompleted", completedGroup->transform(),
                                                   {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 240}, {10, 10});
    auto* burstEffect = burst->gameObject()->AddComponent<engine::ParticleSystem>();
    burstEffect->startColor = kGold;
    burstEffect->emissionRate = 80.0f;
    completedGroup->gameObject()->SetActive(false);

    // Pause: a dark backdrop that catches every press, and the panel on it.
    engine::RectTransform* dark = ui::MakeFill("bgBlack", root);
    dark->gameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
    dark->gameObject()->SetActive(false);
    engine::Image* pausePanel = ui::MakePanel("panelPause", root, {0.5f, 0.5f}, {0, 0}, {800, 960}, kPanel);
    ui::MakeText("pauseTitle", pausePanel->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -60}, {700, 140},
                 "Paused", 96, kGold);

    BuildToolControls(root, vehicle, joystick, cameraController);

    auto* manager = GameObject::Create("LoadManager")->AddComponent<game::LoadManager>();
    auto call = [manager](void (game::LoadManager::*method)()) { return Call(manager, method); };
    pauseButton->GetComponent<engine::Button>()->onClick.AddListener(call(&game::LoadManager::OnPauseGame));
    ui::MakeButton("btnContinue", pausePanel->transform(), "Continue", {0.5f, 0.5f}, {0, 150}, {600, 160},
                   kGreen, call(&game::LoadManager::OnContinueGame));
    ui::MakeButton("btnNextLevel", pausePanel->transform(), "Next level", {0.5f, 0.5f}, {0, -50}, {600, 160},
                   kBlue, call(&game::LoadManager::OnNextLevel));
    ui::MakeButton("btnMenu", pausePanel->transform(), "Menu", {0.5f, 0.5f}, {0, -250}, {600, 160}, kBlue,
                   call(&game::LoadManager::OnLoadMenu));
    pausePanel->gameObject()->SetActive(false);

    manager->drillPos = drill;
    manager->tutorial = tutorial;
    manager->panelPause = pausePanel->gameObject();
    manager->bgBlack = dark->gameObject();
    manager->listLevels = GameLevels();
    manager->progressSlider = progress;
    manager->toastShowLevel = toast;
    manager->levelCurrentText = levelText;
    manager->prefabBoxLvlCompleted = MakeBoxLvlCompleted;
    manager->toastLvlCompleted = banner->gameObject();
    manager->psEffectLvlCompleted = burstEffect;
    manager->particleProgressBar = trail;
    manager->psProgressBarLvlCompleted = trailEffect;
}

} // namespace content
