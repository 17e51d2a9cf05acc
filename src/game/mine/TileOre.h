#pragma once
// The tile of the mine's field: one asset per ore variant, shared by every cell that holds it.

#include "engine/tilemap/TileBase.h"
#include "game/foundation/TypeTile.h"

namespace game {

class TileOre : public engine::TileBase {
public:
    int health = 0;                    // configured health; a cell starts with health | 25
    bool isBig = false;                // only the jackhammer digs it
    TypeTile typeOre = TypeTile::Dirt; // None marks a tile that cannot be dug
};

} // namespace game
