// Fits the mine camera's width to the level field's width each frame.
#include "game/mine/MineViewFit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tilemap/Tilemap.h"
#include "game/mine/TileController.h"

namespace game {

void MineViewFit::LateUpdate() {
    engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
    TileController* field = TileController::Instance;
    if (!camera || !field || !field->tilemap) return;
    const engine::BoundsInt bounds = field->tilemap->cellBounds();
    if (bounds.empty()) return;
    camera->minViewWidth = static_cast<float>(bounds.size.x) * field->tilemap->cellSize.x + margin;
}

} // namespace game
