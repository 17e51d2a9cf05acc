// The menu scene: the world map, the level map behind it, and the loading panel both share.
#include "content/scenes/GameScenes.h"
#include "content/scenes/MenuScreens.h"
#include "content/scenes/UiBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MenuScreenSwitch.h"

namespace content {

namespace {

using engine::GameObject;

// The loading panel covers both screens, so nothing can be tapped once a level is on its way.
void BuildLoadingPanel(MenuParts& parts) {
    engine::Canvas* canvas = ui::MakeCanvas("canvasLoading", 50);
    engine::Image* panel = ui::MakeFill("panelLoading", canvas->transform())->gameObject()->AddComponent<engine::Image>();
    panel->color = {0.08f, 0.1f, 0.16f, 0.94f};
    ui::MakeText("loadingTitle", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {900, 140}, "Drillville",
                 110, ui::kGold);
    parts.loadingText = ui::MakeText("loadingText", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80},
                                     {700, 110}, "0%", 72);
    parts.panelLoading = panel->gameObject();
    parts.panelLoading->SetActive(false);
}

} // namespace

void BuildMenuScene() {
    // The pause screen's hold on the sound ends with the level it paused: leaving for the menu from it,
    // the music goes on here.
    engine::AudioListener::SetPause(false);
    MenuParts parts;

    // The level map's view: ten units tall, so five levels of the column show at a time.
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    parts.camera = cameraObject->AddComponent<engine::Camera>();
    parts.camera->orthographicSize = 5.0f;
    parts.camera->backgroundColor = {0.3f, 0.62f, 0.85f, 1.0f};

    parts.screens = GameObject::Create("MenuScreens")->AddComponent<game::MenuScreenSwitch>();
    // The loading panel first, so both screens are built with it (its canvas lies over them by its order).
    BuildLoadingPanel(parts);
    BuildLevelMap(parts);
    parts.screens->worldMap = BuildWorldMap(parts);
}

} // namespace content
