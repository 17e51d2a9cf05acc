// The tile grid's collider: a box per occupied cell, kept in step with the grid batch by batch.
#include "engine/physics2d/TilemapCollider2D.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/PhysicsInternal.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tilemap/Tilemap.h"

namespace engine {

void TilemapCollider2D::Awake() {
    Tilemap* tilemap = GetComponent<Tilemap>();
    tilemap_ = tilemap;
    if (!tilemap) {
        Debug::LogWarning("TilemapCollider2D on " + name() + " has no Tilemap beside it");
        return;
    }
    // The lambda holds this, so OnDestroy has to remove the listener if the grid still exists.
    listener_ = tilemap->tilesChanged.AddListener(
        [this](const std::vector<Vector3Int>& cells) { OnTilesChanged(cells); });
}

void TilemapCollider2D::OnDestroy() {
    if (Tilemap* tilemap = tilemap_.Get(); tilemap && listener_)
        tilemap->tilesChanged.RemoveListener(listener_);
    listener_ = 0;
}

void TilemapCollider2D::ForEachFixture(const std::function<void(b2Fixture*)>& visit) const {
    for (const auto& [cell, fixture] : cells_)
        visit(fixture);
}

void TilemapCollider2D::BuildShapes(detail::FixtureBuilder& builder) {
    cells_.clear();
    Tilemap* tilemap = tilemap_.Get();
    if (!tilemap) return;
    const Vector2 size = tilemap->cellSize;
    tilemap->ForEachTile([&](const Vector3Int& cell, const TileBase&) {
        const size_t before = builder.fixtures().size();
        // Cell (2, -1) with 1 x 1 cells gets its box centred on (2.5, -0.5); z plays no part.
        builder.AddBox({(cell.x + 0.5f) * size.x, (cell.y + 0.5f) * size.y}, size);
        // When no fixture was added, back() would be an earlier cell's, and two cells would then
        // share one fixture.
        if (builder.fixtures().size() > before) cells_[cell] = builder.fixtures().back();
    });
}

void TilemapCollider2D::OnTilesChanged(const std::vector<Vector3Int>& cells) {
    // Before the first build (or while rebuilding) the whole grid is read at the next step anyway.
    Tilemap* tilemap = tilemap_.Get();
    if (!body_ || dirty_ || !tilemap) return;
    // Uses the pose and scale of the last build, so that new boxes line up with those already on
    // the body.
    detail::FixtureBuilder builder(*this, body_, builtPosition_, builtAngle_, builtScale_);
    const Vector2 size = tilemap->cellSize;
    for (const Vector3Int& cell : cells) {
        // The old box goes first even if the cell still holds a tile, so a replaced tile or a cell
        // listed twice ends with one box, not two.
        if (auto it = cells_.find(cell); it != cells_.end()) {
            body_->DestroyFixture(it->second);
            cells_.erase(it);
        }
        if (!tilemap->HasTile(cell)) continue;
        const size_t before = builder.fixtures().size();
        builder.AddBox({(cell.x + 0.5f) * size.x, (cell.y + 0.5f) * size.y}, size);
        if (builder.fixtures().size() > before) cells_[cell] = builder.fixtures().back();
    }
    // Box2D reworks the mass as fixtures come and go, so the set mass is restored once, after the
    // whole batch.
    if (rigidbody_) rigidbody_->ApplyMass();
}

} // namespace engine
