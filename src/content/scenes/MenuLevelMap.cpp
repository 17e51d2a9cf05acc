// The level map: a scrolling column of every level over the map's pictures.
#include "content/scenes/MenuScreens.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MenuScreenSwitch.h"

namespace content {

void BuildLevelMap(MenuParts& parts) {
    engine::Canvas* canvas = ui::MakeCanvas("canvasLevelMap", 10);
    ui::MakeButton("btnWorldMap", canvas->transform(), "Islands", {0.0f, 1.0f}, {160, -120}, {260, 130},
                   ui::kBlue, ui::Call(parts.screens, &game::MenuScreenSwitch::ShowWorldMap));
    parts.screens->levelMapCanvas = canvas->gameObject();
}

} // namespace content
