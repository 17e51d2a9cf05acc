// The invisible walls over the field's side walls.
#include "game/mine/FieldBarrier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/tilemap/Tilemap.h"
#include "game/foundation/Layers.h"
#include "game/mine/TileController.h"
#include "game/mine/TileOre.h"

namespace game {

namespace {

// A side wall's cell: one that is not ore, or ore that cannot be dug.
bool IsWall(const engine::Tilemap& field, engine::Vector3Int cell) {
    const engine::TileBase* tile = field.GetTile(cell);
    if (!tile) return false;
    const auto* ore = dynamic_cast<const TileOre*>(tile);
    return !ore || ore->typeOre == TypeTile::None;
}

// Where the drill meets the walls: the x of the left and right faces, and the top of the field.
struct Faces {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

// False for a field with no cells.
bool FacesOf(const engine::Tilemap& field, Faces* faces) {
    const engine::BoundsInt b = field.cellBounds();
    if (b.empty()) return false;
    const int top = b.yMax() - 1;
    // A wall column's inner face is its neighbour's outer edge; a field with no wall ends at its edge.
    const int leftColumn = IsWall(field, {b.xMin(), top, b.zMin()}) ? b.xMin() + 1 : b.xMin();
    const int rightEdge = IsWall(field, {b.xMax() - 1, top, b.zMin()}) ? b.xMax() - 1 : b.xMax();
    faces->left = field.CellToWorld({leftColumn, b.yMax(), b.zMin()}).x;
    faces->right = field.CellToWorld({rightEdge, b.yMax(), b.zMin()}).x;
    faces->top = field.CellToWorld({leftColumn, b.yMax(), b.zMin()}).y;
    return faces->right > faces->left;
}

} // namespace

void FieldBarrier::Update() {
    TileController* controller = TileController::Instance;
    if (!controller || !controller->tilemap || controller->tilemap == builtFor_) return;
    Faces faces;
    if (!FacesOf(*controller->tilemap, &faces)) return;
    builtFor_ = controller->tilemap;
    for (int i = transform()->childCount() - 1; i >= 0; --i)
        engine::Destroy(transform()->GetChild(i)->gameObject());
    const float width = faces.right - faces.left;
    auto wall = [this](const char* name, engine::Vector2 centre, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, transform());
        go->SetLayer(Layers::Barrier);
        go->transform()->SetPosition({centre.x, centre.y, 0.0f});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        // The drill slides along them.
        box->SetFriction(0.0f);
    };
    // The sides reach the lid's top, so the corners are closed.
    const float sideHeight = kHeight + kThickness;
    wall("barrierLeft", {faces.left - kThickness * 0.5f, faces.top + sideHeight * 0.5f}, {kThickness, sideHeight});
    wall("barrierRight", {faces.right + kThickness * 0.5f, faces.top + sideHeight * 0.5f}, {kThickness, sideHeight});
    wall("barrierLid", {(faces.left + faces.right) * 0.5f, faces.top + kHeight + kThickness * 0.5f},
         {width, kThickness});
}

} // namespace game
