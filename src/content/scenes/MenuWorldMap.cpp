// The world map: the islands, one page each, and their level panels.
#include "content/scenes/MenuScreens.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MenuScreenSwitch.h"

namespace content {

engine::GameObject* BuildWorldMap(MenuParts& parts) {
    engine::Canvas* canvas = ui::MakeCanvas("canvasWorldMap", 10);
    engine::Image* backdrop = ui::MakeFill("worldMapBackground", canvas->transform())->gameObject()->AddComponent<engine::Image>();
    backdrop->color = {0.18f, 0.45f, 0.7f, 1.0f};
    ui::MakeButton("btnLevelMap", canvas->transform(), "Map", {1.0f, 1.0f}, {-140, -120}, {200, 130}, ui::kBlue,
                   ui::Call(parts.screens, &game::MenuScreenSwitch::ShowLevelMap));
    return canvas->gameObject();
}

} // namespace content
