#pragma once
// The ore pieces a broken cell drops: one template per ore kind, by TypeTile number (Dirt .. BigIron).

#include "engine/core/Engine.h"

#include <vector>

namespace content {

// A piece is a small dynamic box on the free-ore layer, tagged with its kind's name. Its object sits at
// the cell's lower-left corner (where the field drops it) and its shape in the middle of that cell.
std::vector<engine::Prefab> OrePiecePrefabs();

} // namespace content
