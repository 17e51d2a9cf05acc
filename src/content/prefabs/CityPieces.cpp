// The city's ore blocks and refined gems.
#include "content/prefabs/CityPieces.h"

#include "content/art/OrePalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/Tags.h"
#include "game/foundation/TypeTile.h"

#include <string>

namespace content {

namespace {

// A raw block is 0.6 units a side (a big kind 0.75): ten of them stacked in a bag come to about the
// carrier's height, and the pile's places lie 0.7 apart.
constexpr float kBlock = 0.6f;
constexpr float kBigBlock = 0.75f;
// A refined gem: a six-sided crystal a little taller than a block, so a refined load reads apart from a
// raw one at a glance.
constexpr float kGemRadius = 0.38f;
constexpr float kGemHeight = 0.8f;

engine::GameObject* Piece(const std::string& tag, std::shared_ptr<const engine::Mesh> mesh, engine::Color color) {
    auto* go = engine::GameObject::Create(tag);
    go->SetTag(tag);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->color = color;
    return go;
}

} // namespace

std::vector<engine::Prefab> CityOrePrefabs() {
    std::vector<engine::Prefab> out;
    for (int k = 0; k <= static_cast<int>(game::TypeTile::BigIron); ++k) {
        const auto kind = static_cast<game::TypeTile>(k);
        const bool big = kind == game::TypeTile::BigStone || kind == game::TypeTile::BigCoal ||
                         kind == game::TypeTile::BigIron;
        const float side = big ? kBigBlock : kBlock;
        // Dirt shows its earth; every other kind its ore.
        const engine::Color color =
            kind == game::TypeTile::Dirt ? art::ColorsOf(kind).ground.base : art::ColorsOf(kind).ore.base;
        out.push_back([kind, side, color] {
            return Piece(std::string(game::TypeTileName(kind)), engine::Mesh::Box({side, side, side}), color);
        });
    }
    return out;
}

std::vector<engine::Prefab> RefinedOrePrefabs() {
    const game::TypeTile kinds[] = {game::TypeTile::Diamond, game::TypeTile::RedStone, game::TypeTile::GreenStone,
                                    game::TypeTile::PinkDiamond, game::TypeTile::BlueDiamond};
    std::vector<engine::Prefab> out;
    for (game::TypeTile kind : kinds) {
        const std::string tag = std::string(game::TypeTileName(kind)) + "Refined";
        // Brighter than the raw ore: the refined stone is cut and polished.
        const engine::Color color = art::ColorsOf(kind).ore.light;
        out.push_back([tag, color] { return Piece(tag, engine::Mesh::Cylinder(kGemRadius, kGemHeight, 6), color); });
    }
    return out;
}

} // namespace content
