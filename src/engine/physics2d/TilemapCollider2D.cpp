// The tile grid's collider: a box per occupied cell, kept in step with the grid batch by batch.
#include "engine/physics2d/TilemapCollider2D.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/PhysicsInternal.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tilemap/Tilemap.h"

namespace engine {

void TilemapCollider2D::Awake() {
    tilemap_ = GetComponent<Tilemap>();
    if (!tilemap_) {
        Debug::LogWarning("TilemapCollider2D on " + name() + " has no Tilemap beside it");
        return;
    }
    listener_ = tilemap_->tilesChanged.AddListener(
        [this](const std::vector<Vector3Int>& cells) { OnTilesChanged(cells); });
}

void TilemapCollider2D::OnDestroy() {
    if (tilemap_ && listener_) tilemap_->tilesChanged.RemoveListener(listener_);
    listener_ = 0;
}

void TilemapCollider2D::ForEachFixture(const std::function<void(b2Fixture*)>& visit) const {
    for (const auto& [cell, fixture] : cells_)
        visit(fixture);
}

void TilemapCollider2D::BuildShapes(detail::FixtureBuilder& builder) {
    cells_.clear();
    if (!tilemap_) return;
    const Vector2 size = tilemap_->cellSize;
    tilemap_->ForEachTile([&](const Vector3Int& cell, const TileBase&) {
        const size_t before = builder.fixtures().size();
        builder.AddBox({(cell.x + 0.5f) * size.x, (cell.y + 0.5f) * size.y}, size);
        if (builder.fixtures().size() > before) cells_[cell] = builder.fixtures().back();
    });
}

void TilemapCollider2D::OnTilesChanged(const std::vector<Vector3Int>& cells) {
    // Before the first build (or while rebuilding) the whole grid is read at the next step anyway.
    if (!body_ || dirty_) return;
    detail::FixtureBuilder builder(*this, body_, builtPosition_, builtAngle_, builtScale_);
    const Vector2 size = tilemap_->cellSize;
    for (const Vector3Int& cell : cells) {
        if (auto it = cells_.find(cell); it != cells_.end()) {
            body_->DestroyFixture(it->second);
            cells_.erase(it);
        }
        if (!tilemap_->HasTile(cell)) continue;
        const size_t before = builder.fixtures().size();
        builder.AddBox({(cell.x + 0.5f) * size.x, (cell.y + 0.5f) * size.y}, size);
        if (builder.fixtures().size() > before) cells_[cell] = builder.fixtures().back();
    }
    if (rigidbody_) rigidbody_->ApplyMass();
}

} // namespace engine
