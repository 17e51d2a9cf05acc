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
    engine::Transform* screen =
        ui::MakeTitleScreen({0.16f, 0.11f, 0.08f, 1.0f}, {1.0f, 0.82f, 0.3f, 1.0f}, 200);
    engine::Text* loading =
        ui::MakeText("loadingText", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {600, 100}, "Loading", 64);

    auto* preload = engine::GameObject::Create("PreloadManager")->AddComponent<game::PreloadManager>();
    preload->loadingText = loading;
}

} // namespace content
