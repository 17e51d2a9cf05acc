#pragma once
// One level of the mine: the template that builds its object (tile grid, tiles, fixed objects) and the
// number of dug cells that completes it. A record without a template stands for a level that could not
// be loaded: it places nothing.

#include "engine/core/Engine.h"

namespace game {

struct LevelItem {
    engine::Prefab prefabsLevel;
    int progressCoutTile = 0;
};

} // namespace game
