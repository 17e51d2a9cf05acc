// The invisible walls over the field's side walls.
#include "game/mine/FieldBarrier.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tilemap/Tilemap.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Layers.h"
#include "game/mine/DrillController.h"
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

void FieldBarrier::FixedUpdate() {
    // Before each physics step, which would push a drill caught in a wall out any way it can, into
    // the field's cells as well.
    Build();
    if (builtFor_) HoldDrillIn();
}

void FieldBarrier::HoldDrillIn() {
    DrillController* drill = DrillController::Instance;
    if (!drill) return;
    const engine::Vector3 at = drill->transform()->position();
    if (at.y <= top_) return; // in the field, whose walls are its own cells
    // Every mode's colliders keep the drill's centre off the walls and out of the lid (the jackhammer's
    // housing may hang below it, so the centre may come up into the lid's thickness, never past it).
    // Written so that NaN counts as outside.
    const bool inside = at.x > left_ && at.x < right_ && at.y < top_ + kHeight + kThickness;
    if (inside) return;
    engine::Debug::LogWarning("FieldBarrier: the drill at (" + std::to_string(at.x) + ", " +
                              std::to_string(at.y) +
                              ") is over the surface outside its walls; it goes back to its start place");
    drill->transform()->SetPosition({KeyDefaults::DepthDrillX, KeyDefaults::DepthDrillY, 0.0f});
    if (drill->rb) drill->rb->SetVelocity({0.0f, 0.0f});
}

void FieldBarrier::Build() {
    TileController* controller = TileController::Instance;
    if (!controller || !controller->tilemap || controller->tilemap == builtFor_) return;
    Faces faces;
    if (!FacesOf(*controller->tilemap, &faces)) return;
    builtFor_ = controller->tilemap;
    left_ = faces.left;
    right_ = faces.right;
    top_ = faces.top;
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
    wall("barrierLeft", {faces.left - kThickness * 0.5f, faces.top + sideHeight * 0.5f},
         {kThickness, sideHeight});
    wall("barrierRight", {faces.right + kThickness * 0.5f, faces.top + sideHeight * 0.5f},
         {kThickness, sideHeight});
    wall("barrierLid", {(faces.left + faces.right) * 0.5f, faces.top + kHeight + kThickness * 0.5f},
         {width, kThickness});
}

} // namespace game
