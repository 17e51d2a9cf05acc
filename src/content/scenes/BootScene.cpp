// The boot scene: the boot loader and its loading text on a plain backdrop.
#include "content/scenes/GameScenes.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/PreloadManager.h"

namespace content {

void BuildBootScene() {
    engine::Canvas* canvas = ui::MakeCanvas("Canvas");
    engine::Image* backdrop = ui::MakePanel("background", canvas->transform(), {0.5f, 0.5f}, {0, 0},
                                            {1080, 1920}, {0.16f, 0.11f, 0.08f, 1.0f});
    ui::MakeLabel(
        "title",
        ui::MakeElement("titleBox", backdrop->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {900, 200})
            ->transform(),
        "Drillville", 120, {1.0f, 0.82f, 0.3f, 1.0f});
    engine::Text* loading = ui::MakeLabel("loadingText",
                                          ui::MakeElement("loadingBox", backdrop->transform(), {0.5f, 0.5f},
                                                          {0.5f, 0.5f}, {0, -200}, {600, 100})
                                              ->transform(),
                                          "Loading", 64);

    auto* preload = engine::GameObject::Create("PreloadManager")->AddComponent<game::PreloadManager>();
    preload->loadingText = loading;
}

} // namespace content
