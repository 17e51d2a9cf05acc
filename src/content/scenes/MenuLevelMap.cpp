// The level map: a scrolling column of every level over the map's pictures.
//
// The pictures are world sprites under "levelMapWorld" that the main camera, with CameraLevelMap on it,
// scrolls over; the level buttons "btnLvl_0".."btnLvl_14" are interface elements on "canvasLevelMap",
// each kept over its stop on the path by a WorldFollower. Along the edges: "btnWorldMap" (back to the
// islands), "btnSoundSettings" (opens "panelSoundSettings" with the two toggles) and the pulsing
// "btnPlay".
#include "content/art/LevelMapStops.h"
#include "content/scenes/MenuScreens.h"
#include "content/scenes/UiBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WorldFollower.h"
#include "game/foundation/AudioController.h"
#include "game/menus/CameraLevelMap.h"
#include "game/menus/LevelManager.h"
#include "game/menus/MenuScreenSwitch.h"

#include <functional>
#include <string>

namespace content {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

// A level button's side in canvas pixels: 1.1 world units at the map's camera (192 pixels a unit).
constexpr float kLevelButton = 212.0f;

// The arrow that bobs over the next level: built inactive, centred on the button it is put on.
GameObject* MakeArrow() {
    engine::RectTransform* rect = ui::MakeElement("imgArrowDown", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                  {118, 118});
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->sprite = "levelmap_arrow";
    image->preserveAspect = true;
    image->raycastTarget = false;
    rect->gameObject()->SetActive(false);
    return rect->gameObject();
}

// The map's pictures and one empty object per level on the path, which the level's button follows.
GameObject* BuildWorld(std::vector<GameObject*>& stops) {
    GameObject* world = GameObject::Create("levelMapWorld");
    GameObject* ground = GameObject::Create("levelMapGround", world->transform());
    auto* sprite = ground->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "levelmap_ground";
    sprite->sortingOrder = -10;
    for (int n = 0; n < levelmap::kLevels; ++n) {
        GameObject* stop = GameObject::Create("lvlStop_" + std::to_string(n), world->transform());
        const Vector2 at = levelmap::kStops[static_cast<size_t>(n)];
        stop->transform()->SetPosition({at.x, at.y, 0.0f});
        stops.push_back(stop);
    }
    return world;
}

// The small sound settings panel, on a canvas of its own over both screens (each has a button that opens
// it): a dark backdrop that catches every press, the two toggles and a close button.
GameObject* BuildSoundSettings(game::LevelManager* manager) {
    engine::Transform* root = ui::MakeCanvas("canvasSoundSettings", 40)->transform();
    engine::RectTransform* back = ui::MakeFill("panelSoundSettings", root);
    back->gameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
    engine::Image* frame = ui::MakePanel("soundSettingsFrame", back->transform(), {0.5f, 0.5f}, {0, 60}, {780, 640}, ui::kPanel);
    frame->sprite = "ui_panel";
    ui::Emboss(ui::MakeText("soundSettingsTitle", frame->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -50},
                            {600, 130}, "Sound", 88, ui::kGold));

    auto* settings = back->gameObject()->AddComponent<game::AudioController>();
    auto clicked = [manager](std::function<void()> action) {
        Ref<game::LevelManager> ref = manager;
        return [ref, action = std::move(action)] {
            if (ref) ref->PlayClick();
            action();
        };
    };
    engine::Button* sound =
        ui::MakeIconButton("btnSoundMenu", frame->transform(), "icon_sound_on", "Sound", {0.5f, 0.5f}, {-150, -40},
                           {230, 230}, ui::kBlue, clicked(ui::Call(settings, &game::AudioController::ChangeSound)));
    engine::Button* music =
        ui::MakeIconButton("btnMusicMenu", frame->transform(), "icon_music_on", "Music", {0.5f, 0.5f}, {150, -40},
                           {230, 230}, ui::kBlue, clicked(ui::Call(settings, &game::AudioController::ChangeMusic)));
    GameObject* panel = back->gameObject();
    Ref<GameObject> panelRef = panel;
    ui::MakeIconButton("btnCloseSoundSettings", frame->transform(), "icon_close", "", {1.0f, 1.0f}, {-20, -20},
                       {140, 140}, ui::kCancel, clicked([panelRef] {
                           if (GameObject* p = panelRef.Get()) p->SetActive(false);
                       }));
    settings->soundOn = "icon_sound_on";
    settings->soundOff = "icon_sound_off";
    settings->musicOn = "icon_music_on";
    settings->musicOff = "icon_music_off";
    settings->soundSetting = sound->transform()->Find("btnSoundMenuIcon")->gameObject()->GetComponent<engine::Image>();
    settings->musicSetting = music->transform()->Find("btnMusicMenuIcon")->gameObject()->GetComponent<engine::Image>();
    panel->SetActive(false);
    return panel;
}

} // namespace

