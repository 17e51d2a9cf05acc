// The mine scene: the level lifecycle and the objects it refers to. The drill, the tile field's
// behaviour, the shop panels and the city come with their own builders later; what stands here now are
// the placeholders the lifecycle needs (a drill object to save and restore, the tutorial, the box).
#include "content/levels/LevelLoader.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/Tags.h"
#include "game/mine/LoadManager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;

namespace {

const Color kPanel{0.13f, 0.1f, 0.08f, 0.95f};
const Color kGold{1.0f, 0.8f, 0.25f, 1.0f};
const Color kGreen{0.3f, 0.75f, 0.3f, 1.0f};
const Color kBlue{0.2f, 0.5f, 0.85f, 1.0f};

// Stands in for the level-complete box until the rewards land: an object that falls into the field.
GameObject* MakeBoxLvlCompleted() {
    GameObject* box = GameObject::Create("BoxLvlCompleted");
    auto* sprite = box->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "BoxLvlCompleted";
    return box;
}

} // namespace

void BuildMineScene() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // The view is about 9 units wide on a portrait phone and starts just above the surface.
    cameraObject->transform()->SetPosition({0.0f, -3.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 8.0f;

    // The drill vehicle's place: its position is what the level saves and restores.
    GameObject* drill = GameObject::Create("Drill");
    drill->SetTag(game::Tags::Drill);
    drill->transform()->SetPosition({0.0f, 1.0f, 0.0f});

    GameObject* tutorial = GameObject::Create("tutorial");
    tutorial->SetActive(false);

    engine::Canvas* canvas = ui::MakeCanvas("Canvas", 10);
    engine::Transform* root = canvas->transform();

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

    auto* manager = GameObject::Create("LoadManager")->AddComponent<game::LoadManager>();
    Ref<game::LoadManager> lm = manager;
    auto call = [lm](void (game::LoadManager::*method)()) {
        return [lm, method] {
            if (lm) (lm.Get()->*method)();
        };
    };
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
