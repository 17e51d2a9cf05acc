#pragma once
// OreItem: the ore stock's record of one raw ore it made and that has been neither sold nor refined (on
// the pile, in a bag, on the refinery's input or at the sale dock). The object is held weakly: a record
// whose ore is gone matches no ore.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace game {

struct OreItem {
    engine::Ref<engine::GameObject> obj;
    int32_t typeOre = 0; // the ore kind, a TypeTile value
};

} // namespace game
