#pragma once
// The city's pieces: the ore blocks of the stock (one template per ore kind, by TypeTile number, tagged
// with the kind's name) and the refinery's five refined gems (in the refinery's output order, tagged
// "DiamondRefined" ... "BlueDiamondRefined"), small flat-shaded meshes coloured like the mine's ores.

#include "engine/core/Engine.h"

#include <vector>

namespace content {

std::vector<engine::Prefab> CityOrePrefabs();
std::vector<engine::Prefab> RefinedOrePrefabs();

} // namespace content