void BuildLevelMap(MenuParts& parts) {
    std::vector<GameObject*> stops;
    GameObject* world = BuildWorld(stops);
    auto* scrolling = parts.camera->gameObject()->AddComponent<game::CameraLevelMap>();

    auto* manager = GameObject::Create("LevelManager")->AddComponent<game::LevelManager>();
    engine::Canvas* canvas = ui::MakeCanvas("canvasLevelMap", 10);
    engine::Transform* root = canvas->transform();

    // The buttons first, so the edge buttons and the panel draw over them.
    engine::RectTransform* column = ui::MakeFill("levelButtons", root);
    for (int n = 0; n < levelmap::kLevels; ++n) {
        const std::string name = "btnLvl_" + std::to_string(n);
        engine::RectTransform* rect =
            ui::MakeElement(name, column->transform(), {0.0f, 0.0f}, {0.5f, 0.5f}, {0, 0}, {kLevelButton, kLevelButton});
        auto* face = rect->gameObject()->AddComponent<engine::Image>();
        face->sprite = "levelmap_button";
        face->preserveAspect = true;
        auto* button = rect->gameObject()->AddComponent<engine::Button>();
        // A locked level greys out but stays solid over the map.
        button->colors.disabled = {0.58f, 0.58f, 0.64f, 1.0f};
        Ref<game::LevelManager> ref = manager;
        button->onClick.AddListener([ref, n] {
            if (ref) ref->SelectLevel(n);
        });
        auto* follower = rect->gameObject()->AddComponent<engine::WorldFollower>();
        follower->target = stops[static_cast<size_t>(n)];
        follower->hideOffScreen = false;
        ui::Emboss(ui::MakeText(name + "Label", rect->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {kLevelButton, 120},
                                std::to_string(n + 1), 84));
        engine::Image* star = ui::MakePicture("iconCompleted", rect->transform(), "levelmap_star", {70, 70}, {110, 110});
        engine::Image* lock = ui::MakePicture("iconBlock", rect->transform(), "icon_lock", {66, -62}, {112, 112});
        star->gameObject()->SetActive(false);
        lock->gameObject()->SetActive(false);
        manager->listBtnLvl.push_back({button, star->gameObject(), lock->gameObject()});
        // Lower levels draw over higher ones, so the arrow over a level shows whole.
        rect->transform()->SetAsFirstSibling();
    }

    ui::MakeButton("btnWorldMap", root, "Islands", {0.0f, 1.0f}, {160, -120}, {260, 130}, ui::kBlue,
                   ui::Call(parts.screens, &game::MenuScreenSwitch::ShowWorldMap));
    engine::Button* play = ui::MakeButton("btnPlay", root, "Play", {0.5f, 0.0f}, {0, 120}, {420, 160}, ui::kGreen,
                                          ui::Call(manager, &game::LevelManager::PlayGameAuto));
    GameObject* soundPanel = BuildSoundSettings(manager);
    parts.soundSettings = soundPanel;
    Ref<GameObject> soundRef = soundPanel;
    Ref<game::LevelManager> managerRef = manager;
    // Opened from the top right; its own backdrop then covers the map, so nothing under it scrolls.
    engine::Button* openSound =
        ui::MakeIconButton("btnSoundSettings", root, "icon_sound_on", "", {1.0f, 1.0f}, {-110, -110}, {150, 150},
                           ui::kBlue, [soundRef, managerRef] {
                               if (managerRef) managerRef->PlayClick();
                               if (GameObject* p = soundRef.Get()) p->SetActive(true);
                           });
    (void)openSound;

    manager->panelLoading = parts.panelLoading;
    manager->loadingText = parts.loadingText;
    manager->audioClick = engine::AudioClipLibrary::Find("click");
    manager->audioBgMusic = engine::AudioClipLibrary::Find("music");
    manager->imgArrowDown = MakeArrow;
    manager->cameraLevelMap = scrolling;
    manager->btnPlay = play->gameObject();

    parts.screens->cameraLevelMap = scrolling;
    parts.screens->levelMapWorld = world;
    parts.screens->levelMapCanvas = canvas->gameObject();
}

} // namespace content
