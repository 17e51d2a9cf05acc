// Fits the mine camera's width to the level field's diggable width each frame.
#include "game/mine/MineViewFit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tilemap/Tilemap.h"
#include "game/mine/TileController.h"

#include <algorithm>

namespace game {

float MineViewFit::ViewWidth(int fieldColumns, float cellWidth) const {
    // The field's outermost columns are its walls; a field too narrow to have any column between them
    // shows the margin only.
    return static_cast<float>(std::max(fieldColumns - 2, 0)) * cellWidth + margin;
}

void MineViewFit::LateUpdate() {
    engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
    TileController* field = TileController::Instance;
    if (!camera || !field || !field->tilemap) return;
    const engine::BoundsInt bounds = field->tilemap->cellBounds();
    if (bounds.empty()) return;
    camera->minViewWidth = ViewWidth(bounds.size.x, field->tilemap->cellSize.x);
}

} // namespace game
