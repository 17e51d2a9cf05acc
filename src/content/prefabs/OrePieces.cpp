// Ore piece templates.
#include "content/prefabs/OrePieces.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderers.h"
#include "game/foundation/Layers.h"
#include "game/foundation/TypeTile.h"

#include <string>

namespace content {

namespace {

// Pieces are light (the vacuum pulls them up the shaft) and a third of a cell wide, so a handful fits
// through a one-cell hole side by side.
constexpr float kPieceSize = 0.34f;
constexpr float kPieceMass = 0.2f;
// Heavy air: with the drag times the mass at 1, a piece the vacuum throws up the shaft with an impulse of
// depth + 3 rises by about the depth and one or two cells more whatever the depth (the drag, not
// gravity, stops it), and drifts sideways by exactly the throw's sideways part, which is minus the
// nozzle's x: back to the middle column. The gravity scale keeps pieces falling at about three cells a
// second. The physics engine moves nothing faster than 100 cells a second (a throw from deeper than
// about 17 cells asks for more), so the shaft's flight (game::ShaftFlight) carries every throw from under
// the surface up the shaft on the path these figures give it.
constexpr float kPieceDrag = 5.0f;
constexpr float kPieceGravityScale = 1.5f;
// They tumble little in it, and settle (and sleep) soon after they land.
constexpr float kPieceAngularDrag = 4.0f;

engine::GameObject* MakePiece(game::TypeTile kind) {
    const std::string name(game::TypeTileName(kind));
    engine::GameObject* piece = engine::GameObject::Create(name);
    piece->SetTag(name);
    piece->SetLayer(game::Layers::OrePiece);
    auto* body = piece->AddComponent<engine::Rigidbody2D>();
    body->SetMass(kPieceMass);
    body->SetDrag(kPieceDrag);
    body->SetGravityScale(kPieceGravityScale);
    body->SetAngularDrag(kPieceAngularDrag);
    auto* box = piece->AddComponent<engine::BoxCollider2D>();
    box->SetSize({kPieceSize, kPieceSize});
    box->SetOffset({0.5f, 0.5f}); // the middle of the cell it came from
    engine::GameObject* look = engine::GameObject::Create("sprite", piece->transform());
    look->transform()->SetLocalPosition({0.5f, 0.5f, 0.0f});
    auto* sprite = look->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "ore_" + name;
    sprite->sortingOrder = 5; // above the field, under the drill
    return piece;
}

} // namespace

std::vector<engine::Prefab> OrePiecePrefabs() {
    std::vector<engine::Prefab> prefabs;
    for (int kind = 0; kind <= static_cast<int>(game::TypeTile::BigIron); ++kind)
        prefabs.push_back([kind] { return MakePiece(static_cast<game::TypeTile>(kind)); });
    return prefabs;
}

} // namespace content
